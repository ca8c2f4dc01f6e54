#ifndef PRINTPARAMISWIDGET_H
#define PRINTPARAMISWIDGET_H

#include "app/StandInPage.h"

// The ink cartridge page.
// A stand-in until the page is built: its class name and page code on the
// page's size.
class PrintParamISWidget : public StandInPage
{
    Q_OBJECT
public:
    explicit PrintParamISWidget(QWidget *parent = nullptr);

private:
    Q_DISABLE_COPY(PrintParamISWidget)
};

#endif // PRINTPARAMISWIDGET_H
