// The counter entries of the serial-number editors against the hub's real
// counter set: what a write sends to the printer and what it leaves as the
// printer has it, the reset, entries refused by name, the refusal without
// the printer link, and an index that names no counter.
#include "TestMain.h"

#include "HubFixture.h"
#include "MessageBoxAnswerer.h"
#include "ProfileCheck.h"
#include "QuietLink.h"
#include "editor/CounterFields.h"
#include "message/ComNumIndex.h"
#include "message/ComSerialNumber.h"
#include "model/DevParam.h"
#include "widgets/NumberEntry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QTest>

namespace {

const int kSerial = 5;

// Six entries, the fields over them and counter kSerial loaded with values
// unlike its defaults.
class Fixture : public HubFixture
{
public:
    Fixture()
    {
        QJsonObject c {{"index", kSerial}, {"min", 10},       {"max", 990},
                       {"stepLength", 3},  {"repetition", 2}, {"numValue", QJsonObject {{"curNum", 100}, {"reCount", 1}}}};
        hub->fromJson({{"NumCtrl", QJsonObject {{"NumIndex", QJsonArray {c}}}}});
        hub->clearPendingChanges();
        fields.load(counter());
    }
    ComNumIndex *counter() const { return hub->serialNumber()->numIndex(kSerial); }
    QLineEdit *entry(CounterFields::Field f) const { return fields.entry(f); }
    // The members of counter kSerial that the next request carries; {} when none.
    QJsonObject request()
    {
        const QJsonObject numCtrl = hub->toJson(false).value("NumCtrl").toObject();
        for (const QJsonValue v : numCtrl.value("NumIndex").toArray()) {
            if (v.toObject().value("index").toInt() == kSerial)
                return v.toObject();
        }
        return {};
    }

    QLineEdit e[CounterFields::FieldCount];
    CounterFields fields {&e[0], &e[1], &e[2], &e[3], &e[4], &e[5]};
};

} // namespace

class TestCounterFields : public QObject
{
    Q_OBJECT
private slots:
    void loadShowsTheCounter();
    void nothingEditedSendsNothing();
    void editedFields_data();
    void editedFields();
    void typedHeldAsTheCounterHoldsIt_data();
    void typedHeldAsTheCounterHoldsIt();
    void numbersBeyondTheCounter_data();
    void numbersBeyondTheCounter();
    void confirm_data();
    void confirm();
    void advancedCounterIsNotRolledBack();
    void resetWritesValueAndRepeat();
    void keptTextsAreNotWrittenAgain();
    void noCounter();
};

void TestCounterFields::loadShowsTheCounter()
{
    Fixture f;
    const QStringList shown {"10", "990", "100", "3", "2", "1"};
    for (int i = 0; i < CounterFields::FieldCount; ++i) {
        QCOMPARE(f.e[i].text(), shown.at(i));
        QVERIFY(!f.fields.isEdited(CounterFields::Field(i)));
    }
    f.entry(CounterFields::Max)->setText("991");
    QVERIFY(f.fields.isEdited(CounterFields::Max));
    // Typing the loaded text again is no edit.
    f.entry(CounterFields::Max)->setText("990");
    QVERIFY(!f.fields.isEdited(CounterFields::Max));
}

void TestCounterFields::nothingEditedSendsNothing()
{
    Fixture f;
    ProfileCheck::remove("NumCtrl");
    QVERIFY(f.fields.apply(f.hub->serialNumber(), kSerial, CounterFields::Write::Edited));
    // The profile is written all the same, and holds the counter as it was.
    QVERIFY(ProfileCheck::exists("NumCtrl"));
    const QJsonObject numCtrl = f.hub->toJson(false);
    QVERIFY2(!numCtrl.contains("NumCtrl"), qPrintable(QJsonDocument(numCtrl).toJson()));
}

