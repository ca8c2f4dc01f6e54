// The service print settings page on a plain window over a fresh hub: what it
// loads from the records, the enabling chain of its main sub-page, what "确定"
// stores (read from the next request to the printer), the refusal while
// printing, the sub-page switch, the two calculators, the ink-margin alarm
// and the warning-ignore list. The printer's values come in as replies fed
// to the hub, as the printer link hands them over; boxes are answered by the
// message-box answerer.
#include "TestMain.h"

#include "HubFixture.h"
#include "MessageBoxAnswerer.h"
#include "QuietLink.h"
#include "Screenshots.h"
#include "TypedKeys.h"
#include "UserInput.h"
#include "widgets/IconPushButton.h"
#include "widgets/VirLineEdit.h"
#include "model/DevEncoder.h"
#include "model/DevParam.h"
#include "model/DevState.h"
#include "model/DevTag.h"
#include "service/ServeMenuPSWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QSignalSpy>

#include <limits>

namespace {

// Title and text expected of the warning raised when "确定" is pressed while the device state
// reports printing; refusedWhilePrinting feeds state 1 and compares both with the box it gets.
const QString kPrintSettings = QStringLiteral("打印设置");
const QString kStopFirst = QStringLiteral("请先停止打印");

// The widgets of each sub-page by object name, in sub-page order.
const QStringList kMainWidgets {"source_Label",     "source_ComboBox",      "divSrc_Label",
                                "divSrc_ComboBox",  "maxFreq_Label",        "maxFreq_ComboBox",
                                "refresh_Label",    "refresh_ComboBox",     "display_Label",
                                "display_ComboBox", "encoderAB_Label",      "encoderAB_ComboBox",
                                "reverPrint_Label", "reverPrint_ComboBox",  "encoderDire_Label",
                                "encoderDire_ComboBox"};
const QStringList kDiameterWidgets {"diameterTitle_Label", "pulse_LineEdit", "divRatio_ComboBox",
                                    "dpi_LineEdit", "diameterResult_LineEdit", "compute1_Button"};
// The three boxes show cartridge 0's record, fed as "Tag_0" in replies; the title label carries no
// value.
const QStringList kAlarmWidgets {"marginTitle_Label", "yellow_ComboBox", "red_ComboBox", "stop_ComboBox"};
const QStringList kCostWidgets {"costTitle_Label", "inkUnit_LineEdit", "inkCapacity_LineEdit",
                                "pl_LineEdit",     "headCount_LineEdit", "greyLevel_LineEdit",
                                "resolution_Label", "columns_Label",    "dots_Label",
                                "printable_Label", "unitCost_Label",    "compute2_Button",
                                "costNote_Label"};
// Each check box stores the DevState switch named like it without the "_CheckBox" ending, as the
// requests in ignoreList show.
const QStringList kIgnoreWidgets {"ignoreTitle_Label", "ignFast_CheckBox", "ignShort_CheckBox",
                                  "ignRtcLow_CheckBox", "ignRtcNull_CheckBox"};
// A list's index equals the number currentSubPage() reports for it: 0 main, 1 wheel diameter, 2
// ink-margin alarm, 3 ink cost, 4 ignore list. switchPages relies on this to know which widgets
// must be visible.
const QList<QStringList> kSubPages {kMainWidgets, kDiameterWidgets, kAlarmWidgets, kCostWidgets, kIgnoreWidgets};
// Kept in left-to-right order: frame() steps the expected x by 116 along this list, so reordering
// it changes the expected geometry.
const QStringList kButtons {"return_Button", "enter_Button", "margin_Button",
                            "diameter_Button", "cost_Button", "lose_Button"};

// The page in a shown window over a fresh hub in a fresh working directory,
// with the printer link up: the page stores only while it is.
struct Page
{
    // Declared first so it is built before and destroyed after every member below, since the page
    // and the link both use its hub.
    HubFixture fx;
    // Owns the page as its child and is destroyed before fx, so the page never outlives the hub it
    // was given.
    QWidget window;
    // Not owned here: it is deleted along with window.
    ServeMenuPSWidget *page;
    // This default initializer reads fx.hub, which works only because members initialize in
    // declaration order and fx comes first.
    QuietLink link {fx.hub};

    // Gives the page its hub before any setParam call and sizes the window to the page's 800 x
    // 422. If the link does not come up, the case is failed at once.
    Page()
        : page(new ServeMenuPSWidget(&window))
    {
        page->setHub(fx.hub);
        window.resize(800, 422);
        window.show();
        if (!link.connect())
            QTest::qFail("the printer link did not come up", __FILE__, __LINE__);
        request(); // nothing pending from the hub's assembly
    }

    // Finds a child by object name anywhere below the page. A missing name aborts the whole run
    // through qFatal, because every caller dereferences the result straight away.
    template <class T = QWidget>
    T *get(const QString &name) const
    {
        T *widget = page->findChild<T *>(name);
        if (!widget)
            qFatal("no %s on the page", qPrintable(name));
        return widget;
    }
    QComboBox *box(const QString &name) const { return get<QComboBox>(name); }
    // The calculator sub-page that holds the entry field, opened with the
    // page's print map fed and the window made active: its other entry (to
    // move the focus to) and its "计算" button.
    struct Calculator
    {
        // Object name of the calculator's other entry, the focus target when a case finishes
        // typing by leaving the field.
        const char *otherEntry;
        // Object name of the "计算" button that fills this calculator's result.
        const char *compute;
    };
    // Only pulse_LineEdit selects the wheel-diameter calculator; any other name opens the ink-cost
    // one. The fed 10000 dots give the cost figures numbers instead of "---", and the active
    // window lets focus and key events reach the entries.
    Calculator openCalculatorOf(const QString &field)
    {
        feed({{"PrintMap", QJsonObject {{"dot", 10000}}}});
        page->setParam();
        const bool diameter = field == QLatin1String("pulse_LineEdit");
        click(diameter ? "diameter_Button" : "cost_Button");
        QApplication::setActiveWindow(&window);
        return diameter ? Calculator {"dpi_LineEdit", "compute1_Button"} : Calculator {"pl_LineEdit", "compute2_Button"};
    }
    // Empty when the box has no current item, which is how a stored value with no matching item
    // shows.
    QString shown(const QString &comboName) const { return box(comboName)->currentText(); }

    // A reply from the printer.
    void feed(const QJsonObject &reply) { fx.hub->fromJson(reply); }
    // The next request to the printer (the changed fields of every record).
    QJsonObject request() { return fx.hub->toJson(false); }

    // mouseClick without a position presses the button's centre, so the click passes through the
    // button's own press and release handling.
    void click(const QString &button) { QTest::mouseClick(get<IconPushButton>(button), Qt::LeftButton); }
    // Picks an item the way a user does: only in an enabled box.
    void choose(const QString &comboName, const QString &item)
    {
        // A QVERIFY2 failure here returns only from this helper, so callers that loop over choices
        // check QTest::currentTestFailed() afterwards.
        QComboBox *combo = box(comboName);
        const int index = combo->findText(item);
        QVERIFY2(index >= 0, qPrintable(comboName + " has no " + item));
        QVERIFY2(combo->isEnabled(), qPrintable(comboName + " is disabled"));
        combo->setCurrentIndex(index);
        // setCurrentIndex alone does not emit activated, which Qt sends only for user picks;
        // emitting it here makes the page's handlers for a user's pick run.
        emit combo->activated(index);
    }
    // isVisible is false whenever an ancestor is hidden, so this reflects both the sub-page shown
    // and the shown window.
    bool visible(const QString &name) const { return get(name)->isVisible(); }
};

// A caption is drawn black when its row is enabled and light grey when not.
QString captionColour(QLabel *caption)
{
    // Grabs the label as drawn and takes the lowest grey value over all its pixels, which comes
    // from the text's strokes since the background is lighter.
    const QImage image = caption->grab().toImage();
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            darkest = qMin(darkest, qGray(image.pixel(x, y)));
    if (darkest < 40)
        return QStringLiteral("black");
    if (darkest > 180)
        return QStringLiteral("grey");
    // A value between the two thresholds comes back as its number, so a failing comparison prints
    // the measured darkness.
    return QString::number(darkest);
}

} // namespace

class TestServeMenuPSWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    // Main sub-page.
    void loading();
    void valueWithoutItem();
    void reloadAndSubPageVisits();
    void enablingChain_data();
    void enablingChain();
    void greyedRowsStoredAsShown();
    void saving();
    void resolution_data();
    void resolution();
    void boxesWithoutItemStoreNothing();
    void returnStoresNothing();
    void refusedWhilePrinting_data();
    void refusedWhilePrinting();
    void switchPages_data();
    void switchPages();
    void frame();

    // Calculators.
    void wheelDiameterOpening();
    void wheelDiameter_data();
    void wheelDiameter();
    void wheelDiameterMissingInput_data();
    void wheelDiameterMissingInput();
    void inkCostFigures();
    void inkCostModels_data();
    void inkCostModels();
    void costEntryConfirmed_data();
    void costEntryConfirmed();
    void costEntryTypedAndLeft();
    void calculatorEntriesHeldAtTheirEnd_data();
    void calculatorEntriesHeldAtTheirEnd();
    void calculatorDecimalRefused_data();
    void calculatorDecimalRefused();

    // Ink-margin alarm and ignore list.
    void alarmInitial();
    void alarm_data();
    void alarm();
    void alarmReturn();
    void ignoreList();
    void ignoreReturn();
    void subPageStoredBackOnMain_data();
    void subPageStoredBackOnMain();

    void screenshots();
};

void TestServeMenuPSWidget::initTestCase()
{
    // Lets QSignalSpy store interfasceSwitcher's argument and lets value<Interface_enum>() read it
    // back from the spy.
    qRegisterMetaType<Interface_enum>();
}

void TestServeMenuPSWidget::loading()
{
    Page p;
    // As the checks below show, source 1 is 外部编码器, divSrc 1 is 分频模式, maxSpeed 6 is 12k, encoderAB
    // 1 is AB相, encoderDire 1 is 逆时针, reverPrint 2 is 补偿 and refresh 1 is 提前刷新.
    p.feed({{"Encoder", QJsonObject {{"source", 1}, {"divSrc", 1}, {"maxSpeed", 6}, {"encoderAB", 1},
                                     {"encoderDire", 1}, {"reverPrint", 2}}},
            {"Misc", QJsonObject {{"refresh", 1}}}});
    p.page->setParam();
    QCOMPARE(p.shown("source_ComboBox"), QStringLiteral("外部编码器"));
    QCOMPARE(p.shown("divSrc_ComboBox"), QStringLiteral("分频模式"));
    QCOMPARE(p.shown("maxFreq_ComboBox"), QStringLiteral("12k"));
    QCOMPARE(p.shown("refresh_ComboBox"), QStringLiteral("提前刷新"));
    QCOMPARE(p.shown("encoderAB_ComboBox"), QStringLiteral("AB相"));
    QCOMPARE(p.shown("encoderDire_ComboBox"), QStringLiteral("逆时针"));
    QCOMPARE(p.shown("reverPrint_ComboBox"), QStringLiteral("补偿"));
    // The display row is shown and tied to nothing; the auto-start row is
    // loaded but never shown.
    QVERIFY(p.visible("display_Label") && p.visible("display_ComboBox"));
    // No reply sets this row, yet it shows 非实时更新; saving() shows that picking another item stores
    // nothing.
    QCOMPARE(p.shown("display_ComboBox"), QStringLiteral("非实时更新"));
    QVERIFY(!p.visible("autoStart_Label") && !p.visible("autoStart_ComboBox"));
    // setParam leaves the page on the main sub-page.
    QCOMPARE(p.page->currentSubPage(), 0);
    // Loading stores nothing.
    QCOMPARE(p.request(), QJsonObject());
}

void TestServeMenuPSWidget::valueWithoutItem()
{
    Page p;
    // 12 is beyond the last level (7k); 3 has no reverse-printing item.
    p.feed({{"Encoder", QJsonObject {{"maxSpeed", 12}, {"reverPrint", 3}}}});
    p.page->setParam();
    // A value with no matching item leaves the box with no current item (index -1) rather than a
    // neighbouring one.
    QCOMPARE(p.box("maxFreq_ComboBox")->currentIndex(), -1);
    QCOMPARE(p.box("reverPrint_ComboBox")->currentIndex(), -1);
    // The unfed source keeps the record's start value, which shows as item 0.
    QCOMPARE(p.box("source_ComboBox")->currentIndex(), 0);
}

void TestServeMenuPSWidget::reloadAndSubPageVisits()
{
    Page p;
    p.page->setParam();
    p.choose("maxFreq_ComboBox", "10k");
    p.choose("refresh_ComboBox", QStringLiteral("提前刷新"));
    // Visits to the other sub-pages keep the main sub-page's choices.
    for (const QString &open : QStringList {"diameter_Button", "margin_Button", "cost_Button", "lose_Button"}) {
        p.click(open);
        QVERIFY(p.page->currentSubPage() != 0);
        p.click("return_Button");
        QCOMPARE(p.page->currentSubPage(), 0);
        QCOMPARE(p.shown("maxFreq_ComboBox"), QStringLiteral("10k"));
        QCOMPARE(p.shown("refresh_ComboBox"), QStringLiteral("提前刷新"));
    }
    // Left on the cost calculator and opened again: the main sub-page,
    // reloaded from the records.
    p.click("cost_Button");
    // Called while the cost calculator is showing, setParam must still bring back the main
    // sub-page.
    p.page->setParam();
    QCOMPARE(p.page->currentSubPage(), 0);
    QVERIFY(p.visible("source_ComboBox") && !p.visible("costNote_Label"));
    // Nothing was confirmed, so the records still hold their start values: 12k and 实时刷新 replace
    // the picks 10k and 提前刷新.
    QCOMPARE(p.shown("maxFreq_ComboBox"), QStringLiteral("12k"));
    QCOMPARE(p.shown("refresh_ComboBox"), QStringLiteral("实时刷新"));
    QCOMPARE(p.request(), QJsonObject());
}

void TestServeMenuPSWidget::enablingChain_data()
{
    QTest::addColumn<QJsonObject>("encoder");
    QTest::addColumn<QStringList>("choices"); // "box=item", picked in order after loading
    // Enabled rows: sampling, phase, reverse printing, direction.
    QTest::addColumn<QString>("enabled");
    QTest::addColumn<QString>("phase");

    // Every chained row enabled: an external encoder in division mode with phase AB. Each variant
    // below changes one field of it.
    const QJsonObject all {{"source", 1}, {"divSrc", 1}, {"encoderAB", 1}, {"encoderDire", 1}, {"reverPrint", 2}};
    QJsonObject internal = all;
    internal["source"] = 0;
    QJsonObject stepless = all;
    stepless["divSrc"] = 0;
    QJsonObject phaseA = all;
    phaseA["encoderAB"] = 0;

    // One digit of the enabled string per chained row, in the order divSrc, encoderAB, reverPrint,
    // encoderDire: 1 means an enabled box with a black caption, 0 a disabled box with a grey one.
    QTest::newRow("encoder, division, AB") << all << QStringList() << "1111" << "AB相";
    QTest::newRow("internal speed greys all, forces A") << internal << QStringList() << "0000" << "A相";
    QTest::newRow("stepless greys phase, forces A") << stepless << QStringList() << "1000" << "A相";
    QTest::newRow("division with phase A") << phaseA << QStringList() << "1100" << "A相";
    // Going back to the encoder re-enables division and phase, but the phase forced to A keeps
    // reverse printing and direction greyed.
    QTest::newRow("back to the encoder keeps A")
        << internal << QStringList {"source_ComboBox=外部编码器"} << "1100" << "A相";
    QTest::newRow("then AB enables the rest")
        << internal << QStringList {"source_ComboBox=外部编码器", "encoderAB_ComboBox=AB相"} << "1111" << "AB相";
    QTest::newRow("stepless chosen forces A")
        << all << QStringList {"divSrc_ComboBox=无级变频"} << "1000" << "A相";
    // Division chosen again does not restore AB: the forced A stays and keeps the last two rows
    // greyed.
    QTest::newRow("division chosen again keeps A")
        << all << QStringList {"divSrc_ComboBox=无级变频", "divSrc_ComboBox=分频模式"} << "1100" << "A相";
    QTest::newRow("phase A chosen greys the rest")
        << all << QStringList {"encoderAB_ComboBox=A相"} << "1100" << "A相";
    QTest::newRow("internal chosen greys all")
        << all << QStringList {"source_ComboBox=内部固定速度"} << "0000" << "A相";
}

