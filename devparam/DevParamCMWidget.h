#ifndef DEVPARAMCMWIDGET_H
#define DEVPARAMCMWIDGET_H

#include "app/StandInPage.h"

// The system settings page.
// A stand-in until the page is built: its class name and page code on the
// page's size.
class DevParamCMWidget : public StandInPage
{
    Q_OBJECT
public:
    explicit DevParamCMWidget(QWidget *parent = nullptr);

private:
    Q_DISABLE_COPY(DevParamCMWidget)
};

#endif // DEVPARAMCMWIDGET_H
