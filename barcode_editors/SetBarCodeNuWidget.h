#ifndef SETBARCODENUWIDGET_H
#define SETBARCODENUWIDGET_H

#include "app/StandInPage.h"

// The editor of a barcode's serial-number part, shown over the barcode panel.
// A stand-in until the page is built: its class name and page code on the
// page's size.
class SetBarCodeNuWidget : public StandInPage
{
    Q_OBJECT
public:
    explicit SetBarCodeNuWidget(QWidget *parent = nullptr);

private:
    Q_DISABLE_COPY(SetBarCodeNuWidget)
};

#endif // SETBARCODENUWIDGET_H
