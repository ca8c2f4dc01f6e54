#ifndef SETBARCODETIWIDGET_H
#define SETBARCODETIWIDGET_H

#include "app/StandInPage.h"

// The editor of a barcode's date/time part, shown over the barcode panel.
// A stand-in until the page is built: its class name and page code on the
// page's size.
class SetBarCodeTiWidget : public StandInPage
{
    Q_OBJECT
public:
    explicit SetBarCodeTiWidget(QWidget *parent = nullptr);

private:
    Q_DISABLE_COPY(SetBarCodeTiWidget)
};

#endif // SETBARCODETIWIDGET_H
