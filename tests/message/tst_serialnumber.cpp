// The 24 serial-number counters: request deltas, receipt and clamping,
// the two profile files, digit counts and the counting step.
#include "ProfileCheck.h"
#include "TestMain.h"

#include "message/ComSerialNumber.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>

#include <climits>
#include <functional>
#include <memory>

namespace {

// A counter element as a reply carries it: the given members plus index, which replaces any index
// already in members; counterObject(2, {{"stepLength", 0}}) gives {"index": 2, "stepLength": 0}.
QJsonObject counterObject(int index, const QJsonObject &members)
{
    QJsonObject o = members;
    o.insert("index", index);
    return o;
}

// Wraps counter elements as the NumIndex array of a collection, the shape receive() takes and the
// shape a request of counters alone is compared against.
QJsonObject collectionWith(const QJsonArray &counters)
{
    return QJsonObject {{"NumIndex", counters}};
}

// The member <name> of a profile file, or an empty object when the file is
// missing or holds something else.
// A complete counter as the profile files hold it.
QJsonObject fullCounter(int index, int min, int max, int step, int rep, int cur, int re)
{
    // curNum and reCount nest under numValue, as in the requests and files below; fullCounter(i,
    // 0, 99, 1, 1, 0, 0) is a counter as the first start writes it.
    return QJsonObject {{"index", index}, {"min", min}, {"max", max}, {"stepLength", step},
                        {"repetition", rep},
                        {"numValue", QJsonObject {{"curNum", cur}, {"reCount", re}}}};
}

} // namespace

// Each test builds its own collection inside its own TestWorkDir and deletes it through
// unique_ptr, so every instance() call below starts from the profile files of that directory.
class TestSerialNumber : public QObject
{
    Q_OBJECT
private slots:
    // Requests: what edits mark and what toJsonObject(false) sends, then clears.
    void defaultsWrittenAtFirstStart();
    void requestCarriesOnlyTheEditedMember();
    void requestCarriesEveryEditOnce();
    void setNumValueWithHeldValuesMarksNothing();
    void editSignalsOnceAfterItsLastMember();
    void editOutlivesTheReplyOnItsWay();
    void repeatedReplyOverALocalChange_data();
    void repeatedReplyOverALocalChange();

    // Receipts: what receive() takes, raises to 1, signals and writes to which file.
    void receivedLimitsAreRaisedToOne_data();
    void receivedLimitsAreRaisedToOne();
    void receivedChangeSignalsAndWritesBothFiles();
    void receivedEqualCounterWritesNothing();
    void receivedElementsThatApplyToNoCounter_data();
    void receivedElementsThatApplyToNoCounter();
    void receivedOutputAndShow();

    // The profile files and the life of the single collection.
    void profileReadAtStartUp();
    void damagedProfileReplacedByDefaults();
    void destroyedCollectionIsBuiltAfresh();
    void indexesOutsideTheCounters();

    // Counting: digit widths and the step through min and max.
    void digitCount_data();
    void digitCount();
    void digitWidthUsesTheLargerLimit();
    void next_data();
    void next();
    void stepUsedSignalsTheShownCounter();
};

// With no profile in a fresh work dir, instance() writes NumCtrl with 24 counters at 0..99, step
// 1, repetition 1, value 0/0, and output and show at 0.
void TestSerialNumber::defaultsWrittenAtFirstStart()
{
    TestWorkDir wd;
    std::unique_ptr<ComSerialNumber> sn {ComSerialNumber::instance()};

    const QJsonObject file = ProfileCheck::member("NumCtrl");
    const QJsonArray counters = file.value("NumIndex").toArray();
    QCOMPARE(counters.size(), 24);
    // Each element's index equals its position, so element i is counter i.
    for (int i = 0; i < 24; ++i)
        QCOMPARE(counters.at(i).toObject(), fullCounter(i, 0, 99, 1, 1, 0, 0));
    QCOMPARE(file.value("output"), QJsonValue(0));
    QCOMPARE(file.value("show"), QJsonValue(0));
    // The shared counter file is written by receipts only.
    QVERIFY(!ProfileCheck::exists("NumIndex"));
}

// One setter marks one member: the request holds only the counter's index and the edited key, and
// reading the request clears the mark.
void TestSerialNumber::requestCarriesOnlyTheEditedMember()
{
    TestWorkDir wd;
    std::unique_ptr<ComSerialNumber> sn {ComSerialNumber::instance()};

    // 120 differs from the default max 99, so the member is marked.
    sn->numIndex(3)->setMax(120);
    const QJsonObject expected = collectionWith({QJsonObject {{"index", 3}, {"max", 120}}});
    QCOMPARE(sn->toJsonObject(false), expected);
    QCOMPARE(sn->toJsonObject(false), QJsonObject());
}

