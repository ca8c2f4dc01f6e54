#ifndef PRINTPARAMSJWIDGET_H
#define PRINTPARAMSJWIDGET_H

#include "app/StandInPage.h"

// The head join page.
// A stand-in until the page is built: its class name and page code on the
// page's size.
class PrintParamSJWidget : public StandInPage
{
    Q_OBJECT
public:
    explicit PrintParamSJWidget(QWidget *parent = nullptr);

private:
    Q_DISABLE_COPY(PrintParamSJWidget)
};

#endif // PRINTPARAMSJWIDGET_H
