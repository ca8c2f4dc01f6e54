#ifndef DEVPARAMWIDGET_H
#define DEVPARAMWIDGET_H

#include "app/MWidget.h"

#include <QString>

class DevParamCBWidget;
class DevParamCMWidget;
class DevParamCoWidget;
class DevParamCSWidget;
class DevParamDFWidget;
class DevParamHCWidget;
class DevParamMCWidget;
class DevParamMinCWidget;
class DevParamPCWidget;
class DevParamTFWidget;
class DevParamWCWidget;
class IconPushButton;
class QGroupBox;
class QLabel;

// The device-parameter hub (page codes 401 and 402): the chip data of the
// printer's ink cartridges over a row of buttons that open the eleven
// device-parameter pages. One cartridge shows as a centred rich-text table,
// two as two framed boxes side by side; the second box is greyed while the
// two heads are not joined. The eleven page buttons stand on two button
// pages between two arrows: codes 401 and 402 are this hub showing button
// page 1 or 2, and a page opened from it returns to the button page it was
// opened from (currentPage()).
//
// The hub reads the records afresh on every setParam() and keeps no record
// (they are rebuilt when the printer model changes). It connects none of
// its buttons: DevParamNavigator beside it does, by these member names,
// which are also the buttons' object names. The pages are hidden children
// of the hub's size at (0, 0), built once; a shown page covers the hub.
//
// The values the printer sends are shown as text: a cartridge model such as
// "A<B" is never read as markup.
class DevParamWidget : public MWidget
{
    Q_OBJECT
public:
    explicit DevParamWidget(QWidget *parent = nullptr);

    // 1 shows the first button page; any other value the second. Stores 1 or 2.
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
    // Reloads the cartridges' chip data and shows the view for their number
    // (DevMisc::inkBoxCount(): 1 the table, 2 the boxes; another number
    // changes nothing). A cartridge without valid data, or without a tag
    // record, shows "---" in every value.
    void setParam() override;

protected:
    // Shows the summary of the hub handed in.
    void hubChanged() override;

private:
    static constexpr int Cartridges = 2;

    // The table of the one-cartridge view from the eight value texts.
    void updateTagTable();
    void setBoxValues(int box);
    void styleSecondBox(bool joined);

    int buttonPage = 1;

    QLabel *tagTable_Label = nullptr; // the one-cartridge view, rich text
    // The values of the one-cartridge table, as shown (not escaped).
    QString typeText;
    QString inkText;
    QString marginText;
    QString shelfLifeText;
    QString voltageText;
    QString pulseWidthText;
    QString installedText;
    QString capacityText;

    QLabel *tagBoxes_Label = nullptr; // the two-cartridge view
    QGroupBox *tag_GroupBox[Cartridges] = {};
    // Caption and value labels of each box, index = cartridge; the value
    // labels show plain text. Object names "<member>_<index>".
    QLabel *type_Label[Cartridges] = {};
    QLabel *type_Value[Cartridges] = {};
    QLabel *voltage_Label[Cartridges] = {};
    QLabel *voltage_Value[Cartridges] = {};
    QLabel *pulseWidth_Label[Cartridges] = {};
    QLabel *pulseWidth_Value[Cartridges] = {};
    QLabel *capacity_Label[Cartridges] = {};
    QLabel *capacity_Value[Cartridges] = {};
    QLabel *batch_Label[Cartridges] = {};
    QLabel *batch_Value[Cartridges] = {};
    QLabel *installed_Label[Cartridges] = {};
    QLabel *installed_Value[Cartridges] = {};
    QLabel *margin_Label[Cartridges] = {};
    QLabel *margin_Value[Cartridges] = {};

    Q_DISABLE_COPY(DevParamWidget)
};

#endif // DEVPARAMWIDGET_H