void TestServeMenuPSWidget::enablingChain()
{
    QFETCH(QJsonObject, encoder);
    QFETCH(QStringList, choices);
    QFETCH(QString, enabled);
    Page p;
    p.feed({{"Encoder", encoder}});
    p.page->setParam();
    for (const QString &choice : qAsConst(choices)) {
        p.choose(choice.section('=', 0, 0), choice.section('=', 1));
        // A failed pick only left choose(); returning here stops the case before checks that would
        // mislead.
        if (QTest::currentTestFailed())
            return;
    }
    const QStringList rows {"divSrc", "encoderAB", "reverPrint", "encoderDire"};
    for (int i = 0; i < rows.size(); ++i) {
        // The digit at i of the enabled string belongs to rows[i].
        const bool on = enabled.at(i) == '1';
        QVERIFY2(p.box(rows[i] + "_ComboBox")->isEnabled() == on, qPrintable(rows[i]));
        QCOMPARE(captionColour(p.get<QLabel>(rows[i] + "_Label")), on ? QString("black") : QString("grey"));
    }
    // QTEST takes the expected phase text from the "phase" column, which is not fetched elsewhere.
    QTEST(p.shown("encoderAB_ComboBox"), "phase");
    // The rows outside the chain stay enabled and black.
    QVERIFY(p.box("source_ComboBox")->isEnabled() && p.box("maxFreq_ComboBox")->isEnabled());
    QCOMPARE(captionColour(p.get<QLabel>("source_Label")), QStringLiteral("black"));
}

void TestServeMenuPSWidget::greyedRowsStoredAsShown()
{
    Page p;
    p.feed({{"Encoder", QJsonObject {{"source", 1}, {"divSrc", 1}, {"encoderAB", 1}}}});
    p.page->setParam();
    p.choose("encoderDire_ComboBox", QStringLiteral("逆时针"));
    p.choose("reverPrint_ComboBox", QStringLiteral("禁止"));
    // Internal speed greys the chain and forces phase A; the 逆时针 and 禁止 picked before stay in
    // their greyed boxes.
    p.choose("source_ComboBox", QStringLiteral("内部固定速度"));
    QVERIFY(!p.box("encoderDire_ComboBox")->isEnabled());
    // Internal speed does not reset the division mode, so divSrc equals its record and is absent
    // from the request below.
    QCOMPARE(p.shown("divSrc_ComboBox"), QStringLiteral("分频模式"));
    QSignalSpy switched(p.page, &ServeMenuPSWidget::interfasceSwitcher);
    p.click("enter_Button");
    QCOMPARE(switched.count(), 1);
    // The phase went back to A; the greyed choices go as they stand.
    const QJsonObject expected {{"source", 0}, {"encoderAB", 0}, {"encoderDire", 1}, {"reverPrint", 1}};
    // Only fields that differ from the records appear: divSrc keeps its fed 1, and maxSpeed and
    // refresh were never touched. reverPrint 1 is the 禁止 picked above.
    QCOMPARE(p.request(), QJsonObject({{"Encoder", expected}}));
}

void TestServeMenuPSWidget::saving()
{
    Page p;
    p.page->setParam();
    p.choose("source_ComboBox", QStringLiteral("外部编码器"));
    // 7k is stored as maxSpeed 11; elsewhere 12k is 6 and 10k is 8.
    p.choose("maxFreq_ComboBox", "7k");
    p.choose("refresh_ComboBox", QStringLiteral("提前刷新"));
    p.choose("divSrc_ComboBox", QStringLiteral("分频模式"));
    p.choose("encoderAB_ComboBox", QStringLiteral("AB相"));
    p.choose("encoderDire_ComboBox", QStringLiteral("逆时针"));
    p.choose("reverPrint_ComboBox", QStringLiteral("补偿"));
    // Shown, but tied to no setting.
    p.box("display_ComboBox")->setCurrentIndex(1);
    // The printer turns on the start at power-on meanwhile: the page's
    // hidden choice, loaded as off, is stored over it.
    p.feed({{"Misc", QJsonObject {{"powerOnStart", 1}}}});
    QSignalSpy switched(p.page, &ServeMenuPSWidget::interfasceSwitcher);
    p.click("enter_Button");
    QCOMPARE(switched.count(), 1);
    // Confirming the main sub-page asks for interface 501, the same code that return sends from
    // the main sub-page.
    QCOMPARE(switched.at(0).at(0).value<Interface_enum>(), Interface_enum(501));
    // The default wheel (2500 pulses, 67.3 mm, divider 1) gives 300 dpi, the
    // resolution already in force.
    const QJsonObject encoder {{"source", 1}, {"maxSpeed", 11}, {"divSrc", 1},
                               {"encoderAB", 1}, {"encoderDire", 1}, {"reverPrint", 2}};
    // powerOnStart goes back to 0, the hidden box's loaded value, over the reply's 1; refresh 1 is
    // the 提前刷新 picked above.
    const QJsonObject misc {{"refresh", 1}, {"powerOnStart", 0}};
    QCOMPARE(p.request(), QJsonObject({{"Encoder", encoder}, {"Misc", misc}}));
}

void TestServeMenuPSWidget::resolution_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("divSrc");
    QTest::addColumn<int>("pulse");
    QTest::addColumn<double>("diameter");
    QTest::addColumn<int>("resolution"); // 0: left out of the request

    // 5000 x 25.4 / (67.3 x 3.14) / 1 = 600.98.
    QTest::newRow("encoder in division mode") << 1 << 1 << 5000 << 67.3 << 601;
    // Only an external encoder in division mode yields a resolution; every other combination of
    // source and divSrc leaves it out.
    QTest::newRow("stepless") << 1 << 0 << 5000 << 67.3 << 0;
    QTest::newRow("internal speed") << 0 << 1 << 5000 << 67.3 << 0;
    QTest::newRow("internal stepless") << 0 << 0 << 5000 << 67.3 << 0;
    QTest::newRow("no pulses") << 1 << 1 << 0 << 67.3 << 0;
    // 1 × 25.4 / (67.3 × 3.14) ≈ 0.12, which rounds to 0 and counts as no resolution.
    QTest::newRow("too few pulses round to 0") << 1 << 1 << 1 << 67.3 << 0;
    // A wheel the record holds as a double but the formula's single
    // precision cannot: no resolution, as for a wheel of 0.
    QTest::newRow("wheel at the float limit") << 1 << 1 << 5000 << double(std::numeric_limits<float>::max()) << 0;
    QTest::newRow("wheel of 1e39") << 1 << 1 << 5000 << 1e39 << 0;
    QTest::newRow("wheel of the largest double") << 1 << 1 << 5000 << std::numeric_limits<double>::max() << 0;
}

void TestServeMenuPSWidget::resolution()
{
    QFETCH(int, source);
    QFETCH(int, divSrc);
    QFETCH(int, pulse);
    QFETCH(double, diameter);
    QFETCH(int, resolution);
    Page p;
    p.feed({{"Encoder", QJsonObject {{"source", source}, {"divSrc", divSrc}, {"pulse", pulse}, {"diameter", diameter}}}});
    p.page->setParam();
    // Picking 10k gives every case one stored change, maxSpeed 8, even when no resolution is
    // computed.
    p.choose("maxFreq_ComboBox", "10k");
    p.click("enter_Button");
    QJsonObject expected {{"maxSpeed", 8}};
    if (resolution)
        expected["resolution"] = resolution;
    QCOMPARE(p.request().value("Encoder").toObject(), expected);
    // With nothing computed, the record keeps its start value of 300.
    QCOMPARE(p.fx.hub->encoder()->resolution(), resolution ? resolution : 300);
}

