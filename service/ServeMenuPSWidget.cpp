#include "service/ServeMenuPSWidget.h"

#include "app/IconPushButton.h"
#include "app/MessageBox.h"
#include "app/TextSize.h"
#include "app/VirLineEdit.h"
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

const int kLeftBoxWidth = 130;
const int kRightBoxWidth = 120;
const int kBoxHeight = 30;
const int kEntryMaxLength = 8;
// Alarm thresholds: item i is (i + 1) x 5 %.
const int kThresholdStep = 5;
const int kThresholdItems = 12;

const QString kShortPress = QStringLiteral(":/icon/image_Default/button/chShortButton_Press.bmp");
const QString kShortRelease = QStringLiteral(":/icon/image_Default/button/chShortButton_Release.bmp");
const QString kGreyDisplayLook = QStringLiteral(
    "QLineEdit {background-color: rgb(240, 240, 240);border: 1px solid rgb(210, 210, 210);"
    "border-radius:2px;color: rgb(100, 100, 100);}");
const QString kNone = QStringLiteral("---");

void setColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::All, role, colour);
    widget->setPalette(palette);
}

// A value the box has no item for leaves it without a current item.
void setChoice(QComboBox *box, int index)
{
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}

// Only a box with a current item stores: without one the record keeps the
// value the printer reported, which has no item here.
template <class Record>
void storeChoice(const QComboBox *box, Record *record, void (Record::*setter)(int))
{
    if (box->currentIndex() >= 0)
        (record->*setter)(box->currentIndex());
}

void warn(QWidget *parent, const QString &title, const QString &text)
{
    MessageBox::warning(parent, title, text, QDialogButtonBox::Ok, QDialogButtonBox::Ok);
}

} // namespace

ServeMenuPSWidget::ServeMenuPSWidget(QWidget *parent)
    : MWidget(parent)
{
    setFixedSize(800, 422);
    setFocusPolicy(Qt::ClickFocus);
    setColour(this, QPalette::Window, QColor(204, 204, 204));
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("QComboBox QScrollBar::vertical{width:20;}"));

    // Made first, so it lies under everything else on the page.
    background_Label = new QLabel(this);
    background_Label->setObjectName(QStringLiteral("background_Label"));
    background_Label->setGeometry(10, 0, 780, 360);
    background_Label->setAutoFillBackground(true);
    setColour(background_Label, QPalette::Window, QColor(240, 240, 240));
    background_Label->show();

    gridLayout = new QGridLayout(this);
    gridLayout->setRowStretch(0, 10);
    gridLayout->setRowStretch(8, 10);
    gridLayout->setColumnStretch(0, 10);
    gridLayout->setColumnStretch(6, 10);
    gridLayout->setContentsMargins(0, 0, 40, 90);
    gridLayout->setSpacing(15);
    gridLayout->setAlignment(Qt::AlignCenter);

    buildMainPage();
    buildDiameterPage();
    buildCostPage();
    buildAlarmPage();
    buildIgnorePage();
    buildButtons();

    connect(source_ComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &ServeMenuPSWidget::source_ComboBox_Activated);
    connect(divSrc_ComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &ServeMenuPSWidget::divSrc_ComboBox_Activated);
    connect(encoderAB_ComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &ServeMenuPSWidget::encoderAB_ComboBox_Activated);
    connect(inkUnit_LineEdit, &VirLineEdit::virEnter, this, &ServeMenuPSWidget::inkUnit_LineEdit_VirEnter);
    connect(inkCapacity_LineEdit, &VirLineEdit::virEnter, this,
            &ServeMenuPSWidget::inkCapacity_LineEdit_VirEnter);
    connect(pl_LineEdit, &VirLineEdit::virEnter, this, &ServeMenuPSWidget::pl_LineEdit_VirEnter);
    connect(return_Button, &IconPushButton::clicked, this, &ServeMenuPSWidget::return_Button_Clicked);
    connect(enter_Button, &IconPushButton::clicked, this, &ServeMenuPSWidget::enter_Button_Clicked);
    connect(margin_Button, &IconPushButton::clicked, this, &ServeMenuPSWidget::margin_Button_Clicked);
    connect(diameter_Button, &IconPushButton::clicked, this, &ServeMenuPSWidget::diameter_Button_Clicked);
    connect(cost_Button, &IconPushButton::clicked, this, &ServeMenuPSWidget::cost_Button_Clicked);
    connect(lose_Button, &IconPushButton::clicked, this, &ServeMenuPSWidget::lose_Button_Clicked);
    connect(compute1_Button, &IconPushButton::clicked, this, &ServeMenuPSWidget::compute1_Button_Clicked);
    connect(compute2_Button, &IconPushButton::clicked, this, &ServeMenuPSWidget::compute2_Button_Clicked);

    // Nothing is loaded before setParam(); the widgets of the other
    // sub-pages start hidden.
    showPage(MainPage);
}

