// The data-protocol records "ProtocolM" and "ProtocolP".
#include "TestMain.h"

#include "ProfileCheck.h"
#include "SignalLog.h"
#include "StackedMarks.h"
#include "model/DevProtocolManagement.h"
#include "model/DevProtocolParent.h"

#include <QRegularExpression>

#include <functional>

using ProtocolEdit = std::function<void(DevProtocolManagement &, DevProtocolParent &)>;
// Registered as a metatype so each setters row can carry an edit of both records.
Q_DECLARE_METATYPE(ProtocolEdit)

namespace {

// The ProtocolP values a fresh DevProtocolManagement writes; receive rows state only their delta
// over this object.
QJsonObject defaultProtocol()
{
    return QJsonObject {
        {"bufNum", 1}, {"fullReceived", true}, {"printedReply", false}, {"printedEnd", false},
        {"keepLast", true}, {"enRport", false}, {"recordInterval", 24}, {"slaveAddress", 0},
        {"position", 1}, {"length", 0}, {"endCode", ""}, {"fieldStr", QJsonObject()},
    };
}

// Field text ids are JSON object keys, so they are strings even though they name numbered fields.
const QJsonObject kTwoTexts {{"fieldStr", QJsonObject {{"1", "abc"}, {"2", "def"}}}};

// A fresh protocol record in a fresh working directory, its receipts
// logged by name.
struct Receipts
{
    // Members are built in declaration order, so the working directory exists before management
    // writes its files and protocol binds to a live child; the watchers attach only after every
    // member exists.
    Receipts()
    {
        log.watch(&protocol, &ComJsonFile::receiveSignals, "receiveSignals");
        log.watch(&protocol, &DevProtocolParent::fieldStrChanged, "fieldStrChanged");
    }

    TestWorkDir wd;
    DevProtocolManagement management;
    // The reference stays valid only while management, its parent, lives.
    DevProtocolParent &protocol = *management.protocolParent();
    SignalLog log;
};

} // namespace

// Covers the ProtocolM index record and the ProtocolP settings, including the checks that refuse
// field texts with too many stacked marks or too many characters that show nothing.
class TestProtocol : public QObject
{
    Q_OBJECT
private slots:
    void defaultProfiles();
    void protocolObjectLivesWithItsOwner();
    void receive_data();
    void receive();
    void fieldTextsAreNotRestoredAtStart();
    void stackedMarksInFieldTexts_data();
    void stackedMarksInFieldTexts();
    void charactersThatShowNothingInFieldTexts();
    void receiveIndex();
    void requestClearTravelsOnce();
    void setters_data();
    void setters();
};

// Constructing the management object writes both profiles: ProtocolM with index 0, and ProtocolP
// with its defaults.
void TestProtocol::defaultProfiles()
{
    TestWorkDir wd;
    DevProtocolManagement management;
    QCOMPARE(ProfileCheck::read("ProtocolM"), (QJsonObject {{"ProtocolM", QJsonObject {{"index", 0}}}}));
    QCOMPARE(ProfileCheck::read("ProtocolP"), (QJsonObject {{"ProtocolP", defaultProtocol()}}));
}

void TestProtocol::protocolObjectLivesWithItsOwner()
{
    TestWorkDir wd;
    // With no management object alive, the static accessors return nullptr and an empty string.
    QCOMPARE(ComProtocolManagement::protocol(), nullptr);
    QCOMPARE(ComProtocolManagement::fieldString(1), QString());
    {
        DevProtocolManagement management;
        DevProtocolParent *protocol = management.protocolParent();
        QVERIFY(protocol);
        // The protocol object is a QObject child of management and is destroyed with it.
        QCOMPARE(protocol->parent(), &management);
        QCOMPARE(ComProtocolManagement::protocol(), protocol);
        QVERIFY(protocol->receive(kTwoTexts));
        QCOMPARE(ComProtocolManagement::fieldString(2), QString("def"));
        // An id with no text gives an empty string, not an error.
        QCOMPARE(ComProtocolManagement::fieldString(5), QString());
    }
    // Gone with its owner: no dangling pointer is handed out.
    QCOMPARE(ComProtocolManagement::protocol(), nullptr);
    // Field lookups through the static accessor come back empty as well once the owner is gone.
    QCOMPARE(ComProtocolManagement::fieldString(2), QString());
}

