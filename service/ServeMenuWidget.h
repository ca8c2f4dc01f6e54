#ifndef SERVEMENUWIDGET_H
#define SERVEMENUWIDGET_H

#include "app/MWidget.h"
#include "app/Interface_enum.h"

#include <QString>

class IconPushButton;
class QLabel;
class ServeLoginWidget;
class ServeMenuAdWidget;
class ServeMenuCUWidget;
class ServeMenuHEWidget;
class ServeMenuPSWidget;
class ServeMenuSSWidget;

// "%1:%2": the quotient of value and 60 and the remainder, in decimal without
// fill (truncating division: the remainder keeps the sign of value, so -61
// gives "-1:-1").
QString durationText(int value);

// The service hub (501): a summary of the printer (run time, print time,
// software and firmware versions, device identity) and five buttons that ask
// the main window for the service pages, which the hub owns and which cover
// it when shown. Its login page covers everything on the hub until the
// service password is entered; the main window shows it again on every
// lock and unlock of the screen.
//
// The summary follows the printer's run time and print time: each change of
// either rewrites all five values. Nothing else refreshes it, and showing the
// hub does not. The versions and the identity come from the printer and are
// shown as plain text.
class ServeMenuWidget : public MWidget
{
    Q_OBJECT
public:
    explicit ServeMenuWidget(QWidget *parent = nullptr);

    // Shows the printer's summary from the hub's "Misc" record.
    void setParam() override;

    // Reached by the main window (page table, lock) and by tests; all are
    // children of the hub.
    QLabel *background_Label = nullptr; // the 780 x 360 panel
    QLabel *runTime_Label = nullptr;
    QLabel *printTime_Label = nullptr;
    QLabel *softWare_Label = nullptr;
    QLabel *fpga_Label = nullptr;
    QLabel *machineSN_Label = nullptr;
    IconPushButton *sysSet_Button = nullptr;     // 510
    IconPushButton *printSet_Button = nullptr;   // 513
    IconPushButton *createUser_Button = nullptr; // 511
    IconPushButton *eventRecord_Button = nullptr; // 512
    IconPushButton *advMenu_Button = nullptr;    // 601
    ServeLoginWidget *sLW = nullptr;
    ServeMenuSSWidget *sMSSW = nullptr; // system settings, 510
    ServeMenuPSWidget *sMPSW = nullptr; // print settings, 513
    ServeMenuCUWidget *sMCUW = nullptr; // users, 511
    ServeMenuHEWidget *sMHEW = nullptr; // event history, 512
    ServeMenuAdWidget *sMAdW = nullptr; // advanced menu, 601

signals:
    void interfasceSwitcher(Interface_enum num);

public slots:
    void sysSet_Button_Clicked();
    void printSet_Button_Clicked();
    void createUser_Button_Clicked();
    void eventRecord_Button_Clicked();
    void advMenu_Button_Clicked();

protected:
    // Connects to the records of the hub handed in.
    void hubChanged() override;

private:
    Q_DISABLE_COPY(ServeMenuWidget)
};

#endif // SERVEMENUWIDGET_H