void TestCounterFields::editedFields_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QJsonObject>("request");

    QTest::newRow("lower limit") << int(CounterFields::Min) << "20" << QJsonObject {{"index", kSerial}, {"min", 20}};
    QTest::newRow("upper limit") << int(CounterFields::Max) << "500" << QJsonObject {{"index", kSerial}, {"max", 500}};
    QTest::newRow("step, unchecked") << int(CounterFields::StepLength) << "0"
                                     << QJsonObject {{"index", kSerial}, {"stepLength", 0}};
    QTest::newRow("repetition with blanks around") << int(CounterFields::Repetition) << " 4 "
                                                   << QJsonObject {{"index", kSerial}, {"repetition", 4}};
    QTest::newRow("current value beside the present repeat count")
        << int(CounterFields::CurNum) << "400"
        << QJsonObject {{"index", kSerial}, {"numValue", QJsonObject {{"curNum", 400}, {"reCount", 1}}}};
    QTest::newRow("repeat count beside the present value")
        << int(CounterFields::ReCount) << "0"
        << QJsonObject {{"index", kSerial}, {"numValue", QJsonObject {{"curNum", 100}, {"reCount", 0}}}};
    // The largest and smallest numbers an int holds, and no order check.
    QTest::newRow("largest upper limit") << int(CounterFields::Max) << "2147483647"
                                         << QJsonObject {{"index", kSerial}, {"max", 2147483647}};
    QTest::newRow("smallest lower limit") << int(CounterFields::Min) << "-2147483648"
                                          << QJsonObject {{"index", kSerial}, {"min", -2147483648LL}};
    QTest::newRow("lower limit above the upper") << int(CounterFields::Min) << "5000"
                                                 << QJsonObject {{"index", kSerial}, {"min", 5000}};
    QTest::newRow("current value beyond the upper limit")
        << int(CounterFields::CurNum) << "5000"
        << QJsonObject {{"index", kSerial}, {"numValue", QJsonObject {{"curNum", 5000}, {"reCount", 1}}}};
}

void TestCounterFields::editedFields()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QJsonObject, request);

    Fixture f;
    f.e[field].setText(text);
    QVERIFY(f.fields.apply(f.hub->serialNumber(), kSerial, CounterFields::Write::Edited));
    QCOMPARE(f.request(), request);
    // The profile holds the whole counter with the new value.
    const QJsonArray saved = ProfileCheck::member("NumCtrl").value("NumIndex").toArray();
    QCOMPARE(saved.at(kSerial).toObject(), f.counter()->toJson(true));
}

void TestCounterFields::typedHeldAsTheCounterHoldsIt_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("held"); // what the entry then shows, is written and comes back

    // A step or repetition below 1 would stall the counter: the counter
    // takes none from the printer, and the entry none from the operator.
    QTest::newRow("step 0") << int(CounterFields::StepLength) << "0" << 1;
    QTest::newRow("step -5") << int(CounterFields::StepLength) << "-5" << 1;
    QTest::newRow("repetition 0") << int(CounterFields::Repetition) << "0" << 1;
    QTest::newRow("repetition -99999999999") << int(CounterFields::Repetition) << "-99999999999" << 1;
    QTest::newRow("repetition 1") << int(CounterFields::Repetition) << "1" << 1;
    QTest::newRow("repetition 7") << int(CounterFields::Repetition) << "7" << 7;
    // A lower limit may be below 0.
    QTest::newRow("lower limit -5") << int(CounterFields::Min) << "-5" << -5;
}

// Typed and finished, an entry holds the number where the counter holds
// it: what the write sends is what the counter keeps once the printer has
// told it back.
void TestCounterFields::typedHeldAsTheCounterHoldsIt()
{
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(int, held);

    Fixture f;
    QLineEdit *entry = f.entry(CounterFields::Field(field));
    entry->selectAll();
    QTest::keyClicks(entry, typed);
    QVERIFY(NumberEntry::of(entry)->finish());
    QCOMPARE(entry->text(), QString::number(held));
    QVERIFY(f.fields.apply(f.hub->serialNumber(), kSerial, CounterFields::Write::Edited));
    const QJsonObject sent = f.request();
    const char *key = field == CounterFields::Min          ? "min"
                      : field == CounterFields::StepLength ? "stepLength"
                                                           : "repetition";
    QCOMPARE(sent.value(key).toInt(), held);
    // The printer tells the counter back as it was sent.
    f.hub->fromJson({{"NumCtrl", QJsonObject {{"NumIndex", QJsonArray {sent}}}}});
    QCOMPARE(f.counter()->toJson(true).value(key).toInt(), held);
}

void TestCounterFields::numbersBeyondTheCounter_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("reset");
    QTest::addColumn<QString>("error");

    QTest::newRow("upper limit of 11 digits") << int(CounterFields::Max) << "99999999999" << false
                                              << "限定值2超出范围，最大值为2147483647";
    QTest::newRow("one past the largest") << int(CounterFields::CurNum) << "2147483648" << false
                                          << "当前值超出范围，最大值为2147483647";
    QTest::newRow("one below the smallest") << int(CounterFields::Min) << "-2147483649" << false
                                            << "限定值1超出范围，最小值为-2147483648";
    QTest::newRow("beyond 64 bits") << int(CounterFields::StepLength) << "+99999999999999999999" << false
                                    << "设置步长超出范围，最大值为2147483647";
    QTest::newRow("repetition") << int(CounterFields::Repetition) << "3000000000" << false
                                << "重复次数超出范围，最大值为2147483647";
    QTest::newRow("repeat count") << int(CounterFields::ReCount) << "3000000000" << false
                                  << "当前重复超出范围，最大值为2147483647";
    // The reset puts the lower limit's text into the current value.
    QTest::newRow("reset from a lower limit too large") << int(CounterFields::Min) << "5000000000" << true
                                                        << "限定值1超出范围，最大值为2147483647";
    // Read as 0 they were sent: an empty upper limit made the counter 0..0.
    QTest::newRow("empty upper limit") << int(CounterFields::Max) << "" << false << "限定值2不能为空";
    QTest::newRow("blank step") << int(CounterFields::StepLength) << " " << false << "设置步长不能为空";
    QTest::newRow("letters") << int(CounterFields::CurNum) << "abc" << false << "当前值必须是整数";
    QTest::newRow("a sign alone") << int(CounterFields::ReCount) << "-" << false << "当前重复必须是整数";
    QTest::newRow("reset from an empty lower limit") << int(CounterFields::Min) << "" << true << "限定值1不能为空";
}

