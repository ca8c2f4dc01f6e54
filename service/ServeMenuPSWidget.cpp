#include "service/ServeMenuPSWidget.h"

#include "widgets/IconPushButton.h"
#include "widgets/MessageBox.h"
#include "widgets/PageFrame.h"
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

namespace {

enum SubPage { MainPage = 0, DiameterPage = 1, AlarmPage = 2, CostPage = 3, IgnorePage = 4 };
enum Button { ReturnButton, EnterButton, MarginButton, DiameterButton, CostButton, LoseButton };

const int kLeftBoxWidth = 130;
const int kRightBoxWidth = 120;
// Alarm thresholds: item i is (i + 1) x 5 %.
const int kThresholdStep = 5;
const int kThresholdItems = 12;

const QString kGreyDisplayLook
    = QStringLiteral("QLineEdit {background-color: rgb(240, 240, 240);border: 1px solid rgb(210, 210, 210);"
                     "border-radius:2px;color: rgb(100, 100, 100);}");
const QString kNone = QStringLiteral("---");

// The rows of the main sub-page as loaded and stored; "display" is shown
// only and tied to no setting.
const QStringList kMainRows {"source",    "divSrc",    "maxFreq",    "refresh",
                             "autoStart", "encoderAB", "reverPrint", "encoderDire"};
const QStringList kIgnoreRows {"ignFast", "ignShort", "ignRtcLow", "ignRtcNull"};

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

// A value the box has no item for leaves it without a current item.
void setChoice(QComboBox *box, int index)
{
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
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
    PageFrame::buildPage(this)->setObjectName(QStringLiteral("background_Label"));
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

    using Kind = PageForm::Kind;
    // Read through the page's hub on every load and store.
    const auto encoder = [this] { return encoderRecord(hub()); };
    const auto misc = [this] { return miscRecord(hub()); };
    m_form.setControlSize(kLeftBoxWidth);
    m_form.add(Kind::Choice, QStringLiteral("source"), tr("产线同步方式"), 1, 2, {tr("内部固定速度"), tr("外部编码器")})
        .bind(encoder, &ComEncoder::source, &DevEncoder::setSource);
    // A size smaller: "内部固定速度" fits the box.
    TextSize::setPixels(m_form.choice(QStringLiteral("source")), 16);
    m_form.add(Kind::Choice, QStringLiteral("divSrc"), tr("编码器脉冲采样"), 3, 2, {tr("无级变频"), tr("分频模式")})
        .bind(encoder, &ComEncoder::divSrc, &DevEncoder::setDivSrc);
    QStringList frequencies;
    for (int kHz = 18; kHz >= 7; --kHz)
        frequencies << QStringLiteral("%1k").arg(kHz);
    // The index is the level: 18k - index x 1k.
    m_form.add(Kind::Choice, QStringLiteral("maxFreq"), tr("最高打印频率"), 4, 2, frequencies)
        .bind(encoder, &ComEncoder::maxSpeed, &DevEncoder::setMaxSpeed);
    m_form.add(Kind::Choice, QStringLiteral("refresh"), tr("数据刷新模式"), 5, 2, {tr("实时刷新"), tr("提前刷新")})
        .bind(misc, &ComMisc::refresh, &DevMisc::setRefresh);
    m_form.add(Kind::Choice, QStringLiteral("display"), tr("显示效果"), 6, 2, {tr("非实时更新"), tr("实时更新")});
    // Loaded and stored, but the row is never shown.
    m_form.add(Kind::Choice, QStringLiteral("autoStart"), tr("自动启动喷印"), 7, 2, {tr("关闭"), tr("启动")})
        .bind(misc, &ComMisc::powerOnStart, &DevMisc::setPowerOnStart);
    for (QWidget *widget : m_form.widgets({QStringLiteral("autoStart")}))
        widget->hide();

    m_form.setControlSize(kRightBoxWidth);
    m_form.add(Kind::Choice, QStringLiteral("encoderAB"), tr("编码器AB相"), 1, 4, {tr("A相"), tr("AB相")})
        .bind(encoder, &ComEncoder::encoderAB, &DevEncoder::setEncoderAB);
    m_form
        .add(Kind::Choice, QStringLiteral("reverPrint"), tr("产线反向打印"), 3, 4, {tr("允许"), tr("禁止"), tr("补偿")})
        .bind(encoder, &ComEncoder::reverPrint, &DevEncoder::setReverPrint);
    m_form.add(Kind::Choice, QStringLiteral("encoderDire"), tr("编码器方向"), 4, 4, {tr("顺时针"), tr("逆时针")})
        .bind(encoder, &ComEncoder::encoderDire, &DevEncoder::setEncoderDire);
    m_pageWidgets[MainPage] = m_form.widgets(
        {"source", "divSrc", "maxFreq", "refresh", "display", "encoderAB", "reverPrint", "encoderDire"});

    buildSubPages();

    // One row along the bottom, 2 pixels apart, bottom edges at y 417.
    const QString buttons[][2]
        = {{QStringLiteral("return_Button"), tr("返回")},       {QStringLiteral("enter_Button"), tr("确定")},
           {QStringLiteral("margin_Button"), tr("余量\n报警")}, {QStringLiteral("diameter_Button"), tr("靠轮\n直径")},
           {QStringLiteral("cost_Button"), tr("成本\n计算")},   {QStringLiteral("lose_Button"), tr("报警\n忽略")}};
    for (const auto &button : buttons)
        m_buttons << PageFrame::addButton(this, button[1], button[0]);
    PageFrame::placeButtonRow(m_buttons, 417, 2);

    const auto activated = QOverload<int>::of(&QComboBox::activated);
    connect(m_form.choice(QStringLiteral("source")), activated, this, &ServeMenuPSWidget::source_ComboBox_Activated);
    connect(m_form.choice(QStringLiteral("divSrc")), activated, this, &ServeMenuPSWidget::divSrc_ComboBox_Activated);
    connect(m_form.choice(QStringLiteral("encoderAB")), activated, this,
            &ServeMenuPSWidget::encoderAB_ComboBox_Activated);
    connect(m_form.entry(QStringLiteral("inkUnit")), &VirLineEdit::virEnter, this,
            &ServeMenuPSWidget::inkUnit_LineEdit_VirEnter);
    connect(m_form.entry(QStringLiteral("inkCapacity")), &VirLineEdit::virEnter, this,
            &ServeMenuPSWidget::inkCapacity_LineEdit_VirEnter);
    connect(m_form.entry(QStringLiteral("pl")), &VirLineEdit::virEnter, this, &ServeMenuPSWidget::pl_LineEdit_VirEnter);
    connect(m_buttons.at(ReturnButton), &IconPushButton::clicked, this, &ServeMenuPSWidget::return_Button_Clicked);
    connect(m_buttons.at(EnterButton), &IconPushButton::clicked, this, &ServeMenuPSWidget::enter_Button_Clicked);
    connect(&m_confirm, &PageConfirm::interfasceSwitcher, this, &ServeMenuPSWidget::interfasceSwitcher);
    connect(m_buttons.at(MarginButton), &IconPushButton::clicked, this, &ServeMenuPSWidget::margin_Button_Clicked);
    connect(m_buttons.at(DiameterButton), &IconPushButton::clicked, this, &ServeMenuPSWidget::diameter_Button_Clicked);
    connect(m_buttons.at(CostButton), &IconPushButton::clicked, this, &ServeMenuPSWidget::cost_Button_Clicked);
    connect(m_buttons.at(LoseButton), &IconPushButton::clicked, this, &ServeMenuPSWidget::lose_Button_Clicked);
    connect(findChild<IconPushButton *>(QStringLiteral("compute1_Button")), &IconPushButton::clicked, this,
            &ServeMenuPSWidget::compute1_Button_Clicked);
    connect(findChild<IconPushButton *>(QStringLiteral("compute2_Button")), &IconPushButton::clicked, this,
            &ServeMenuPSWidget::compute2_Button_Clicked);

    // Nothing is loaded before setParam(); the widgets of the other
    // sub-pages start hidden.
    showPage(MainPage);
}

void ServeMenuPSWidget::buildSubPages()
{
    using Kind = PageForm::Kind;
    const auto tag = [this] { return firstTag(hub()); };
    const auto devState = [this] { return stateRecord(hub()); };
    QGridLayout *grid = m_form.grid();
    // A sub-page's title in row 1, centred over its columns unless told otherwise.
    const auto addTitle = [this, grid](const QString &name, const QString &text, int column, int columnSpan,
                                       Qt::Alignment alignment = Qt::AlignHCenter) {
        auto *title = new QLabel(text, this);
        title->setObjectName(name);
        grid->addWidget(title, 1, column, 1, columnSpan, alignment);
        return title;
    };
    const auto addComputeButton = [this, grid](const QString &name, int row, int column) {
        // Takes the 80 x 35 size of its picture.
        IconPushButton *button = PageFrame::addButton(this, tr("计算"), name, PageFrame::ButtonFace::Short);
        grid->addWidget(button, row, column);
        return button;
    };

    // The wheel-diameter calculator.
    m_form.setControlSize(kLeftBoxWidth);
    m_form.add(Kind::Entry, QStringLiteral("pulse"), tr("编码器分辨率(P/r)"), 2, 2);
    QStringList ratios;
    for (int ratio = 1; ratio <= 10; ++ratio)
        ratios << QString::number(ratio);
    // The division ratio is index + 1.
    m_form.add(Kind::Choice, QStringLiteral("divRatio"), tr("编码器分频比"), 3, 2, ratios);
    m_form.add(Kind::Entry, QStringLiteral("dpi"), tr("横向分辨率(dpi)"), 4, 2);
    m_form.add(Kind::Display, QStringLiteral("diameterResult"), tr("推荐靠轮直径:"), 5, 2);
    m_pageWidgets[DiameterPage]
        = QList<QWidget *> {addTitle(QStringLiteral("diameterTitle_Label"), tr("靠轮直径计算器"), 2, 2)}
        + m_form.widgets({"pulse", "divRatio", "dpi", "diameterResult"})
        + QList<QWidget *> {addComputeButton(QStringLiteral("compute1_Button"), 6, 3)};

    // The ink-cost calculator. Initial figures: price, ml, pl; the entries
    // then keep the user's values.
    m_form.setControlSize(kRightBoxWidth);
    m_form.add(Kind::Entry, QStringLiteral("inkUnit"), tr("墨盒单价"), 2, 1);
    m_form.entry(QStringLiteral("inkUnit"))->setText(QStringLiteral("980"));
    m_form.add(Kind::Entry, QStringLiteral("inkCapacity"), tr("墨盒容量"), 3, 1);
    m_form.entry(QStringLiteral("inkCapacity"))->setText(QStringLiteral("42"));
    m_form.add(Kind::Entry, QStringLiteral("pl"), tr("墨点大小"), 4, 1);
    m_form.entry(QStringLiteral("pl"))->setText(QStringLiteral("32"));
    m_form.add(Kind::Display, QStringLiteral("headCount"), tr("喷头数量"), 5, 1)
        .control()
        ->setStyleSheet(kGreyDisplayLook);
    m_form.add(Kind::Display, QStringLiteral("greyLevel"), tr("喷印灰度"), 6, 1)
        .control()
        ->setStyleSheet(kGreyDisplayLook);
    QList<QWidget *> cost {addTitle(QStringLiteral("costTitle_Label"), tr("成本计算器"), 1, 4)};
    cost += m_form.widgets({"inkUnit", "inkCapacity", "pl", "headCount", "greyLevel"});
    // The figures, each in column 4 of its row, filled by loadCostPage() and calcCost().
    int row = 2;
    for (const char *name : {"resolution_Label", "columns_Label", "dots_Label", "printable_Label", "unitCost_Label"}) {
        auto *label = new QLabel(this);
        label->setObjectName(QLatin1String(name));
        grid->addWidget(label, row++, 4);
        cost << label;
    }
    cost << addComputeButton(QStringLiteral("compute2_Button"), 7, 3);
    // On the panel below the grid, 32 pixels above the panel's bottom edge.
    auto *costNote = new QLabel(tr("计算数据受到多种因素影响，本次计算仅供参考！"), this);
    costNote->setObjectName(QStringLiteral("costNote_Label"));
    costNote->setGeometry(10, 328, 600, 32);
    m_pageWidgets[CostPage] = cost << costNote;

    // The ink-margin alarm of cartridge 0: yellow and red are stored by
    // saveAlarm(), which checks them against each other.
    QStringList thresholds;
    for (int i = 0; i < kThresholdItems; ++i)
        thresholds << QStringLiteral("%1%").arg((i + 1) * kThresholdStep);
    m_form.setControlSize(kLeftBoxWidth);
    m_form.add(Kind::Choice, QStringLiteral("yellow"), tr("黄色警报"), 3, 2, thresholds);
    m_form.add(Kind::Choice, QStringLiteral("red"), tr("红色警报"), 4, 2, thresholds);
    for (const QString &name : {QStringLiteral("yellow"), QStringLiteral("red")})
        m_form.choice(name)->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_form.add(Kind::Choice, QStringLiteral("stop"), tr("是否停机"), 5, 2, {tr("否"), tr("是")})
        .bind(tag, &ComTag::stopFlag, &DevTag::setStopFlag);
    m_pageWidgets[AlarmPage]
        = QList<QWidget *> {addTitle(QStringLiteral("marginTitle_Label"), tr("墨水余量报警设置"), 1, 4)}
        + m_form.widgets({"yellow", "red", "stop"});

    // The warnings the printer ignores; above the check boxes, at their left edge.
    QList<QWidget *> ignore {
        addTitle(QStringLiteral("ignoreTitle_Label"), tr("勾选忽略报警提示"), 1, 1, Qt::Alignment())};
    m_form.add(Kind::Check, QStringLiteral("ignFast"), tr("编码器速度过快"), 2, 1)
        .bind(devState, &ComDevState::ignFast, &DevState::setIgnFast);
    m_form.add(Kind::Check, QStringLiteral("ignShort"), tr("打印延迟或间隔太短"), 3, 1)
        .bind(devState, &ComDevState::ignShort, &DevState::setIgnShort);
    m_form.add(Kind::Check, QStringLiteral("ignRtcLow"), tr("rtc 电池电量低"), 4, 1)
        .bind(devState, &ComDevState::ignRtcLow, &DevState::setIgnRtcLow);
    m_form.add(Kind::Check, QStringLiteral("ignRtcNull"), tr("rtc 电池电量为空"), 5, 1)
        .bind(devState, &ComDevState::ignRtcNull, &DevState::setIgnRtcNull);
    m_pageWidgets[IgnorePage] = ignore + m_form.widgets(kIgnoreRows);
}

void ServeMenuPSWidget::setParam()
{
    m_form.load(kMainRows);
    source_ComboBox_Activated(m_form.choice(QStringLiteral("source"))->currentIndex());
    showPage(MainPage);
}

void ServeMenuPSWidget::showPage(int page)
{
    if (page < MainPage || page > IgnorePage)
        page = IgnorePage;
    // Hide before showing, so the grid never holds two sub-pages at once.
    for (int i = MainPage; i <= IgnorePage; ++i) {
        if (i != page) {
            for (QWidget *widget : qAsConst(m_pageWidgets[i]))
                widget->hide();
        }
    }
    for (QWidget *widget : qAsConst(m_pageWidgets[page]))
        widget->show();
    m_buttons.at(ReturnButton)->show();
    m_buttons.at(EnterButton)->setVisible(page == MainPage || page == AlarmPage || page == IgnorePage);
    for (int button = MarginButton; button <= LoseButton; ++button)
        m_buttons.at(button)->setVisible(page == MainPage);
    subPage = page;
}

void ServeMenuPSWidget::saveMainPage()
{
    DevEncoder *record = encoderRecord(hub());
    if (record && m_form.choice(QStringLiteral("divSrc"))->currentIndex() == 1
        && m_form.choice(QStringLiteral("source"))->currentIndex() == 1) {
        // A resolution of 0 would be a divisor of zero on both sides of the
        // link (no wheel diameter or divider, or too few pulses): the
        // resolution in force stays then.
        const int dpi
            = ComEncoder::calcResolution(record->fdr(), record->pulse(), static_cast<float>(record->diameter()));
        if (dpi > 0)
            record->setResolution(dpi);
    }
    m_form.store(kMainRows);
}

void ServeMenuPSWidget::source_ComboBox_Activated(int value)
{
    m_form.setOpen(QStringLiteral("divSrc"), value != 0);
    divSrc_ComboBox_Activated(value != 0 && m_form.choice(QStringLiteral("divSrc"))->currentIndex() != 0 ? 1 : 0);
}

void ServeMenuPSWidget::divSrc_ComboBox_Activated(int v)
{
    m_form.setOpen(QStringLiteral("encoderAB"), v != 0);
    QComboBox *phases = m_form.choice(QStringLiteral("encoderAB"));
    if (v == 0)
        phases->setCurrentIndex(0);
    encoderAB_ComboBox_Activated(phases->currentIndex());
}

void ServeMenuPSWidget::encoderAB_ComboBox_Activated(int n)
{
    m_form.setOpen(QStringLiteral("reverPrint"), n != 0);
    m_form.setOpen(QStringLiteral("encoderDire"), n != 0);
}

void ServeMenuPSWidget::return_Button_Clicked()
{
    if (subPage != MainPage)
        showPage(MainPage);
    else
        emit interfasceSwitcher(Page_Service);
}

void ServeMenuPSWidget::enter_Button_Clicked()
{
    // Refused on every sub-page while the printer prints. The calculators
    // store nothing and stay; an alarm with yellow under red is refused by
    // saveAlarm(), which says so.
    const auto store = [this] {
        const DevState *state = stateRecord(hub());
        if (state && state->state() != 0) {
            warn(this, tr("打印设置"), tr("请先停止打印"));
            return false;
        }
        switch (subPage) {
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
    if (subPage != MainPage) {
        // A stored sub-page goes back to the main sub-page as it stands: not
        // loaded again, so unconfirmed choices there stay.
        if (store())
            showPage(MainPage);
        return;
    }
    m_confirm.confirm(store, {Page_Service, QString()});
}

void ServeMenuPSWidget::diameter_Button_Clicked()
{
    if (const DevEncoder *record = encoderRecord(hub()))
        m_form.entry(QStringLiteral("pulse"))->setText(QString::number(record->pulse()));
    m_form.entry(QStringLiteral("dpi"))->setText(QStringLiteral("300"));
    m_form.display(QStringLiteral("diameterResult"))->clear();
    showPage(DiameterPage);
}

void ServeMenuPSWidget::compute1_Button_Clicked()
{
    const int pulses = PrintCalculators::entryValue(m_form.entry(QStringLiteral("pulse"))->text());
    const int ratio = m_form.choice(QStringLiteral("divRatio"))->currentIndex() + 1;
    const int dpi = PrintCalculators::entryValue(m_form.entry(QStringLiteral("dpi"))->text());
    if (pulses <= 0) {
        warn(this, tr("靠轮直径"), tr("请输入编码器分辨率"));
        return;
    }
    if (dpi <= 0) {
        warn(this, tr("靠轮直径"), tr("请输入横向分辨率"));
        return;
    }
    m_form.display(QStringLiteral("diameterResult"))
        ->setText(PrintCalculators::wheelDiameterText(PrintCalculators::wheelDiameter(pulses, dpi, ratio)));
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
    const auto figure
        = [this](const char *name, const QString &text) { findChild<QLabel *>(QLatin1String(name))->setText(text); };
    figure("dots_Label", tr("信息总点数:") + QString::number(hub->printMap()->dot()));
    figure("columns_Label", tr("信息总列数:") + QString::number(hub->maxSolCount()));
    // One head's consumption, whatever the model: the dot count is the message's.
    m_form.display(QStringLiteral("headCount"))->setText(QStringLiteral("1"));
    m_form.display(QStringLiteral("greyLevel"))->setText(QString::number(hub->maxPixelDepth()));
    figure("resolution_Label", tr("纵向分辨率:") + PrintCalculators::verticalResolutionText(hub->encoder()->yDpi()));
    calcCost();
}

void ServeMenuPSWidget::calcCost()
{
    using namespace PrintCalculators;
    const auto value = [this](const QString &name) { return entryValue(m_form.entry(name)->text()); };
    const DevParam *hub = this->hub();
    if (!hub)
        return;
    const std::optional<qint64> prints = printsPerCartridge(
        hub->printMap()->dot(), value(QStringLiteral("inkCapacity")), value(QStringLiteral("pl")));
    findChild<QLabel *>(QStringLiteral("printable_Label"))
        ->setText(tr("可喷印总数:") + (prints ? QString::number(*prints) : kNone));
    const std::optional<double> cost = costPerPrint(value(QStringLiteral("inkUnit")), prints.value_or(0));
    findChild<QLabel *>(QStringLiteral("unitCost_Label"))
        ->setText(tr("单打印成本:") + (cost ? costText(*cost) : kNone));
}

void ServeMenuPSWidget::compute2_Button_Clicked()
{
    calcCost();
}

void ServeMenuPSWidget::inkUnit_LineEdit_VirEnter()
{
    confirmCostEntry(m_form.entry(QStringLiteral("inkUnit")));
}

void ServeMenuPSWidget::inkCapacity_LineEdit_VirEnter()
{
    confirmCostEntry(m_form.entry(QStringLiteral("inkCapacity")));
}

void ServeMenuPSWidget::pl_LineEdit_VirEnter()
{
    confirmCostEntry(m_form.entry(QStringLiteral("pl")));
}

void ServeMenuPSWidget::margin_Button_Clicked()
{
    if (const DevTag *tag = firstTag(hub())) {
        // Integer division: a threshold between two items shows the lower one.
        setChoice(m_form.choice(QStringLiteral("yellow")), tag->yellowValue() / kThresholdStep - 1);
        setChoice(m_form.choice(QStringLiteral("red")), tag->redValue() / kThresholdStep - 1);
        m_form.load({QStringLiteral("stop")});
    }
    showPage(AlarmPage);
}

bool ServeMenuPSWidget::saveAlarm()
{
    // A threshold without an item counts as 0 %, so a yellow one that the
    // printer set outside the list fails against any red item.
    const int yellow = (m_form.choice(QStringLiteral("yellow"))->currentIndex() + 1) * kThresholdStep;
    const int red = (m_form.choice(QStringLiteral("red"))->currentIndex() + 1) * kThresholdStep;
    if (yellow < red) {
        warn(this, tr("余量警报"), tr("黄色警值报必须大于或等于红色警报值"));
        return false;
    }
    if (DevTag *tag = firstTag(hub())) {
        tag->setRedValue(red);
        tag->setYellowValue(yellow);
        m_form.store({QStringLiteral("stop")});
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
    m_form.load(kIgnoreRows);
}

void ServeMenuPSWidget::saveIgnoreFlags()
{
    m_form.store(kIgnoreRows);
}
