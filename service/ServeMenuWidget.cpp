/*
 * The service hub page: a grid of five caption and value pairs for run time, print time, software
 * version, firmware version and device identifier, above a row of five buttons that each emit
 * interfasceSwitcher with one target page. The constructor also creates the five service sub-pages
 * and the login page as children at the hub's top-left corner, with the login page made last. The
 * values are filled by setParam(), which hubChanged() connects to every run-time change of the
 * hub's misc record, so the labels are refreshed while a hub is attached.
 */
#include "service/ServeMenuWidget.h"

#include "app/ChildPage.h"
#include "app/IconPushButton.h"
#include "app/PageFrame.h"
#include "model/DevMisc.h"
#include "model/DevParam.h"
#include "service/ServeLoginWidget.h"
#include "service/ServeMenuAdWidget.h"
#include "service/ServeMenuCUWidget.h"
#include "service/ServeMenuHEWidget.h"
#include "service/ServeMenuPSWidget.h"
#include "service/ServeMenuSSWidget.h"
#include "service/ServicePage.h"

#include <QGridLayout>
#include <QLabel>

namespace {

// Shown for the three text values until setParam() first fills them.
const QString kNoValue = QStringLiteral("----");

// Creates a value label parented to hub and named so it can be found by object name; the caller
// places it in the grid.
QLabel *addValue(const QString &name, const QString &text, QWidget *hub)
{
    auto *label = new QLabel(text, hub);
    label->setObjectName(name);
    // Texts from the printer: markup in them is shown, not rendered.
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

// Splits value by 60 with no zero padding: 125 gives "2:5", and -65 gives "-1:-5".
QString durationText(int value)
{
    // C++ division truncates towards zero and the remainder keeps the sign.
    return QStringLiteral("%1:%2").arg(QString::number(value / 60), QString::number(value % 60));
}

ServeMenuWidget::ServeMenuWidget(QWidget *parent)
    : MWidget(parent)
{
    background_Label = PageFrame::buildPage(this);
    background_Label->setObjectName(QStringLiteral("background_Label"));
    // Every label of the hub in black.
    setStyleSheet(QStringLiteral("QLabel {color:rgb(") + QStringLiteral("0,0,0") + QStringLiteral(")}"));

    const QString captions[] = {tr("运行时间"), tr("打印时间"), tr("软件版本"), tr("固件版本"),
                                tr("设备标识")};
    // The two durations start as "0:0", from durationText(0).
    runTime_Label = addValue(QStringLiteral("runTime_Label"), durationText(0), this);
    printTime_Label = addValue(QStringLiteral("printTime_Label"), durationText(0), this);
    softWare_Label = addValue(QStringLiteral("softWare_Label"), kNoValue, this);
    fpga_Label = addValue(QStringLiteral("fpga_Label"), kNoValue, this);
    machineSN_Label = addValue(QStringLiteral("machineSN_Label"), kNoValue, this);
    QLabel *const values[] = {runTime_Label, printTime_Label, softWare_Label, fpga_Label, machineSN_Label};

    auto *grid = new QGridLayout(this);
    // Row i pairs captions[i] in column 1 with values[i] in column 2; columns 0 and 3 stretch
    // equally, which keeps the pairs centred.
    for (int row = 0; row < 5; ++row) {
        grid->addWidget(new QLabel(captions[row], this), row, 1);
        grid->addWidget(values[row], row, 2);
    }
    grid->setColumnStretch(0, 20);
    grid->setColumnStretch(3, 20);
    grid->setContentsMargins(0, 20, 40, 70);
    grid->setHorizontalSpacing(30);
    grid->setVerticalSpacing(20);
    grid->setAlignment(Qt::AlignCenter);

    sysSet_Button = PageFrame::addButton(this, tr("系统\n设置"), QStringLiteral("sysSet_Button"));
    printSet_Button = PageFrame::addButton(this, tr("打印\n设置"), QStringLiteral("printSet_Button"));
    createUser_Button = PageFrame::addButton(this, tr("用户\n管理"), QStringLiteral("createUser_Button"));
    eventRecord_Button = PageFrame::addButton(this, tr("事件\n记录"), QStringLiteral("eventRecord_Button"));
    advMenu_Button = PageFrame::addButton(this, tr("高级\n菜单"), QStringLiteral("advMenu_Button"));
    PageFrame::placeButtonRow(
        {sysSet_Button, printSet_Button, createUser_Button, eventRecord_Button, advMenu_Button}, 417,
        ServicePage::kButtonGap);

    // Each sub-page is a child placed at the hub's top-left corner; later children stack above
    // earlier ones.
    const QPoint origin(0, 0);
    sMSSW = addHiddenPage<ServeMenuSSWidget>(this, origin);
    sMPSW = addHiddenPage<ServeMenuPSWidget>(this, origin);
    sMCUW = addHiddenPage<ServeMenuCUWidget>(this, origin);
    sMHEW = addHiddenPage<ServeMenuHEWidget>(this, origin);
    sMAdW = addHiddenPage<ServeMenuAdWidget>(this, origin);

    // Made last, so it lies above the pages and everything else on the hub.
    sLW = new ServeLoginWidget(this);
    sLW->move(origin);
    sLW->show();

    connect(sysSet_Button, &IconPushButton::clicked, this, &ServeMenuWidget::sysSet_Button_Clicked);
    connect(printSet_Button, &IconPushButton::clicked, this, &ServeMenuWidget::printSet_Button_Clicked);
    connect(createUser_Button, &IconPushButton::clicked, this, &ServeMenuWidget::createUser_Button_Clicked);
    connect(eventRecord_Button, &IconPushButton::clicked, this, &ServeMenuWidget::eventRecord_Button_Clicked);
    connect(advMenu_Button, &IconPushButton::clicked, this, &ServeMenuWidget::advMenu_Button_Clicked);
}

void ServeMenuWidget::hubChanged()
{
    // Only with a hub attached. The connection makes every runTime_changed refresh all five
    // labels, not only the run time.
    if (const DevParam *hub = this->hub())
        connect(hub->misc(), &DevMisc::runTime_changed, this, [this] { setParam(); });
}

void ServeMenuWidget::setParam()
{
    // hub() must be set here, because it is dereferenced without a check.
    const DevMisc *misc = hub()->misc();
    runTime_Label->setText(durationText(misc->runTime()));
    printTime_Label->setText(durationText(misc->printTime()));
    softWare_Label->setText(misc->softWare());
    fpga_Label->setText(misc->fpga());
    machineSN_Label->setText(misc->machineSN());
}

// Each button handler only emits its page; nothing is read or written.
void ServeMenuWidget::sysSet_Button_Clicked()
{
    emit interfasceSwitcher(Page_ServiceSystem);
}

void ServeMenuWidget::printSet_Button_Clicked()
{
    emit interfasceSwitcher(Page_ServicePrint);
}

void ServeMenuWidget::createUser_Button_Clicked()
{
    emit interfasceSwitcher(Page_Users);
}

void ServeMenuWidget::eventRecord_Button_Clicked()
{
    emit interfasceSwitcher(Page_EventHistory);
}

void ServeMenuWidget::advMenu_Button_Clicked()
{
    emit interfasceSwitcher(Page_Advanced);
}
