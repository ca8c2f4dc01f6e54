#ifndef PRINTPARAMDSWIDGET_H
#define PRINTPARAMDSWIDGET_H

#include "app/StandInPage.h"

// The dynamic flip page.
// A stand-in until the page is built: its class name and page code on the
// page's size.
class PrintParamDSWidget : public StandInPage
{
    Q_OBJECT
public:
    explicit PrintParamDSWidget(QWidget *parent = nullptr);

private:
    Q_DISABLE_COPY(PrintParamDSWidget)
};

#endif // PRINTPARAMDSWIDGET_H
