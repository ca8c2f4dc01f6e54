#ifndef SETNUMWIDGET_H
#define SETNUMWIDGET_H

#include "app/StandInPage.h"

// The property panel of a serial-number element.
// A stand-in until the page is built: its class name and page code on the
// page's size.
class SetNumWidget : public StandInPage
{
    Q_OBJECT
public:
    explicit SetNumWidget(QWidget *parent = nullptr);

private:
    Q_DISABLE_COPY(SetNumWidget)
};

#endif // SETNUMWIDGET_H