void TestProtocol::receive_data()
{
    QTest::addColumn<QJsonObject>("before");
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("signalNames");
    QTest::addColumn<QJsonObject>("fileDelta"); // over the defaults, "before" included
    // fieldStrText joins the texts with commas in numeric id order.
    QTest::addColumn<QString>("text");          // fieldStrText() afterwards

    const QStringList texts {"fieldStrChanged", "receiveSignals"};
    const QStringList rs {"receiveSignals"};

    QTest::newRow("two texts") << QJsonObject() << kTwoTexts << true << texts << kTwoTexts << "abc,def";
    // Identical texts still return true and emit fieldStrChanged.
    QTest::newRow("same texts again") << kTwoTexts << kTwoTexts << true << texts << kTwoTexts << "abc,def";
    // Ids sort as numbers, not strings: {"10": ten, "2": two} gives "two,ten", where string order
    // would put "10" first.
    QTest::newRow("ids in numeric order")
        << QJsonObject() << QJsonObject {{"fieldStr", QJsonObject {{"10", "ten"}, {"2", "two"}}}} << true
        << texts << QJsonObject {{"fieldStr", QJsonObject {{"10", "ten"}, {"2", "two"}}}} << "two,ten";
    // A reply without fieldStr leaves the texts alone and emits only receiveSignals.
    QTest::newRow("other members leave the texts")
        << kTwoTexts << QJsonObject {{"bufNum", 5}, {"endCode", "\r\n"}} << true << rs
        << QJsonObject {{"fieldStr", kTwoTexts["fieldStr"]}, {"bufNum", 5}, {"endCode", "\r\n"}}
        << "abc,def";
    // An empty object, or a fieldStr that is not an object, clears the map; the file then holds
    // the default empty fieldStr.
    QTest::newRow("empty texts empty the map")
        << kTwoTexts << QJsonObject {{"fieldStr", QJsonObject()}} << true << texts << QJsonObject() << "";
    QTest::newRow("texts that are no object empty the map")
        << kTwoTexts << QJsonObject {{"fieldStr", 5}} << true << texts << QJsonObject() << "";
    // Key order is "03", "3", "x": "3" overwrites "03", "x" is id 0, 7 is no text.
    QTest::newRow("odd names and values")
        << QJsonObject() << QJsonObject {{"fieldStr", QJsonObject {{"x", "a"}, {"3", 7}, {"03", "b"}}}}
        << true << texts << QJsonObject {{"fieldStr", QJsonObject {{"0", "a"}, {"3", ""}}}} << "a,";
    // A received clear is taken, so receive returns true, but the profile file keeps its default
    // values.
    QTest::newRow("received clear is kept out of the file")
        << QJsonObject() << QJsonObject {{"clear", true}} << true << rs << QJsonObject() << "";
    QTest::newRow("settings")
        << QJsonObject()
        << QJsonObject {{"fullReceived", false}, {"printedReply", true}, {"printedEnd", true},
                        {"keepLast", false}, {"enRport", true}, {"recordInterval", 12},
                        {"slaveAddress", 3}, {"position", 4}, {"length", 6}}
        << true << rs
        << QJsonObject {{"fullReceived", false}, {"printedReply", true}, {"printedEnd", true},
                        {"keepLast", false}, {"enRport", true}, {"recordInterval", 12},
                        {"slaveAddress", 3}, {"position", 4}, {"length", 6}}
        << "";
    // A string bufNum, an integer keepLast and a numeric endCode are all skipped rather than
    // converted.
    QTest::newRow("wrong types ignored")
        << QJsonObject() << QJsonObject {{"bufNum", "5"}, {"keepLast", 0}, {"endCode", 13}} << false
        << QStringList() << QJsonObject() << "";
    // An empty reply leaves the texts received before.
    QTest::newRow("empty") << kTwoTexts << QJsonObject() << false << QStringList() << QJsonObject()
                           << "abc,def";
}

void TestProtocol::receive()
{
    QFETCH(QJsonObject, before);
    QFETCH(QJsonObject, reply);
    QFETCH(bool, result);
    QFETCH(QStringList, signalNames);
    QFETCH(QJsonObject, fileDelta);
    QFETCH(QString, text);

    Receipts f;
    DevProtocolParent &protocol = f.protocol;
    SignalLog &log = f.log;
    protocol.receive(before);
    ProfileCheck::checkReceive(protocol, log, reply, result, signalNames,
                               ProfileCheck::merged(defaultProtocol(), fileDelta));
    QCOMPARE(protocol.fieldStrText(), text);
    // Nothing received is marked to be sent back to the printer.
    QCOMPARE(protocol.toJsonObject(false), QJsonObject());
}

// A profile written before start supplies bufNum 4, but its fieldStr is not restored, so the texts
// start empty.
void TestProtocol::fieldTextsAreNotRestoredAtStart()
{
    TestWorkDir wd;
    QVERIFY(ProfileCheck::write("ProtocolP", ProfileCheck::merged(defaultProtocol(), {
        {"bufNum", 4}, {"fieldStr", QJsonObject {{"1", "old"}}},
    })));
    DevProtocolManagement management;
    DevProtocolParent &protocol = *management.protocolParent();
    QCOMPARE(protocol.bufNum(), 4);
    QCOMPARE(protocol.fieldStrText(), QString());
    QCOMPARE(protocol.fieldString(1), QString());
}