// An entry that is no number or one its counter cannot hold is refused,
// naming the entry (and the limit it passes), and nothing at all is
// written: no member goes to the printer and the profile stays.
void TestCounterFields::numbersBeyondTheCounter()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(bool, reset);
    QFETCH(QString, error);

    Fixture f;
    QVERIFY(f.fields.apply(f.hub->serialNumber(), kSerial, CounterFields::Write::Edited));
    f.hub->clearPendingChanges();
    const QByteArray profile = f.wd.readFile("config/profile/NumCtrl.json");
    // A change that fits beside it goes nowhere either.
    if (field != CounterFields::Repetition)
        f.entry(CounterFields::Repetition)->setText("9");
    f.e[field].setText(text);
    const CounterFields::Write write = reset ? CounterFields::Write::Reset : CounterFields::Write::Edited;
    if (reset)
        f.fields.prepareReset();

    QCOMPARE(f.fields.entryError(write), error);
    QVERIFY(!f.fields.apply(f.hub->serialNumber(), kSerial, write));
    QCOMPARE(f.request(), QJsonObject());
    QCOMPARE(f.counter()->max(), 990);
    QCOMPARE(f.counter()->curNum(), 100);
    QCOMPARE(f.wd.readFile("config/profile/NumCtrl.json"), profile);

    // An entry left as loaded is never looked at, even an empty one.
    f.fields.load(f.hub->serialNumber()->numIndex(30));
    QCOMPARE(f.fields.entryError(CounterFields::Write::Edited), QString());
}

void TestCounterFields::confirm_data()
{
    QTest::addColumn<bool>("linked");
    QTest::addColumn<QString>("maxText");
    QTest::addColumn<bool>("reset");
    QTest::addColumn<QString>("refusal"); // empty: confirmed, no box

    QTest::newRow("nothing edited, no link") << false << "990" << false << "";
    QTest::newRow("edited, no link") << false << "500" << false << "未连接设备";
    QTest::newRow("reset, no link") << false << "990" << true << "未连接设备";
    QTest::newRow("edited, linked") << true << "500" << false << "";
    QTest::newRow("reset, linked") << true << "990" << true << "";
    QTest::newRow("no number, linked") << true << "5x" << false << "限定值2必须是整数";
    // Without the link nothing is read: the entries show the counter again.
    QTest::newRow("no number, no link") << false << "5x" << false << "未连接设备";
}

// The question before a write: the link first, then the entries; a box for
// each refusal, and without the link the entries loaded again.
void TestCounterFields::confirm()
{
    QFETCH(bool, linked);
    QFETCH(QString, maxText);
    QFETCH(bool, reset);
    QFETCH(QString, refusal);

    Fixture f;
    QuietLink link(f.hub);
    if (linked)
        QVERIFY(link.connect());
    f.entry(CounterFields::Max)->setText(maxText);
    if (reset)
        f.fields.prepareReset();
    const CounterFields::Write write = reset ? CounterFields::Write::Reset : CounterFields::Write::Edited;
    MessageBoxAnswerer answers;
    if (!refusal.isEmpty())
        answers.press(QDialogButtonBox::Ok);
    QCOMPARE(f.fields.confirm(write, f.counter(), nullptr), refusal.isEmpty());
    QCOMPARE(answers.boxes().size(), refusal.isEmpty() ? 0 : 1);
    if (!refusal.isEmpty()) {
        QCOMPARE(answers.boxes().constFirst().title, QStringLiteral("信息编辑"));
        QCOMPARE(answers.boxes().constFirst().text, refusal);
    }
    const bool reloaded = refusal == QStringLiteral("未连接设备");
    QCOMPARE(f.entry(CounterFields::Max)->text(), reloaded ? QStringLiteral("990") : maxText);
    QCOMPARE(f.entry(CounterFields::CurNum)->text(), reset && !reloaded ? QStringLiteral("10") : QStringLiteral("100"));
    // Asking writes nothing.
    QCOMPARE(f.request(), QJsonObject());

    // A counter that names none is refused without a word.
    QVERIFY(!f.fields.confirm(write, nullptr, nullptr));
    QCOMPARE(answers.boxes().size(), refusal.isEmpty() ? 0 : 1);
}