void ServeMenuPSWidget::put(QWidget *widget, const QString &name, int row, int column, int width)
{
    widget->setObjectName(name);
    if (width > 0)
        widget->setFixedSize(width, kBoxHeight);
    gridLayout->addWidget(widget, row, column);
}

QLabel *ServeMenuPSWidget::addCaption(const QString &text, int row, int column, const QString &name)
{
    auto *label = new QLabel(text, this);
    put(label, name, row, column);
    return label;
}

QLabel *ServeMenuPSWidget::addTitle(const QString &name, const QString &text, int column, int columnSpan,
                                    Qt::Alignment alignment)
{
    auto *title = new QLabel(text, this);
    title->setObjectName(name);
    gridLayout->addWidget(title, 1, column, 1, columnSpan, alignment);
    return title;
}

QComboBox *ServeMenuPSWidget::addCombo(const QString &name, const QStringList &items, int width, int row,
                                      int column)
{
    auto *box = new QComboBox(this);
    box->addItems(items);
    put(box, name, row, column, width);
    return box;
}

VirLineEdit *ServeMenuPSWidget::addEntry(const QString &name, int width, int row, int column)
{
    auto *entry = new VirLineEdit(this, 2);
    entry->setMaxLength(kEntryMaxLength);
    put(entry, name, row, column, width);
    return entry;
}

QLineEdit *ServeMenuPSWidget::addDisplay(const QString &name, int width, int row, int column)
{
    auto *display = new QLineEdit(this);
    display->setReadOnly(true);
    put(display, name, row, column, width);
    return display;
}

QLabel *ServeMenuPSWidget::addResult(const QString &name, int row)
{
    auto *label = new QLabel(this);
    put(label, name, row, 4);
    return label;
}

IconPushButton *ServeMenuPSWidget::addComputeButton(const QString &name, int row, int column)
{
    auto *button = new IconPushButton(tr("计算"), this);
    button->setPressImage(kShortPress);
    button->setReleaseImage(kShortRelease);
    button->showReleaseImage(); // takes the 80 x 35 size of the image
    put(button, name, row, column);
    return button;
}

