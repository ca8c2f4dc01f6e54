#include "service/ServeMenuPSWidget.h"

#include "widgets/IconPushButton.h"
#include "widgets/LinkCheck.h"
#include "widgets/MessageBox.h"
#include "widgets/PageFrame.h"
#include "widgets/PageInputs.h"
#include "widgets/TextSize.h"
#include "widgets/VirLineEdit.h"
#include "model/DevEncoder.h"
#include "model/DevMisc.h"
#include "model/DevParam.h"
#include "model/DevPrintMap.h"
#include "model/DevState.h"
#include "model/DevTag.h"
#include "service/PrintCalculators.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <limits>

namespace {

enum SubPage { MainPage = 0, DiameterPage = 1, AlarmPage = 2, CostPage = 3, IgnorePage = 4 };
enum Button { ReturnButton, EnterButton, MarginButton, DiameterButton, CostButton, LoseButton };

const int kLeftBoxWidth = 130;
const int kRightBoxWidth = 120;
// Alarm thresholds: item i is (i + 1) x 5 %.
const int kThresholdStep = 5;
const int kThresholdItems = 12;
// The calculators' entries take every digit typed and hold a number past
// the eight digits they stand for at 99999999 once finished; a cost entry
// below 1 is 1, as its confirmation makes it.
const int kEntryMax = 99999999;

const QString kGreyDisplayLook
    = QStringLiteral("QLineEdit {background-color: rgb(240, 240, 240);border: 1px solid rgb(210, 210, 210);"
                     "border-radius:2px;color: rgb(100, 100, 100);}");
const QString kNone = QStringLiteral("---");

// The hub's records, or null while the page has no hub.
DevEncoder *encoderRecord(DevParam *hub)
{
    return hub ? hub->encoder() : nullptr;
}

DevMisc *miscRecord(DevParam *hub)
{
    return hub ? hub->misc() : nullptr;
}

DevState *stateRecord(DevParam *hub)
{
    return hub ? hub->devState() : nullptr;
}

// The alarm of the first cartridge, or null while there is none.
DevTag *firstTag(DevParam *hub)
{
    return hub ? hub->tags().value(0) : nullptr;
}

void warn(QWidget *parent, const QString &title, const QString &text)
{
    MessageBox::warning(parent, title, text, QDialogButtonBox::Ok, QDialogButtonBox::Ok);
}

// Rewrites a confirmed cost entry as a positive number.
void confirmCostEntry(QLineEdit *entry)
{
    const int value = PrintCalculators::entryValue(entry->text());
    entry->setText(QString::number(value > 0 ? value : 1));
}

} // namespace

