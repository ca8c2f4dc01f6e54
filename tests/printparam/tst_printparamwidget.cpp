// The print-parameter hub on a plain parent over a fresh hub: the summary
// per cartridge count, the button pages, the cartridge menu, and what each
// page's confirm and return buttons lead to.
#include "TestMain.h"

#include "MessageBoxAnswerer.h"
#include "OnlinePage.h"
#include "widgets/IconPushButton.h"
#include "widgets/VirLineEdit.h"
#include "model/DevEventUToL.h"
#include "printparam/PrintParamDSWidget.h"
#include "printparam/PrintParamDWWidget.h"
#include "printparam/PrintParamISWidget.h"
#include "printparam/PrintParamNCWidget.h"
#include "printparam/PrintParamRPWidget.h"
#include "printparam/PrintParamSJWidget.h"
#include "printparam/PrintParamSeWidget.h"
#include "printparam/PrintParamWidget.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>

#include <functional>

using PageStep = std::function<void(PrintParamWidget *)>;
// Declaring the metatype lets a std::function step sit in a QTest data column.
Q_DECLARE_METATYPE(PageStep)

namespace {

// These are the six buttons of the first button page, listed left to right in the order they are
// laid out.
const char *const kPageButtons[] = {"delayWide_Button", "setJoin_Button",    "reversal_Button",
                                    "dynamicSet_Button", "rePrint_Button", "inkSet_Button"};

// With the printer link up: the pages store only while it is.
class Hub : public OnlinePage<PrintParamWidget>
{
public:
    Hub()
    {
        // Page codes and status texts share one log, so a test can check both and their order
        // together.
        QObject::connect(page, &PrintParamWidget::interfasceSwitcher, page,
                         [this](Interface_enum num) { log << QString::number(num); });
        QObject::connect(page, &PrintParamWidget::showSMS, page, [this](const QString &text) { log << text; });
    }
    QLabel *label(const QString &name) const { return child<QLabel>(name); }
    // Row i of the single-head summary, counted from 0, with twelve rows in all.
    QString oneHead(int i) const { return label(QStringLiteral("oneHeadValue_%1").arg(i))->text(); }
    QStringList oneHeadValues() const
    {
        QStringList texts;
        for (int i = 0; i < 12; ++i)
            texts << oneHead(i);
        return texts;
    }
    // These are the nine value rows of head 1 or head 2 in the two-head summary.
    QStringList headValues(int head) const
    {
        QStringList texts;
        for (int row = 0; row < 9; ++row)
            texts << label(QStringLiteral("head%1Value_%2").arg(head).arg(row))->text();
        return texts;
    }
    IconPushButton *button(const char *name) const { return child<IconPushButton>(QLatin1String(name)); }
    // A real mouse click is used, so the button's own press and release handling runs.
    void click(const char *name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    QMenu *menu() const { return child<QMenu>(QStringLiteral("inkMenu")); }
    QStringList menuEntries() const
    {
        QStringList texts;
        for (QAction *action : menu()->actions())
            texts << action->text();
        return texts;
    }
    bool pageButtonsShown() const
    {
        // The result is true only when all six page buttons are shown.
        for (const char *name : kPageButtons) {
            if (button(name)->isHidden())
                return false;
        }
        return true;
    }

    QStringList log; // page codes and status texts, in order
};

} // namespace

class TestPrintParamWidget : public QObject
{
    Q_OBJECT
private slots:
    void initialTexts();
    void oneHead_data();
    void oneHead();
    void twoHeads_data();
    void twoHeads();
    void latchFollowsTheFirstCartridge();
    void buttonPages();
    void pageButtons();
    void cartridgeMenu();
    void menuEntryLoadsTheCartridge();
    void confirm_data();
    void confirm();
    void returnStoresNothing();
    void simulatedPrint();
    void simulatedPrintRefusedWithoutTheLink();
};

void TestPrintParamWidget::initialTexts()
{
    Hub p;
    // Before any load the summary shows these fixed texts, not values from the hub.
    QCOMPARE(p.oneHeadValues(), QStringList({"自动", "内部", "1.9us", "连续", "11.1V", "高", "关", "关", "关", "关",
                                             "已经扣紧", "1"}));
    QStringList captions;
    for (int i = 0; i < 12; ++i)
        captions << p.label(QStringLiteral("oneHeadCaption_%1").arg(i))->text();
    QCOMPARE(captions, QStringList({"墨盒参数:", "划速率源:", "打印脉宽:", "打印模式:", "喷头电压:", "光眼电平:",
                                    "预热设置:", "翻转设置:", "闪喷设置:", "颠倒设置:", "墨盒锁扣:", "灰度设置:"}));
    // Both frames until the first load, the two-head one on top.
    QLabel *twoHeads = p.label(QStringLiteral("twoHeads_Label"));
    QVERIFY(twoHeads->isVisible());
    // The two-head frame spans the hub's full width above the button row, which starts at y 364.
    QCOMPARE(twoHeads->geometry(), QRect(10, 0, 780, 360));
    const QPoint firstValue = p.label(QStringLiteral("oneHeadValue_0"))->geometry().center();
    // The widget under the first one-head value is the two-head frame or one of its children,
    // which proves that frame is on top.
    QWidget *onTop = p.page->childAt(firstValue);
    QVERIFY(onTop == twoHeads || twoHeads->isAncestorOf(onTop));
    // The pages are built hidden at the hub's origin.
    for (QWidget *page : QList<QWidget *> {p.page->iSW, p.page->SJW, p.page->nCW, p.page->rPW, p.page->seW,
                                           p.page->dWW, p.page->dSW}) {
        QVERIFY(page->isHidden());
        QCOMPARE(page->pos(), QPoint(0, 0));
        QCOMPARE(page->parentWidget(), p.page);
    }
}

void TestPrintParamWidget::oneHead_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    // Each row sets a single key in the reply and checks the summary row it drives.
    auto ink = [](const char *key, const QJsonValue &v) { return QJsonObject {{"InkBox_0", QJsonObject {{key, v}}}}; };
    auto mode = [](int m) { return QJsonObject {{"PrintMode", QJsonObject {{"mode", m}}}}; };
    QTest::newRow("preset automatic") << ink("inkBoxParam", 1) << 0 << "自动";
    QTest::newRow("preset manual") << ink("inkBoxParam", 0) << 0 << "手动";
    QTest::newRow("outside source") << QJsonObject {{"Encoder", QJsonObject {{"source", 1}}}} << 1 << "外部";
    QTest::newRow("inside source") << QJsonObject {{"Encoder", QJsonObject {{"source", 0}}}} << 1 << "内部";
    QTest::newRow("pulse width") << ink("pw", 2.1) << 2 << "2.1us";
    QTest::newRow("standard") << mode(0) << 3 << "标准模式";
    QTest::newRow("continuous") << mode(1) << 3 << "连续模式";
    QTest::newRow("count") << mode(2) << 3 << "计数模式";
    QTest::newRow("group") << mode(3) << 3 << "编组模式";
    // Any mode above 3 shows the same text as mode 3.
    QTest::newRow("count group") << mode(4) << 3 << "编组模式";
    QTest::newRow("unknown mode") << mode(5) << 3 << "编组模式";
    QTest::newRow("voltage") << ink("pv", 11) << 4 << "11v";
    // A light level of 0 still shows the fixed initial text, because the summary does not read it.
    QTest::newRow("photo eye, never read") << QJsonObject {{"Encoder", QJsonObject {{"lenLevel", 0}}}} << 5 << "高";
    // A preheat of 0 shows "off"; any other value is shown with a degree sign, negative values
    // included.
    QTest::newRow("no preheat") << ink("temp", 0) << 6 << "关";
    QTest::newRow("preheat") << ink("temp", 45) << 6 << "45℃";
    QTest::newRow("negative preheat") << ink("temp", -5) << 6 << "-5℃";
    QTest::newRow("mirrored") << ink("flipH", 1) << 7 << "开";
    QTest::newRow("no idle spitting") << ink("idleJeTSet", 0) << 8 << "关";
    QTest::newRow("idle spitting") << ink("idleJeTSet", 30) << 8 << "30seconds";
    QTest::newRow("upside down") << ink("flipV", 1) << 9 << "开";
    QTest::newRow("latch open") << ink("carLockState", 0) << 10 << "已松开";
    QTest::newRow("latch fastened") << ink("carLockState", 1) << 10 << "已扣紧";
    QTest::newRow("grey level") << ink("pixelDepth", 3) << 11 << "3";
}

