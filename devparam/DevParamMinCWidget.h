#ifndef DEVPARAMMINCWIDGET_H
#define DEVPARAMMINCWIDGET_H

#include "app/StandInPage.h"

// The minute code page.
// A stand-in until the page is built: its class name and page code on the
// page's size.
class DevParamMinCWidget : public StandInPage
{
    Q_OBJECT
public:
    explicit DevParamMinCWidget(QWidget *parent = nullptr);

private:
    Q_DISABLE_COPY(DevParamMinCWidget)
};

#endif // DEVPARAMMINCWIDGET_H
