// The flip page (per head) and the dynamic flip page (one choice for every
// head) on a plain parent over a fresh hub: the rows per cartridge count,
// which records a store writes, a model change while the page is open, and
// record values that no entry gives.
#include "TestMain.h"

#include "OnlinePage.h"
#include "widgets/IconPushButton.h"
#include "model/DevInkBox.h"
#include "printparam/PrintParamDSWidget.h"
#include "printparam/PrintParamSeWidget.h"

#include <QLabel>

namespace {

// Both with the printer link up: the pages store only while it is.
class SePage : public OnlinePage<PrintParamSeWidget>
{
public:
    QComboBox *box(const char *row) const { return child<QComboBox>(QLatin1String(row) + QStringLiteral("_ComboBox")); }
    QLabel *label(const char *row) const { return child<QLabel>(QLatin1String(row) + QStringLiteral("_Label")); }
};

class DsPage : public OnlinePage<PrintParamDSWidget>
{
public:
    QComboBox *box(const char *name) const { return child<QComboBox>(QLatin1String(name)); }
};

const char *const kRows[] = {"head1FlipH", "head1FlipV", "head2FlipH", "head2FlipV"};

} // namespace

class TestPrintParamFlipPages : public QObject
{
    Q_OBJECT
private slots:
    void flipFrame();
    void flipOneCartridge();
    void flipTwoCartridges();
    void flipModelChangedWhileOpen();
    void flipValueWithoutEntry();
    void dynamicFrame();
    void dynamicShowsHeadOne();
    void dynamicOneCartridge();
    void dynamicValueWithoutEntry();
};

void TestPrintParamFlipPages::flipFrame()
{
    SePage p;
    QVERIFY(hasPageFrame(p.page));
    const QStringList captions {"喷头1左右翻转设置", "喷头1上下颠倒设置", "喷头2左右翻转设置", "喷头2上下颠倒设置"};
    for (int row = 0; row < 4; ++row) {
        QCOMPARE(p.label(kRows[row])->text(), captions.at(row));
        QCOMPARE(entries(p.box(kRows[row])), QStringList({"关", "开"}));
        QCOMPARE(p.box(kRows[row])->width(), 120);
        QCOMPARE(p.box(kRows[row])->currentIndex(), 0);
    }
}

void TestPrintParamFlipPages::flipOneCartridge()
{
    SePage p;
    p.reply(QStringLiteral("InkBox_0"), {{"flipH", 1}});
    p.page->setParam();
    QCOMPARE(p.box("head1FlipH")->currentText(), QStringLiteral("开"));
    QCOMPARE(p.box("head1FlipV")->currentText(), QStringLiteral("关"));
    for (const char *row : {"head2FlipH", "head2FlipV"}) {
        QVERIFY(p.box(row)->isHidden());
        QVERIFY(p.label(row)->isHidden());
    }

    // Head 2's boxes, hidden, are not stored.
    choose(p.box("head1FlipV"), 1);
    choose(p.box("head2FlipH"), 1);
    p.page->setParamToMachine();
    QCOMPARE(compact(p.sent()), compact({{"InkBox_0", QJsonObject {{"flipV", 1}}}}));

    // Stored unchanged: nothing.
    p.page->setParamToMachine();
    QCOMPARE(p.sent(), QJsonObject());
}

void TestPrintParamFlipPages::flipTwoCartridges()
{
    SePage p;
    p.setModel(3);
    p.reply(QStringLiteral("InkBox_1"), {{"flipV", 1}});
    p.page->setParam();
    for (const char *row : kRows) {
        QVERIFY(!p.box(row)->isHidden());
        QVERIFY(!p.label(row)->isHidden());
    }
    QCOMPARE(p.box("head2FlipV")->currentText(), QStringLiteral("开"));
    QCOMPARE(p.box("head1FlipV")->currentText(), QStringLiteral("关"));

    // Each head takes its own rows.
    choose(p.box("head1FlipH"), 1);
    choose(p.box("head2FlipV"), 0);
    p.page->setParamToMachine();
    QCOMPARE(compact(p.sent()), compact({{"InkBox_0", QJsonObject {{"flipH", 1}}},
                                         {"InkBox_1", QJsonObject {{"flipV", 0}}}}));

    // Back to one cartridge: the rows go at the next load.
    p.setModel(0);
    p.page->setParam();
    QVERIFY(p.box("head2FlipH")->isHidden());
}