void TestSerialNumber::requestCarriesEveryEditOnce()
{
    TestWorkDir wd;
    std::unique_ptr<ComSerialNumber> sn {ComSerialNumber::instance()};

    // The page's sequence for counter 7, then two edits elsewhere.
    ComNumIndex *c7 = sn->numIndex(7);
    c7->setMin(10);
    // A max below min is kept as given; counting then runs downwards, as the down rows of
    // next_data show.
    c7->setMax(1);
    c7->setNumValue(6, 2);
    c7->setStepLength(4);
    c7->setRepetition(3);
    sn->numIndex(0)->setMin(0); // held value: no mark
    sn->numIndex(23)->setStepLength(0); // no lower bound for a local edit
    // show is a member of the collection, so it goes beside NumIndex, not inside a counter.
    sn->setShow(7);

    // Every member of counter 7 was edited, so its element equals a full counter; counter 0 is
    // absent because its edit held its value.
    const QJsonObject expected {
        {"NumIndex", QJsonArray {fullCounter(7, 10, 1, 4, 3, 6, 2),
                                 QJsonObject {{"index", 23}, {"stepLength", 0}}}},
        {"show", 7}};
    QCOMPARE(sn->toJsonObject(false), expected);
    QCOMPARE(sn->toJsonObject(false), QJsonObject());

    // Editing does not write the profile; the page's save() does.
    QCOMPARE(ProfileCheck::member("NumCtrl").value("show"), QJsonValue(0));
    QVERIFY(sn->save());
    const QJsonObject file = ProfileCheck::member("NumCtrl");
    QCOMPARE(file.value("show"), QJsonValue(7));
    QCOMPARE(file.value("NumIndex").toArray().at(7).toObject(), fullCounter(7, 10, 1, 4, 3, 6, 2));
}

// setNumValue compares the pair with what it holds: equal, it neither signals nor marks; one
// member different, it signals once and marks numValue.
void TestSerialNumber::setNumValueWithHeldValuesMarksNothing()
{
    TestWorkDir wd;
    std::unique_ptr<ComSerialNumber> sn {ComSerialNumber::instance()};
    ComNumIndex *c = sn->numIndex(4);
    QSignalSpy spy(c, &ComNumIndex::saveValueToSramSignal);

    c->setNumValue(0, 0);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(sn->toJsonObject(false), QJsonObject());

    c->setNumValue(0, 1); // one of the two differs
    QCOMPARE(spy.count(), 1);
    // The signal's first argument is the counter's index, 4 here.
    QCOMPARE(spy.at(0).at(0).toInt(), 4);
    const QJsonObject numValue {{"curNum", 0}, {"reCount", 1}};
    // Both curNum and reCount go out under numValue, though only reCount changed.
    QCOMPARE(sn->toJsonObject(false),
             collectionWith({QJsonObject {{"index", 4}, {"numValue", numValue}}}));
}

// A page's edit of limits and value comes as one: whoever redraws on
// valueChanged() reads the new limits and the new value together, never the
// old value beside limits it lies outside of.
void TestSerialNumber::editSignalsOnceAfterItsLastMember()
{
    TestWorkDir wd;
    std::unique_ptr<ComSerialNumber> sn {ComSerialNumber::instance()};
    ComNumIndex *c = sn->numIndex(6);
    // Counter 6 starts at 12/0 and that value is sent, so the edit below starts with no marks
    // left.
    c->setNumValue(12, 0);
    sn->toJsonObject(false);
    QStringList seen;
    // Records what a redraw would read: all four shown members as they stand when valueChanged
    // fires.
    connect(c, &ComNumIndex::valueChanged, c, [c, &seen] {
        seen << QStringLiteral("%1..%2 at %3/%4").arg(c->min()).arg(c->max()).arg(c->curNum()).arg(c->reCount());
    });
    QSignalSpy saved(c, &ComNumIndex::saveValueToSramSignal);

    // An Edit applies only the members set in it: repetition is not set and stays out of the
    // request below.
    ComNumIndex::Edit edit;
    edit.min = 1;
    edit.max = 5;
    edit.curNum = 1; // the repeat count stays
    edit.stepLength = 2;
    c->apply(edit);
    // One valueChanged for four members, after the last: 1..5 at 1/0, never 12 beside limits 1..5.
    QCOMPARE(seen, QStringList {"1..5 at 1/0"});
    // One saveValueToSramSignal, since the value changed from 12 to 1.
    QCOMPARE(saved.count(), 1);
    // stepLength goes out though nothing shown depends on it; repetition was not edited and does
    // not.
    QCOMPARE(sn->toJsonObject(false),
             collectionWith({QJsonObject {{"index", 6}, {"min", 1}, {"max", 5}, {"stepLength", 2},
                                          {"numValue", QJsonObject {{"curNum", 1}, {"reCount", 0}}}}}));

    // The values it holds, and a step or repetition alone: nothing shown
    // changes.
    c->apply(edit);
    ComNumIndex::Edit repetition;
    repetition.repetition = 3;
    c->apply(repetition);
    // Still the single entry of the first apply.
    QCOMPARE(seen.size(), 1);
    QCOMPARE(saved.count(), 1);
    // Each setter is an edit of its own.
    c->setMax(50);
    // setMax and setNumValue each signal once, so the list grows by one per call.
    c->setNumValue(1, 2);
    QCOMPARE(seen, (QStringList {"1..5 at 1/0", "1..50 at 1/0", "1..50 at 1/2"}));
}