void TestServeMenuPSWidget::boxesWithoutItemStoreNothing()
{
    Page p;
    // Values with no item in their boxes: maxSpeed 12, reverPrint 5 and refresh 2 on the main
    // sub-page, stopFlag 2 on the alarm sub-page.
    p.feed({{"Encoder", QJsonObject {{"maxSpeed", 12}, {"reverPrint", 5}}},
            {"Misc", QJsonObject {{"refresh", 2}}},
            {"Tag_0", QJsonObject {{"stopFlag", 2}}}});
    p.page->setParam();
    // Confirming with those boxes empty must leave the records as they are.
    p.click("enter_Button");
    // An untouched alarm page keeps the stop flag too.
    p.click("margin_Button");
    QCOMPARE(p.box("stop_ComboBox")->currentIndex(), -1);
    p.click("enter_Button");
    QCOMPARE(p.page->currentSubPage(), 0);
    QCOMPARE(p.request(), QJsonObject());
    // The records still hold the values no box can show.
    QCOMPARE(p.fx.hub->encoder()->maxSpeed(), 12);
    QCOMPARE(p.fx.hub->encoder()->reverPrint(), 5);
    QCOMPARE(p.fx.hub->tags().first()->stopFlag(), 2);
    // Picking an item stores it.
    p.page->setParam();
    p.choose("maxFreq_ComboBox", "12k");
    p.click("enter_Button");
    // Only the picked box is stored; the other empty boxes still leave their fields alone.
    QCOMPARE(p.request(), QJsonObject({{"Encoder", QJsonObject {{"maxSpeed", 6}}}}));
}

void TestServeMenuPSWidget::returnStoresNothing()
{
    Page p;
    p.page->setParam();
    // An unconfirmed pick that both returns must throw away.
    p.choose("maxFreq_ComboBox", "10k");
    QSignalSpy switched(p.page, &ServeMenuPSWidget::interfasceSwitcher);
    // From a sub-page: back to the main sub-page, no page asked for.
    p.click("cost_Button");
    p.click("return_Button");
    QCOMPARE(p.page->currentSubPage(), 0);
    QCOMPARE(switched.count(), 0);
    // From the main sub-page: the service hub.
    p.click("return_Button");
    QCOMPARE(switched.count(), 1);
    QCOMPARE(switched.at(0).at(0).value<Interface_enum>(), Interface_enum(501));
    QCOMPARE(p.request(), QJsonObject());
}

void TestServeMenuPSWidget::refusedWhilePrinting_data()
{
    QTest::addColumn<QString>("open"); // the button that opens the sub-page, empty for the main one
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("subPage");
    QTest::newRow("main") << QString() << "maxFreq_ComboBox" << 0;
    QTest::newRow("ink-margin alarm") << "margin_Button" << "stop_ComboBox" << 2;
    QTest::newRow("ignore list") << "lose_Button" << "ignFast_CheckBox" << 4;
}

void TestServeMenuPSWidget::refusedWhilePrinting()
{
    QFETCH(QString, open);
    QFETCH(QString, change);
    QFETCH(int, subPage);
    Page p;
    p.feed({{"DevState", QJsonObject {{"state", 1}}}});
    p.page->setParam();
    if (!open.isEmpty())
        p.click(open);
    // Set without emitting activated, so the page sees only a changed box; the refusal must come
    // at "确定" all the same.
    if (auto *combo = p.page->findChild<QComboBox *>(change))
        combo->setCurrentIndex(0);
    else
        p.get<QCheckBox>(change)->setChecked(true);
    QSignalSpy switched(p.page, &ServeMenuPSWidget::interfasceSwitcher);
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    p.click("enter_Button");
    QCOMPARE(answers.boxes().size(), 1);
    const MessageBox::Request box = answers.boxes().first();
    QCOMPARE(box.kind, MessageBox::Kind::Warning);
    QCOMPARE(box.title, kPrintSettings);
    QCOMPARE(box.text, kStopFirst);
    QCOMPARE(box.buttons, QDialogButtonBox::StandardButtons(QDialogButtonBox::Ok));
    // The refusal leaves the page where it was: on the main sub-page or on the sub-page that was
    // opened.
    QCOMPARE(p.page->currentSubPage(), subPage);
    QCOMPARE(switched.count(), 0);
    QCOMPARE(p.request(), QJsonObject());
}

void TestServeMenuPSWidget::switchPages_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("shown");     // index into kSubPages
    QTest::addColumn<QStringList>("buttons");
    // Only the main sub-page shows all six buttons; the calculators show return alone, the alarm
    // and ignore list return and enter.
    QTest::newRow("0 main") << 0 << 0 << kButtons;
    QTest::newRow("1 wheel diameter") << 1 << 1 << QStringList {"return_Button"};
    QTest::newRow("2 ink-margin alarm") << 2 << 2 << QStringList {"return_Button", "enter_Button"};
    QTest::newRow("3 ink cost") << 3 << 3 << QStringList {"return_Button"};
    QTest::newRow("4 ignore list") << 4 << 4 << QStringList {"return_Button", "enter_Button"};
    // An index past the last sub-page shows the ignore list, as 4 does.
    QTest::newRow("7 as 4") << 7 << 4 << QStringList {"return_Button", "enter_Button"};
}

void TestServeMenuPSWidget::switchPages()
{
    QFETCH(int, page);
    QFETCH(int, shown);
    QFETCH(QStringList, buttons);
    Page p;
    p.page->setParam();
    // From a sub-page other than the main one, so every widget changes.
    p.page->showPage(page == 1 ? 3 : 1);
    p.page->showPage(page);
    QCOMPARE(p.page->currentSubPage(), shown);
    for (int i = 0; i < kSubPages.size(); ++i) {
        for (const QString &name : kSubPages[i])
            QVERIFY2(p.visible(name) == (i == shown), qPrintable(name));
    }
    // The auto-start row stays hidden on every sub-page, the main one included.
    QVERIFY(!p.visible("autoStart_Label") && !p.visible("autoStart_ComboBox"));
    for (const QString &name : kButtons)
        QVERIFY2(p.visible(name) == buttons.contains(name), qPrintable(name));
}

void TestServeMenuPSWidget::frame()
{
    Page p;
    p.page->setParam();
    QCOMPARE(p.page->size(), QSize(800, 422));
    QCOMPARE(p.page->focusPolicy(), Qt::ClickFocus);
    const QImage shot = p.page->grab().toImage();
    // Sampled pixels: the grey margin at x 5, the lighter panel at x 15 inside its x span 10..789,
    // and the grey strip at y 362 under the panel's last row, 359.
    QCOMPARE(shot.pixelColor(5, 5), QColor(204, 204, 204));
    QCOMPARE(shot.pixelColor(15, 5), QColor(240, 240, 240));
    QCOMPARE(shot.pixelColor(15, 362), QColor(204, 204, 204));
    QCOMPARE(p.get("background_Label")->geometry(), QRect(10, 0, 780, 360));
    // One row of 114 x 54 buttons, 2 pixels apart, bottom edges at y 417.
    int x = 53;
    for (const QString &name : kButtons) {
        QCOMPARE(p.get(name)->geometry(), QRect(x, 364, 114, 54));
        x += 116;
    }
    // Every widget of the main sub-page inside the panel, none overlapping.
    QList<QRect> taken;
    for (const QString &name : kMainWidgets) {
        const QRect r = p.get(name)->geometry();
        // contains() with a rect requires the whole widget inside the panel; each widget is then
        // checked against every one placed before it.
        QVERIFY2(QRect(10, 0, 780, 360).contains(r), qPrintable(name));
        for (const QRect &other : qAsConst(taken))
            QVERIFY2(!r.intersects(other), qPrintable(name));
        taken << r;
    }
    // Captions left of their boxes, the right-hand column right of the left one.
    QVERIFY(p.get("source_Label")->x() < p.get("source_ComboBox")->x());
    QVERIFY(p.get("source_ComboBox")->geometry().right() < p.get("encoderAB_Label")->x());
    QCOMPARE(p.get("source_ComboBox")->size(), QSize(130, 30));
    QCOMPARE(p.get("encoderAB_ComboBox")->size(), QSize(120, 30));

    // The cost note lies inside the panel, 10 pixels in from its left edge
    // and 32 above its bottom edge: at (20, 328) on the page.
    p.click("cost_Button");
    QWidget *note = p.get("costNote_Label");
    // As a child of the panel, the note's geometry is in panel coordinates; mapTo adds the panel's
    // offset of 10 to reach page coordinates.
    QCOMPARE(note->parentWidget(), p.get("background_Label"));
    QCOMPARE(note->geometry(), QRect(10, 328, 600, 32));
    QCOMPARE(note->mapTo(p.page, QPoint(0, 0)), QPoint(20, 328));
    QVERIFY(p.get("background_Label")->rect().contains(note->geometry()));
    QCOMPARE(p.get("compute2_Button")->size(), QSize(80, 35));
}

