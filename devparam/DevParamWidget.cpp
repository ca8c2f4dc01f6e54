/*
 * Builds the device-parameter hub page: a grey 800×422 background and label style, the tag
 * summary, two arrows, eleven page buttons in two rows, and then the eleven hidden pages. Which
 * buttons belong to button page 1 or 2 is not stored here. showPage() and currentPage() rebuild a
 * HubButtonPages from the button pointers on every call, so the order in buttonPages() alone
 * decides the split. Both a change of hub and setParam() end in reloading the summary, which is
 * skipped while no hub is set.
 */
#include "devparam/DevParamWidget.h"

#include "widgets/ChildPage.h"
#include "widgets/HubButtonPages.h"
#include "widgets/IconPushButton.h"
#include "widgets/PageFrame.h"
#include "devparam/DevParamCBWidget.h"
#include "devparam/DevParamCMWidget.h"
#include "devparam/DevParamCoWidget.h"
#include "devparam/DevParamCSWidget.h"
#include "devparam/DevParamDFWidget.h"
#include "devparam/DevParamHCWidget.h"
#include "devparam/DevParamMCWidget.h"
#include "devparam/DevParamMinCWidget.h"
#include "devparam/DevParamPCWidget.h"
#include "devparam/DevParamTFWidget.h"
#include "devparam/DevParamTagSummary.h"
#include "devparam/DevParamWCWidget.h"
#include "model/DevParam.h"

namespace {

// Button page 1, then button page 2, each from left to right.
HubButtonPages buttonPages(const DevParamWidget &hub)
{
    // The first six buttons make up button page 1 and the last five page 2. The pointers are read
    // as they stand at each call, so this must only run after the constructor has set every
    // button.
    return HubButtonPages({hub.conMsg_Button, hub.dateFormat_Button, hub.timeFormat_Button, hub.customBase_Button,
                           hub.monthCode_Button, hub.weekCode_Button},
                          {hub.hourCode_Button, hub.minuteCode_Button, hub.commonText_Button, hub.prodCount_Button,
                           hub.comSet_Button});
}

} // namespace

DevParamWidget::DevParamWidget(QWidget *parent)
    : MWidget(parent)
{
    setFocusPolicy(Qt::ClickFocus);
    QPalette pal = palette();
    pal.setBrush(QPalette::All, QPalette::Window, QBrush(QColor(204, 204, 204), Qt::SolidPattern));
    setPalette(pal);
    setAutoFillBackground(true);
    setFixedSize(800, 422);
    setStyleSheet(QStringLiteral("QLabel {color:rgb(0,0,0)}"));
    // After the page's style: made before it, its labels are styled again.
    m_summary = new DevParamTagSummary(this);

    // The arrows come back left first, then right.
    const auto arrows = HubButtonPages::addArrows(this);
    leftShift_Button = arrows.at(0);
    rightShift_Button = arrows.at(1);
    // Each button gets its member's name as its object name, which DevParamNavigator relies on to
    // find and connect it.
    const auto button = [this](const QString &text, const char *name) {
        return PageFrame::addButton(this, text, QLatin1String(name));
    };
    conMsg_Button = button(tr("系统\n设置"), "conMsg_Button");
    dateFormat_Button = button(tr("日期\n格式"), "dateFormat_Button");
    timeFormat_Button = button(tr("时间\n格式"), "timeFormat_Button");
    customBase_Button = button(tr("进制\n格式"), "customBase_Button");
    monthCode_Button = button(tr("月份\n代码"), "monthCode_Button");
    weekCode_Button = button(tr("星期\n代码"), "weekCode_Button");
    hourCode_Button = button(tr("小时\n代码"), "hourCode_Button");
    minuteCode_Button = button(tr("分钟\n代码"), "minuteCode_Button");
    commonText_Button = button(tr("常用\n文本"), "commonText_Button");
    prodCount_Button = button(tr("产品\n计数"), "prodCount_Button");
    comSet_Button = button(tr("通讯\n设置"), "comSet_Button");
    // Both rows from 3 pixels right of the left arrow, 2 pixels apart.
    PageFrame::placeButtonRow({conMsg_Button, dateFormat_Button, timeFormat_Button, customBase_Button,
                               monthCode_Button, weekCode_Button},
                              417, 2);
    // Both rows start at the same place: only one button page is shown at a time.
    PageFrame::placeButtonRow({hourCode_Button, minuteCode_Button, commonText_Button, prodCount_Button, comSet_Button},
                              417, 2);

    // Built last, so that a shown page lies over everything else.
    const QPoint origin(0, 0);
    dPDFW = addHiddenPage<DevParamDFWidget>(this, origin);
    dPTFW = addHiddenPage<DevParamTFWidget>(this, origin);
    dPMCW = addHiddenPage<DevParamMCWidget>(this, origin);
    dPWCW = addHiddenPage<DevParamWCWidget>(this, origin);
    dPHCW = addHiddenPage<DevParamHCWidget>(this, origin);
    dPMinCW = addHiddenPage<DevParamMinCWidget>(this, origin);
    dPCBW = addHiddenPage<DevParamCBWidget>(this, origin);
    dPPCW = addHiddenPage<DevParamPCWidget>(this, origin);
    dPCMW = addHiddenPage<DevParamCMWidget>(this, origin);
    dPCSW = addHiddenPage<DevParamCSWidget>(this, origin);
    dPCoW = addHiddenPage<DevParamCoWidget>(this, origin);

    // Starts on button page 1; showPage() treats any value other than 1 as page 2.
    showPage(1);
}

void DevParamWidget::showPage(int page)
{
    buttonPages(*this).show(page);
}

int DevParamWidget::currentPage() const
{
    return buttonPages(*this).current();
}

void DevParamWidget::hubChanged()
{
    // Routed through setParam() so that both paths share its check for a missing hub.
    setParam();
}

void DevParamWidget::setParam()
{
    // With no hub, the summary keeps whatever it showed last.
    if (const DevParam *hub = this->hub())
        m_summary->load(*hub);
}