// The printer answers every request with its counters. An edit made while a
// request is on its way is not undone by that request's reply, which still
// holds the printer's old values: the next request carries the edit, and
// the reply to that one is taken again.
void TestSerialNumber::editOutlivesTheReplyOnItsWay()
{
    TestWorkDir wd;
    std::unique_ptr<ComSerialNumber> sn {ComSerialNumber::instance()};
    ComNumIndex *c = sn->numIndex(0);
    // Counter 0 starts at 7 and that is sent, so only the edit below is pending when the reply
    // comes.
    c->setNumValue(7, 0);
    sn->toJsonObject(false);
    // A reply for counter 0 alone, its repeat count always 0, without step or repetition.
    const auto reply = [](int min, int max, int curNum) {
        return QJsonObject {{"NumIndex", QJsonArray {QJsonObject {
                                             {"index", 0},
                                             {"min", min},
                                             {"max", max},
                                             {"numValue", QJsonObject {{"curNum", curNum}, {"reCount", 0}}}}}}};
    };

    ComNumIndex::Edit edit;
    edit.min = 1;
    edit.max = 5;
    edit.curNum = 1;
    c->apply(edit);
    // The reply to the earlier request arrives after the edit, still holding 0..99 at 7, and
    // leaves the edit in place.
    sn->receive(reply(0, 99, 7));
    QCOMPARE(c->min(), 1);
    QCOMPARE(c->max(), 5);
    QCOMPARE(c->curNum(), 1);
    // The edit stays marked and goes out whole in the next request.
    QCOMPARE(sn->toJsonObject(false),
             collectionWith({QJsonObject {{"index", 0}, {"min", 1}, {"max", 5},
                                          {"numValue", QJsonObject {{"curNum", 1}, {"reCount", 0}}}}}));

    // Sent: the printer's word holds again, whatever it says.
    sn->receive(reply(1, 5, 3));
    // Once sent, the reply 1..5 at 3 replaces the value.
    QCOMPARE(c->curNum(), 3);
    // A later reply with other limits is taken as well; no edit is pending.
    sn->receive(reply(2, 6, 4));
    QCOMPARE(c->min(), 2);
    QCOMPARE(c->max(), 6);
    QCOMPARE(c->curNum(), 4);
}

using CounterChange = std::function<void(ComSerialNumber &, ComNumIndex &)>;
// Lets the test rows carry the change made here between the earlier replies and the one checked.
Q_DECLARE_METATYPE(CounterChange)

void TestSerialNumber::repeatedReplyOverALocalChange_data()
{
    QTest::addColumn<QJsonObject>("counter"); // what every reply brings for counter 0
    QTest::addColumn<CounterChange>("change");
    QTest::addColumn<bool>("taken");          // the repeat brings the printer's values back
    QTest::addColumn<QJsonObject>("after");   // the counter then

    // Every row's reply: 3..40, step 2, repetition 1, value 12/0.
    const QJsonObject reply = fullCounter(0, 3, 40, 2, 1, 12, 0);
    // Wraps a page's change with a request, so the change is marked and already sent when the
    // repeat arrives.
    const auto sent = [](CounterChange page) {
        return CounterChange([page](ComSerialNumber &sn, ComNumIndex &c) {
            page(sn, c);
            sn.toJsonObject(false);
        });
    };
    // With nothing changed the repeat equals what the counter holds: no change and no signal.
    QTest::newRow("nothing") << reply << CounterChange([](ComSerialNumber &, ComNumIndex &) {}) << false
                             << reply;
    // A sent min of 7 lets the repeat differ from the counter and bring back min 3.
    QTest::newRow("a page's min, sent")
        << reply << sent([](ComSerialNumber &, ComNumIndex &c) { c.setMin(7); }) << true << reply;
    QTest::newRow("a page's value, sent")
        << reply << sent([](ComSerialNumber &, ComNumIndex &c) { c.setNumValue(30, 0); }) << true << reply;
    // An unsent value is still pending, so the repeat leaves 30 in place and reports no change.
    QTest::newRow("a page's value, not yet sent")
        << reply << CounterChange([](ComSerialNumber &, ComNumIndex &c) { c.setNumValue(30, 0); }) << false
        << fullCounter(0, 3, 40, 2, 1, 30, 0);
    // A count here goes to the printer as a page's value does.
    QTest::newRow("counted on here, sent")
        << reply << sent([](ComSerialNumber &, ComNumIndex &c) { c.next(); }) << true << reply;
    // next() from 12 with step 2 gives 14, kept while it is unsent.
    QTest::newRow("counted on here, not yet sent")
        << reply << CounterChange([](ComSerialNumber &, ComNumIndex &c) { c.next(); }) << false
        << fullCounter(0, 3, 40, 2, 1, 14, 0);
    // Raised to 1 at every read, and so a change at every read.
    QTest::newRow("a step of 0 in every reply")
        << fullCounter(0, 3, 40, 0, 1, 12, 0) << CounterChange([](ComSerialNumber &, ComNumIndex &) {}) << true
        << fullCounter(0, 3, 40, 1, 1, 12, 0);
}