void TestPrintParamFlipPages::flipModelChangedWhileOpen()
{
    SePage p;
    p.page->setParam();
    choose(p.box("head1FlipH"), 1);
    // The second record arrives with values of its own.
    p.reply({{"Misc", QJsonObject {{"model", 2}}}, {"InkBox_1", QJsonObject {{"flipH", 1}, {"flipV", 1}}}});
    p.sent();

    p.page->setParamToMachine();
    QCOMPARE(compact(p.sent()), compact({{"InkBox_0", QJsonObject {{"flipH", 1}}}}));
    QCOMPARE(p.f.hub->inkBoxes().at(1)->flipH(), 1);
    QCOMPARE(p.f.hub->inkBoxes().at(1)->flipV(), 1);

    // Once loaded with two cartridges, head 2 is stored.
    p.page->setParam();
    choose(p.box("head2FlipV"), 0);
    p.page->setParamToMachine();
    QCOMPARE(compact(p.sent()), compact({{"InkBox_1", QJsonObject {{"flipV", 0}}}}));
}

void TestPrintParamFlipPages::flipValueWithoutEntry()
{
    SePage p;
    p.reply(QStringLiteral("InkBox_0"), {{"flipH", 2}, {"flipV", -1}});
    p.page->setParam();
    QCOMPARE(p.box("head1FlipH")->currentIndex(), -1);
    QCOMPARE(p.box("head1FlipV")->currentIndex(), -1);
    p.page->setParamToMachine();
    QCOMPARE(p.sent(), QJsonObject());
    QCOMPARE(p.f.hub->inkBoxes().at(0)->flipH(), 2);
    QCOMPARE(p.f.hub->inkBoxes().at(0)->flipV(), -1);
}

void TestPrintParamFlipPages::dynamicFrame()
{
    DsPage p;
    QVERIFY(hasPageFrame(p.page));
    QCOMPARE(p.child<QLabel>(QStringLiteral("dFlipH_Label"))->text(), QStringLiteral("左右翻转动态控制"));
    QCOMPARE(p.child<QLabel>(QStringLiteral("dFlipV_Label"))->text(), QStringLiteral("上下颠倒动态控制"));
    for (const char *name : {"dFlipH_ComboBox", "dFlipV_ComboBox"}) {
        QCOMPARE(entries(p.box(name)), QStringList({"关", "信息控制", "产品控制", "外部控制"}));
        QCOMPARE(p.box(name)->width(), 120);
    }
}

void TestPrintParamFlipPages::dynamicShowsHeadOne()
{
    DsPage p;
    p.setModel(2);
    p.reply({{"InkBox_0", QJsonObject {{"dFlipH", 2}, {"dFlipV", 3}}},
             {"InkBox_1", QJsonObject {{"dFlipH", 1}, {"dFlipV", 3}}}});
    p.page->setParam();
    QCOMPARE(p.box("dFlipH_ComboBox")->currentText(), QStringLiteral("产品控制"));
    QCOMPARE(p.box("dFlipV_ComboBox")->currentText(), QStringLiteral("外部控制"));

    // Unchanged on the page, yet head 2 becomes equal to head 1.
    p.page->setParamToMachine();
    QCOMPARE(compact(p.sent()), compact({{"InkBox_1", QJsonObject {{"dFlipH", 2}}}}));

    // Both heads take a choice.
    choose(p.box("dFlipV_ComboBox"), 1);
    p.page->setParamToMachine();
    QCOMPARE(compact(p.sent()), compact({{"InkBox_0", QJsonObject {{"dFlipV", 1}}},
                                         {"InkBox_1", QJsonObject {{"dFlipV", 1}}}}));
    p.page->setParamToMachine();
    QCOMPARE(p.sent(), QJsonObject());
}

void TestPrintParamFlipPages::dynamicOneCartridge()
{
    DsPage p;
    p.page->setParam();
    choose(p.box("dFlipH_ComboBox"), 3);
    p.page->setParamToMachine();
    QCOMPARE(compact(p.sent()), compact({{"InkBox_0", QJsonObject {{"dFlipH", 3}}}}));
}

void TestPrintParamFlipPages::dynamicValueWithoutEntry()
{
    DsPage p;
    p.setModel(2);
    p.reply({{"InkBox_0", QJsonObject {{"dFlipH", 4}, {"dFlipV", 1}}}, {"InkBox_1", QJsonObject {{"dFlipH", 0}}}});
    p.page->setParam();
    QCOMPARE(p.box("dFlipH_ComboBox")->currentIndex(), -1);
    // Each head keeps its own value for the choice without an entry; the
    // other choice is stored into both.
    p.page->setParamToMachine();
    QCOMPARE(compact(p.sent()), compact({{"InkBox_1", QJsonObject {{"dFlipV", 1}}}}));
    QCOMPARE(p.f.hub->inkBoxes().at(0)->dFlipH(), 4);
    QCOMPARE(p.f.hub->inkBoxes().at(1)->dFlipH(), 0);
}

MARKHOST_TEST_MAIN(TestPrintParamFlipPages)
#include "tst_printparamflippages.moc"
