#ifndef PRINTPARAMWIDGET_H
#define PRINTPARAMWIDGET_H

#include "widgets/HubButtonPages.h"
#include "widgets/Interface_enum.h"
#include "widgets/MWidget.h"
#include "widgets/PageConfirm.h"
#include "printparam/PrintParamSummary.h"

#include <QString>

class PrintParamDSWidget;
class PrintParamDWWidget;
class PrintParamISWidget;
class PrintParamNCWidget;
class PrintParamRPWidget;
class PrintParamSJWidget;
class PrintParamSeWidget;
class QMenu;

// The print-parameter hub: a read-only summary of the print settings of
// each head, taken from the printer records, and the buttons that open the
// print-parameter pages. It owns the seven pages (each over the whole hub),
// stores a page when it is confirmed (PageConfirm) and reports the outcome on
// the status line. It writes nothing to the records itself but the simulated
// print.
//
// The summary (PrintParamSummary) follows the records at each setParam();
// its latch row also follows each report of the first cartridge record the
// hub was handed.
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
    PrintParamSummary m_summary {this};
    // The six page buttons on button page 1, the simulated print on page 2.
    HubButtonPages m_buttonPages;
    QMenu *inkMenu = nullptr;
    PageConfirm m_confirm;

    Q_DISABLE_COPY(PrintParamWidget)
};

#endif // PRINTPARAMWIDGET_H