void TestServeMenuPSWidget::wheelDiameterOpening()
{
    Page p;
    p.page->setParam();
    p.click("diameter_Button");
    QCOMPARE(p.page->currentSubPage(), 1);
    // The entries open with the encoder record's 2500 pulses and the 300 dpi start; the read-only
    // result starts empty.
    QCOMPARE(p.get<QLineEdit>("pulse_LineEdit")->text(), QStringLiteral("2500"));
    QCOMPARE(p.get<QLineEdit>("dpi_LineEdit")->text(), QStringLiteral("300"));
    QCOMPARE(p.get<QLineEdit>("diameterResult_LineEdit")->text(), QString());
    QVERIFY(p.get<QLineEdit>("diameterResult_LineEdit")->isReadOnly());
    QCOMPARE(p.shown("divRatio_ComboBox"), QStringLiteral("1"));
    // The ratio stays between openings; the entries and the result are refilled.
    p.choose("divRatio_ComboBox", "2");
    p.get<QLineEdit>("dpi_LineEdit")->setText("600");
    p.click("compute1_Button");
    // 2500 × 25.4 / (600 × π × 2) ≈ 16.84.
    QCOMPARE(p.get<QLineEdit>("diameterResult_LineEdit")->text(), QStringLiteral("16.84mm"));
    p.click("return_Button");
    // A reply changes the pulses while the sub-page is closed; reopening reads it, puts dpi back
    // to 300 and clears the result, but keeps ratio 2.
    p.feed({{"Encoder", QJsonObject {{"pulse", 4700}}}});
    p.click("diameter_Button");
    QCOMPARE(p.shown("divRatio_ComboBox"), QStringLiteral("2"));
    QCOMPARE(p.get<QLineEdit>("pulse_LineEdit")->text(), QStringLiteral("4700"));
    QCOMPARE(p.get<QLineEdit>("dpi_LineEdit")->text(), QStringLiteral("300"));
    QCOMPARE(p.get<QLineEdit>("diameterResult_LineEdit")->text(), QString());
    QCOMPARE(p.request(), QJsonObject());
}

void TestServeMenuPSWidget::wheelDiameter_data()
{
    QTest::addColumn<QString>("pulses");
    QTest::addColumn<QString>("dpi");
    QTest::addColumn<QString>("ratio");
    QTest::addColumn<QString>("result");
    // The expected results agree with pulses × 25.4 / (dpi × π × ratio): 63500 / 942.48 ≈ 67.38,
    // ratio 2 halves it, and 4700 × 25.4 / (100 × π) = 380.0 prints without decimals.
    QTest::newRow("2500, 300, 1") << "2500" << "300" << "1" << "67.38mm";
    QTest::newRow("2500, 300, 2") << "2500" << "300" << "2" << "33.69mm";
    QTest::newRow("4700, 100, 1") << "4700" << "100" << "1" << "380mm";
    // Large results switch to exponent form with six significant digits: 76200000 / π ≈
    // 2.42552e+07.
    QTest::newRow("3000000, 1, 1") << "3000000" << "1" << "1" << "2.42552e+07mm";
    QTest::newRow("99999999, 1, 1") << "99999999" << "1" << "1" << "8.08507e+08mm";
    QTest::newRow("leading zeros") << "02500" << "0300" << "1" << "67.38mm";
}

void TestServeMenuPSWidget::wheelDiameter()
{
    QFETCH(QString, pulses);
    QFETCH(QString, dpi);
    QFETCH(QString, ratio);
    Page p;
    p.page->setParam();
    p.click("diameter_Button");
    p.get<QLineEdit>("pulse_LineEdit")->setText(pulses);
    p.get<QLineEdit>("dpi_LineEdit")->setText(dpi);
    p.choose("divRatio_ComboBox", ratio);
    p.click("compute1_Button");
    QTEST(p.get<QLineEdit>("diameterResult_LineEdit")->text(), "result");
}

void TestServeMenuPSWidget::wheelDiameterMissingInput_data()
{
    QTest::addColumn<QString>("pulses");
    QTest::addColumn<QString>("dpi");
    QTest::addColumn<QString>("text");
    const QString noPulses = QStringLiteral("请输入编码器分辨率");
    const QString noDpi = QStringLiteral("请输入横向分辨率");
    QTest::newRow("no pulses") << "" << "300" << noPulses;
    // With both entries missing, only the pulses warning appears, because pulses are checked
    // first.
    QTest::newRow("no pulses and no dpi: pulses first") << "" << "" << noPulses;
    QTest::newRow("zero pulses") << "0" << "300" << noPulses;
    QTest::newRow("negative pulses") << "-2500" << "300" << noPulses;
    // "25a" is not a whole number and draws the same warning as an empty entry.
    QTest::newRow("not a number") << "25a" << "300" << noPulses;
    QTest::newRow("no dpi") << "2500" << "" << noDpi;
    QTest::newRow("zero dpi") << "2500" << "0" << noDpi;
}

void TestServeMenuPSWidget::wheelDiameterMissingInput()
{
    QFETCH(QString, pulses);
    QFETCH(QString, dpi);
    Page p;
    p.page->setParam();
    p.click("diameter_Button");
    // A first computation with the defaults leaves a result that each refused computation must
    // keep.
    p.click("compute1_Button"); // a result to keep
    auto *result = p.get<QLineEdit>("diameterResult_LineEdit");
    QCOMPARE(result->text(), QStringLiteral("67.38mm"));
    p.get<QLineEdit>("pulse_LineEdit")->setText(pulses);
    p.get<QLineEdit>("dpi_LineEdit")->setText(dpi);
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    p.click("compute1_Button");
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().first().kind, MessageBox::Kind::Warning);
    QCOMPARE(answers.boxes().first().title, QStringLiteral("靠轮直径"));
    QTEST(answers.boxes().first().text, "text");
    QCOMPARE(answers.boxes().first().buttons, QDialogButtonBox::StandardButtons(QDialogButtonBox::Ok));
    QCOMPARE(result->text(), QStringLiteral("67.38mm"));
    QCOMPARE(p.page->currentSubPage(), 1);
}

