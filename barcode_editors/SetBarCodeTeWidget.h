#ifndef SETBARCODETEWIDGET_H
#define SETBARCODETEWIDGET_H

#include "app/StandInPage.h"

// The editor of a barcode's text part, shown over the barcode panel.
// A stand-in until the page is built: its class name and page code on the
// page's size.
class SetBarCodeTeWidget : public StandInPage
{
    Q_OBJECT
public:
    explicit SetBarCodeTeWidget(QWidget *parent = nullptr);

private:
    Q_DISABLE_COPY(SetBarCodeTeWidget)
};

#endif // SETBARCODETEWIDGET_H
