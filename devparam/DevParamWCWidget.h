#ifndef DEVPARAMWCWIDGET_H
#define DEVPARAMWCWIDGET_H

#include "app/StandInPage.h"

// The week code page.
// A stand-in until the page is built: its class name and page code on the
// page's size.
class DevParamWCWidget : public StandInPage
{
    Q_OBJECT
public:
    explicit DevParamWCWidget(QWidget *parent = nullptr);

private:
    Q_DISABLE_COPY(DevParamWCWidget)
};

#endif // DEVPARAMWCWIDGET_H