void TestServeMenuPSWidget::inkCostFigures()
{
    Page p;
    p.page->setParam();
    // No dot count reported yet.
    p.click("cost_Button");
    QCOMPARE(p.page->currentSubPage(), 3);
    // With 0 dots both derived figures show --- instead of a number.
    QCOMPARE(p.get<QLabel>("dots_Label")->text(), QStringLiteral("信息总点数:0"));
    QCOMPARE(p.get<QLabel>("printable_Label")->text(), QStringLiteral("可喷印总数:---"));
    QCOMPARE(p.get<QLabel>("unitCost_Label")->text(), QStringLiteral("单打印成本:---"));
    QCOMPARE(p.get<QLabel>("resolution_Label")->text(), QStringLiteral("纵向分辨率:300dpi(标准)"));
    QCOMPARE(p.get<QLineEdit>("inkUnit_LineEdit")->text(), QStringLiteral("980"));
    QCOMPARE(p.get<QLineEdit>("inkCapacity_LineEdit")->text(), QStringLiteral("42"));
    QCOMPARE(p.get<QLineEdit>("pl_LineEdit")->text(), QStringLiteral("32"));

    // Figures are read again on each opening and computed at once.
    p.click("return_Button");
    p.feed({{"PrintMap", QJsonObject {{"dot", 10000}}}, {"Encoder", QJsonObject {{"yDpi", 4}}}});
    p.click("cost_Button");
    QCOMPARE(p.get<QLabel>("dots_Label")->text(), QStringLiteral("信息总点数:10000"));
    // yDpi 4 shows 150*300dpi instead of the start's 300dpi(标准).
    QCOMPARE(p.get<QLabel>("resolution_Label")->text(), QStringLiteral("纵向分辨率:150*300dpi"));
    // 42 ml is 42 × 10^9 pl; divided by 32 pl a dot and 10000 dots a print that gives 131250, and
    // 980 / 131250 ≈ 0.0075.
    QCOMPARE(p.get<QLabel>("printable_Label")->text(), QStringLiteral("可喷印总数:131250"));
    QCOMPARE(p.get<QLabel>("unitCost_Label")->text(), QStringLiteral("单打印成本:0.0075"));

    // Less than one print per cartridge.
    p.click("return_Button");
    p.feed({{"PrintMap", QJsonObject {{"dot", 2000000000}}}});
    p.click("cost_Button");
    // 42 × 10^9 / 32 / (2 × 10^9) ≈ 0.66 shows as 0, and a count of 0 shows the cost as ---.
    QCOMPARE(p.get<QLabel>("printable_Label")->text(), QStringLiteral("可喷印总数:0"));
    QCOMPARE(p.get<QLabel>("unitCost_Label")->text(), QStringLiteral("单打印成本:---"));

    // The entries keep the user's values across openings.
    p.click("return_Button");
    p.feed({{"PrintMap", QJsonObject {{"dot", 10000}}}});
    p.get<QLineEdit>("pl_LineEdit")->setText("16");
    p.click("cost_Button");
    QCOMPARE(p.get<QLineEdit>("pl_LineEdit")->text(), QStringLiteral("16"));
    // Halving the dot size to 16 doubles the count to 262500, computed on opening with the kept
    // entry.
    QCOMPARE(p.get<QLabel>("printable_Label")->text(), QStringLiteral("可喷印总数:262500"));
    QCOMPARE(p.request(), QJsonObject());
}

void TestServeMenuPSWidget::inkCostModels_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("joinMode");
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("greyLevel");
    // Cartridge 0: 300 columns at grey level 2; cartridge 1 (models 2 and 3):
    // 450 columns at grey level 5. Columns count over the heads in use, the
    // grey level over the model's cartridges.
    QTest::newRow("model 1") << 1 << 0 << "300" << "2";
    QTest::newRow("model 2, one head in use") << 2 << 0 << "300" << "5";
    QTest::newRow("model 2, heads joined") << 2 << 1 << "450" << "5";
}

void TestServeMenuPSWidget::inkCostModels()
{
    QFETCH(int, model);
    QFETCH(int, joinMode);
    QFETCH(QString, columns);
    Page p;
    // The model's cartridge records are in place before their members are read.
    p.feed({{"Misc", QJsonObject {{"model", model}}},
            {"PrintMap", QJsonObject {{"joinMode", joinMode}}},
            {"InkBox_0", QJsonObject {{"solCount", 300}, {"pixelDepth", 2}}},
            {"InkBox_1", QJsonObject {{"solCount", 450}, {"pixelDepth", 5}}}});
    HubFixture::flushDeletes();
    p.page->setParam();
    p.click("cost_Button");
    QCOMPARE(p.get<QLabel>("columns_Label")->text(), QStringLiteral("信息总列数:") + columns);
    QTEST(p.get<QLineEdit>("greyLevel_LineEdit")->text(), "greyLevel");
    // One head's consumption on every model.
    QCOMPARE(p.get<QLineEdit>("headCount_LineEdit")->text(), QStringLiteral("1"));
}

void TestServeMenuPSWidget::costEntryConfirmed_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("confirmed");
    // Zero, negative, non-numeric and empty entries all confirm as 1; leading zeros are dropped.
    QTest::newRow("dot size 0") << "pl_LineEdit" << "0" << "1";
    QTest::newRow("dot size -5") << "pl_LineEdit" << "-5" << "1";
    QTest::newRow("dot size x") << "pl_LineEdit" << "x" << "1";
    QTest::newRow("dot size empty") << "pl_LineEdit" << "" << "1";
    QTest::newRow("dot size 007") << "pl_LineEdit" << "007" << "7";
    QTest::newRow("price 0") << "inkUnit_LineEdit" << "0" << "1";
    QTest::newRow("price 0490") << "inkUnit_LineEdit" << "0490" << "490";
    QTest::newRow("capacity -1") << "inkCapacity_LineEdit" << "-1" << "1";
    QTest::newRow("capacity 84") << "inkCapacity_LineEdit" << "84" << "84";
}

void TestServeMenuPSWidget::costEntryConfirmed()
{
    QFETCH(QString, entry);
    QFETCH(QString, typed);
    Page p;
    p.feed({{"PrintMap", QJsonObject {{"dot", 10000}}}});
    p.page->setParam();
    p.click("cost_Button");
    auto *field = p.get<VirLineEdit>(entry);
    const QString printable = p.get<QLabel>("printable_Label")->text();
    const QString cost = p.get<QLabel>("unitCost_Label")->text();
    // Typed, the entry is confirmed with the text unjudged: the page's own
    // reading.
    UserInput::type(field, typed);
    // virEnter is emitted directly as the entry's confirm signal, so neither keyboard nor focus is
    // needed.
    emit field->virEnter();
    QTEST(field->text(), "confirmed");
    // Nothing is computed before "计算".
    QCOMPARE(p.get<QLabel>("printable_Label")->text(), printable);
    QCOMPARE(p.get<QLabel>("unitCost_Label")->text(), cost);
    // Every confirmed value differs from the entry's first one: "计算" shows new figures.
    p.click("compute2_Button");
    // Each confirmed value differs from its entry's start (32, 980 or 42), so the figures must
    // change once computed.
    QVERIFY(p.get<QLabel>("printable_Label")->text() + p.get<QLabel>("unitCost_Label")->text()
            != printable + cost);
}

void TestServeMenuPSWidget::costEntryTypedAndLeft()
{
    Page p;
    p.feed({{"PrintMap", QJsonObject {{"dot", 10000}}}});
    p.page->setParam();
    p.click("cost_Button");
    QApplication::setActiveWindow(&p.window);
    QVERIFY(QTest::qWaitForWindowActive(&p.window, kPatienceMs));
    auto *pl = p.get<VirLineEdit>("pl_LineEdit");
    auto *capacity = p.get<VirLineEdit>("inkCapacity_LineEdit");
    // A tap selects the entry's text; the typing replaces it; a tap on the
    // next entry confirms it.
    QTest::mouseClick(pl, Qt::LeftButton, {}, QPoint(20, 15));
    QTRY_VERIFY(pl->hasFocus());
    QTest::keyClicks(pl, "-5");
    QTest::mouseClick(capacity, Qt::LeftButton, {}, QPoint(20, 15));
    QTRY_VERIFY(capacity->hasFocus());
    // Leaving the entry confirms -5 as 1, just as a confirm does.
    QCOMPARE(pl->text(), QStringLiteral("1"));
    // Leaving does not compute: the count is still the one for 32 pl.
    QCOMPARE(p.get<QLabel>("printable_Label")->text(), QStringLiteral("可喷印总数:131250"));
    p.click("compute2_Button");
    // 42 ml x 10^9 dots of 1 pl / 10000.
    QCOMPARE(p.get<QLabel>("printable_Label")->text(), QStringLiteral("可喷印总数:4200000"));
}

