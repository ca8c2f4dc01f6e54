#ifndef DEVPARAMMCWIDGET_H
#define DEVPARAMMCWIDGET_H

#include "app/StandInPage.h"

// The month code page.
// A stand-in until the page is built: its class name and page code on the
// page's size.
class DevParamMCWidget : public StandInPage
{
    Q_OBJECT
public:
    explicit DevParamMCWidget(QWidget *parent = nullptr);

private:
    Q_DISABLE_COPY(DevParamMCWidget)
};

#endif // DEVPARAMMCWIDGET_H