void ServeMenuPSWidget::buildMainPage()
{
    source_Label = addCaption(tr("产线同步方式"), 1, 2, QStringLiteral("source_Label"));
    source_ComboBox = addCombo(QStringLiteral("source_ComboBox"), {tr("内部固定速度"), tr("外部编码器")},
                               kLeftBoxWidth, 1, 3);
    // A size smaller: "内部固定速度" fits the box.
    TextSize::setPixels(source_ComboBox, 16);
    divSrc_Label = addCaption(tr("编码器脉冲采样"), 3, 2, QStringLiteral("divSrc_Label"));
    divSrc_ComboBox = addCombo(QStringLiteral("divSrc_ComboBox"), {tr("无级变频"), tr("分频模式")},
                               kLeftBoxWidth, 3, 3);
    QStringList frequencies;
    for (int kHz = 18; kHz >= 7; --kHz)
        frequencies << QStringLiteral("%1k").arg(kHz);
    maxFreq_Label = addCaption(tr("最高打印频率"), 4, 2, QStringLiteral("maxFreq_Label"));
    maxFreq_ComboBox = addCombo(QStringLiteral("maxFreq_ComboBox"), frequencies, kLeftBoxWidth, 4, 3);
    refresh_Label = addCaption(tr("数据刷新模式"), 5, 2, QStringLiteral("refresh_Label"));
    refresh_ComboBox = addCombo(QStringLiteral("refresh_ComboBox"), {tr("实时刷新"), tr("提前刷新")},
                                kLeftBoxWidth, 5, 3);
    display_Label = addCaption(tr("显示效果"), 6, 2, QStringLiteral("display_Label"));
    display_ComboBox = addCombo(QStringLiteral("display_ComboBox"), {tr("非实时更新"), tr("实时更新")},
                                kLeftBoxWidth, 6, 3);
    autoStart_Label = addCaption(tr("自动启动喷印"), 7, 2, QStringLiteral("autoStart_Label"));
    autoStart_ComboBox = addCombo(QStringLiteral("autoStart_ComboBox"), {tr("关闭"), tr("启动")},
                                  kLeftBoxWidth, 7, 3);
    // Loaded and stored, but the row is never shown.
    autoStart_Label->hide();
    autoStart_ComboBox->hide();

    encoderAB_Label = addCaption(tr("编码器AB相"), 1, 4, QStringLiteral("encoderAB_Label"));
    encoderAB_ComboBox = addCombo(QStringLiteral("encoderAB_ComboBox"), {tr("A相"), tr("AB相")},
                                  kRightBoxWidth, 1, 5);
    reverPrint_Label = addCaption(tr("产线反向打印"), 3, 4, QStringLiteral("reverPrint_Label"));
    reverPrint_ComboBox = addCombo(QStringLiteral("reverPrint_ComboBox"), {tr("允许"), tr("禁止"), tr("补偿")},
                                   kRightBoxWidth, 3, 5);
    encoderDire_Label = addCaption(tr("编码器方向"), 4, 4, QStringLiteral("encoderDire_Label"));
    encoderDire_ComboBox = addCombo(QStringLiteral("encoderDire_ComboBox"), {tr("顺时针"), tr("逆时针")},
                                    kRightBoxWidth, 4, 5);

    pageWidgets[MainPage] = {source_Label,     source_ComboBox,     divSrc_Label,     divSrc_ComboBox,
                             maxFreq_Label,    maxFreq_ComboBox,    refresh_Label,    refresh_ComboBox,
                             display_Label,    display_ComboBox,    encoderAB_Label,  encoderAB_ComboBox,
                             reverPrint_Label, reverPrint_ComboBox, encoderDire_Label, encoderDire_ComboBox};
}

void ServeMenuPSWidget::buildDiameterPage()
{
    QLabel *title = addTitle(QStringLiteral("diameterTitle_Label"), tr("靠轮直径计算器"), 2, 2);

    QLabel *pulseCaption = addCaption(tr("编码器分辨率(P/r)"), 2, 2);
    pulse_LineEdit = addEntry(QStringLiteral("pulse_LineEdit"), kLeftBoxWidth, 2, 3);

    QStringList ratios;
    for (int ratio = 1; ratio <= 10; ++ratio)
        ratios << QString::number(ratio);
    QLabel *ratioCaption = addCaption(tr("编码器分频比"), 3, 2);
    divRatio_ComboBox = addCombo(QStringLiteral("divRatio_ComboBox"), ratios, kLeftBoxWidth, 3, 3);

    QLabel *dpiCaption = addCaption(tr("横向分辨率(dpi)"), 4, 2);
    dpi_LineEdit = addEntry(QStringLiteral("dpi_LineEdit"), kLeftBoxWidth, 4, 3);

    QLabel *resultCaption = addCaption(tr("推荐靠轮直径:"), 5, 2);
    diameterResult_LineEdit = addDisplay(QStringLiteral("diameterResult_LineEdit"), kLeftBoxWidth, 5, 3);
    compute1_Button = addComputeButton(QStringLiteral("compute1_Button"), 6, 3);

    pageWidgets[DiameterPage] = {title,        pulseCaption,  pulse_LineEdit,          ratioCaption,
                                 divRatio_ComboBox, dpiCaption, dpi_LineEdit,          resultCaption,
                                 diameterResult_LineEdit,       compute1_Button};
}