ServeMenuPSWidget::ServeMenuPSWidget(QWidget *parent)
    : MWidget(parent)
{
    // Made first, so that the panel lies under everything else on the page.
    QLabel *panel = PageFrame::buildPage(this);
    panel->setObjectName(QStringLiteral("background_Label"));
    setStyleSheet(QStringLiteral("QComboBox QScrollBar::vertical{width:20;}"));

    auto *grid = new QGridLayout(this);
    grid->setRowStretch(0, 10);
    grid->setRowStretch(8, 10);
    grid->setColumnStretch(0, 10);
    grid->setColumnStretch(6, 10);
    grid->setContentsMargins(0, 0, 40, 90);
    grid->setSpacing(15);
    grid->setAlignment(Qt::AlignCenter);
    m_form.setGrid(grid);

    // Read through the page's hub on every load and store.
    const auto encoder = [this] { return encoderRecord(hub()); };
    const auto misc = [this] { return miscRecord(hub()); };
    m_form.setControlSize(kLeftBoxWidth);
    m_source = m_form.addChoice(QStringLiteral("source"), tr("产线同步方式"), 1, 2, {tr("内部固定速度"), tr("外部编码器")})
                   .bind(encoder, &ComEncoder::source, &DevEncoder::setSource)
                   .onPage(MainPage);
    // A size smaller: "内部固定速度" fits the box.
    TextSize::setPixels(m_source.control(), 16);
    m_divSrc = m_form.addChoice(QStringLiteral("divSrc"), tr("编码器脉冲采样"), 3, 2, {tr("无级变频"), tr("分频模式")})
                   .bind(encoder, &ComEncoder::divSrc, &DevEncoder::setDivSrc)
                   .onPage(MainPage)
                   .openWhen([this] { return m_encoderSource; });
    QStringList frequencies;
    for (int kHz = 18; kHz >= 7; --kHz)
        frequencies << QStringLiteral("%1k").arg(kHz);
    // The index is the level: 18k - index x 1k.
    m_form.addChoice(QStringLiteral("maxFreq"), tr("最高打印频率"), 4, 2, frequencies)
        .bind(encoder, &ComEncoder::maxSpeed, &DevEncoder::setMaxSpeed)
        .onPage(MainPage);
    m_form.addChoice(QStringLiteral("refresh"), tr("数据刷新模式"), 5, 2, {tr("实时刷新"), tr("提前刷新")})
        .bind(misc, &ComMisc::refresh, &DevMisc::setRefresh)
        .onPage(MainPage);
    // Shown only, tied to no setting.
    m_form.addChoice(QStringLiteral("display"), tr("显示效果"), 6, 2, {tr("非实时更新"), tr("实时更新")})
        .onPage(MainPage);
    // Loaded and stored, but the row is never shown.
    m_form.addChoice(QStringLiteral("autoStart"), tr("自动启动喷印"), 7, 2, {tr("关闭"), tr("启动")})
        .bind(misc, &ComMisc::powerOnStart, &DevMisc::setPowerOnStart)
        .onPage(MainPage)
        .hidden();

    m_form.setControlSize(kRightBoxWidth);
    m_encoderAB = m_form.addChoice(QStringLiteral("encoderAB"), tr("编码器AB相"), 1, 4, {tr("A相"), tr("AB相")})
                      .bind(encoder, &ComEncoder::encoderAB, &DevEncoder::setEncoderAB)
                      .onPage(MainPage)
                      .openWhen([this] { return m_divided; });
    m_form.addChoice(QStringLiteral("reverPrint"), tr("产线反向打印"), 3, 4, {tr("允许"), tr("禁止"), tr("补偿")})
        .bind(encoder, &ComEncoder::reverPrint, &DevEncoder::setReverPrint)
        .onPage(MainPage)
        .openWhen([this] { return m_bothPhases; });
    m_form.addChoice(QStringLiteral("encoderDire"), tr("编码器方向"), 4, 4, {tr("顺时针"), tr("逆时针")})
        .bind(encoder, &ComEncoder::encoderDire, &DevEncoder::setEncoderDire)
        .onPage(MainPage)
        .openWhen([this] { return m_bothPhases; });

    buildSubPages(panel);

    // One row along the bottom, 2 pixels apart, bottom edges at y 417.
    const QString buttons[][2]
        = {{QStringLiteral("return_Button"), tr("返回")},       {QStringLiteral("enter_Button"), tr("确定")},
           {QStringLiteral("margin_Button"), tr("余量\n报警")}, {QStringLiteral("diameter_Button"), tr("靠轮\n直径")},
           {QStringLiteral("cost_Button"), tr("成本\n计算")},   {QStringLiteral("lose_Button"), tr("报警\n忽略")}};
    for (const auto &button : buttons)
        m_buttons << PageFrame::addButton(this, button[1], button[0]);
    PageFrame::placeButtonRow(m_buttons, 417, 2);

    const auto activated = QOverload<int>::of(&QComboBox::activated);
    connect(m_source.control(), activated, this, &ServeMenuPSWidget::source_ComboBox_Activated);
    connect(m_divSrc.control(), activated, this, &ServeMenuPSWidget::divSrc_ComboBox_Activated);
    connect(m_encoderAB.control(), activated, this, &ServeMenuPSWidget::encoderAB_ComboBox_Activated);
    connect(m_buttons.at(ReturnButton), &IconPushButton::clicked, this, &ServeMenuPSWidget::return_Button_Clicked);
    connect(m_buttons.at(EnterButton), &IconPushButton::clicked, this, &ServeMenuPSWidget::enter_Button_Clicked);
    connect(&m_confirm, &PageConfirm::interfasceSwitcher, this, &ServeMenuPSWidget::interfasceSwitcher);
    connect(m_buttons.at(MarginButton), &IconPushButton::clicked, this, &ServeMenuPSWidget::margin_Button_Clicked);
    connect(m_buttons.at(DiameterButton), &IconPushButton::clicked, this, &ServeMenuPSWidget::diameter_Button_Clicked);
    connect(m_buttons.at(CostButton), &IconPushButton::clicked, this, &ServeMenuPSWidget::cost_Button_Clicked);
    connect(m_buttons.at(LoseButton), &IconPushButton::clicked, this, &ServeMenuPSWidget::lose_Button_Clicked);

    // Nothing is loaded before setParam(); the widgets of the other
    // sub-pages start hidden.
    showPage(MainPage);
}

