#ifndef DEVPARAMIPWIDGET_H
#define DEVPARAMIPWIDGET_H

#include "app/StandInPage.h"

// The address page, over the communication page.
// A stand-in until the page is built: its class name and page code on the
// page's size.
class DevParamIPWidget : public StandInPage
{
    Q_OBJECT
public:
    explicit DevParamIPWidget(QWidget *parent = nullptr);

private:
    Q_DISABLE_COPY(DevParamIPWidget)
};

#endif // DEVPARAMIPWIDGET_H
