#ifndef PRINTPARAMRPWIDGET_H
#define PRINTPARAMRPWIDGET_H

#include "app/StandInPage.h"

// The print mode page.
// A stand-in until the page is built: its class name and page code on the
// page's size.
class PrintParamRPWidget : public StandInPage
{
    Q_OBJECT
public:
    explicit PrintParamRPWidget(QWidget *parent = nullptr);

private:
    Q_DISABLE_COPY(PrintParamRPWidget)
};

#endif // PRINTPARAMRPWIDGET_H