// A printer repeats its counters in every reply; what happened to a counter
// here since the last one decides what the repeat changes, as it would for
// a reply never seen before.
void TestSerialNumber::repeatedReplyOverALocalChange()
{
    QFETCH(QJsonObject, counter);
    QFETCH(CounterChange, change);
    QFETCH(bool, taken);
    QFETCH(QJsonObject, after);

    TestWorkDir wd;
    std::unique_ptr<ComSerialNumber> sn {ComSerialNumber::instance()};
    ComNumIndex *c = sn->numIndex(0);
    const QJsonObject reply = collectionWith({counter});
    // Read, then repeated over a counter that took it.
    sn->receive(reply);
    // The repeat a counter already holds, so the receipt checked below meets only what change did.
    sn->receive(reply);
    // Applies the row's change between the earlier replies and the one checked.
    change(*sn, *c);

    QSignalSpy signalled(c, &ComNumIndex::receiveSignals);
    // receive() returns true when the reply changed anything in the collection.
    QCOMPARE(sn->receive(reply), taken);
    QCOMPARE(c->toJson(true), after);
    // The counter's receiveSignals fires once exactly when the reply was taken.
    QCOMPARE(signalled.count(), taken ? 1 : 0);
}

void TestSerialNumber::receivedLimitsAreRaisedToOne_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("held");
    QTest::addColumn<int>("received");
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("changed");

    // A received step or repetition below 1 is stored as 1.
    QTest::newRow("stepLength 0") << "stepLength" << 5 << 0 << 1 << true;
    QTest::newRow("stepLength negative") << "stepLength" << 5 << -3 << 1 << true;
    // Raised back to the value it had: still reported as a change.
    QTest::newRow("stepLength 0 over 1") << "stepLength" << 1 << 0 << 1 << true;
    QTest::newRow("stepLength 2") << "stepLength" << 5 << 2 << 2 << true;
    QTest::newRow("repetition 0") << "repetition" << 5 << 0 << 1 << true;
    QTest::newRow("repetition negative") << "repetition" << 1 << -1 << 1 << true;
    // Equal to what is held: nothing changes and nothing is written.
    QTest::newRow("repetition equal") << "repetition" << 5 << 5 << 5 << false;
}

void TestSerialNumber::receivedLimitsAreRaisedToOne()
{
    QFETCH(QString, key);
    QFETCH(int, held);
    QFETCH(int, received);
    QFETCH(int, stored);
    QFETCH(bool, changed);

    TestWorkDir wd;
    std::unique_ptr<ComSerialNumber> sn {ComSerialNumber::instance()};
    ComNumIndex *c = sn->numIndex(2);
    // Both members start at held and are sent, so the received key is the only difference.
    c->setStepLength(held);
    c->setRepetition(held);
    sn->toJsonObject(false);

    // The reply carries one key of counter 2; its other members keep their values.
    QCOMPARE(sn->receive(collectionWith({counterObject(2, {{key, received}})})), changed);
    const int value = key == "stepLength" ? c->stepLength() : c->repetition();
    QCOMPARE(value, stored);
    // The shared NumIndex file holds the counter last received; with no change it is not expected
    // to be written, and toInt() of a missing member is 0.
    QCOMPARE(ProfileCheck::member("NumIndex").value(key).toInt(), changed ? stored : 0);
    // A receipt is not echoed back to the printer.
    QCOMPARE(sn->toJsonObject(false), QJsonObject());
}

