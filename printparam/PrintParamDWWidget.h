#ifndef PRINTPARAMDWWIDGET_H
#define PRINTPARAMDWWIDGET_H

#include "app/StandInPage.h"

// The print width, speed and encoder page.
// A stand-in until the page is built: its class name and page code on the
// page's size.
class PrintParamDWWidget : public StandInPage
{
    Q_OBJECT
public:
    explicit PrintParamDWWidget(QWidget *parent = nullptr);

private:
    Q_DISABLE_COPY(PrintParamDWWidget)
};

#endif // PRINTPARAMDWWIDGET_H
