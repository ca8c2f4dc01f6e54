#ifndef PRINTPARAMSEWIDGET_H
#define PRINTPARAMSEWIDGET_H

#include "app/StandInPage.h"

// The head flip page.
// A stand-in until the page is built: its class name and page code on the
// page's size.
class PrintParamSeWidget : public StandInPage
{
    Q_OBJECT
public:
    explicit PrintParamSeWidget(QWidget *parent = nullptr);

private:
    Q_DISABLE_COPY(PrintParamSeWidget)
};

#endif // PRINTPARAMSEWIDGET_H