// Each row supplies a "separator" string, which the StackedMarks helpers place between marked
// letters.
void TestProtocol::stackedMarksInFieldTexts_data()
{
    StackedMarks::addSeparatorRows();
}

// Field elements draw their field's text as one line at every redraw, and
// the text shaper's time grows with the square of the marks stacked on a
// character. Texts that stack more than a message's text may, across
// characters that show nothing, are refused together: the texts in force
// stay, nothing is announced, the file is not written, and the refusal is
// logged. The other members of the reply still apply. Runs of at most the
// bound on each letter are taken.
void TestProtocol::stackedMarksInFieldTexts()
{
    QFETCH(QString, separator);

    Receipts f;
    DevProtocolParent &protocol = f.protocol;
    SignalLog &log = f.log;
    // Baseline texts are set first, so a refusal can be seen as "abc,def" staying in force.
    QVERIFY(protocol.receive(kTwoTexts));

    const QString runs = StackedMarks::runs(separator);
    // Both the runs text and the past text are refused, and the harmless "new" for field 1 in the
    // same reply is refused with them.
    for (const QString &text : {runs, StackedMarks::past(separator)}) {
        const QJsonObject hostile {{"fieldStr", QJsonObject {{"1", "new"}, {"3", text}}}};
        // The warning must be registered before the receive that logs it; QTest fails the test if
        // an ignored message never arrives.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^ProtocolP: refused fieldStr: field 3 .*组合符号"));
        ProfileCheck::checkReceive(protocol, log, hostile, false, {}, {});
        QCOMPARE(protocol.fieldStrText(), QStringLiteral("abc,def"));
        QCOMPARE(ComProtocolManagement::fieldString(3), QString());
    }

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^ProtocolP: refused fieldStr: field 3 "));
    // A refused fieldStr does not block the other members: bufNum 5 applies, receive returns true,
    // and the file keeps the old texts.
    ProfileCheck::checkReceive(protocol, log, {{"bufNum", 5}, {"fieldStr", QJsonObject {{"3", runs}}}}, true,
                               {"receiveSignals"},
                               ProfileCheck::merged(defaultProtocol(), {{"bufNum", 5}, {"fieldStr", kTwoTexts["fieldStr"]}}));
    QCOMPARE(protocol.bufNum(), 5);
    QCOMPARE(protocol.fieldStrText(), QStringLiteral("abc,def"));

    const QString most = StackedMarks::most(separator);
    // Two copies of the largest accepted run, joined by a space, are still taken: both signals
    // fire and the file holds the new texts.
    const QJsonObject fits {{"fieldStr", QJsonObject {{"3", most + " " + most}}}};
    ProfileCheck::checkReceive(protocol, log, fits, true, {"fieldStrChanged", "receiveSignals"},
                               ProfileCheck::merged(defaultProtocol(), QJsonObject {{"bufNum", 5}, {"fieldStr", fits["fieldStr"]}}));
    QCOMPARE(protocol.fieldString(3), most + " " + most);
}

// The same for what a character may carry and a text may hold of the
// characters that show nothing: a reply holding a text past either is
// refused together with its other texts, and the sequences that belong on a
// character are taken.
void TestProtocol::charactersThatShowNothingInFieldTexts()
{
    Receipts f;
    DevProtocolParent &protocol = f.protocol;
    QVERIFY(protocol.receive(kTwoTexts));
    // A refused case must leave the baseline texts; an accepted case must store the text exactly,
    // after which the baseline is received again and the log cleared, so the next case starts from
    // the same state.
    for (const StackedMarks::Marked &marked : StackedMarks::pastAndMost()) {
        const QJsonObject reply {{"fieldStr", QJsonObject {{"1", "new"}, {"3", marked.text}}}};
        if (marked.refused) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^ProtocolP: refused fieldStr: field 3 .*组合符号"));
            ProfileCheck::checkReceive(protocol, f.log, reply, false, {}, {});
            QVERIFY2(protocol.fieldStrText() == QStringLiteral("abc,def"), marked.name);
            continue;
        }
        QVERIFY2(protocol.receive(reply), marked.name);
        QVERIFY2(protocol.fieldString(3) == marked.text, marked.name);
        QVERIFY(protocol.receive(kTwoTexts));
        f.log.clear();
    }
    // Letters that carry the most, as long as a text may be, and one more
    // character: some 20 KB in combining grapheme joiners, one reply's frame.
    const QString most = StackedMarks::longestSpread(QChar(0x034F));
    // tally measures the text as the checks do, so "most" sits exactly at MaxLength.
    QCOMPARE(TextMarks::tally(most).length, TextMarks::MaxLength);
    QVERIFY(protocol.receive({{"fieldStr", QJsonObject {{"3", most}}}}));
    QCOMPARE(protocol.fieldString(3), most);
    // One more joiner takes the text past the length limit, which is refused with a different
    // warning from the mark checks, and the stored text stays as it was.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^ProtocolP: refused fieldStr: field 3 文本过长"));
    QVERIFY(!protocol.receive({{"fieldStr", QJsonObject {{"3", most + QChar(0x034F)}}}}));
    QCOMPARE(protocol.fieldString(3), most);
}