void TestPrintParamWidget::oneHead()
{
    QFETCH(QJsonObject, reply);
    QFETCH(int, row);
    QFETCH(QString, text);
    Hub p;
    p.reply(reply);
    p.page->setParam();
    // One cartridge after a load shows the one-head frame only.
    QCOMPARE(p.oneHead(row), text);
    QVERIFY(p.label(QStringLiteral("oneHead_Label"))->isVisible());
    QVERIFY(!p.label(QStringLiteral("twoHeads_Label"))->isVisible());
}

void TestPrintParamWidget::twoHeads_data()
{
    QTest::addColumn<int>("joinMode");
    QTest::addColumn<QColor>("headTwo");
    // In one-head printing, head 2's captions and values are drawn in grey (100, 100, 100); in the
    // other modes they stay black.
    QTest::newRow("one head printing") << 0 << QColor(100, 100, 100);
    QTest::newRow("independent heads") << 1 << QColor(0, 0, 0);
    QTest::newRow("joined heads") << 2 << QColor(0, 0, 0);
}

void TestPrintParamWidget::twoHeads()
{
    QFETCH(int, joinMode);
    QFETCH(QColor, headTwo);
    Hub p;
    p.setModel(2);
    p.reply({{"InkBox_0", QJsonObject {{"scanDirection", 1}, {"temp", 0}, {"pw", 2.1}, {"pv", 9.5},
                                       {"idleJeTSet", 0}, {"pixelDepth", 2}, {"carLockState", 1}}},
             {"InkBox_1", QJsonObject {{"scanDirection", 0}, {"temp", 50}, {"pw", 1.8}, {"pv", 11},
                                       {"idleJeTSet", 20}, {"pixelDepth", 1}, {"carLockState", 0}}},
             {"PrintMap", QJsonObject {{"joinMode", joinMode}}}});
    p.page->setParam();
    // The window is waited for until it is exposed, so that visibility and pixel reads reflect
    // real painting.
    QVERIFY(QTest::qWaitForWindowExposed(&p.parent, kPatienceMs));
    QVERIFY(p.label(QStringLiteral("twoHeads_Label"))->isVisible());
    QVERIFY(!p.label(QStringLiteral("oneHead_Label"))->isVisible());
    // scanDirection 1 and 0 give the two direction texts, a temperature of 0 gives the off text,
    // and the last two rows are left empty.
    QCOMPARE(p.headValues(1), QStringList({"左向", "关闭", "2.1us", "9.5v", "关闭", "2", "已扣紧", "", ""}));
    QCOMPARE(p.headValues(2), QStringList({"右向", "50℃", "1.8us", "11v", "20seconds", "1", "已松开", "", ""}));
    QCOMPARE(p.label(QStringLiteral("head1Caption_7"))->text(), QStringLiteral("打印列数:"));
    QCOMPARE(p.label(QStringLiteral("head1Caption_8"))->text(), QStringLiteral("总打印延迟:"));
    QCOMPARE(p.child<QGroupBox>(QStringLiteral("head1_GroupBox"))->title(), QStringLiteral("喷头1参数"));
    QCOMPARE(p.child<QGroupBox>(QStringLiteral("head2_GroupBox"))->title(), QStringLiteral("喷头2参数"));

    // Only the first seven rows are compared for colour, because the last two hold no values.
    for (int row = 0; row < 7; ++row) {
        QCOMPARE(darkestPixel(p.label(QStringLiteral("head1Caption_%1").arg(row))), QColor(0, 0, 0));
        QCOMPARE(darkestPixel(p.label(QStringLiteral("head2Caption_%1").arg(row))), headTwo);
        QCOMPARE(darkestPixel(p.label(QStringLiteral("head2Value_%1").arg(row))), headTwo);
    }
}

