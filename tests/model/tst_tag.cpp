// The cartridge tag record: chip data from the printer, thresholds both ways.
#include "TestMain.h"

#include "model/DevTag.h"

#include <QDir>
#include <QJsonDocument>
#include <QSignalSpy>

// The tests cover what a DevTag reads from the printer, what it writes to a request or to its
// whole record, and what it saves to its profile file.
class TestTag : public QObject
{
    Q_OBJECT
private slots:
    void freshRecordNeitherReadsNorWrites();
    void allChipFieldsRead();
    void replies_data();
    void replies();
    void thresholdsSent();
    void oneFilePerIndex();
};

void TestTag::freshRecordNeitherReadsNorWrites()
{
    TestWorkDir wd;
    // The profile file holds yellowValue 50, yet the fresh record below still reports the default
    // 30, so it does not load that value at construction.
    QVERIFY(wd.writeFile("config/profile/Tag_1.json", R"({"Tag_1": {"yellowValue": 50}})"));
    DevTag tag(1);
    QCOMPARE(tag.name(), QStringLiteral("Tag_1"));
    QCOMPARE(tag.yellowValue(), 30);
    // The whole record holds only the three thresholds; chip fields are not part of it.
    QCOMPARE(tag.toJson(true), (QJsonObject {{"redValue", 0}, {"stopFlag", 1}, {"yellowValue", 30}}));
    // Building the record adds no other file beside the one written above.
    QCOMPARE(QDir("config/profile").entryList(QDir::Files), QStringList {"Tag_1.json"});
}

void TestTag::allChipFieldsRead()
{
    DevTag tag(0);
    // Every chip field and threshold in a single reply is read, and fromJson reports true because
    // values changed.
    QVERIFY(tag.fromJson(QJsonObject {
        {"carValid", 1}, {"carType", "T1"}, {"carFillLine", 2}, {"carInkModel", "K9"},
        {"carManufactureDate", "2024-01-02"}, {"carInkBatch", "B7"}, {"carShelfLifeDays", 365},
        {"carInstalledDay", "2024-03-04"}, {"carInkMargin", 45}, {"carPrintSpeed", 3}, {"carPrintDW", 1.9},
        {"carPrintV", 9.5}, {"carPreheatTemp", 40}, {"carInkCap", 42}, {"carSN", "SN-1"}, {"yellowValue", 25},
        {"redValue", 10}, {"stopFlag", 0}}));
    QCOMPARE(tag.carValid(), 1);
    QCOMPARE(tag.carType(), QStringLiteral("T1"));
    QCOMPARE(tag.carFillLine(), 2);
    QCOMPARE(tag.carInkModel(), QStringLiteral("K9"));
    QCOMPARE(tag.carManufactureDate(), QStringLiteral("2024-01-02"));
    QCOMPARE(tag.carInkBatch(), QStringLiteral("B7"));
    QCOMPARE(tag.carShelfLifeDays(), 365);
    QCOMPARE(tag.carInstalledDay(), QStringLiteral("2024-03-04"));
    QCOMPARE(tag.carInkMargin(), 45);
    QCOMPARE(tag.carPrintSpeed(), 3);
    // The JSON doubles 1.9 and 9.5 are read into float fields, so the comparison is against float
    // literals.
    QCOMPARE(tag.carPrintDW(), 1.9f);
    QCOMPARE(tag.carPrintV(), 9.5f);
    QCOMPARE(tag.carPreheatTemp(), 40);
    QCOMPARE(tag.carInkCap(), 42);
    QCOMPARE(tag.carSN(), QStringLiteral("SN-1"));
    QCOMPARE(tag.yellowValue(), 25);
    QCOMPARE(tag.redValue(), 10);
    QCOMPARE(tag.stopFlag(), 0);
    // Chip fields never go to the printer.
    QCOMPARE(tag.toJson(true), (QJsonObject {{"redValue", 10}, {"stopFlag", 0}, {"yellowValue", 25}}));
}

void TestTag::replies_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("marginSignals");

    // The inkMarginChanged signal fires only when carInkMargin takes a new value. A fresh record
    // holds 0, so a margin of 0 changes nothing and returns false.
    QTest::newRow("remaining ink") << QJsonObject {{"carInkMargin", 45}} << true << 1;
    QTest::newRow("remaining ink unchanged") << QJsonObject {{"carInkMargin", 0}} << false << 0;
    // A change to another field still returns true and sends receiveSignals, but it sends no
    // margin signal.
    QTest::newRow("cartridge model only") << QJsonObject {{"carType", "A"}} << true << 0;
    QTest::newRow("threshold only") << QJsonObject {{"redValue", 5}} << true << 0;
    QTest::newRow("remaining ink beside a voltage") << QJsonObject {{"carInkMargin", 3}, {"carPrintV", 9.0}} << true << 1;
}

void TestTag::replies()
{
    QFETCH(QJsonObject, reply);
    QFETCH(bool, result);
    QFETCH(int, marginSignals);

    TestWorkDir wd;
    DevTag tag(0);
    QSignalSpy received(&tag, &ComJsonFile::receiveSignals);
    QSignalSpy margin(&tag, &DevTag::inkMarginChanged);

    QCOMPARE(tag.receive(reply), result);
    QCOMPARE(received.count(), result ? 1 : 0);
    QCOMPARE(margin.count(), marginSignals);

    // The same reply given a second time is equal to the stored values, so it returns false and
    // adds no signal of either kind.
    QVERIFY(!tag.receive(reply));
    QCOMPARE(received.count(), result ? 1 : 0);
    QCOMPARE(margin.count(), marginSignals);
}

void TestTag::thresholdsSent()
{
    DevTag tag(0);
    tag.setYellowValue(30); // the default
    // Setting a threshold to the value it already holds marks nothing.
    QCOMPARE(tag.toJsonObject(false), QJsonObject());
    tag.setYellowValue(20);
    tag.setRedValue(5);
    tag.setStopFlag(1); // the default
    // Only the two thresholds that changed are sent; stopFlag stays out because its value was
    // already held.
    QCOMPARE(tag.toJsonObject(false), (QJsonObject {{"yellowValue", 20}, {"redValue", 5}}));
    // Building the request clears the marks.
    QCOMPARE(tag.toJsonObject(false), QJsonObject());
}

void TestTag::oneFilePerIndex()
{
    TestWorkDir wd;
    DevTag first(0);
    DevTag second(1);
    // Each index saves to a file named after itself. Only the thresholds are saved, so
    // carInkMargin never appears, and Tag_0 keeps its defaults while Tag_1 takes yellowValue 15.
    QVERIFY(second.receive(QJsonObject {{"carInkMargin", 80}, {"yellowValue", 15}}));
    QVERIFY(first.receive(QJsonObject {{"carInkMargin", 10}}));
    const auto profile = [&wd](const QString &name) {
        return QJsonDocument::fromJson(wd.readFile("config/profile/" + name + ".json")).object();
    };
    QCOMPARE(profile("Tag_0"), (QJsonObject {{"Tag_0", QJsonObject {{"redValue", 0}, {"stopFlag", 1}, {"yellowValue", 30}}}}));
    QCOMPARE(profile("Tag_1"), (QJsonObject {{"Tag_1", QJsonObject {{"redValue", 0}, {"stopFlag", 1}, {"yellowValue", 15}}}}));
}

MARKHOST_TEST_MAIN(TestTag)
#include "tst_tag.moc"
