// The cartridge head record: one profile file per index, the cleaning command,
// setter tolerances and the column-count signal.
#include "ProfileCheck.h"
#include "TestMain.h"

#include "model/DevInkBox.h"

#include <QJsonDocument>
#include <QSignalSpy>

#include <functional>

namespace {

// The values a head holds before any reply, as written to its profile at construction; "pw" is the
// float 2.1f widened to double, so the comparison matches what a float field gives back rather
// than the double 2.1. "clean" is -1, its unset value, and "solCount" is not among them.
const QJsonObject kDefaults {
    {"delay", 0.0}, {"revDelay", 0.0}, {"miniDelay", 10.0}, {"nozzle", 0}, {"scanDirection", 1},
    {"space", 4106}, {"temp", 0}, {"inkBoxParam", 1}, {"pw", static_cast<double>(2.1f)}, {"pv", 11.0},
    {"idleJeTSet", 0}, {"idleJeTRow", 1}, {"flipV", 0}, {"flipH", 0}, {"dFlipV", 0}, {"dFlipH", 0},
    {"isDCLock", 1}, {"isDC", 1}, {"pixelDepth", 1}, {"maskCount", 0.0}, {"carLockState", 0}, {"clean", -1}};

} // namespace

using Setter = std::function<void(DevInkBox &)>;
// Registers the setter type so a lambda can travel through a QTest data column.
Q_DECLARE_METATYPE(Setter)

class TestInkBox : public QObject
{
    Q_OBJECT
private slots:
    void defaultsWrittenAtConstruction();
    void oneFilePerIndex();
    void cleanStartsUnsetAfterReading();
    void cleanKeepsItsValueAfterSending();
    void setters_data();
    void setters();
    void replies_data();
    void replies();
};

// A fresh head in an empty work folder names itself after its index, writes its defaults to its
// profile file, and has nothing marked for the next request.
void TestInkBox::defaultsWrittenAtConstruction()
{
    TestWorkDir wd;
    DevInkBox head(0);
    QCOMPARE(head.name(), QStringLiteral("InkBox_0"));
    QCOMPARE(head.toJson(true), kDefaults);
    QCOMPARE(ProfileCheck::member("InkBox_0"), kDefaults);
    QCOMPARE(head.toJsonObject(false), QJsonObject());
}

// Two heads with different indexes each keep their own profile file; a reply to one leaves the
// other's values at their defaults.
void TestInkBox::oneFilePerIndex()
{
    TestWorkDir wd;
    {
        DevInkBox first(0);
        DevInkBox second(1);
        QCOMPARE(second.name(), QStringLiteral("InkBox_1"));
        QVERIFY(second.receive(QJsonObject {{"temp", 45}, {"pw", 2.5}}));
        QVERIFY(first.receive(QJsonObject {{"nozzle", 5}}));
    }
    // Checked after both heads are gone, so these are the values the files kept, not the values
    // the objects held.
    QCOMPARE(ProfileCheck::member("InkBox_0").value("temp"), QJsonValue(0));
    QCOMPARE(ProfileCheck::member("InkBox_0").value("nozzle"), QJsonValue(5));
    QCOMPARE(ProfileCheck::member("InkBox_1").value("temp"), QJsonValue(45));
    QCOMPARE(ProfileCheck::member("InkBox_1").value("nozzle"), QJsonValue(0));

    // Each index reads its own file back.
    DevInkBox first(0);
    DevInkBox second(1);
    QCOMPARE(first.temp(), 0);
    QCOMPARE(first.nozzle(), 5);
    QCOMPARE(second.temp(), 45);
    QCOMPARE(second.pw(), 2.5f);
    QCOMPARE(second.nozzle(), 0);
}

// A stored "clean" of 20 is not taken back: the head reads "temp" from its file but starts with
// "clean" at -1. Setting 20 then differs from -1, so it is marked for the request.
void TestInkBox::cleanStartsUnsetAfterReading()
{
    TestWorkDir wd;
    QJsonObject stored = kDefaults;
    stored["clean"] = 20;
    stored["temp"] = 60;
    QVERIFY(wd.writeFile("config/profile/InkBox_0.json",
                         QJsonDocument(QJsonObject {{"InkBox_0", stored}}).toJson()));

    DevInkBox head(0);
    QCOMPARE(head.temp(), 60);
    QCOMPARE(head.toJson(true).value("clean"), QJsonValue(-1));
    head.setClean(20);
    QCOMPARE(head.toJsonObject(false), (QJsonObject {{"clean", 20}}));
}

// Once 20 has gone out, setting 20 again marks nothing, because the value is still 20. A reply of
// -1 puts it back to unset, and only then does 20 count as a change again.
void TestInkBox::cleanKeepsItsValueAfterSending()
{
    TestWorkDir wd;
    DevInkBox head(0);
    head.setClean(20);
    QCOMPARE(head.toJsonObject(false), (QJsonObject {{"clean", 20}}));
    head.setClean(20); // still 20 until a reply or a reconnect changes it
    QCOMPARE(head.toJsonObject(false), QJsonObject());
    QVERIFY(head.receive(QJsonObject {{"clean", -1}}));
    head.setClean(20);
    QCOMPARE(head.toJsonObject(false), (QJsonObject {{"clean", 20}}));
}

