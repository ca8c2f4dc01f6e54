// The print map: sheet size rules, reported geometry, head-joining settings.
#include "TestMain.h"

#include "model/DevPrintMap.h"

#include <QDir>
#include <QJsonDocument>
#include <QSignalSpy>

#include <algorithm>
#include <climits>

// Checks ComPrintMap's static sheet-size rules, and how DevPrintMap takes printer replies and
// marks and saves its joinMode and overlap settings.
class TestPrintMap : public QObject
{
    Q_OBJECT
private slots:
    void maxSheetWidth_data();
    void maxSheetWidth();
    void sheetHeight_data();
    void sheetHeight();
    void largestSheetBoundsEveryModel();
    void replies_data();
    void replies();
    void joinSettingsSentAndSaved();
};

// Each row maps a model and a yDpi code to the widest sheet the code allows.
void TestPrintMap::maxSheetWidth_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("yDpi");
    QTest::addColumn<int>("width");

    // Models 1 and 3 return one width whatever the code: 12800 and 6400.
    QTest::newRow("model 1 fixed, code 3") << 1 << 3 << 12800;
    QTest::newRow("model 1 fixed, code 0") << 1 << 0 << 12800;
    // For model 2, codes 0 and 2 give 6400, and every other code in these rows, including -1,
    // gives 12800.
    QTest::newRow("model 2, code 0") << 2 << 0 << 6400;
    QTest::newRow("model 2, code 1") << 2 << 1 << 12800;
    QTest::newRow("model 2, code 2") << 2 << 2 << 6400;
    QTest::newRow("model 2, code 3") << 2 << 3 << 12800;
    QTest::newRow("model 2, code 4") << 2 << 4 << 12800;
    QTest::newRow("model 2, code 6") << 2 << 6 << 12800;
    QTest::newRow("model 3 fixed, code 1") << 3 << 1 << 6400;
    QTest::newRow("model 3 fixed, code 0") << 3 << 0 << 6400;
    // Models 0, 4 and -1 give double the model-2 width for the same code: code 0 gives 2 × 6400 =
    // 12800, and code 1 gives 2 × 12800 = 25600.
    QTest::newRow("model 0, code 0") << 0 << 0 << 12800;
    QTest::newRow("model 0, code 1") << 0 << 1 << 25600;
    QTest::newRow("model 0, code 2") << 0 << 2 << 12800;
    QTest::newRow("model 4, code 3") << 4 << 3 << 25600;
    QTest::newRow("model 4, code 2") << 4 << 2 << 12800;
    QTest::newRow("model -1, code 1") << -1 << 1 << 25600;
    QTest::newRow("model 2, code -1") << 2 << -1 << 12800;
}

void TestPrintMap::maxSheetWidth()
{
    QFETCH(int, model);
    QFETCH(int, yDpi);
    QFETCH(int, width);
    QCOMPARE(ComPrintMap::maxSheetWidth(model, yDpi), width);
}

// Models 0 and 1 give 300, and every other row, INT_MIN included, gives 600.
void TestPrintMap::sheetHeight_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("height");

    QTest::newRow("int min") << INT_MIN << 600;
    QTest::newRow("-1") << -1 << 600;
    QTest::newRow("0") << 0 << 300;
    QTest::newRow("1") << 1 << 300;
    QTest::newRow("2") << 2 << 600;
    QTest::newRow("3") << 3 << 600;
}

void TestPrintMap::sheetHeight()
{
    QFETCH(int, model);
    QFETCH(int, height);
    QCOMPARE(ComPrintMap::sheetHeight(model), height);
}

// Elements are bounded by the largest sheet: it must be the largest there is.
void TestPrintMap::largestSheetBoundsEveryModel()
{
    // The probes include both int extremes and codes outside the tables, so fallback branches are
    // covered; widest and tallest start at 0, which is below any returned size.
    const int models[] = {INT_MIN, -1, 0, 1, 2, 3, 4, 5, INT_MAX};
    const int codes[] = {INT_MIN, -1, 0, 1, 2, 3, 4, 5, 6, 7, INT_MAX};
    int widest = 0;
    int tallest = 0;
    for (int model : models) {
        tallest = std::max(tallest, ComPrintMap::sheetHeight(model));
        for (int code : codes)
            widest = std::max(widest, ComPrintMap::maxSheetWidth(model, code));
    }
    // The constants must equal the maxima reached, so any model or code that yields a larger sheet
    // makes this fail until the constants are raised.
    QCOMPARE(widest, ComPrintMap::LargestSheetWidth);
    QCOMPARE(tallest, ComPrintMap::LargestSheetHeight);
}