void TestSerialNumber::receivedChangeSignalsAndWritesBothFiles()
{
    TestWorkDir wd;
    std::unique_ptr<ComSerialNumber> sn {ComSerialNumber::instance()};
    // Counter 5's max 500 is saved and sent, then NumCtrl is removed, so both files below come
    // from the receipt alone.
    sn->numIndex(5)->setMax(500);
    sn->save();
    sn->toJsonObject(false);
    ProfileCheck::remove("NumCtrl");

    // A spy on the collection and on counter 5 and each neighbour, to show that only the counter
    // that changed signals.
    QSignalSpy collection(sn.get(), &ComSerialNumber::receiveSignals);
    QSignalSpy counter4(sn->numIndex(4), &ComNumIndex::receiveSignals);
    QSignalSpy counter5(sn->numIndex(5), &ComNumIndex::receiveSignals);
    QSignalSpy counter6(sn->numIndex(6), &ComNumIndex::receiveSignals);

    const QJsonObject value {{"curNum", 17}, {"reCount", 0}};
    // Only numValue is received; counter 5's other members stay as they are.
    QVERIFY(sn->receive(collectionWith({counterObject(5, {{"numValue", value}})})));

    QCOMPARE(counter5.count(), 1);
    QCOMPARE(counter4.count(), 0);
    QCOMPARE(counter6.count(), 0);
    QCOMPARE(collection.count(), 1);
    QCOMPARE(sn->numIndex(5)->curNum(), 17);
    QCOMPARE(sn->numIndex(4)->curNum(), 0);

    // NumIndex holds just the received counter, whole, with the saved max 500.
    QCOMPARE(ProfileCheck::member("NumIndex"), fullCounter(5, 0, 500, 1, 1, 17, 0));
    // NumCtrl is written again in full, 24 counters, the untouched ones at their defaults.
    const QJsonArray counters = ProfileCheck::member("NumCtrl").value("NumIndex").toArray();
    QCOMPARE(counters.size(), 24);
    QCOMPARE(counters.at(5).toObject(), fullCounter(5, 0, 500, 1, 1, 17, 0));
    QCOMPARE(counters.at(4).toObject(), fullCounter(4, 0, 99, 1, 1, 0, 0));

    // The printer's counting does not go back out.
    QCOMPARE(sn->toJsonObject(false), QJsonObject());
}

void TestSerialNumber::receivedEqualCounterWritesNothing()
{
    TestWorkDir wd;
    std::unique_ptr<ComSerialNumber> sn {ComSerialNumber::instance()};
    // The first receipt changes min and max of counter 9 and writes both files; removing them
    // shows whether later receipts write again.
    const QJsonObject reply = collectionWith({counterObject(9, {{"min", 3}, {"max", 40}})});
    QVERIFY(sn->receive(reply));
    ProfileCheck::remove("NumCtrl");
    ProfileCheck::remove("NumIndex");

    QSignalSpy collection(sn.get(), &ComSerialNumber::receiveSignals);
    QSignalSpy counter(sn->numIndex(9), &ComNumIndex::receiveSignals);
    const QJsonObject whole = collectionWith({fullCounter(9, 3, 40, 1, 1, 0, 0)});
    // The whole counter equals what counter 9 holds after the first receipt: step and repetition
    // 1, value 0/0.
    QVERIFY(!sn->receive(whole));
    // A repeat of the partial reply is no change either.
    QVERIFY(!sn->receive(reply));

    QCOMPARE(collection.count(), 0);
    QCOMPARE(counter.count(), 0);
    QVERIFY(!ProfileCheck::exists("NumCtrl"));
    QVERIFY(!ProfileCheck::exists("NumIndex"));
}

void TestSerialNumber::receivedElementsThatApplyToNoCounter_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("max3");

    const QJsonObject max500 {{"max", 500}};
    // 23 elements for counters 0..22 that restate the default max 99 and change nothing.
    QJsonArray noOp;
    for (int i = 0; i < 23; ++i)
        noOp.append(counterObject(i, {{"max", 99}}));
    // The 24th element reaches counter 3 and applies.
    QJsonArray twentyFourth = noOp;
    twentyFourth.append(counterObject(3, max500));
    // Here the 24th element changes nothing and the 25th onward would set max 500: only the first
    // 24 elements are read.
    QJsonArray twentyFifth = noOp;
    twentyFifth.append(counterObject(0, {}));
    twentyFifth.append(counterObject(3, max500));
    for (int i = 0; i < 5; ++i)
        twentyFifth.append(counterObject(3, max500));

    // An element without an index, or with one outside 0..23, applies to no counter.
    QTest::newRow("no index") << collectionWith({max500}) << false << 99;
    QTest::newRow("index 30") << collectionWith({counterObject(30, max500)}) << false << 99;
    QTest::newRow("index -1") << collectionWith({counterObject(-1, max500)}) << false << 99;
    // An index given as text is not converted.
    QTest::newRow("index as text")
        << collectionWith({QJsonObject {{"index", "3"}, {"max", 500}}}) << false << 99;
    QTest::newRow("element not an object") << collectionWith({QJsonArray {3, 500}}) << false << 99;
    QTest::newRow("NumIndex not an array")
        << QJsonObject {{"NumIndex", counterObject(3, max500)}} << false << 99;
    // A max given as text does not set 500: members of the wrong JSON type are passed over.
    QTest::newRow("mistyped max") << collectionWith({counterObject(3, {{"max", "500"}})}) << false << 99;
    QTest::newRow("24th element applies") << collectionWith(twentyFourth) << true << 500;
    QTest::newRow("25th element ignored") << collectionWith(twentyFifth) << false << 99;
    QTest::newRow("empty reply") << QJsonObject() << false << 99;
}

