#ifndef DEVPARAMHCWIDGET_H
#define DEVPARAMHCWIDGET_H

#include "app/StandInPage.h"

// The hour code page.
// A stand-in until the page is built: its class name and page code on the
// page's size.
class DevParamHCWidget : public StandInPage
{
    Q_OBJECT
public:
    explicit DevParamHCWidget(QWidget *parent = nullptr);

private:
    Q_DISABLE_COPY(DevParamHCWidget)
};

#endif // DEVPARAMHCWIDGET_H