void ServeMenuPSWidget::buildCostPage()
{
    QLabel *title = addTitle(QStringLiteral("costTitle_Label"), tr("成本计算器"), 1, 4);

    // Initial figures: price, ml, pl; the entries then keep the user's values.
    QLabel *unitCaption = addCaption(tr("墨盒单价"), 2, 1);
    inkUnit_LineEdit = addEntry(QStringLiteral("inkUnit_LineEdit"), kRightBoxWidth, 2, 2);
    inkUnit_LineEdit->setText(QStringLiteral("980"));
    QLabel *capacityCaption = addCaption(tr("墨盒容量"), 3, 1);
    inkCapacity_LineEdit = addEntry(QStringLiteral("inkCapacity_LineEdit"), kRightBoxWidth, 3, 2);
    inkCapacity_LineEdit->setText(QStringLiteral("42"));
    QLabel *plCaption = addCaption(tr("墨点大小"), 4, 1);
    pl_LineEdit = addEntry(QStringLiteral("pl_LineEdit"), kRightBoxWidth, 4, 2);
    pl_LineEdit->setText(QStringLiteral("32"));

    QLabel *headCaption = addCaption(tr("喷头数量"), 5, 1);
    headCount_LineEdit = addDisplay(QStringLiteral("headCount_LineEdit"), kRightBoxWidth, 5, 2);
    headCount_LineEdit->setStyleSheet(kGreyDisplayLook);
    QLabel *greyCaption = addCaption(tr("喷印灰度"), 6, 1);
    greyLevel_LineEdit = addDisplay(QStringLiteral("greyLevel_LineEdit"), kRightBoxWidth, 6, 2);
    greyLevel_LineEdit->setStyleSheet(kGreyDisplayLook);

    resolution_Label = addResult(QStringLiteral("resolution_Label"), 2);
    columns_Label = addResult(QStringLiteral("columns_Label"), 3);
    dots_Label = addResult(QStringLiteral("dots_Label"), 4);
    printable_Label = addResult(QStringLiteral("printable_Label"), 5);
    unitCost_Label = addResult(QStringLiteral("unitCost_Label"), 6);
    compute2_Button = addComputeButton(QStringLiteral("compute2_Button"), 7, 3);

    // On the panel below the grid, 32 pixels above the panel's bottom edge.
    costNote_Label = new QLabel(tr("计算数据受到多种因素影响，本次计算仅供参考！"), this);
    costNote_Label->setObjectName(QStringLiteral("costNote_Label"));
    costNote_Label->setGeometry(10, 328, 600, 32);

    pageWidgets[CostPage] = {title,           unitCaption,     inkUnit_LineEdit, capacityCaption,
                             inkCapacity_LineEdit, plCaption,  pl_LineEdit,      headCaption,
                             headCount_LineEdit, greyCaption,  greyLevel_LineEdit, resolution_Label,
                             columns_Label,   dots_Label,      printable_Label,  unitCost_Label,
                             compute2_Button, costNote_Label};
}

void ServeMenuPSWidget::buildAlarmPage()
{
    QLabel *title = addTitle(QStringLiteral("marginTitle_Label"), tr("墨水余量报警设置"), 1, 4);

    QStringList thresholds;
    for (int i = 0; i < kThresholdItems; ++i)
        thresholds << QStringLiteral("%1%").arg((i + 1) * kThresholdStep);
    QLabel *yellowCaption = addCaption(tr("黄色警报"), 3, 2);
    yellow_ComboBox = addCombo(QStringLiteral("yellow_ComboBox"), thresholds, kLeftBoxWidth, 3, 3);
    QLabel *redCaption = addCaption(tr("红色警报"), 4, 2);
    red_ComboBox = addCombo(QStringLiteral("red_ComboBox"), thresholds, kLeftBoxWidth, 4, 3);
    for (QComboBox *box : {yellow_ComboBox, red_ComboBox})
        box->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QLabel *stopCaption = addCaption(tr("是否停机"), 5, 2);
    stop_ComboBox = addCombo(QStringLiteral("stop_ComboBox"), {tr("否"), tr("是")}, kLeftBoxWidth, 5, 3);

    pageWidgets[AlarmPage] = {title,      yellowCaption, yellow_ComboBox, redCaption,
                              red_ComboBox, stopCaption, stop_ComboBox};
}