void TestSerialNumber::receivedElementsThatApplyToNoCounter()
{
    QFETCH(QJsonObject, reply);
    QFETCH(bool, changed);
    QFETCH(int, max3);

    TestWorkDir wd;
    std::unique_ptr<ComSerialNumber> sn {ComSerialNumber::instance()};
    QSignalSpy spy(sn.get(), &ComSerialNumber::receiveSignals);

    QCOMPARE(sn->receive(reply), changed);
    QCOMPARE(spy.count(), changed ? 1 : 0);
    // Only counter 3 may change; every other counter keeps max 99.
    for (int i = 0; i < 24; ++i)
        QCOMPARE(sn->numIndex(i)->max(), i == 3 ? max3 : 99);
    // The NumIndex file is written exactly when a counter changed.
    QCOMPARE(ProfileCheck::exists("NumIndex"), changed);
}

void TestSerialNumber::receivedOutputAndShow()
{
    TestWorkDir wd;
    std::unique_ptr<ComSerialNumber> sn {ComSerialNumber::instance()};
    // Counter 11 holds 42/1 and that value is sent.
    sn->numIndex(11)->setNumValue(42, 1);
    sn->toJsonObject(false);

    // output and show change the collection, not a counter.
    QVERIFY(sn->receive(QJsonObject {{"output", 2}, {"show", 11}}));
    QCOMPARE(sn->show(), 11);
    qlonglong num = -1;
    int re = -1;
    // shownValue reads the counter named by show, 11 here.
    sn->shownValue(&num, &re);
    QCOMPARE(num, 42);
    QCOMPARE(re, 1);
    const QJsonObject file = ProfileCheck::member("NumCtrl");
    QCOMPARE(file.value("output"), QJsonValue(2));
    QCOMPARE(file.value("show"), QJsonValue(11));
    // No counter changed, so NumIndex is not written; NumCtrl is.
    QVERIFY(!ProfileCheck::exists("NumIndex"));
    // The same values again are no change.
    QVERIFY(!sn->receive(QJsonObject {{"output", 2}, {"show", 11}}));
}

void TestSerialNumber::profileReadAtStartUp()
{
    TestWorkDir wd;
    QJsonArray counters;
    // Counter 2 differs from the defaults in every member.
    for (int i = 0; i < 24; ++i)
        counters.append(i == 2 ? fullCounter(2, 5, 50, 3, 2, 7, 1) : fullCounter(i, 0, 99, 1, 1, 0, 0));
    const QJsonObject stored {{"NumIndex", counters}, {"output", 1}, {"show", 2}};
    // The file wraps the collection in a NumCtrl member.
    const QByteArray bytes = QJsonDocument(QJsonObject {{"NumCtrl", stored}}).toJson();
    QVERIFY(wd.writeFile("config/profile/NumCtrl.json", bytes));

    std::unique_ptr<ComSerialNumber> sn {ComSerialNumber::instance()};
    const ComNumIndex *c = sn->numIndex(2);
    QCOMPARE(c->min(), 5);
    QCOMPARE(c->max(), 50);
    QCOMPARE(c->stepLength(), 3);
    QCOMPARE(c->repetition(), 2);
    QCOMPARE(c->curNum(), 7);
    QCOMPARE(c->reCount(), 1);
    qlonglong num = 0;
    // shownValue takes a null repetition pointer and fills only the value of counter 2, which show
    // names.
    sn->shownValue(&num, nullptr);
    QCOMPARE(num, 7);

    // A readable profile is left as it was; the counter that differed from
    // its defaults already wrote the shared counter file.
    QCOMPARE(wd.readFile("config/profile/NumCtrl.json"), bytes);
    QCOMPARE(ProfileCheck::member("NumIndex"), fullCounter(2, 5, 50, 3, 2, 7, 1));
    QCOMPARE(sn->toJsonObject(false), QJsonObject());
}

void TestSerialNumber::damagedProfileReplacedByDefaults()
{
    TestWorkDir wd;
    // A file cut off before its JSON ends.
    QVERIFY(wd.writeFile("config/profile/NumCtrl.json", "{\"NumCtrl\": [1, 2"));
    std::unique_ptr<ComSerialNumber> sn {ComSerialNumber::instance()};

    // The counters in memory fall back to their defaults too.
    QCOMPARE(sn->numIndex(0)->max(), 99);
    const QJsonObject file = ProfileCheck::member("NumCtrl");
    QCOMPARE(file.value("NumIndex").toArray().size(), 24);
    QCOMPARE(file.value("show"), QJsonValue(0));
}

