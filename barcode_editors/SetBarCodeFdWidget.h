#ifndef SETBARCODEFDWIDGET_H
#define SETBARCODEFDWIDGET_H

#include "app/StandInPage.h"

// The editor of a barcode's field part, shown over the barcode panel.
// A stand-in until the page is built: its class name and page code on the
// page's size.
class SetBarCodeFdWidget : public StandInPage
{
    Q_OBJECT
public:
    explicit SetBarCodeFdWidget(QWidget *parent = nullptr);

private:
    Q_DISABLE_COPY(SetBarCodeFdWidget)
};

#endif // SETBARCODEFDWIDGET_H