void TestPrintParamWidget::latchFollowsTheFirstCartridge()
{
    Hub p;
    p.page->setParam();
    const QStringList before = p.oneHeadValues();
    QCOMPARE(before.at(10), QStringLiteral("已松开"));
    // A reply after the load changes the latch, the temperature and the mode, but only the latch
    // row follows it at once; the other rows wait for the next setParam.
    p.reply({{"InkBox_0", QJsonObject {{"carLockState", 1}, {"temp", 55}}}, {"PrintMode", QJsonObject {{"mode", 2}}}});
    QStringList expected = before;
    expected[10] = QStringLiteral("已扣紧");
    QCOMPARE(p.oneHeadValues(), expected);
}

void TestPrintParamWidget::buttonPages()
{
    Hub p;
    QCOMPARE(p.button("leftShift_Button")->geometry(), QRect(2, 364, 48, 54));
    QCOMPARE(p.button("rightShift_Button")->geometry(), QRect(750, 364, 48, 54));
    QVERIFY(p.button("leftShift_Button")->text().isEmpty());
    for (int i = 0; i < 6; ++i)
        QCOMPARE(p.button(kPageButtons[i])->geometry(), QRect(53 + 114 * i, 364, 114, 54));
    // The simulated-print button takes the first slot of the second button page.
    QCOMPARE(p.button("simulationPrint_Button")->geometry(), QRect(53, 364, 114, 54));
    QVERIFY(p.pageButtonsShown());
    QVERIFY(p.button("simulationPrint_Button")->isHidden());

    const QList<QPair<const char *, const char *>> pairs {{"leftShift_Button", "leftShift_Button"},
                                                          {"rightShift_Button", "rightShift_Button"},
                                                          {"leftShift_Button", "rightShift_Button"}};
    // Either shift button flips between the two pages, so any pair of clicks returns to the first
    // page.
    for (const auto &[first, second] : pairs) {
        p.click(first);
        QVERIFY(!p.pageButtonsShown());
        QVERIFY(!p.button("simulationPrint_Button")->isHidden());
        p.click(second);
        QVERIFY(p.pageButtonsShown());
        QVERIFY(p.button("simulationPrint_Button")->isHidden());
    }

    // Page 2 survives leaving the hub and coming back.
    p.click("rightShift_Button");
    p.page->hide();
    p.page->show();
    p.page->setParam();
    QVERIFY(!p.button("simulationPrint_Button")->isHidden());
    QVERIFY(!p.button("leftShift_Button")->isHidden());
    QVERIFY(!p.button("rightShift_Button")->isHidden());
}