void ServeMenuPSWidget::buildIgnorePage()
{
    // Above the check boxes, at their left edge.
    QLabel *title = addTitle(QStringLiteral("ignoreTitle_Label"), tr("勾选忽略报警提示"), 1, 1, Qt::Alignment());

    const auto addCheck = [this](const QString &name, const QString &text, int row) {
        auto *check = new QCheckBox(text, this);
        check->setObjectName(name);
        setColour(check, QPalette::WindowText, Qt::black);
        gridLayout->addWidget(check, row, 1);
        return check;
    };
    ignFast_CheckBox = addCheck(QStringLiteral("ignFast_CheckBox"), tr("编码器速度过快"), 2);
    ignShort_CheckBox = addCheck(QStringLiteral("ignShort_CheckBox"), tr("打印延迟或间隔太短"), 3);
    ignRtcLow_CheckBox = addCheck(QStringLiteral("ignRtcLow_CheckBox"), tr("rtc 电池电量低"), 4);
    ignRtcNull_CheckBox = addCheck(QStringLiteral("ignRtcNull_CheckBox"), tr("rtc 电池电量为空"), 5);

    pageWidgets[IgnorePage] = {title, ignFast_CheckBox, ignShort_CheckBox, ignRtcLow_CheckBox,
                               ignRtcNull_CheckBox};
}

void ServeMenuPSWidget::buildButtons()
{
    // One row along the bottom, 2 pixels apart, bottom edges at y 417.
    int x = 53;
    const auto addButton = [this, &x](const QString &name, const QString &text) {
        auto *button = new IconPushButton(text, this);
        button->setObjectName(name);
        button->showReleaseImage();
        button->move(x, 418 - button->height());
        x += button->width() + 2;
        return button;
    };
    return_Button = addButton(QStringLiteral("return_Button"), tr("返回"));
    enter_Button = addButton(QStringLiteral("enter_Button"), tr("确定"));
    margin_Button = addButton(QStringLiteral("margin_Button"), tr("余量\n报警"));
    diameter_Button = addButton(QStringLiteral("diameter_Button"), tr("靠轮\n直径"));
    cost_Button = addButton(QStringLiteral("cost_Button"), tr("成本\n计算"));
    lose_Button = addButton(QStringLiteral("lose_Button"), tr("报警\n忽略"));
}

void ServeMenuPSWidget::setParam()
{
    DevParam *hub = this->hub();
    const DevEncoder *encoder = hub->encoder();
    const DevMisc *misc = hub->misc();
    setChoice(source_ComboBox, encoder->source());
    setChoice(divSrc_ComboBox, encoder->divSrc());
    setChoice(maxFreq_ComboBox, encoder->maxSpeed());
    setChoice(refresh_ComboBox, misc->refresh());
    setChoice(autoStart_ComboBox, misc->powerOnStart());
    setChoice(encoderAB_ComboBox, encoder->encoderAB());
    setChoice(encoderDire_ComboBox, encoder->encoderDire());
    setChoice(reverPrint_ComboBox, encoder->reverPrint());
    source_ComboBox_Activated(source_ComboBox->currentIndex());
    showPage(MainPage);
}

void ServeMenuPSWidget::showPage(int page)
{
    if (page < MainPage || page > IgnorePage)
        page = IgnorePage;
    // Hide before showing, so the grid never holds two sub-pages at once.
    for (int i = MainPage; i <= IgnorePage; ++i) {
        if (i != page) {
            for (QWidget *widget : qAsConst(pageWidgets[i]))
                widget->hide();
        }
    }
    for (QWidget *widget : qAsConst(pageWidgets[page]))
        widget->show();
    return_Button->show();
    enter_Button->setVisible(page == MainPage || page == AlarmPage || page == IgnorePage);
    for (IconPushButton *button : {margin_Button, diameter_Button, cost_Button, lose_Button})
        button->setVisible(page == MainPage);
    subPage = page;
}

