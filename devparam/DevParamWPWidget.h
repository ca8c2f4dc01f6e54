#ifndef DEVPARAMWPWIDGET_H
#define DEVPARAMWPWIDGET_H

#include "app/StandInPage.h"

// The server-mode page, over the communication page.
// A stand-in until the page is built: its class name and page code on the
// page's size.
class DevParamWPWidget : public StandInPage
{
    Q_OBJECT
public:
    explicit DevParamWPWidget(QWidget *parent = nullptr);

private:
    Q_DISABLE_COPY(DevParamWPWidget)
};

#endif // DEVPARAMWPWIDGET_H