void ServeMenuPSWidget::buildSubPages(QLabel *panel)
{
    const auto tag = [this] { return firstTag(hub()); };
    const auto devState = [this] { return stateRecord(hub()); };
    QGridLayout *grid = m_form.grid();
    // A sub-page's title in row 1, centred over its columns unless told otherwise.
    const auto addTitle = [this, grid](int page, const QString &name, const QString &text, int column,
                                       int columnSpan, Qt::Alignment alignment = Qt::AlignHCenter) {
        auto *title = m_form.onPage(page, new QLabel(text, this));
        title->setObjectName(name);
        grid->addWidget(title, 1, column, 1, columnSpan, alignment);
    };
    const auto addComputeButton = [this, grid](int page, const QString &name, int row, int column) {
        // Takes the 80 x 35 size of its picture.
        IconPushButton *button
            = m_form.onPage(page, PageFrame::addButton(this, tr("计算"), name, PageFrame::ButtonFace::Short));
        grid->addWidget(button, row, column);
        return button;
    };

    // The wheel-diameter calculator.
    m_form.setControlSize(kLeftBoxWidth);
    // No lowest of their own: "计算" asks for a number of 1 or more by name.
    const int anyLowest = std::numeric_limits<int>::lowest();
    m_pulse = m_form.addEntry(QStringLiteral("pulse"), tr("编码器分辨率(P/r)"), 2, 2)
                  .number(anyLowest, kEntryMax)
                  .onPage(DiameterPage);
    QStringList ratios;
    for (int ratio = 1; ratio <= 10; ++ratio)
        ratios << QString::number(ratio);
    // The division ratio is index + 1.
    m_divRatio = m_form.addChoice(QStringLiteral("divRatio"), tr("编码器分频比"), 3, 2, ratios).onPage(DiameterPage);
    m_dpi = m_form.addEntry(QStringLiteral("dpi"), tr("横向分辨率(dpi)"), 4, 2)
                .number(anyLowest, kEntryMax)
                .onPage(DiameterPage);
    m_diameterResult
        = m_form.addDisplay(QStringLiteral("diameterResult"), tr("推荐靠轮直径:"), 5, 2).onPage(DiameterPage);
    addTitle(DiameterPage, QStringLiteral("diameterTitle_Label"), tr("靠轮直径计算器"), 2, 2);
    connect(addComputeButton(DiameterPage, QStringLiteral("compute1_Button"), 6, 3), &IconPushButton::clicked, this,
            &ServeMenuPSWidget::compute1_Button_Clicked);

    // The ink-cost calculator. Initial figures: price, ml, pl; the entries
    // then keep the user's values.
    m_form.setControlSize(kRightBoxWidth);
    m_inkUnit = m_form.addEntry(QStringLiteral("inkUnit"), tr("墨盒单价"), 2, 1)
                    .number(1, kEntryMax)
                    .onPage(CostPage)
                    .onConfirm([this] { inkUnit_LineEdit_VirEnter(); });
    m_inkUnit.control()->setText(QStringLiteral("980"));
    m_inkCapacity = m_form.addEntry(QStringLiteral("inkCapacity"), tr("墨盒容量"), 3, 1)
                        .number(1, kEntryMax)
                        .onPage(CostPage)
                        .onConfirm([this] { inkCapacity_LineEdit_VirEnter(); });
    m_inkCapacity.control()->setText(QStringLiteral("42"));
    m_pl = m_form.addEntry(QStringLiteral("pl"), tr("墨点大小"), 4, 1)
               .number(1, kEntryMax)
               .onPage(CostPage)
               .onConfirm([this] { pl_LineEdit_VirEnter(); });
    m_pl.control()->setText(QStringLiteral("32"));
    m_headCount = m_form.addDisplay(QStringLiteral("headCount"), tr("喷头数量"), 5, 1).onPage(CostPage);
    m_headCount.control()->setStyleSheet(kGreyDisplayLook);
    m_greyLevel = m_form.addDisplay(QStringLiteral("greyLevel"), tr("喷印灰度"), 6, 1).onPage(CostPage);
    m_greyLevel.control()->setStyleSheet(kGreyDisplayLook);
    addTitle(CostPage, QStringLiteral("costTitle_Label"), tr("成本计算器"), 1, 4);
    // The figures, each in column 4 of its row, filled by loadCostPage() and calcCost().
    int row = 2;
    for (auto [figure, name] : {std::make_pair(&m_resolutionFigure, "resolution_Label"),
                                std::make_pair(&m_columnsFigure, "columns_Label"),
                                std::make_pair(&m_dotsFigure, "dots_Label"),
                                std::make_pair(&m_printableFigure, "printable_Label"),
                                std::make_pair(&m_unitCostFigure, "unitCost_Label")}) {
        *figure = m_form.onPage(CostPage, new QLabel(this));
        (*figure)->setObjectName(QLatin1String(name));
        grid->addWidget(*figure, row++, 4);
    }
    connect(addComputeButton(CostPage, QStringLiteral("compute2_Button"), 7, 3), &IconPushButton::clicked, this,
            &ServeMenuPSWidget::compute2_Button_Clicked);
    // On the panel below the grid, 10 pixels in from its left edge and 32
    // above its bottom edge.
    auto *costNote = m_form.onPage(CostPage, new QLabel(tr("计算数据受到多种因素影响，本次计算仅供参考！"), panel));
    costNote->setObjectName(QStringLiteral("costNote_Label"));
    costNote->setGeometry(10, 328, 600, 32);

    // The ink-margin alarm of cartridge 0: yellow and red are stored by
    // saveAlarm(), which checks them against each other.
    QStringList thresholds;
    for (int i = 0; i < kThresholdItems; ++i)
        thresholds << QStringLiteral("%1%").arg((i + 1) * kThresholdStep);
    // A threshold's item: integer division, so one between two items shows
    // the lower one.
    const auto threshold = [tag](int (ComTag::*get)() const) {
        return [tag, get]() -> QVariant {
            const DevTag *first = tag();
            return first ? QVariant((first->*get)() / kThresholdStep) : QVariant();
        };
    };
    m_form.setControlSize(kLeftBoxWidth);
    m_yellow = m_form.addChoice(QStringLiteral("yellow"), tr("黄色警报"), 3, 2, thresholds)
                   .bind(threshold(&ComTag::yellowValue), {})
                   .firstValue(1)
                   .storedByPage()
                   .onPage(AlarmPage);
    m_red = m_form.addChoice(QStringLiteral("red"), tr("红色警报"), 4, 2, thresholds)
                .bind(threshold(&ComTag::redValue), {})
                .firstValue(1)
                .storedByPage()
                .onPage(AlarmPage);
    for (QComboBox *box : {m_yellow.control(), m_red.control()})
        box->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_form.addChoice(QStringLiteral("stop"), tr("是否停机"), 5, 2, {tr("否"), tr("是")})
        .bind(tag, &ComTag::stopFlag, &DevTag::setStopFlag)
        .onPage(AlarmPage);
    addTitle(AlarmPage, QStringLiteral("marginTitle_Label"), tr("墨水余量报警设置"), 1, 4);

    // The warnings the printer ignores; above the check boxes, at their left edge.
    addTitle(IgnorePage, QStringLiteral("ignoreTitle_Label"), tr("勾选忽略报警提示"), 1, 1, Qt::Alignment());
    m_form.addCheck(QStringLiteral("ignFast"), tr("编码器速度过快"), 2, 1)
        .bind(devState, &ComDevState::ignFast, &DevState::setIgnFast)
        .onPage(IgnorePage);
    m_form.addCheck(QStringLiteral("ignShort"), tr("打印延迟或间隔太短"), 3, 1)
        .bind(devState, &ComDevState::ignShort, &DevState::setIgnShort)
        .onPage(IgnorePage);
    m_form.addCheck(QStringLiteral("ignRtcLow"), tr("rtc 电池电量低"), 4, 1)
        .bind(devState, &ComDevState::ignRtcLow, &DevState::setIgnRtcLow)
        .onPage(IgnorePage);
    m_form.addCheck(QStringLiteral("ignRtcNull"), tr("rtc 电池电量为空"), 5, 1)
        .bind(devState, &ComDevState::ignRtcNull, &DevState::setIgnRtcNull)
        .onPage(IgnorePage);
}

