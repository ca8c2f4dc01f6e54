#ifndef DEVPARAMWIDGET_H
#define DEVPARAMWIDGET_H

#include "widgets/MWidget.h"

class DevParamCBWidget;
class DevParamCMWidget;
class DevParamCoWidget;
class DevParamCSWidget;
class DevParamDFWidget;
class DevParamHCWidget;
class DevParamMCWidget;
class DevParamMinCWidget;
class DevParamPCWidget;
class DevParamTagSummary;
class DevParamTFWidget;
class DevParamWCWidget;
class IconPushButton;

// The device-parameter hub (page codes 401 and 402): the chip data of the
// printer's ink cartridges (DevParamTagSummary) over a row of buttons that
// open the eleven device-parameter pages. The eleven page buttons stand on
// two button pages between two arrows: codes 401 and 402 are this hub
// showing button page 1 or 2, and a page opened from it returns to the
// button page it was opened from (currentPage()).
//
// The hub keeps no record. It connects none of its buttons:
// DevParamNavigator beside it does, by these member names, which are also
// the buttons' object names. The pages are hidden children of the hub's
// size at (0, 0), built once; a shown page covers the hub.
class DevParamWidget : public MWidget
{
    Q_OBJECT
public:
    explicit DevParamWidget(QWidget *parent = nullptr);

    // 1 shows the first button page; any other value the second. The page
    // shown is the page stored: currentPage() gives 1 or 2.
    void showPage(int page);
    int currentPage() const;
    IconPushButton *leftShift_Button = nullptr;
    IconPushButton *rightShift_Button = nullptr;
    IconPushButton *dateFormat_Button = nullptr;  // "日期\n格式", 410
    IconPushButton *timeFormat_Button = nullptr;  // "时间\n格式", 411
    IconPushButton *monthCode_Button = nullptr;   // "月份\n代码", 412
    IconPushButton *weekCode_Button = nullptr;    // "星期\n代码", 413
    IconPushButton *hourCode_Button = nullptr;    // "小时\n代码", 414
    IconPushButton *minuteCode_Button = nullptr;  // "分钟\n代码", 415
    IconPushButton *customBase_Button = nullptr;  // "进制\n格式", 422
    IconPushButton *commonText_Button = nullptr;  // "常用\n文本", 421
    IconPushButton *prodCount_Button = nullptr;   // "产品\n计数", 416
    IconPushButton *conMsg_Button = nullptr;      // "系统\n设置", 417
    IconPushButton *comSet_Button = nullptr;      // "通讯\n设置", 418

    DevParamDFWidget *dPDFW = nullptr;   // date formats, 410
    DevParamTFWidget *dPTFW = nullptr;   // time formats, 411
    DevParamMCWidget *dPMCW = nullptr;   // month codes, 412
    DevParamWCWidget *dPWCW = nullptr;   // week codes, 413
    DevParamHCWidget *dPHCW = nullptr;   // hour codes, 414
    DevParamMinCWidget *dPMinCW = nullptr; // minute codes, 415
    DevParamCBWidget *dPCBW = nullptr;   // custom number bases, 422
    DevParamCoWidget *dPCoW = nullptr;   // common texts, 421
    DevParamPCWidget *dPPCW = nullptr;   // product counters, 416
    DevParamCMWidget *dPCMW = nullptr;   // system settings, 417
    DevParamCSWidget *dPCSW = nullptr;   // communication, 418

public slots:
    // Reloads the cartridges' chip data (DevParamTagSummary::load()).
    void setParam() override;

protected:
    // Shows the summary of the hub handed in.
    void hubChanged() override;

private:
    // Built first: the buttons and the pages lie over it.
    DevParamTagSummary *m_summary = nullptr;

    Q_DISABLE_COPY(DevParamWidget)
};

#endif // DEVPARAMWIDGET_H
