#ifndef SETFIELDWIDGET_H
#define SETFIELDWIDGET_H

#include "app/StandInPage.h"

// The property panel of a field element.
// A stand-in until the page is built: its class name and page code on the
// page's size.
class SetFieldWidget : public StandInPage
{
    Q_OBJECT
public:
    explicit SetFieldWidget(QWidget *parent = nullptr);

private:
    Q_DISABLE_COPY(SetFieldWidget)
};

#endif // SETFIELDWIDGET_H