void TestProtocol::receiveIndex()
{
    TestWorkDir wd;
    DevProtocolManagement management;
    SignalLog log;
    log.watch(&management, &ComJsonFile::receiveSignals, "receiveSignals");
    // A new index returns true, emits receiveSignals and is saved; the same index again returns
    // false and emits nothing.
    ProfileCheck::checkReceive(management, log, {{"index", 1}}, true, {"receiveSignals"}, {{"index", 1}});
    ProfileCheck::checkReceive(management, log, {{"index", 1}}, false, {}, {});
}

// requestClear marks clear for the printer, and save while the clear is pending writes it into the
// profile.
void TestProtocol::requestClearTravelsOnce()
{
    TestWorkDir wd;
    DevProtocolManagement management;
    DevProtocolParent &protocol = *management.protocolParent();
    protocol.requestClear();
    // A file written while the clear is pending holds it.
    QVERIFY(protocol.save());
    QCOMPARE(ProfileCheck::read("ProtocolP")["ProtocolP"].toObject()["clear"], QJsonValue(true));
    // The first read sends the clear and consumes the mark, so the second read is empty.
    QCOMPARE(protocol.toJsonObject(false), (QJsonObject {{"clear", true}}));
    QCOMPARE(protocol.toJsonObject(false), QJsonObject());
    // Asked again while it is still set, it is sent again.
    protocol.requestClear();
    // A new request marks clear again even though the value is already true.
    QCOMPARE(protocol.toJsonObject(false), (QJsonObject {{"clear", true}}));
}

void TestProtocol::setters_data()
{
    QTest::addColumn<ProtocolEdit>("edit");
    QTest::addColumn<QJsonObject>("indexRequest");
    QTest::addColumn<QJsonObject>("protocolRequest");

    using E = ProtocolEdit;
    // Every value here equals the default, including an empty endCode, so neither record marks
    // anything.
    QTest::newRow("equal values")
        << E([](DevProtocolManagement &m, DevProtocolParent &p) {
               m.setIndex(0); p.setBufNum(1); p.setFullReceived(true); p.setKeepLast(true);
               p.setRecordInterval(24); p.setEndCode(QString()); p.setPosition(1); })
        << QJsonObject() << QJsonObject();
    QTest::newRow("index") << E([](DevProtocolManagement &m, DevProtocolParent &) { m.setIndex(1); })
                           << QJsonObject {{"index", 1}} << QJsonObject();
    QTest::newRow("buffer")
        << E([](DevProtocolManagement &, DevProtocolParent &p) {
               p.setBufNum(8); p.setFullReceived(false); p.setKeepLast(false); })
        << QJsonObject() << QJsonObject {{"bufNum", 8}, {"fullReceived", false}, {"keepLast", false}};
    QTest::newRow("signals and report")
        << E([](DevProtocolManagement &, DevProtocolParent &p) {
               p.setPrintedReply(true); p.setPrintedEnd(true); p.setEnRport(true);
               p.setRecordInterval(2); p.setSlaveAddress(17); })
        << QJsonObject()
        << QJsonObject {{"printedReply", true}, {"printedEnd", true}, {"enRport", true},
                        {"recordInterval", 2}, {"slaveAddress", 17}};
    QTest::newRow("record layout")
        << E([](DevProtocolManagement &, DevProtocolParent &p) {
               p.setPosition(3); p.setLength(12); p.setEndCode("#"); })
        << QJsonObject() << QJsonObject {{"position", 3}, {"length", 12}, {"endCode", "#"}};
}

// Each record marks only its own members, and one read of each consumes its marks, as the empty
// second reads show.
void TestProtocol::setters()
{
    QFETCH(ProtocolEdit, edit);
    QFETCH(QJsonObject, indexRequest);
    QFETCH(QJsonObject, protocolRequest);

    TestWorkDir wd;
    DevProtocolManagement management;
    DevProtocolParent &protocol = *management.protocolParent();
    edit(management, protocol);
    QCOMPARE(management.toJsonObject(false), indexRequest);
    QCOMPARE(protocol.toJsonObject(false), protocolRequest);
    QCOMPARE(management.toJsonObject(false), QJsonObject());
    QCOMPARE(protocol.toJsonObject(false), QJsonObject());
}

MARKHOST_TEST_MAIN(TestProtocol)
#include "tst_protocol.moc"