void TestServeMenuPSWidget::calculatorEntriesHeldAtTheirEnd_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<TypedKeys::Finish>("finish"); // Confirm: "计算" while typed
    QTest::addColumn<QString>("held");
    QTest::addColumn<QString>("result"); // the label or field "计算" fills
    QTest::addColumn<QString>("computed");

    // Every digit stays while typed (the eight characters cut 123456789 to
    // 12345678, which was computed with); past eight digits the number is
    // held at 99999999. With 300 dpi, ratio 1; 42 ml, 32 pl, 980 and 10000
    // dots.
    using Finish = TypedKeys::Finish;
    // Held at 99999999 pulses with 300 dpi and ratio 1: 99999999 × 25.4 / (300 × π) ≈ 2.69502e+06.
    QTest::newRow("pulses, Return") << "pulse_LineEdit" << "123456789" << Finish::Return << "99999999"
                                    << "diameterResult_LineEdit" << "2.69502e+06mm";
    QTest::newRow("pulses, 计算 while typed") << "pulse_LineEdit" << "123456789" << Finish::Confirm << "99999999"
                                            << "diameterResult_LineEdit" << "2.69502e+06mm";
    // 99999999 ml is 99999999 × 10^9 pl; divided by 32 pl and 10000 dots that is 312499996875.
    QTest::newRow("capacity, focus leaves") << "inkCapacity_LineEdit" << "123456789" << Finish::FocusLeaves
                                            << "99999999" << "printable_Label" << "可喷印总数:312499996875";
    // 99999999 / 131250 ≈ 761.9, printed with two significant digits as 7.6e+02.
    QTest::newRow("price, 计算 while typed") << "inkUnit_LineEdit" << "123456789" << Finish::Confirm << "99999999"
                                           << "unitCost_Label" << "单打印成本:7.6e+02";
}

void TestServeMenuPSWidget::calculatorEntriesHeldAtTheirEnd()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(TypedKeys::Finish, finish);
    QFETCH(QString, held);
    QFETCH(QString, result);
    QFETCH(QString, computed);

    Page p;
    const Page::Calculator calculator = p.openCalculatorOf(field);
    QVERIFY(QTest::qWaitForWindowActive(&p.window, kPatienceMs));
    auto *entry = p.get<VirLineEdit>(field);
    QVERIFY2(TypedKeys::type(entry, typed), qPrintable(entry->text()));
    QVERIFY(TypedKeys::finish(entry, finish, p.get<VirLineEdit>(calculator.otherEntry)));
    // When "计算" itself confirms, the entry is checked only after the click below.
    if (finish != TypedKeys::Finish::Confirm)
        QCOMPARE(entry->text(), held);
    p.click(calculator.compute);
    QCOMPARE(entry->text(), held);
    QWidget *shown = p.get(result);
    if (auto *label = qobject_cast<QLabel *>(shown))
        QCOMPARE(label->text(), computed);
    else
        QCOMPARE(static_cast<QLineEdit *>(shown)->text(), computed);
}

void TestServeMenuPSWidget::calculatorDecimalRefused_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<TypedKeys::Finish>("finish"); // Confirm: "计算" while typed
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("result"); // the label or field "计算" fills

    // A capacity of 3.5 was computed with as 1: a decimal in these whole
    // numbers is refused by the field's name, and nothing is computed.
    using Finish = TypedKeys::Finish;
    QTest::newRow("capacity, Return") << "inkCapacity_LineEdit" << "3.5" << Finish::Return << "墨盒容量必须是整数"
                                      << "printable_Label";
    QTest::newRow("capacity, focus leaves") << "inkCapacity_LineEdit" << "3.5" << Finish::FocusLeaves
                                            << "墨盒容量必须是整数" << "printable_Label";
    QTest::newRow("capacity, 计算 while typed") << "inkCapacity_LineEdit" << "3.5" << Finish::Confirm
                                              << "墨盒容量必须是整数" << "printable_Label";
    QTest::newRow("pulses, 计算 while typed") << "pulse_LineEdit" << "2.5" << Finish::Confirm
                                            << "编码器分辨率(P/r)必须是整数" << "diameterResult_LineEdit";
}

void TestServeMenuPSWidget::calculatorDecimalRefused()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(TypedKeys::Finish, finish);
    QFETCH(QString, refusal);
    QFETCH(QString, result);

    Page p;
    const Page::Calculator calculator = p.openCalculatorOf(field);
    QVERIFY(QTest::qWaitForWindowActive(&p.window, kPatienceMs));
    auto *entry = p.get<VirLineEdit>(field);
    // The value in force before typing, which the refusal must put back.
    const QString inForce = entry->text();
    QWidget *shown = p.get(result);
    const auto resultText = [shown] {
        if (auto *label = qobject_cast<QLabel *>(shown))
            return label->text();
        return static_cast<QLineEdit *>(shown)->text();
    };
    const QString before = resultText();
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    QVERIFY2(TypedKeys::type(entry, typed), qPrintable(entry->text()));
    QVERIFY(TypedKeys::finish(entry, finish, p.get<VirLineEdit>(calculator.otherEntry)));
    // With Confirm, the click on "计算" brings the refusal; the other finishes bring it on their
    // own.
    if (finish == TypedKeys::Finish::Confirm)
        p.click(calculator.compute);
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().at(0).text, refusal);
    QCOMPARE(entry->text(), inForce);
    QCOMPARE(resultText(), before);
}

void TestServeMenuPSWidget::alarmInitial()
{
    Page p;
    p.page->setParam();
    p.click("margin_Button");
    QCOMPARE(p.page->currentSubPage(), 2);
    // The record's start: yellow 30, red 0 (no item), stop 1.
    QCOMPARE(p.shown("yellow_ComboBox"), QStringLiteral("30%"));
    QCOMPARE(p.box("red_ComboBox")->currentIndex(), -1);
    QCOMPARE(p.shown("stop_ComboBox"), QStringLiteral("是"));
    // The yellow box holds 12 items starting at 5%; the red box's twelfth item is 60%.
    QCOMPARE(p.box("yellow_ComboBox")->count(), 12);
    QCOMPARE(p.box("yellow_ComboBox")->itemText(0), QStringLiteral("5%"));
    QCOMPARE(p.box("red_ComboBox")->itemText(11), QStringLiteral("60%"));
    // Confirming untouched boxes stores nothing, the empty red box included.
    p.click("enter_Button");
    QCOMPARE(p.page->currentSubPage(), 0);
    QCOMPARE(p.request(), QJsonObject());
}

void TestServeMenuPSWidget::alarm_data()
{
    QTest::addColumn<QJsonObject>("tag");      // the printer's values for cartridge 0
    QTest::addColumn<QStringList>("choices");  // "box=item"
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QJsonObject>("stored");   // what the next request carries under "Tag_0"

    // 33 falls between items, shows as 30% and is stored as 30 on "确定"; 64 for red shows as 60% in
    // the same way.
    QTest::newRow("33 shows and stores 30")
        << QJsonObject {{"yellowValue", 33}} << QStringList() << true << QJsonObject {{"yellowValue", 30}};
    QTest::newRow("yellow equal to red")
        << QJsonObject() << QStringList {"yellow_ComboBox=10%", "red_ComboBox=10%", "stop_ComboBox=否"} << true
        << QJsonObject {{"yellowValue", 10}, {"redValue", 10}, {"stopFlag", 0}};
    // Only the changed yellow enters the request; red stays at its fed 20.
    QTest::newRow("yellow above red")
        << QJsonObject {{"redValue", 20}} << QStringList {"yellow_ComboBox=60%"} << true
        << QJsonObject {{"yellowValue", 60}};
    QTest::newRow("yellow below red")
        << QJsonObject() << QStringList {"yellow_ComboBox=10%", "red_ComboBox=15%"} << false << QJsonObject();
    // A yellow value with no item fails the comparison with red, so the warning appears and
    // nothing is stored.
    QTest::newRow("yellow 0 has no item and fails against red")
        << QJsonObject {{"yellowValue", 0}} << QStringList {"red_ComboBox=5%"} << false << QJsonObject();
    QTest::newRow("yellow 65 has no item and fails against red")
        << QJsonObject {{"yellowValue", 65}, {"redValue", 20}} << QStringList() << false << QJsonObject();
    QTest::newRow("red 64 shows 60")
        << QJsonObject {{"yellowValue", 60}, {"redValue", 64}} << QStringList() << true
        << QJsonObject {{"redValue", 60}};
    // A stop flag with no item stays as it is unless the user picks an item.
    QTest::newRow("stop flag 2 untouched stays")
        << QJsonObject {{"stopFlag", 2}} << QStringList() << true << QJsonObject();
    QTest::newRow("stop flag 2 chosen over")
        << QJsonObject {{"stopFlag", 2}} << QStringList {"stop_ComboBox=是"} << true
        << QJsonObject {{"stopFlag", 1}};
}

