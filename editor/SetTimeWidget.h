#ifndef SETTIMEWIDGET_H
#define SETTIMEWIDGET_H

#include "app/StandInPage.h"

// The property panel of a date/time element.
// A stand-in until the page is built: its class name and page code on the
// page's size.
class SetTimeWidget : public StandInPage
{
    Q_OBJECT
public:
    explicit SetTimeWidget(QWidget *parent = nullptr);

private:
    Q_DISABLE_COPY(SetTimeWidget)
};

#endif // SETTIMEWIDGET_H
