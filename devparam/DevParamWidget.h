#ifndef DEVPARAMWIDGET_H
#define DEVPARAMWIDGET_H

#include "app/StandInPage.h"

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

// The device-parameter hub, with its eleven pages, each over the whole hub,
// and its two button pages (codes 401 and 402). A stand-in until the hub is
// built: it holds the pages and the button page.
class DevParamWidget : public StandInPage
{
    Q_OBJECT
public:
    explicit DevParamWidget(QWidget *parent = nullptr);

    // 1 shows the first button page; any other value the second. Stores 1 or 2.
    void showPage(int page);
    int currentPage() const { return buttonPage; }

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

private:
    int buttonPage = 1;

    Q_DISABLE_COPY(DevParamWidget)
};

#endif // DEVPARAMWIDGET_H