void TestPrintParamWidget::pageButtons()
{
    Hub p;
    for (const char *name : {"delayWide_Button", "setJoin_Button", "reversal_Button", "dynamicSet_Button",
                             "rePrint_Button"})
        p.click(name);
    // Each of the five page buttons emits one page code, in the order the buttons were clicked.
    QCOMPARE(p.log, QStringList({"317", "312", "315", "316", "314"}));
    QCOMPARE(p.button("inkSet_Button")->text(), QStringLiteral("墨盒\n参数"));
    // The cartridge button acts on press and opens its menu instead of switching page.
    QVERIFY(p.button("inkSet_Button")->clickOnPress);
    QCOMPARE(p.button("inkSet_Button")->menu(), p.menu());
}

void TestPrintParamWidget::cartridgeMenu()
{
    Hub p;
    p.page->setParam();
    // There is one menu entry per cartridge.
    QCOMPARE(p.menuEntries(), QStringList({"墨盒1"}));
    QCOMPARE(p.menu()->font().pixelSize(), 25);
    QVERIFY(p.menu()->testAttribute(Qt::WA_TranslucentBackground));

    // The menu follows a model change at once, the summary at the next load.
    p.setModel(2);
    QCOMPARE(p.menuEntries(), QStringList({"墨盒1", "墨盒2"}));
    QVERIFY(p.label(QStringLiteral("oneHead_Label"))->isVisible());
    p.page->setParam();
    QVERIFY(p.label(QStringLiteral("twoHeads_Label"))->isVisible());

    // Model 0 still leaves one entry.
    p.setModel(0);
    QCOMPARE(p.menuEntries(), QStringList({"墨盒1"}));
}