void ServeMenuPSWidget::setParam()
{
    showPage(MainPage);
    m_form.loadPage(MainPage);
    source_ComboBox_Activated(m_source.control()->currentIndex());
}

void ServeMenuPSWidget::showPage(int page)
{
    if (page < MainPage || page > IgnorePage)
        page = IgnorePage;
    m_form.showPage(page);
    m_buttons.at(ReturnButton)->show();
    m_buttons.at(EnterButton)->setVisible(page == MainPage || page == AlarmPage || page == IgnorePage);
    for (int button = MarginButton; button <= LoseButton; ++button)
        m_buttons.at(button)->setVisible(page == MainPage);
}

void ServeMenuPSWidget::saveMainPage()
{
    DevEncoder *record = encoderRecord(hub());
    if (record && m_divSrc.control()->currentIndex() == 1 && m_source.control()->currentIndex() == 1) {
        // A resolution of 0 would be a divisor of zero on both sides of the
        // link (no wheel diameter or divider, a wheel beyond single
        // precision, or too few pulses): the resolution in force stays then.
        const std::optional<float> wheel = PageInputs::singlePrecision(record->diameter());
        const int dpi = wheel ? ComEncoder::calcResolution(record->fdr(), record->pulse(), *wheel) : 0;
        if (dpi > 0)
            record->setResolution(dpi);
    }
    // Choices only: nothing that a store could refuse.
    m_form.storePage(MainPage);
}