void TestCounterFields::advancedCounterIsNotRolledBack()
{
    Fixture f;
    // The printer prints on after the fields were loaded.
    const QJsonObject step {{"index", kSerial}, {"numValue", QJsonObject {{"curNum", 150}, {"reCount", 0}}}};
    f.hub->fromJson({{"NumCtrl", QJsonObject {{"NumIndex", QJsonArray {step}}}}});
    f.hub->clearPendingChanges();

    f.entry(CounterFields::StepLength)->setText("7");
    QVERIFY(f.fields.apply(f.hub->serialNumber(), kSerial, CounterFields::Write::Edited));
    QCOMPARE(f.counter()->curNum(), 150);
    QCOMPARE(f.counter()->reCount(), 0);
    QCOMPARE(f.request(), (QJsonObject {{"index", kSerial}, {"stepLength", 7}}));
}

void TestCounterFields::resetWritesValueAndRepeat()
{
    Fixture f;
    // A lower limit typed but not confirmed, and an edited repetition.
    f.entry(CounterFields::Min)->setText("30");
    f.entry(CounterFields::Repetition)->setText("4");
    f.fields.prepareReset();
    QCOMPARE(f.entry(CounterFields::CurNum)->text(), QStringLiteral("30"));
    QCOMPARE(f.entry(CounterFields::ReCount)->text(), QStringLiteral("0"));
    QVERIFY(f.fields.apply(f.hub->serialNumber(), kSerial, CounterFields::Write::Reset));
    QCOMPARE(f.request(), (QJsonObject {{"index", kSerial},
                                        {"min", 30},
                                        {"numValue", QJsonObject {{"curNum", 30}, {"reCount", 0}}},
                                        {"repetition", 4}}));

    // A reset onto the value and repeat count the counter has already is
    // written all the same and changes nothing.
    f.fields.load(f.counter());
    f.hub->clearPendingChanges();
    f.fields.prepareReset();
    QVERIFY(f.fields.apply(f.hub->serialNumber(), kSerial, CounterFields::Write::Reset));
    QCOMPARE(f.request(), QJsonObject());
}

void TestCounterFields::keptTextsAreNotWrittenAgain()
{
    Fixture f;
    f.entry(CounterFields::CurNum)->setText("120");
    QVERIFY(f.fields.apply(f.hub->serialNumber(), kSerial, CounterFields::Write::Edited));
    f.fields.keepShown();
    QVERIFY(!f.fields.isEdited(CounterFields::CurNum));
    f.hub->clearPendingChanges();

    // The printer steps on from the written value; a second write of the
    // same texts must not put it back to 120.
    const QJsonObject step {{"index", kSerial}, {"numValue", QJsonObject {{"curNum", 126}, {"reCount", 0}}}};
    f.hub->fromJson({{"NumCtrl", QJsonObject {{"NumIndex", QJsonArray {step}}}}});
    f.hub->clearPendingChanges();
    QVERIFY(f.fields.apply(f.hub->serialNumber(), kSerial, CounterFields::Write::Edited));
    QCOMPARE(f.counter()->curNum(), 126);
    QCOMPARE(f.request(), QJsonObject());

    // An entry edited after that is written as before.
    f.entry(CounterFields::Max)->setText("800");
    QVERIFY(f.fields.apply(f.hub->serialNumber(), kSerial, CounterFields::Write::Edited));
    QCOMPARE(f.request(), (QJsonObject {{"index", kSerial}, {"max", 800}}));
}

void TestCounterFields::noCounter()
{
    Fixture f;
    for (const int serial : {-1, 24, 30}) {
        f.fields.load(f.hub->serialNumber()->numIndex(serial));
        for (const QLineEdit &entry : f.e)
            QVERIFY(entry.text().isEmpty());
        f.entry(CounterFields::Max)->setText("5");
        ProfileCheck::remove("NumCtrl");
        QVERIFY(!f.fields.apply(f.hub->serialNumber(), serial, CounterFields::Write::Reset));
        QVERIFY(!ProfileCheck::exists("NumCtrl"));
        QVERIFY(!f.hub->toJson(false).contains("NumCtrl"));
    }
}

MARKHOST_TEST_MAIN(TestCounterFields)
#include "tst_counterfields.moc"
