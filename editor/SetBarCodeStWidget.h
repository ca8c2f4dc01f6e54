#ifndef SETBARCODESTWIDGET_H
#define SETBARCODESTWIDGET_H

#include "app/Interface_enum.h"
#include "app/StandInPage.h"

// The property panel of the human-readable text of a barcode part.
// A stand-in until the page is built: its class name and page code on the
// page's size.
class SetBarCodeStWidget : public StandInPage
{
    Q_OBJECT
public:
    explicit SetBarCodeStWidget(QWidget *parent = nullptr);

signals:
    void interfasceSwitcher(Interface_enum num);

private:
    Q_DISABLE_COPY(SetBarCodeStWidget)
};

#endif // SETBARCODESTWIDGET_H