void TestSerialNumber::destroyedCollectionIsBuiltAfresh()
{
    ComSerialNumber *first = nullptr;
    {
        TestWorkDir wd;
        auto owner = std::make_unique<QObject>();
        // The first instance() takes its parent from the argument.
        first = ComSerialNumber::instance(owner.get());
        QCOMPARE(first->parent(), owner.get());
        QCOMPARE(ComSerialNumber::instance(), first); // later calls ignore the argument
        // Counter 1's min 8 is saved in the first work dir only.
        first->numIndex(1)->setMin(8);
        first->save();
    } // the owner takes the collection with it

    TestWorkDir wd;
    std::unique_ptr<ComSerialNumber> sn {ComSerialNumber::instance()};
    // Built again with no parent when called without one.
    QCOMPARE(sn->parent(), nullptr);
    QCOMPARE(sn->numIndex(1)->min(), 0); // read from the new working directory
    QVERIFY(ProfileCheck::exists("NumCtrl"));
}

void TestSerialNumber::indexesOutsideTheCounters()
{
    TestWorkDir wd;
    std::unique_ptr<ComSerialNumber> sn {ComSerialNumber::instance()};
    QVERIFY(sn->numIndex(0));
    QVERIFY(sn->numIndex(23));
    // Only 0..23 name a counter; any other index gives null.
    QCOMPARE(sn->numIndex(24), nullptr);
    QCOMPARE(sn->numIndex(-1), nullptr);

    sn->numIndex(0)->setNumValue(5, 0);
    // show 30 names no counter, yet the receipt changed show and so returns true.
    QVERIFY(sn->receive(QJsonObject {{"show", 30}}));
    qlonglong num = -1;
    int re = -1;
    // With no counter shown, shownValue gives 0/0, not counter 0's 5.
    sn->shownValue(&num, &re);
    QCOMPARE(num, 0);
    QCOMPARE(re, 0);
}

void TestSerialNumber::digitCount_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("digits");

    QTest::newRow("0 dec") << 0 << 10 << 1;
    // A negative value counts as one digit.
    QTest::newRow("negative dec") << -500 << 10 << 1;
    QTest::newRow("9 dec") << 9 << 10 << 1;
    QTest::newRow("10 dec") << 10 << 10 << 2;
    QTest::newRow("99 dec") << 99 << 10 << 2;
    QTest::newRow("100 dec") << 100 << 10 << 3;
    QTest::newRow("999999999 dec") << 999999999 << 10 << 9;
    // INT_MAX, 2147483647, has 10 decimal digits.
    QTest::newRow("int max dec") << INT_MAX << 10 << 10;
    QTest::newRow("255 hex") << 255 << 16 << 2;
    QTest::newRow("256 hex") << 256 << 16 << 3;
    // INT_MAX is 7FFFFFFF in hex: 8 digits.
    QTest::newRow("int max hex") << INT_MAX << 16 << 8;
    QTest::newRow("1 binary") << 1 << 2 << 1;
    QTest::newRow("2 binary") << 2 << 2 << 2;
    QTest::newRow("int max binary") << INT_MAX << 2 << 20; // needs 31 digits, capped
    // A base below 2 gives the cap of 20 for any value above 0; 0 still has one digit.
    QTest::newRow("1 base 1") << 1 << 1 << 20;
    QTest::newRow("0 base 1") << 0 << 1 << 1;
    QTest::newRow("1 base 0") << 1 << 0 << 20;
}

void TestSerialNumber::digitCount()
{
    QFETCH(int, value);
    QFETCH(int, base);
    QFETCH(int, digits);
    QCOMPARE(ComNumIndex::digitCount(value, base), digits);
}

void TestSerialNumber::digitWidthUsesTheLargerLimit()
{
    ComNumIndex c(0);
    // At the defaults 0..99, two decimal digits.
    QCOMPARE(c.digitWidth(10), 2);
    c.setMin(1000);
    c.setMax(5);
    // min 1000 is larger than max 5, so it sets the width: 4 decimal digits, 3 hex digits (3E8).
    QCOMPARE(c.digitWidth(10), 4);
    QCOMPARE(c.digitWidth(16), 3);
}

