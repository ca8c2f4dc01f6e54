#ifndef SETBARCODEVAWIDGET_H
#define SETBARCODEVAWIDGET_H

#include "app/StandInPage.h"

// The editor of a barcode's data-file part, shown over the barcode panel.
// A stand-in until the page is built: its class name and page code on the
// page's size.
class SetBarCodeVaWidget : public StandInPage
{
    Q_OBJECT
public:
    explicit SetBarCodeVaWidget(QWidget *parent = nullptr);

private:
    Q_DISABLE_COPY(SetBarCodeVaWidget)
};

#endif // SETBARCODEVAWIDGET_H