void TestServeMenuPSWidget::alarm()
{
    QFETCH(QJsonObject, tag);
    QFETCH(QStringList, choices);
    QFETCH(bool, accepted);
    QFETCH(QJsonObject, stored);
    Page p;
    if (!tag.isEmpty())
        p.feed({{"Tag_0", tag}});
    p.page->setParam();
    p.click("margin_Button");
    for (const QString &choice : qAsConst(choices)) {
        p.choose(choice.section('=', 0, 0), choice.section('=', 1));
        if (QTest::currentTestFailed())
            return;
    }
    const QString yellow = p.shown("yellow_ComboBox");
    const QString red = p.shown("red_ComboBox");
    MessageBoxAnswerer answers;
    // Ok is prepared only for the refused cases; accepted cases expect no box at all.
    if (!accepted)
        answers.press(QDialogButtonBox::Ok);
    p.click("enter_Button");
    const QJsonObject request = p.request();
    QCOMPARE(request.value("Tag_0").toObject(), stored);
    // No record but Tag_0 may change.
    QCOMPARE(request.size(), stored.isEmpty() ? 0 : 1);
    if (accepted) {
        QCOMPARE(answers.boxes().size(), 0);
        QCOMPARE(p.page->currentSubPage(), 0);
        return;
    }
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().first().title, QStringLiteral("余量警报"));
    QCOMPARE(answers.boxes().first().text, QStringLiteral("黄色警值报必须大于或等于红色警报值"));
    QCOMPARE(answers.boxes().first().buttons, QDialogButtonBox::StandardButtons(QDialogButtonBox::Ok));
    // The sub-page stays with the user's choices.
    QCOMPARE(p.page->currentSubPage(), 2);
    QCOMPARE(p.shown("yellow_ComboBox"), yellow);
    QCOMPARE(p.shown("red_ComboBox"), red);
}

void TestServeMenuPSWidget::alarmReturn()
{
    Page p;
    p.page->setParam();
    p.click("margin_Button");
    p.choose("yellow_ComboBox", "50%");
    p.choose("stop_ComboBox", QStringLiteral("否"));
    p.click("return_Button");
    QCOMPARE(p.page->currentSubPage(), 0);
    QCOMPARE(p.request(), QJsonObject());
    // The next opening reloads from the record, which a reply changed meanwhile.
    p.feed({{"Tag_0", QJsonObject {{"redValue", 25}}}});
    p.click("margin_Button");
    // Yellow and stop come back to the record's 30% and 是, not the 50% and 否 that return threw
    // away.
    QCOMPARE(p.shown("yellow_ComboBox"), QStringLiteral("30%"));
    QCOMPARE(p.shown("red_ComboBox"), QStringLiteral("25%"));
    QCOMPARE(p.shown("stop_ComboBox"), QStringLiteral("是"));
}

void TestServeMenuPSWidget::ignoreList()
{
    Page p;
    p.page->setParam();
    p.click("lose_Button");
    QCOMPARE(p.page->currentSubPage(), 4);
    const QStringList checks {"ignFast_CheckBox", "ignShort_CheckBox", "ignRtcLow_CheckBox", "ignRtcNull_CheckBox"};
    for (const QString &name : checks)
        QVERIFY(!p.get<QCheckBox>(name)->isChecked());
    // A real click inside the box at (8, 8), where the other steps use setChecked.
    QTest::mouseClick(p.get<QCheckBox>("ignRtcLow_CheckBox"), Qt::LeftButton, {}, QPoint(8, 8));
    QVERIFY(p.get<QCheckBox>("ignRtcLow_CheckBox")->isChecked());
    p.click("enter_Button");
    QCOMPARE(p.page->currentSubPage(), 0);
    QCOMPARE(p.request(), QJsonObject({{"DevState", QJsonObject {{"ignRtcLow", true}}}}));

    // Reopened: what the record holds by then, a reply's change included.
    p.feed({{"DevState", QJsonObject {{"ignShort", true}}}});
    p.click("lose_Button");
    // ignShort from the reply and ignRtcLow stored before are both checked.
    const QList<bool> expected {false, true, true, false};
    for (int i = 0; i < checks.size(); ++i)
        QVERIFY2(p.get<QCheckBox>(checks[i])->isChecked() == expected[i], qPrintable(checks[i]));

    // Each check box stores its own switch.
    for (const QString &name : checks)
        p.get<QCheckBox>(name)->setChecked(name == "ignFast_CheckBox" || name == "ignRtcNull_CheckBox");
    p.click("enter_Button");
    // All four switches appear because each now differs from the record.
    QCOMPARE(p.request(),
             QJsonObject({{"DevState", QJsonObject {{"ignFast", true}, {"ignShort", false},
                                                    {"ignRtcLow", false}, {"ignRtcNull", true}}}}));
}

void TestServeMenuPSWidget::subPageStoredBackOnMain_data()
{
    QTest::addColumn<QString>("open");
    QTest::newRow("ink-margin alarm") << "margin_Button";
    QTest::newRow("ignore list") << "lose_Button";
}

void TestServeMenuPSWidget::subPageStoredBackOnMain()
{
    QFETCH(QString, open);
    Page p;
    p.page->setParam();
    // Picked on the main sub-page, not yet confirmed.
    p.choose("maxFreq_ComboBox", "12k");
    p.click(open);
    QSignalSpy switched(p.page, &ServeMenuPSWidget::interfasceSwitcher);
    p.click("enter_Button");
    // Back on the main sub-page as it was: the window is asked for nothing.
    QCOMPARE(p.page->currentSubPage(), 0);
    QCOMPARE(switched.count(), 0);
    QCOMPARE(p.shown("maxFreq_ComboBox"), QStringLiteral("12k"));
    // The unconfirmed 12k is not stored by the sub-page's "确定".
    QVERIFY(!p.request().contains(QStringLiteral("Encoder")));
}

void TestServeMenuPSWidget::ignoreReturn()
{
    Page p;
    p.page->setParam();
    p.click("lose_Button");
    p.get<QCheckBox>("ignFast_CheckBox")->setChecked(true);
    p.click("return_Button");
    QCOMPARE(p.page->currentSubPage(), 0);
    QCOMPARE(p.request(), QJsonObject());
    p.click("lose_Button");
    // Return dropped the check, and reopening reads the record, which still has it off.
    QVERIFY(!p.get<QCheckBox>("ignFast_CheckBox")->isChecked());
}

void TestServeMenuPSWidget::screenshots()
{
    Page p;
    // Gives the main sub-page an external encoder in division mode and the cost sub-page a dot
    // count of 10000, so its figures are numbers.
    p.feed({{"Encoder", QJsonObject {{"source", 1}, {"divSrc", 1}}}, {"PrintMap", QJsonObject {{"dot", 10000}}}});
    p.page->setParam();
    QVERIFY(saveScreenshot(p.page, QStringLiteral("serviceprint-main")));
    p.click("diameter_Button");
    p.click("compute1_Button");
    QVERIFY(saveScreenshot(p.page, QStringLiteral("serviceprint-diameter")));
    p.click("return_Button");
    p.click("cost_Button");
    QVERIFY(saveScreenshot(p.page, QStringLiteral("serviceprint-cost")));
    p.click("return_Button");
    p.click("margin_Button");
    QVERIFY(saveScreenshot(p.page, QStringLiteral("serviceprint-alarm")));
    p.click("return_Button");
    p.click("lose_Button");
    p.get<QCheckBox>("ignRtcLow_CheckBox")->setChecked(true);
    QVERIFY(saveScreenshot(p.page, QStringLiteral("serviceprint-ignore")));
    // The check boxes' texts are drawn black.
    QCOMPARE(p.get<QCheckBox>("ignFast_CheckBox")->palette().color(QPalette::WindowText), QColor(Qt::black));
}

MARKHOST_TEST_MAIN(TestServeMenuPSWidget)
#include "tst_servemenupswidget.moc"
