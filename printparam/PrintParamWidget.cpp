#include "printparam/PrintParamWidget.h"

#include "app/ChildPage.h"
#include "app/IconPushButton.h"
#include "app/MessageBox.h"
#include "app/PageFrame.h"
#include "model/DevEncoder.h"
#include "model/DevEventUToL.h"
#include "model/DevInkBox.h"
#include "model/DevMisc.h"
#include "model/DevPrintMap.h"
#include "model/DevPrintMode.h"
#include "model/DevParam.h"
#include "printparam/PrintParamDSWidget.h"
#include "printparam/PrintParamDWWidget.h"
#include "printparam/PrintParamISWidget.h"
#include "printparam/PrintParamNCWidget.h"
#include "printparam/PrintParamRPWidget.h"
#include "printparam/PrintParamSJWidget.h"
#include "printparam/PrintParamSeWidget.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>

namespace {

const char *const kOneHeadCaptions[] = {
    QT_TRANSLATE_NOOP("PrintParamWidget", "墨盒参数:"), QT_TRANSLATE_NOOP("PrintParamWidget", "划速率源:"),
    QT_TRANSLATE_NOOP("PrintParamWidget", "打印脉宽:"), QT_TRANSLATE_NOOP("PrintParamWidget", "打印模式:"),
    QT_TRANSLATE_NOOP("PrintParamWidget", "喷头电压:"), QT_TRANSLATE_NOOP("PrintParamWidget", "光眼电平:"),
    QT_TRANSLATE_NOOP("PrintParamWidget", "预热设置:"), QT_TRANSLATE_NOOP("PrintParamWidget", "翻转设置:"),
    QT_TRANSLATE_NOOP("PrintParamWidget", "闪喷设置:"), QT_TRANSLATE_NOOP("PrintParamWidget", "颠倒设置:"),
    QT_TRANSLATE_NOOP("PrintParamWidget", "墨盒锁扣:"), QT_TRANSLATE_NOOP("PrintParamWidget", "灰度设置:"),
};

const char *const kHeadCaptions[] = {
    QT_TRANSLATE_NOOP("PrintParamWidget", "喷嘴扫描:"), QT_TRANSLATE_NOOP("PrintParamWidget", "预热温度:"),
    QT_TRANSLATE_NOOP("PrintParamWidget", "打印脉宽:"), QT_TRANSLATE_NOOP("PrintParamWidget", "打印电压:"),
    QT_TRANSLATE_NOOP("PrintParamWidget", "闪喷设置:"), QT_TRANSLATE_NOOP("PrintParamWidget", "灰度设置:"),
    QT_TRANSLATE_NOOP("PrintParamWidget", "锁紧开关:"), QT_TRANSLATE_NOOP("PrintParamWidget", "打印列数:"),
    QT_TRANSLATE_NOOP("PrintParamWidget", "总打印延迟:"),
};

const QString kButtonImages = QStringLiteral(":/icon/image_Default/button/");

QString number6(double value)
{
    return QString::number(value, 'g', 6);
}

QLabel *namedLabel(const QString &text, const QString &name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QString colourSheet(const char *type, const QColor &colour)
{
    return QStringLiteral("%1 {color: %2;}").arg(QLatin1String(type), colour.name());
}

} // namespace

PrintParamWidget::PrintParamWidget(QWidget *parent)
    : MWidget(parent)
{
    setStyleSheet(QStringLiteral("QLabel {color: rgb(0, 0, 0);}"));

    buildOneHead();
    buildTwoHeads();
    buildButtons();

    const QPoint origin(0, 0);
    iSW = addHiddenPage<PrintParamISWidget>(this, origin);
    SJW = addHiddenPage<PrintParamSJWidget>(this, origin);
    nCW = addHiddenPage<PrintParamNCWidget>(this, origin);
    rPW = addHiddenPage<PrintParamRPWidget>(this, origin);
    seW = addHiddenPage<PrintParamSeWidget>(this, origin);
    dWW = addHiddenPage<PrintParamDWWidget>(this, origin);
    dSW = addHiddenPage<PrintParamDSWidget>(this, origin);

    connect(leftShift_Button, &IconPushButton::clicked, this, &PrintParamWidget::leftShift_Button_Clicked);
    connect(rightShift_Button, &IconPushButton::clicked, this, &PrintParamWidget::rightShift_Button_Clicked);
    for (IconPushButton *back : {dWW->return_Button, seW->return_Button, dSW->return_Button, rPW->return_Button,
                                 iSW->return_Button, SJW->return_Button})
        connect(back, &IconPushButton::clicked, this, &PrintParamWidget::child_return_Button_Clicked);
    connect(dWW->enter_Button, &IconPushButton::clicked, this, &PrintParamWidget::dWW_enter_Button_Clicked);
    connect(seW->enter_Button, &IconPushButton::clicked, this, &PrintParamWidget::seW_enter_Button_Clicked);
    connect(dSW->enter_Button, &IconPushButton::clicked, this, &PrintParamWidget::dSW_enter_Button_Clicked);
    connect(rPW->enter_Button, &IconPushButton::clicked, this, &PrintParamWidget::rPW_enter_Button_Clicked);
    connect(iSW->enter_Button, &IconPushButton::clicked, this, &PrintParamWidget::iSW_enter_Button_Clicked);
    connect(SJW->enter_Button, &IconPushButton::clicked, this, &PrintParamWidget::SJW_enter_Button_Clicked);
    connect(delayWide_Button, &IconPushButton::clicked, this, &PrintParamWidget::delayWide_Button_Clicked);
    connect(setJoin_Button, &IconPushButton::clicked, this, &PrintParamWidget::setJoin_Button_Clicked);
    connect(reversal_Button, &IconPushButton::clicked, this, &PrintParamWidget::reversal_Button_Clicked);
    connect(dynamicSet_Button, &IconPushButton::clicked, this, &PrintParamWidget::dynamicSet_Button_Clicked);
    connect(rePrint_Button, &IconPushButton::clicked, this, &PrintParamWidget::rePrint_Button_Clicked);
    connect(simulationPrint_Button, &IconPushButton::clicked, this,
            &PrintParamWidget::simulationPrint_Button_Clicked);

    buttonPage = 1;
    showButtonPage();
}

void PrintParamWidget::hubChanged()
{
    if (const DevParam *hub = this->hub()) {
        // The record a model change replaces takes this connection with it.
        if (!hub->inkBoxes().isEmpty())
            connect(hub->inkBoxes().at(0), &DevInkBox::receiveSignals, this, &PrintParamWidget::refreshLatch);
        connect(hub->misc(), &DevMisc::model_changed, this, &PrintParamWidget::model_changed);
    }
}

void PrintParamWidget::buildOneHead()
{
    // The hub's size and grey, and the one-head backdrop.
    oneHead_Label = PageFrame::buildPage(this);
    oneHead_Label->setObjectName(QStringLiteral("oneHead_Label"));

    // The values until the first load.
    const QString initial[OneHeadCount] = {tr("自动"), tr("内部"), QStringLiteral("1.9us"), tr("连续"),
                                           QStringLiteral("11.1V"), tr("高"), tr("关"), tr("关"),
                                           tr("关"), tr("关"), tr("已经扣紧"), QStringLiteral("1")};
    auto *grid = new QGridLayout(this);
    for (int i = 0; i < OneHeadCount; ++i) {
        m_oneHeadCaptions.at(i) = namedLabel(tr(kOneHeadCaptions[i]), QStringLiteral("oneHeadCaption_%1").arg(i), this);
        m_oneHeadValues.at(i) = namedLabel(initial[i], QStringLiteral("oneHeadValue_%1").arg(i), this);
        const int row = 1 + i / 2;
        const int column = i % 2 == 0 ? 1 : 4;
        grid->addWidget(m_oneHeadCaptions.at(i), row, column);
        grid->addWidget(m_oneHeadValues.at(i), row, column + 1);
    }
    grid->setContentsMargins(50, 10, 50, 150);
    grid->setSpacing(10);
    grid->setRowStretch(0, 1);
    for (int column : {0, 3, 6})
        grid->setColumnStretch(column, 30);
}

void PrintParamWidget::buildTwoHeads()
{
    // Over the one-head summary: shown, it hides that summary.
    twoHeads_Label = new QLabel(this);
    twoHeads_Label->setObjectName(QStringLiteral("twoHeads_Label"));
    twoHeads_Label->setFixedSize(780, 360);
    twoHeads_Label->move(10, 0);
    twoHeads_Label->setAutoFillBackground(true);
    PageFrame::fillBackground(twoHeads_Label, QColor(240, 240, 240));

    const QString titles[2] = {tr("喷头1参数"), tr("喷头2参数")};
    for (int head = 0; head < 2; ++head) {
        HeadGroup &h = m_heads.at(head);
        h.group = new QGroupBox(titles[head], this);
        h.group->setObjectName(QStringLiteral("head%1_GroupBox").arg(head + 1));
        h.group->setStyleSheet(PageFrame::groupBoxStyleSheet(10));
        auto *grid = new QGridLayout(h.group);
        for (int row = 0; row < HeadRowCount; ++row) {
            h.captions.at(row) = namedLabel(tr(kHeadCaptions[row]),
                                            QStringLiteral("head%1Caption_%2").arg(head + 1).arg(row), h.group);
            h.values.at(row) = namedLabel(QString(), QStringLiteral("head%1Value_%2").arg(head + 1).arg(row), h.group);
            grid->addWidget(h.captions.at(row), row, 1);
            grid->addWidget(h.values.at(row), row, 2);
        }
        grid->setContentsMargins(10, 10, 10, 10);
        grid->setSpacing(10);
        grid->setColumnStretch(0, 10);
        grid->setColumnStretch(3, 10);
    }
    auto *grid = new QGridLayout(twoHeads_Label);
    grid->addWidget(m_heads.at(0).group, 0, 0);
    grid->addWidget(m_heads.at(1).group, 0, 1);
    grid->setSpacing(20);
}

void PrintParamWidget::buildButtons()
{
    auto arrow = [this](const char *name, const QString &image) {
        auto *button = new IconPushButton(QString(), this);
        button->setObjectName(QLatin1String(name));
        button->setPressImage(kButtonImages + image + QStringLiteral("_Press.bmp"));
        button->setReleaseImage(kButtonImages + image + QStringLiteral("_Release.bmp"));
        button->setDisableImage(kButtonImages + image + QStringLiteral("_Disable.bmp"));
        button->showReleaseImage();
        return button;
    };
    leftShift_Button = arrow("leftShift_Button", QStringLiteral("leftShiftButton"));
    leftShift_Button->move(2, 418 - leftShift_Button->height());
    rightShift_Button = arrow("rightShift_Button", QStringLiteral("rightShiftButton"));
    rightShift_Button->move(750, 418 - rightShift_Button->height());

    auto page = [this](const QString &text, const char *name) {
        return PageFrame::addButton(this, text, QLatin1String(name));
    };
    delayWide_Button = page(tr("打印\n字宽"), "delayWide_Button");
    setJoin_Button = page(tr("延时\n拼接"), "setJoin_Button");
    reversal_Button = page(tr("翻转\n颠倒"), "reversal_Button");
    dynamicSet_Button = page(tr("动态\n设置"), "dynamicSet_Button");
    rePrint_Button = page(tr("打印\n模式"), "rePrint_Button");
    inkSet_Button = page(tr("墨盒\n参数"), "inkSet_Button");
    PageFrame::placeButtonRow(
        {delayWide_Button, setJoin_Button, reversal_Button, dynamicSet_Button, rePrint_Button, inkSet_Button});

    inkMenu = new QMenu(this);
    inkMenu->setObjectName(QStringLiteral("inkMenu"));
    QFont font = inkMenu->font();
    font.setPixelSize(25);
    inkMenu->setFont(font);
    inkMenu->setAttribute(Qt::WA_TranslucentBackground);
    inkMenu->setStyleSheet(QStringLiteral("QMenu {background-color:rgb(240,240,240); border: 1px solid "
                                          "rgb(120,150,120);border-radius:7px; }"));
    model_changed();
    inkSet_Button->setMenu(inkMenu);
    // The menu takes the mouse release; the button lets go at once.
    inkSet_Button->clickOnPress = true;

    simulationPrint_Button = page(tr("模拟\n喷印"), "simulationPrint_Button");
    PageFrame::placeButtonRow({simulationPrint_Button});
}

void PrintParamWidget::setParam()
{
    const DevParam *hub = this->hub();
    if (!hub)
        return;
    const int count = hub->misc()->inkBoxCount();
    if (count == 1) {
        oneHead_Label->show();
        twoHeads_Label->hide();
        fillOneHead();
    } else if (count == 2) {
        twoHeads_Label->show();
        oneHead_Label->hide();
        fillHead(0);
        fillHead(1);
        setHeadTwoGreyed(hub->printMap()->joinMode() == 0);
    }
}

void PrintParamWidget::fillOneHead()
{
    const DevParam *hub = this->hub();
    if (hub->inkBoxes().isEmpty())
        return;
    const DevInkBox *ink = hub->inkBoxes().at(0);
    auto onOff = [this](int value) { return value != 0 ? tr("开") : tr("关"); };
    auto set = [this](OneHeadValue row, const QString &text) { m_oneHeadValues.at(row)->setText(text); };

    set(InkParamValue, ink->inkBoxParam() != 0 ? tr("自动") : tr("手动"));
    set(SourceValue, hub->encoder()->source() != 0 ? tr("外部") : tr("内部"));
    set(PulseValue, number6(double(ink->pw())) + QStringLiteral("us"));
    switch (hub->printMode()->mode()) {
    case 0:
        set(ModeValue, tr("标准模式"));
        break;
    case 1:
        set(ModeValue, tr("连续模式"));
        break;
    case 2:
        set(ModeValue, tr("计数模式"));
        break;
    default:
        set(ModeValue, tr("编组模式"));
        break;
    }
    set(VoltageValue, number6(double(ink->pv())) + QStringLiteral("v"));
    // The photo-eye level is not reported to this page: it stays "高".
    set(TempValue, ink->temp() != 0 ? QString::number(ink->temp()) + QStringLiteral("℃") : tr("关"));
    set(FlipHValue, onOff(ink->flipH()));
    set(IdleValue, ink->idleJeTSet() != 0 ? QString::number(ink->idleJeTSet()) + QStringLiteral("seconds") : tr("关"));
    set(FlipVValue, onOff(ink->flipV()));
    set(LatchValue, ink->carLockState() != 0 ? tr("已扣紧") : tr("已松开"));
    set(GreyValue, QString::number(ink->pixelDepth()));
}

void PrintParamWidget::fillHead(int head)
{
    const DevParam *hub = this->hub();
    if (head >= hub->inkBoxes().size())
        return;
    const DevInkBox *ink = hub->inkBoxes().at(head);
    const HeadGroup &h = m_heads.at(head);
    auto set = [&h](HeadRow row, const QString &text) { h.values.at(row)->setText(text); };

    set(ScanRow, ink->scanDirection() != 0 ? tr("左向") : tr("右向"));
    set(TempRow, ink->temp() != 0 ? QString::number(ink->temp()) + QStringLiteral("℃") : tr("关闭"));
    set(PulseRow, number6(double(ink->pw())) + QStringLiteral("us"));
    set(VoltageRow, number6(double(ink->pv())) + QStringLiteral("v"));
    set(IdleRow, ink->idleJeTSet() != 0 ? QString::number(ink->idleJeTSet()) + QStringLiteral("seconds") : tr("关闭"));
    set(GreyRow, QString::number(ink->pixelDepth()));
    set(LatchRow, ink->carLockState() != 0 ? tr("已扣紧") : tr("已松开"));
    // The column count and the total delay are laid out but not reported.
}

void PrintParamWidget::setHeadTwoGreyed(bool greyed)
{
    const QColor text = greyed ? QColor(100, 100, 100) : QColor(0, 0, 0);
    const QColor border = greyed ? QColor(100, 100, 100) : QColor(128, 128, 128);
    HeadGroup &h = m_heads.at(1);
    h.group->setStyleSheet(
        QStringLiteral("QGroupBox {color: %1; border: 1px solid %2; border-radius: 5px; margin-top: 12px;}"
                       "QGroupBox::title {subcontrol-origin: margin; subcontrol-position: top left; "
                       "left: 10px; color: %1;}")
            .arg(text.name(), border.name()));
    for (int row = 0; row < HeadRowCount; ++row) {
        h.captions.at(row)->setStyleSheet(colourSheet("QLabel", text));
        h.values.at(row)->setStyleSheet(colourSheet("QLabel", text));
    }
}

void PrintParamWidget::refreshLatch()
{
    const DevParam *hub = this->hub();
    if (!hub || hub->inkBoxes().isEmpty())
        return;
    m_oneHeadValues.at(LatchValue)->setText(hub->inkBoxes().at(0)->carLockState() != 0 ? tr("已扣紧") : tr("已松开"));
}

void PrintParamWidget::showButtonPage()
{
    const bool first = buttonPage == 1;
    for (IconPushButton *button :
         {delayWide_Button, setJoin_Button, reversal_Button, dynamicSet_Button, rePrint_Button, inkSet_Button})
        button->setVisible(first);
    simulationPrint_Button->setVisible(!first);
}

void PrintParamWidget::toggleButtonPage()
{
    buttonPage = buttonPage == 1 ? 2 : 1;
    showButtonPage();
}

void PrintParamWidget::backWith(const QString &text)
{
    emit interfasceSwitcher(Page_PrintParam);
    emit showSMS(text);
}

void PrintParamWidget::leftShift_Button_Clicked()
{
    toggleButtonPage();
}

void PrintParamWidget::rightShift_Button_Clicked()
{
    toggleButtonPage();
}

void PrintParamWidget::child_return_Button_Clicked()
{
    backWith(tr("相关参数未发生修改"));
}

void PrintParamWidget::dWW_enter_Button_Clicked()
{
    // A refusal has been explained by the page, which stays.
    if (dWW->setParamToMachine())
        backWith(tr("延迟字宽参数已保存"));
}

void PrintParamWidget::seW_enter_Button_Clicked()
{
    seW->setParamToMachine();
    backWith(tr("翻转颠倒参数已保存"));
}

void PrintParamWidget::dSW_enter_Button_Clicked()
{
    dSW->setParamToMachine();
    backWith(tr("动态设置参数已保存"));
}

void PrintParamWidget::rPW_enter_Button_Clicked()
{
    if (rPW->setParamToMachine())
        backWith(tr("打印模式参数已保存"));
}

void PrintParamWidget::iSW_enter_Button_Clicked()
{
    // A cartridge that a model change took away stored nothing.
    if (iSW->setParamToMachine())
        backWith(tr("墨盒参数设置已保存"));
    else
        backWith(tr("相关参数未发生修改"));
}

void PrintParamWidget::SJW_enter_Button_Clicked()
{
    if (!SJW->setParamToMachine()) {
        MessageBox::warning(this, tr("延时拼接"), tr("请先停止喷印再设定"), QDialogButtonBox::Ok,
                            QDialogButtonBox::Ok);
        return;
    }
    // The head join shares its confirmation with the speed page.
    backWith(tr("延迟字宽参数已保存"));
}

void PrintParamWidget::setJoin_Button_Clicked()
{
    emit interfasceSwitcher(Page_HeadJoin);
}

void PrintParamWidget::delayWide_Button_Clicked()
{
    emit interfasceSwitcher(Page_PrintWidth);
}

void PrintParamWidget::reversal_Button_Clicked()
{
    emit interfasceSwitcher(Page_Flip);
}

void PrintParamWidget::dynamicSet_Button_Clicked()
{
    emit interfasceSwitcher(Page_DynamicFlip);
}

void PrintParamWidget::simulationPrint_Button_Clicked()
{
    if (DevParam *hub = this->hub())
        hub->eventUToL()->requestSimulate();
}

void PrintParamWidget::rePrint_Button_Clicked()
{
    emit interfasceSwitcher(Page_PrintMode);
}

void PrintParamWidget::inkSet_Button_Clicked(int index)
{
    iSW->loadInkBox(index);
    emit interfasceSwitcher(Page_InkBox);
}

void PrintParamWidget::model_changed()
{
    inkMenu->clear();
    const DevParam *hub = this->hub();
    const int count = hub ? hub->misc()->inkBoxCount() : 1;
    for (int i = 0; i < count; ++i) {
        QAction *entry = inkMenu->addAction(tr("墨盒") + QString::number(i + 1));
        connect(entry, &QAction::triggered, this, [this, i] { inkSet_Button_Clicked(i); });
    }
}

void PrintParamWidget::inkBoxParams_changed()
{
}