void TestPrintParamWidget::menuEntryLoadsTheCartridge()
{
    Hub p;
    p.setModel(3);
    QString titleWhenAsked;
    QObject::connect(p.page, &PrintParamWidget::interfasceSwitcher, p.page, [&p, &titleWhenAsked] {
        // The title is read inside the switch signal, which shows the cartridge was loaded before
        // the page switch was asked for.
        titleWhenAsked = p.page->iSW->findChild<QGroupBox *>(QStringLiteral("inkBox_GroupBox"))->title();
    });
    // The second action loads the cartridge at index 1, whose page title carries the number 2.
    p.menu()->actions().at(1)->trigger();
    QCOMPARE(p.log, QStringList({"310"}));
    QCOMPARE(titleWhenAsked, QStringLiteral("喷头参数设置2"));

    // The slot that no button calls does the same.
    p.page->inkSet_Button_Clicked(0);
    QCOMPARE(p.log, QStringList({"310", "310"}));
    QCOMPARE(titleWhenAsked, QStringLiteral("喷头参数设置1"));
}

void TestPrintParamWidget::confirm_data()
{
    QTest::addColumn<PageStep>("prepare");
    QTest::addColumn<QString>("enter"); // the page's member name
    QTest::addColumn<QString>("record"); // what the store sends; empty: nothing
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<int>("boxes");

    // The edit and pick helpers reach a field inside a page by object name, so each row's step
    // stays one line.
    auto edit = [](QWidget *page, const char *name, const QString &text) {
        page->findChild<VirLineEdit *>(QLatin1String(name))->setText(text);
    };
    auto pick = [](QWidget *page, const char *name, int index) {
        choose(page->findChild<QComboBox *>(QLatin1String(name)), index);
    };
    QTest::newRow("speed") << PageStep([edit](PrintParamWidget *h) { edit(h->dWW, "inside_LineEdit", "30"); })
                           << "dWW" << "Encoder" << QStringList {"301", "延迟字宽参数已保存"} << 0;
    // A value of 0 is refused: one message box is shown, nothing is sent, and no page code or
    // status is logged.
    QTest::newRow("speed refused") << PageStep([edit](PrintParamWidget *h) { edit(h->dWW, "inside_LineEdit", "0"); })
                                   << "dWW" << "" << QStringList() << 1;
    QTest::newRow("flip") << PageStep([pick](PrintParamWidget *h) { pick(h->seW, "head1FlipH_ComboBox", 1); })
                          << "seW" << "InkBox_0" << QStringList {"301", "翻转颠倒参数已保存"} << 0;
    QTest::newRow("dynamic flip") << PageStep([pick](PrintParamWidget *h) { pick(h->dSW, "dFlipH_ComboBox", 2); })
                                  << "dSW" << "InkBox_0" << QStringList {"301", "动态设置参数已保存"} << 0;
    QTest::newRow("print mode") << PageStep([edit](PrintParamWidget *h) {
        // setParam runs first, so the page's loaded values exist before one of them is edited.
        h->rPW->setParam();
        edit(h->rPW, "couCount_LineEdit", "33");
    }) << "rPW" << "PrintMode" << QStringList {"301", "打印模式参数已保存"} << 0;
    QTest::newRow("print mode refused") << PageStep([edit, pick](PrintParamWidget *h) {
        h->rPW->setParam();
        // Mode 1 combined with an interval of 1 is refused, in the same way as the refused speed
        // row.
        pick(h->rPW, "mode_ComboBox", 1);
        edit(h->rPW, "conInterval_LineEdit", "1");
    }) << "rPW" << "" << QStringList() << 1;
    QTest::newRow("cartridge") << PageStep([pick](PrintParamWidget *h) {
        // The cartridge page needs a cartridge loaded before its temperature list means anything.
        h->iSW->loadInkBox(0);
        pick(h->iSW, "temp_ComboBox", 3);
    }) << "iSW" << "InkBox_0" << QStringList {"301", "墨盒参数设置已保存"} << 0;
    // The head join row changes nothing, yet it still logs a saved status; its record is not
    // checked.
    QTest::newRow("head join") << PageStep([](PrintParamWidget *h) { h->SJW->setParam(); }) << "SJW" << ""
                               << QStringList {"301", "延迟字宽参数已保存"} << 0;
}