void ServeMenuPSWidget::source_ComboBox_Activated(int value)
{
    m_encoderSource = value != 0;
    divSrc_ComboBox_Activated(m_encoderSource && m_divSrc.control()->currentIndex() != 0 ? 1 : 0);
}

void ServeMenuPSWidget::divSrc_ComboBox_Activated(int v)
{
    m_divided = v != 0;
    QComboBox *phases = m_encoderAB.control();
    if (!m_divided)
        phases->setCurrentIndex(0);
    encoderAB_ComboBox_Activated(phases->currentIndex());
}

void ServeMenuPSWidget::encoderAB_ComboBox_Activated(int n)
{
    m_bothPhases = n != 0;
    m_form.applyOpen();
}

void ServeMenuPSWidget::return_Button_Clicked()
{
    if (currentSubPage() != MainPage)
        showPage(MainPage);
    else
        emit interfasceSwitcher(Page_Service);
}

void ServeMenuPSWidget::enter_Button_Clicked()
{
    // Refused on every sub-page while the printer link is down (the
    // sub-page shows the values in force again) and while the printer
    // prints. The calculators store nothing and stay; an alarm with yellow
    // under red is refused by saveAlarm(), which says so.
    const auto store = [this] {
        if (!LinkCheck::confirmSettings(this, tr("打印设置"), [this] { loadShownPage(); }))
            return false;
        const DevState *state = stateRecord(hub());
        if (state && state->state() != 0) {
            warn(this, tr("打印设置"), tr("请先停止打印"));
            return false;
        }
        switch (currentSubPage()) {
        case MainPage:
            saveMainPage();
            return true;
        case AlarmPage:
            return saveAlarm();
        case IgnorePage:
            saveIgnoreFlags();
            return true;
        default:
            return false;
        }
    };
    if (currentSubPage() != MainPage) {
        // A stored sub-page goes back to the main sub-page as it stands: not
        // loaded again, so unconfirmed choices there stay.
        if (store())
            showPage(MainPage);
        return;
    }
    m_confirm.confirm(store, {Page_Service, QString()});
}

void ServeMenuPSWidget::loadShownPage()
{
    if (currentSubPage() == MainPage)
        setParam();
    else
        m_form.loadPage(currentSubPage());
}

