#ifndef PRINTPARAMNCWIDGET_H
#define PRINTPARAMNCWIDGET_H

#include "app/Interface_enum.h"
#include "app/StandInPage.h"

// The serial-number output page.
// A stand-in until the page is built: its class name and page code on the
// page's size.
class PrintParamNCWidget : public StandInPage
{
    Q_OBJECT
public:
    explicit PrintParamNCWidget(QWidget *parent = nullptr);

signals:
    void interfasceSwitcher(Interface_enum num);

private:
    Q_DISABLE_COPY(PrintParamNCWidget)
};

#endif // PRINTPARAMNCWIDGET_H