void TestSerialNumber::next_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("rep");
    QTest::addColumn<int>("cur");
    QTest::addColumn<int>("re");
    QTest::addColumn<int>("nextCur");
    QTest::addColumn<int>("nextRe");
    QTest::addColumn<bool>("restarted");

    // With min below max the counter counts up by its step.
    QTest::newRow("up") << 0 << 99 << 1 << 1 << 41 << 0 << 42 << 0 << false;
    QTest::newRow("up to max") << 0 << 99 << 1 << 1 << 98 << 0 << 99 << 0 << false;
    // Past max it restarts at min and next() returns true.
    QTest::newRow("up past max") << 0 << 99 << 1 << 1 << 99 << 0 << 0 << 0 << true;
    // 19 + 7 = 26 lies beyond 20, so the counter goes back to min 5.
    QTest::newRow("up step past max") << 5 << 20 << 7 << 1 << 19 << 0 << 5 << 0 << true;
    // A value below min also restarts at min.
    QTest::newRow("up from below min") << 10 << 20 << 1 << 1 << -5 << 0 << 10 << 0 << true;
    // min 10 above max 1 counts down by 4: 2 - 4 = -2 lies beyond 1, so back to min 10.
    QTest::newRow("down restarts") << 10 << 1 << 4 << 1 << 2 << 0 << 10 << 0 << true;
    // 6 - 4 = 2, still within 10..1.
    QTest::newRow("down") << 10 << 1 << 4 << 1 << 6 << 0 << 2 << 0 << false;
    // 5 - 4 = 1 reaches max without a restart.
    QTest::newRow("down to max") << 10 << 1 << 4 << 1 << 5 << 0 << 1 << 0 << false;
    // With repetition 3, the value stays and reCount rises until reCount 2, where the value steps
    // to 8 and reCount goes back to 0.
    QTest::newRow("repeat same value") << 0 << 99 << 1 << 3 << 7 << 0 << 7 << 1 << false;
    QTest::newRow("last repeat") << 0 << 99 << 1 << 3 << 7 << 2 << 8 << 0 << false;
    // INT_MAX - 1 + 5 would overflow an int; the counter restarts at min 0 instead.
    QTest::newRow("step past int max") << 0 << INT_MAX << 5 << 1 << INT_MAX - 1 << 0 << 0 << 0 << true;
    // Counting down from INT_MIN + 1 by 5 would go below INT_MIN; it restarts at min 0.
    QTest::newRow("step past int min") << 0 << INT_MIN << 5 << 1 << INT_MIN + 1 << 0 << 0 << 0 << true;
}

void TestSerialNumber::next()
{
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, step);
    QFETCH(int, rep);
    QFETCH(int, cur);
    QFETCH(int, re);
    QFETCH(int, nextCur);
    QFETCH(int, nextRe);
    QFETCH(bool, restarted);

    // A counter built alone, outside the collection, with index 6.
    ComNumIndex c(6);
    c.setMin(min);
    c.setMax(max);
    c.setStepLength(step);
    c.setRepetition(rep);
    c.setNumValue(cur, re);
    // Clears the setup's marks, so the request below carries only what next() changed.
    c.toJsonObject(false);
    QSignalSpy spy(&c, &ComNumIndex::saveValueToSramSignal);

    QCOMPARE(c.next(), restarted);
    QCOMPARE(c.curNum(), nextCur);
    QCOMPARE(c.reCount(), nextRe);
    // In every row next() signals once, restart or not, with the counter's index.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 6);
    const QJsonObject numValue {{"curNum", nextCur}, {"reCount", nextRe}};
    QCOMPARE(c.toJsonObject(false), (QJsonObject {{"index", 6}, {"numValue", numValue}}));
}

void TestSerialNumber::stepUsedSignalsTheShownCounter()
{
    TestWorkDir wd;
    std::unique_ptr<ComSerialNumber> sn {ComSerialNumber::instance()};
    sn->setShow(2);
    sn->numIndex(2)->setNumValue(10, 0);
    sn->numIndex(3)->setNumValue(20, 0);
    // Counters 3 and 2 are used; 40 and -1 name no counter.
    sn->markUsed({3, 2, 40, -1});
    QSignalSpy spy(sn.get(), &ComSerialNumber::numChangSignal);

    // stepUsed counts each used counter on; numChangSignal fires once, with the shown counter 2's
    // new value 11 and repeat count 0.
    sn->stepUsed();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toLongLong(), 11);
    QCOMPARE(spy.at(0).at(1).toInt(), 0);
    QCOMPARE(sn->numIndex(3)->curNum(), 21);
    QCOMPARE(sn->numIndex(4)->curNum(), 0);
    // Counter 4 was not marked used, so nextIfUsed returns false and leaves it at 0.
    QVERIFY(!sn->numIndex(4)->nextIfUsed());
    QCOMPARE(sn->numIndex(4)->curNum(), 0);

    // An empty set leaves every counter where it is and signals nothing.
    sn->markUsed({});
    sn->stepUsed();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(sn->numIndex(2)->curNum(), 11);
}

MARKHOST_TEST_MAIN(TestSerialNumber)
#include "tst_serialnumber.moc"
