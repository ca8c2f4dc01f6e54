#ifndef SETBARCODERDWIDGET_H
#define SETBARCODERDWIDGET_H

#include "app/StandInPage.h"

// The editor of a barcode's random part; it has no page code of its own.
// A stand-in until the page is built: its class name and page code on the
// page's size.
class SetBarCodeRdWidget : public StandInPage
{
    Q_OBJECT
public:
    explicit SetBarCodeRdWidget(QWidget *parent = nullptr);

private:
    Q_DISABLE_COPY(SetBarCodeRdWidget)
};

#endif // SETBARCODERDWIDGET_H