void ServeMenuPSWidget::diameter_Button_Clicked()
{
    if (const DevEncoder *record = encoderRecord(hub()))
        m_pulse.control()->setText(QString::number(record->pulse()));
    m_dpi.control()->setText(QStringLiteral("300"));
    m_diameterResult.control()->clear();
    showPage(DiameterPage);
}

void ServeMenuPSWidget::compute1_Button_Clicked()
{
    // The tap has finished the typing.
    const int pulses = PrintCalculators::entryValue(m_pulse.control()->text());
    const int ratio = m_divRatio.control()->currentIndex() + 1;
    const int dpi = PrintCalculators::entryValue(m_dpi.control()->text());
    if (pulses <= 0) {
        warn(this, tr("靠轮直径"), tr("请输入编码器分辨率"));
        return;
    }
    if (dpi <= 0) {
        warn(this, tr("靠轮直径"), tr("请输入横向分辨率"));
        return;
    }
    m_diameterResult.control()->setText(
        PrintCalculators::wheelDiameterText(PrintCalculators::wheelDiameter(pulses, dpi, ratio)));
}

void ServeMenuPSWidget::cost_Button_Clicked()
{
    loadCostPage();
    showPage(CostPage);
}

void ServeMenuPSWidget::loadCostPage()
{
    const DevParam *hub = this->hub();
    if (!hub)
        return;
    m_dotsFigure->setText(tr("信息总点数:") + QString::number(hub->printMap()->dot()));
    m_columnsFigure->setText(tr("信息总列数:") + QString::number(hub->maxSolCount()));
    // One head's consumption, whatever the model: the dot count is the message's.
    m_headCount.control()->setText(QStringLiteral("1"));
    m_greyLevel.control()->setText(QString::number(hub->maxPixelDepth()));
    m_resolutionFigure->setText(tr("纵向分辨率:") + PrintCalculators::verticalResolutionText(hub->encoder()->yDpi()));
    calcCost();
}

void ServeMenuPSWidget::calcCost()
{
    using namespace PrintCalculators;
    const auto value = [](const PageForm::Entry &entry) { return entryValue(entry.control()->text()); };
    const DevParam *hub = this->hub();
    if (!hub)
        return;
    const std::optional<qint64> prints = printsPerCartridge(hub->printMap()->dot(), value(m_inkCapacity), value(m_pl));
    m_printableFigure->setText(tr("可喷印总数:") + (prints ? QString::number(*prints) : kNone));
    const std::optional<double> cost = costPerPrint(value(m_inkUnit), prints.value_or(0));
    m_unitCostFigure->setText(tr("单打印成本:") + (cost ? costText(*cost) : kNone));
}

void ServeMenuPSWidget::compute2_Button_Clicked()
{
    // The tap has finished the typing.
    calcCost();
}

void ServeMenuPSWidget::inkUnit_LineEdit_VirEnter()
{
    confirmCostEntry(m_inkUnit.control());
}

void ServeMenuPSWidget::inkCapacity_LineEdit_VirEnter()
{
    confirmCostEntry(m_inkCapacity.control());
}

void ServeMenuPSWidget::pl_LineEdit_VirEnter()
{
    confirmCostEntry(m_pl.control());
}

void ServeMenuPSWidget::margin_Button_Clicked()
{
    showPage(AlarmPage);
    m_form.loadPage(AlarmPage);
}

bool ServeMenuPSWidget::saveAlarm()
{
    // A threshold without an item counts as 0 %, so a yellow one that the
    // printer set outside the list fails against any red item.
    const int yellow = (m_yellow.control()->currentIndex() + 1) * kThresholdStep;
    const int red = (m_red.control()->currentIndex() + 1) * kThresholdStep;
    if (yellow < red) {
        warn(this, tr("余量警报"), tr("黄色警值报必须大于或等于红色警报值"));
        return false;
    }
    if (DevTag *tag = firstTag(hub())) {
        tag->setRedValue(red);
        tag->setYellowValue(yellow);
        m_form.storePage(AlarmPage);
    }
    return true;
}

void ServeMenuPSWidget::lose_Button_Clicked()
{
    loadIgnoreFlags();
    showPage(IgnorePage);
}

void ServeMenuPSWidget::loadIgnoreFlags()
{
    m_form.loadPage(IgnorePage);
}

void ServeMenuPSWidget::saveIgnoreFlags()
{
    m_form.storePage(IgnorePage);
}
