#ifndef DEVPARAMCSWIDGET_H
#define DEVPARAMCSWIDGET_H

#include "app/StandInPage.h"

class DevParamIPWidget;
class DevParamSPWidget;
class DevParamWPWidget;

// The communication settings page, with the address, serial-port and
// server-mode pages over it. A stand-in until the page is built: it holds
// the three pages.
class DevParamCSWidget : public StandInPage
{
    Q_OBJECT
public:
    explicit DevParamCSWidget(QWidget *parent = nullptr);

    DevParamIPWidget *dPIPW = nullptr; // address, 419
    DevParamSPWidget *dPSPW = nullptr; // serial port, 420
    DevParamWPWidget *dPWPW = nullptr; // server mode, 423

private:
    Q_DISABLE_COPY(DevParamCSWidget)
};

#endif // DEVPARAMCSWIDGET_H