// The defaults for the values are 6400, 150, 0, 1 and 0; heightSignals counts
// sheetValidHeightChange emissions.
void TestPrintMap::replies_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QList<int>>("values"); // width, height, dot, joinMode, overlap
    QTest::addColumn<int>("heightSignals");

    // A height equal to the default of 150 is no change: receive returns false and no signal
    // fires.
    QTest::newRow("default height") << QJsonObject {{"height", 150}} << false << QList<int> {6400, 150, 0, 1, 0} << 0;
    QTest::newRow("new height") << QJsonObject {{"height", 300}} << true << QList<int> {6400, 300, 0, 1, 0} << 1;
    QTest::newRow("height 1") << QJsonObject {{"height", 1}} << true << QList<int> {6400, 1, 0, 1, 0} << 1;
    // Only positive integral heights within int range are taken, so 0, -5, 0.5 and 3e10 all leave
    // 150.
    QTest::newRow("height 0 ignored") << QJsonObject {{"height", 0}} << false << QList<int> {6400, 150, 0, 1, 0} << 0;
    QTest::newRow("negative height ignored") << QJsonObject {{"height", -5}} << false << QList<int> {6400, 150, 0, 1, 0} << 0;
    QTest::newRow("fraction height ignored") << QJsonObject {{"height", 0.5}} << false << QList<int> {6400, 150, 0, 1, 0} << 0;
    QTest::newRow("height out of range ignored") << QJsonObject {{"height", 3e10}} << false << QList<int> {6400, 150, 0, 1, 0} << 0;
    QTest::newRow("width only") << QJsonObject {{"width", 3200}} << true << QList<int> {3200, 150, 0, 1, 0} << 0;
    QTest::newRow("dot only") << QJsonObject {{"dot", 777}} << true << QList<int> {6400, 150, 777, 1, 0} << 0;
    // An ignored height does not spoil the rest of the reply: the width still applies, so receive
    // returns true, with no height signal.
    QTest::newRow("zero height beside a width")
        << QJsonObject {{"height", 0}, {"width", 100}} << true << QList<int> {100, 150, 0, 1, 0} << 0;
    // joinMode and overlap reported by the printer are stored like any other member.
    QTest::newRow("joining settings from the printer")
        << QJsonObject {{"joinMode", 2}, {"overlap", 3}} << true << QList<int> {6400, 150, 0, 2, 3} << 0;
}

void TestPrintMap::replies()
{
    QFETCH(QJsonObject, reply);
    QFETCH(bool, result);
    QFETCH(QList<int>, values);
    QFETCH(int, heightSignals);

    TestWorkDir wd;
    DevPrintMap map;
    QSignalSpy received(&map, &ComJsonFile::receiveSignals);
    // The height signal is watched on its own, because a width or dot change emits receiveSignals
    // but not this signal.
    QSignalSpy height(&map, &DevPrintMap::sheetValidHeightChange);

    QCOMPARE(map.receive(reply), result);
    QCOMPARE(received.count(), result ? 1 : 0);
    QCOMPARE(height.count(), heightSignals);
    QCOMPARE((QList<int> {map.width(), map.height(), map.dot(), map.joinMode(), map.overlap()}), values);
}

void TestPrintMap::joinSettingsSentAndSaved()
{
    TestWorkDir wd;
    DevPrintMap map;
    QCOMPARE(map.name(), QStringLiteral("PrintMap"));
    QCOMPARE(QDir(wd.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    // The outgoing form holds both joining settings even at their defaults, and it marks nothing,
    // since the next read lists only overlap.
    QCOMPARE(map.toJson(true), (QJsonObject {{"joinMode", 1}, {"overlap", 0}}));

    // Setting a value equal to the current one leaves no mark.
    map.setJoinMode(1); // unchanged
    map.setOverlap(4);
    QCOMPARE(map.toJsonObject(false), (QJsonObject {{"overlap", 4}}));
    // The previous read consumed the overlap mark.
    QCOMPARE(map.toJsonObject(false), QJsonObject());

    // The file written after a reported change holds only the joining settings.
    QVERIFY(map.receive(QJsonObject {{"width", 3200}, {"dot", 9}}));
    // The overlap of 4 set above is saved even though its mark was already consumed; width and dot
    // are not saved.
    QCOMPARE(QJsonDocument::fromJson(wd.readFile("config/profile/PrintMap.json")).object(),
             (QJsonObject {{"PrintMap", QJsonObject {{"joinMode", 1}, {"overlap", 4}}}}));
}

MARKHOST_TEST_MAIN(TestPrintMap)
#include "tst_printmap.moc"
