#ifndef DEVPARAMSPWIDGET_H
#define DEVPARAMSPWIDGET_H

#include "app/StandInPage.h"

// The serial-port page, over the communication page.
// A stand-in until the page is built: its class name and page code on the
// page's size.
class DevParamSPWidget : public StandInPage
{
    Q_OBJECT
public:
    explicit DevParamSPWidget(QWidget *parent = nullptr);

private:
    Q_DISABLE_COPY(DevParamSPWidget)
};

#endif // DEVPARAMSPWIDGET_H