void ServeMenuPSWidget::saveMainPage()
{
    DevParam *hub = this->hub();
    DevEncoder *encoder = hub->encoder();
    if (divSrc_ComboBox->currentIndex() == 1 && source_ComboBox->currentIndex() == 1) {
        // A resolution of 0 would be a divisor of zero on both sides of the
        // link (no wheel diameter or divider, or too few pulses): the
        // resolution in force stays then.
        const int dpi = ComEncoder::calcResolution(encoder->fdr(), encoder->pulse(),
                                                   static_cast<float>(encoder->diameter()));
        if (dpi > 0)
            encoder->setResolution(dpi);
    }
    storeChoice(source_ComboBox, encoder, &DevEncoder::setSource);
    storeChoice(maxFreq_ComboBox, encoder, &DevEncoder::setMaxSpeed);
    storeChoice(refresh_ComboBox, hub->misc(), &DevMisc::setRefresh);
    storeChoice(autoStart_ComboBox, hub->misc(), &DevMisc::setPowerOnStart);
    storeChoice(divSrc_ComboBox, encoder, &DevEncoder::setDivSrc);
    storeChoice(encoderAB_ComboBox, encoder, &DevEncoder::setEncoderAB);
    storeChoice(encoderDire_ComboBox, encoder, &DevEncoder::setEncoderDire);
    storeChoice(reverPrint_ComboBox, encoder, &DevEncoder::setReverPrint);
}

void ServeMenuPSWidget::setRowEnabled(QLabel *caption, QComboBox *box, bool on)
{
    caption->setStyleSheet(QStringLiteral("QLabel {color: rgb(") +
                           (on ? QStringLiteral("0,0,0") : QStringLiteral("210, 210, 210")) +
                           QStringLiteral(");}"));
    box->setEnabled(on);
}

void ServeMenuPSWidget::source_ComboBox_Activated(int value)
{
    setRowEnabled(divSrc_Label, divSrc_ComboBox, value != 0);
    divSrc_ComboBox_Activated(value != 0 && divSrc_ComboBox->currentIndex() != 0 ? 1 : 0);
}

void ServeMenuPSWidget::divSrc_ComboBox_Activated(int v)
{
    setRowEnabled(encoderAB_Label, encoderAB_ComboBox, v != 0);
    if (v == 0)
        encoderAB_ComboBox->setCurrentIndex(0);
    encoderAB_ComboBox_Activated(encoderAB_ComboBox->currentIndex());
}

void ServeMenuPSWidget::encoderAB_ComboBox_Activated(int n)
{
    setRowEnabled(reverPrint_Label, reverPrint_ComboBox, n != 0);
    setRowEnabled(encoderDire_Label, encoderDire_ComboBox, n != 0);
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
    if (hub()->devState()->state() != 0) {
        warn(this, tr("打印设置"), tr("请先停止打印"));
        return;
    }
    switch (subPage) {
    case MainPage:
        saveMainPage();
        emit interfasceSwitcher(Page_Service);
        break;
    case AlarmPage:
        if (saveAlarm())
            showPage(MainPage);
        break;
    case IgnorePage:
        showPage(MainPage);
        saveIgnoreFlags();
        break;
    default: // the calculators store nothing
        break;
    }
}

void ServeMenuPSWidget::diameter_Button_Clicked()
{
    pulse_LineEdit->setText(QString::number(hub()->encoder()->pulse()));
    dpi_LineEdit->setText(QStringLiteral("300"));
    diameterResult_LineEdit->clear();
    showPage(DiameterPage);
}

void ServeMenuPSWidget::compute1_Button_Clicked()
{
    const int pulses = PrintCalculators::entryValue(pulse_LineEdit->text());
    const int ratio = divRatio_ComboBox->currentIndex() + 1;
    const int dpi = PrintCalculators::entryValue(dpi_LineEdit->text());
    if (pulses <= 0) {
        warn(this, tr("靠轮直径"), tr("请输入编码器分辨率"));
        return;
    }
    if (dpi <= 0) {
        warn(this, tr("靠轮直径"), tr("请输入横向分辨率"));
        return;
    }
    diameterResult_LineEdit->setText(
        PrintCalculators::wheelDiameterText(PrintCalculators::wheelDiameter(pulses, dpi, ratio)));
}