void TestPrintParamWidget::confirm()
{
    QFETCH(PageStep, prepare);
    QFETCH(QString, enter);
    QFETCH(QString, record);
    QFETCH(QStringList, log);
    QFETCH(int, boxes);
    Hub p;
    prepare(p.page);
    // This empties the record, so only what the confirm click sends is compared.
    p.sent();
    MessageBoxAnswerer answers;
    // One OK press is queued for each message box the row expects, before the click that raises
    // it.
    for (int i = 0; i < boxes; ++i)
        answers.press(QDialogButtonBox::Ok);
    const QMap<QString, QWidget *> pages {{"dWW", p.page->dWW}, {"seW", p.page->seW}, {"dSW", p.page->dSW},
                                          {"rPW", p.page->rPW}, {"iSW", p.page->iSW}, {"SJW", p.page->SJW}};
    QWidget *owner = pages.value(enter);
    QTest::mouseClick(owner->findChild<IconPushButton *>(QStringLiteral("enter_Button")), Qt::LeftButton);
    QCOMPARE(p.log, log);
    QCOMPARE(answers.boxes().size(), boxes);
    const QJsonObject sent = p.sent();
    if (record.isEmpty())
        QVERIFY2(enter == QLatin1String("SJW") || sent.isEmpty(), qPrintable(compact(sent)));
    else
        QVERIFY2(sent.contains(record), qPrintable(compact(sent)));
}

void TestPrintParamWidget::returnStoresNothing()
{
    Hub p;
    p.setModel(2);
    // Cartridge 2 is loaded, so the later model change can take it away.
    p.page->iSW->loadInkBox(1);
    p.page->rPW->setParam();
    p.sent();
    for (QWidget *page : QList<QWidget *> {p.page->dWW, p.page->seW, p.page->dSW, p.page->rPW, p.page->iSW,
                                           p.page->SJW}) {
        for (QComboBox *box : page->findChildren<QComboBox *>()) {
            // Every list with more than one entry is moved off its current row, switching between
            // 0 and 1, so each page has a change that its return button discards.
            if (box->count() > 1)
                choose(box, box->currentIndex() == 1 ? 0 : 1);
        }
        p.log.clear();
        QTest::mouseClick(page->findChild<IconPushButton *>(QStringLiteral("return_Button")), Qt::LeftButton);
        // Return always reports the unchanged status and switches with the same code, whatever was
        // edited.
        QCOMPARE(p.log, QStringList({"301", "相关参数未发生修改"}));
    }
    QCOMPARE(p.sent(), QJsonObject());

    // A cartridge that a model change took away is not reported as saved.
    p.setModel(0);
    p.sent();
    p.log.clear();
    // The cartridge page's confirm, given for a cartridge the model no longer has, reports
    // unchanged instead of saved.
    QTest::mouseClick(p.page->iSW->enter_Button, Qt::LeftButton);
    QCOMPARE(p.log, QStringList({"301", "相关参数未发生修改"}));
    QCOMPARE(p.sent(), QJsonObject());

    // The serial-number page handles its own buttons.
    p.log.clear();
    QTest::mouseClick(p.page->nCW->findChild<IconPushButton *>(QStringLiteral("return_Button")), Qt::LeftButton);
    // The serial-number page's return button emits nothing through the hub.
    QCOMPARE(p.log, QStringList());
}

void TestPrintParamWidget::simulatedPrint()
{
    Hub p;
    QVERIFY(p.online());
    p.click("rightShift_Button");
    p.click("simulationPrint_Button");
    // The simulated print sends a single EU2L record and neither switches page nor shows a status.
    QCOMPARE(compact(p.sent()), compact({{"EU2L", QJsonObject {{"simulate", 1}}}}));
    QCOMPARE(p.log, QStringList());
}

// A one-shot request given while the link is down would be forgotten unsent
// when it connects.
void TestPrintParamWidget::simulatedPrintRefusedWithoutTheLink()
{
    Hub p;
    // disconnect returns true once the link is down.
    QVERIFY(p.link.disconnect());
    p.click("rightShift_Button");
    MessageBoxAnswerer answers;
    // The OK press is queued before the click, because the warning box is raised by that click.
    answers.press(QDialogButtonBox::Ok);
    p.click("simulationPrint_Button");
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().constFirst().kind, MessageBox::Kind::Warning);
    QCOMPARE(answers.boxes().constFirst().title, QStringLiteral("模拟喷印"));
    QCOMPARE(answers.boxes().constFirst().text, QStringLiteral("未连接设备"));
    // Nothing is queued for sending, and nothing is logged.
    QCOMPARE(p.sent(), QJsonObject());
    QCOMPARE(p.log, QStringList());
}

MARKHOST_TEST_MAIN(TestPrintParamWidget)
#include "tst_printparamwidget.moc"