// "pw" and "pv" count as changed only beyond 0.01 of their value: 2.105 and 2.095 against 2.1 mark
// nothing, while 2.2 does. "delay" compares exactly, so 0.001 against 0 is marked.
void TestInkBox::setters_data()
{
    QTest::addColumn<Setter>("setter");
    QTest::addColumn<QJsonObject>("request"); // the next request; empty when nothing was marked

    QTest::newRow("pw within 0.01") << Setter([](DevInkBox &h) { h.setPw(2.105f); }) << QJsonObject();
    QTest::newRow("pw just below within 0.01") << Setter([](DevInkBox &h) { h.setPw(2.095f); }) << QJsonObject();
    QTest::newRow("pw changed") << Setter([](DevInkBox &h) { h.setPw(2.2f); }) << QJsonObject {{"pw", static_cast<double>(2.2f)}};
    QTest::newRow("pv within 0.01") << Setter([](DevInkBox &h) { h.setPv(11.005f); }) << QJsonObject();
    QTest::newRow("pv changed") << Setter([](DevInkBox &h) { h.setPv(10.9f); }) << QJsonObject {{"pv", static_cast<double>(10.9f)}};
    QTest::newRow("delay equal") << Setter([](DevInkBox &h) { h.setDelay(0.0f); }) << QJsonObject();
    QTest::newRow("delay compares exactly")
        << Setter([](DevInkBox &h) { h.setDelay(0.001f); }) << QJsonObject {{"delay", static_cast<double>(0.001f)}};
    QTest::newRow("miniDelay equal") << Setter([](DevInkBox &h) { h.setMiniDelay(10.0f); }) << QJsonObject();
    QTest::newRow("maskCount") << Setter([](DevInkBox &h) { h.setMaskCount(1.5f); }) << QJsonObject {{"maskCount", 1.5}};
    QTest::newRow("nozzle on the record") << Setter([](DevInkBox &h) { h.setNozzle(5); }) << QJsonObject {{"nozzle", 5}};
    QTest::newRow("space equal") << Setter([](DevInkBox &h) { h.setSpace(4106); }) << QJsonObject();
    QTest::newRow("several ints")
        << Setter([](DevInkBox &h) {
               h.setTemp(45);
               h.setFlipV(1);
               h.setDFlipH(3);
               h.setPixelDepth(6);
               h.setIsDC(0);
           })
        << QJsonObject {{"temp", 45}, {"flipV", 1}, {"dFlipH", 3}, {"pixelDepth", 6}, {"isDC", 0}};
    QTest::newRow("clean") << Setter([](DevInkBox &h) { h.setClean(20); }) << QJsonObject {{"clean", 20}};
}

// The second read of the request comes back empty: taking the request clears what the setters
// marked.
void TestInkBox::setters()
{
    QFETCH(Setter, setter);
    QFETCH(QJsonObject, request);

    TestWorkDir wd;
    DevInkBox head(0);
    setter(head);
    QCOMPARE(head.toJsonObject(false), request);
    QCOMPARE(head.toJsonObject(false), QJsonObject());
}

// "solCount" is a live column count that is never stored. A change from 0 to 120 returns true and
// signals once, while 0 is no change. "carLockState" is a change that gives no column signal. A
// miniDelay of 10.00005 is within tolerance of 10, so the reply reports no change.
void TestInkBox::replies_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("solSignals");

    QTest::newRow("column count") << QJsonObject {{"solCount", 120}} << true << 1;
    QTest::newRow("column count unchanged") << QJsonObject {{"solCount", 0}} << false << 0;
    QTest::newRow("latch only") << QJsonObject {{"carLockState", 1}} << true << 0;
    QTest::newRow("setting only") << QJsonObject {{"temp", 45}} << true << 0;
    QTest::newRow("float within tolerance") << QJsonObject {{"miniDelay", 10.00005}} << false << 0;
    QTest::newRow("column count beside a setting") << QJsonObject {{"solCount", 7}, {"pv", 12.0}} << true << 1;
}

// A reply reports a change exactly when it emits receiveSignals. Afterwards the profile file
// equals the head's full record, with no "solCount". The same reply sent again is no news: it
// returns false and adds no column signal.
void TestInkBox::replies()
{
    QFETCH(QJsonObject, reply);
    QFETCH(bool, result);
    QFETCH(int, solSignals);

    TestWorkDir wd;
    DevInkBox head(0);
    QSignalSpy received(&head, &ComJsonFile::receiveSignals);
    QSignalSpy sol(&head, &DevInkBox::solCountChanged);

    QCOMPARE(head.receive(reply), result);
    QCOMPARE(received.count(), result ? 1 : 0);
    QCOMPARE(sol.count(), solSignals);
    QVERIFY(!ProfileCheck::member("InkBox_0").contains("solCount"));
    QCOMPARE(ProfileCheck::member("InkBox_0"), head.toJson(true));

    QVERIFY(!head.receive(reply));
    QCOMPARE(sol.count(), solSignals);
}

MARKHOST_TEST_MAIN(TestInkBox)
#include "tst_inkbox.moc"