void ServeMenuPSWidget::cost_Button_Clicked()
{
    loadCostPage();
    showPage(CostPage);
}

void ServeMenuPSWidget::loadCostPage()
{
    DevParam *hub = this->hub();
    dots_Label->setText(tr("信息总点数:") + QString::number(hub->printMap()->dot()));
    columns_Label->setText(tr("信息总列数:") + QString::number(hub->maxSolCount()));
    // One head's consumption, whatever the model: the dot count is the message's.
    headCount_LineEdit->setText(QStringLiteral("1"));
    greyLevel_LineEdit->setText(QString::number(hub->maxPixelDepth()));
    resolution_Label->setText(tr("纵向分辨率:") +
                              PrintCalculators::verticalResolutionText(hub->encoder()->yDpi()));
    calcCost();
}

void ServeMenuPSWidget::calcCost()
{
    using namespace PrintCalculators;
    const std::optional<qint64> prints = printsPerCartridge(
        hub()->printMap()->dot(), entryValue(inkCapacity_LineEdit->text()),
        entryValue(pl_LineEdit->text()));
    printable_Label->setText(tr("可喷印总数:") + (prints ? QString::number(*prints) : kNone));
    const std::optional<double> cost = costPerPrint(entryValue(inkUnit_LineEdit->text()), prints.value_or(0));
    unitCost_Label->setText(tr("单打印成本:") + (cost ? costText(*cost) : kNone));
}

void ServeMenuPSWidget::compute2_Button_Clicked()
{
    calcCost();
}

void ServeMenuPSWidget::confirmCostEntry(QLineEdit *entry)
{
    const int value = PrintCalculators::entryValue(entry->text());
    entry->setText(QString::number(value > 0 ? value : 1));
}

void ServeMenuPSWidget::inkUnit_LineEdit_VirEnter()
{
    confirmCostEntry(inkUnit_LineEdit);
}

void ServeMenuPSWidget::inkCapacity_LineEdit_VirEnter()
{
    confirmCostEntry(inkCapacity_LineEdit);
}

void ServeMenuPSWidget::pl_LineEdit_VirEnter()
{
    confirmCostEntry(pl_LineEdit);
}

void ServeMenuPSWidget::margin_Button_Clicked()
{
    if (const DevTag *tag = hub()->tags().value(0)) {
        // Integer division: a threshold between two items shows the lower one.
        setChoice(yellow_ComboBox, tag->yellowValue() / kThresholdStep - 1);
        setChoice(red_ComboBox, tag->redValue() / kThresholdStep - 1);
        setChoice(stop_ComboBox, tag->stopFlag());
    }
    showPage(AlarmPage);
}

bool ServeMenuPSWidget::saveAlarm()
{
    // A threshold without an item counts as 0 %, so a yellow one that the
    // printer set outside the list fails against any red item.
    const int yellow = (yellow_ComboBox->currentIndex() + 1) * kThresholdStep;
    const int red = (red_ComboBox->currentIndex() + 1) * kThresholdStep;
    if (yellow < red) {
        warn(this, tr("余量警报"), tr("黄色警值报必须大于或等于红色警报值"));
        return false;
    }
    if (DevTag *tag = hub()->tags().value(0)) {
        tag->setRedValue(red);
        tag->setYellowValue(yellow);
        storeChoice(stop_ComboBox, tag, &DevTag::setStopFlag);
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
    const DevState *state = hub()->devState();
    ignFast_CheckBox->setChecked(state->ignFast());
    ignShort_CheckBox->setChecked(state->ignShort());
    ignRtcLow_CheckBox->setChecked(state->ignRtcLow());
    ignRtcNull_CheckBox->setChecked(state->ignRtcNull());
}

void ServeMenuPSWidget::saveIgnoreFlags()
{
    DevState *state = hub()->devState();
    state->setIgnFast(ignFast_CheckBox->isChecked());
    state->setIgnShort(ignShort_CheckBox->isChecked());
    state->setIgnRtcLow(ignRtcLow_CheckBox->isChecked());
    state->setIgnRtcNull(ignRtcNull_CheckBox->isChecked());
}
