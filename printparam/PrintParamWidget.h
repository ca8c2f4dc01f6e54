#ifndef PRINTPARAMWIDGET_H
#define PRINTPARAMWIDGET_H

#include "app/Interface_enum.h"
#include "app/MWidget.h"

#include <QString>

#include <array>

class IconPushButton;
class PrintParamDSWidget;
class PrintParamDWWidget;
class PrintParamISWidget;
class PrintParamNCWidget;
class PrintParamRPWidget;
class PrintParamSJWidget;
class PrintParamSeWidget;
class QGroupBox;
class QLabel;
class QMenu;

// The print-parameter hub: a read-only summary of the print settings of
// each head, taken from the printer records, and the buttons that open the
// print-parameter pages. It owns the seven pages (each over the whole hub),
// stores a page when it is confirmed and reports the outcome on the status
// line. It writes nothing to the records itself but the simulated print.
//
// One cartridge shows a twelve-row summary; two cartridges show a group per
// head, head 2 greyed while the printer prints with one head. Which one
// shows, and every value in it, follows the records at each setParam(); the
// latch row of the one-head summary also follows each report of the first
// cartridge record the hub was built with.
class PrintParamWidget : public MWidget
{
    Q_OBJECT
public:
    explicit PrintParamWidget(QWidget *parent = nullptr);

    void setParam() override;

    // The pages, shown by the main window for their codes over the hub.
    PrintParamDWWidget *dWW = nullptr; // speed and resolution, 317
    PrintParamSeWidget *seW = nullptr; // flip, 315
    PrintParamDSWidget *dSW = nullptr; // dynamic flip, 316
    PrintParamRPWidget *rPW = nullptr; // print mode, 314
    PrintParamNCWidget *nCW = nullptr; // serial-number output, 313 (wired by itself)
    PrintParamISWidget *iSW = nullptr; // ink cartridge, 310
    PrintParamSJWidget *SJW = nullptr; // head join, 312

signals:
    void interfasceSwitcher(Interface_enum num);
    void showSMS(QString str);

public slots:
    void leftShift_Button_Clicked();
    void rightShift_Button_Clicked();
    void child_return_Button_Clicked();
    void dWW_enter_Button_Clicked();
    void seW_enter_Button_Clicked();
    void dSW_enter_Button_Clicked();
    void rPW_enter_Button_Clicked();
    void iSW_enter_Button_Clicked();
    void SJW_enter_Button_Clicked();
    void setJoin_Button_Clicked();
    void delayWide_Button_Clicked();
    void reversal_Button_Clicked();
    void dynamicSet_Button_Clicked();
    void simulationPrint_Button_Clicked();
    void rePrint_Button_Clicked();
    // Cartridge index into the cartridge page, then that page.
    void inkSet_Button_Clicked(int index);
    // Rebuilds the cartridge menu for the new cartridge count.
    void model_changed();
    void inkBoxParams_changed();

protected:
    // Connects to the records of the hub handed in.
    void hubChanged() override;

private:
    // The one-head summary's values, row by row, left value first.
    enum OneHeadValue {
        InkParamValue, SourceValue, PulseValue, ModeValue, VoltageValue, EyeValue,
        TempValue, FlipHValue, IdleValue, FlipVValue, LatchValue, GreyValue, OneHeadCount
    };
    // The rows of a head group.
    enum HeadRow { ScanRow, TempRow, PulseRow, VoltageRow, IdleRow, GreyRow, LatchRow, ColumnsRow, DelayRow, HeadRowCount };

    struct HeadGroup
    {
        QGroupBox *group = nullptr;
        std::array<QLabel *, HeadRowCount> captions {};
        std::array<QLabel *, HeadRowCount> values {};
    };

    void buildOneHead();
    void buildTwoHeads();
    void buildButtons();
    void fillOneHead();
    void fillHead(int head);
    void setHeadTwoGreyed(bool greyed);
    void showButtonPage();
    void toggleButtonPage();
    void backWith(const QString &text);
    // The latch row from the first cartridge record.
    void refreshLatch();

    QLabel *oneHead_Label = nullptr;
    std::array<QLabel *, OneHeadCount> m_oneHeadCaptions {};
    std::array<QLabel *, OneHeadCount> m_oneHeadValues {};
    QLabel *twoHeads_Label = nullptr;
    std::array<HeadGroup, 2> m_heads {};

    IconPushButton *leftShift_Button = nullptr;
    IconPushButton *rightShift_Button = nullptr;
    IconPushButton *delayWide_Button = nullptr;
    IconPushButton *setJoin_Button = nullptr;
    IconPushButton *reversal_Button = nullptr;
    IconPushButton *dynamicSet_Button = nullptr;
    IconPushButton *rePrint_Button = nullptr;
    IconPushButton *inkSet_Button = nullptr;
    IconPushButton *simulationPrint_Button = nullptr;
    QMenu *inkMenu = nullptr;

    int buttonPage = 1; // 1: the six page buttons, 2: the simulated print

    Q_DISABLE_COPY(PrintParamWidget)
};

#endif // PRINTPARAMWIDGET_H
