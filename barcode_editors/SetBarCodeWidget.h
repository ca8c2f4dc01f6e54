#ifndef SETBARCODEWIDGET_H
#define SETBARCODEWIDGET_H

#include "app/Interface_enum.h"
#include "app/StandInPage.h"

class SetBarCodeFdWidget;
class SetBarCodeNuWidget;
class SetBarCodeRdWidget;
class SetBarCodeTeWidget;
class SetBarCodeTiWidget;
class SetBarCodeVaWidget;

// The property panel of a barcode element, with the editors of its content
// parts, each shown over the panel's lower part. A stand-in until the panel
// is built: it holds the part editors.
class SetBarCodeWidget : public StandInPage
{
    Q_OBJECT
public:
    explicit SetBarCodeWidget(QWidget *parent = nullptr);

    SetBarCodeTeWidget *textPartWidget = nullptr;
    SetBarCodeTiWidget *timePartWidget = nullptr;
    SetBarCodeNuWidget *numPartWidget = nullptr;
    SetBarCodeRdWidget *randomPartWidget = nullptr;
    SetBarCodeFdWidget *fieldPartWidget = nullptr;
    SetBarCodeVaWidget *dataPartWidget = nullptr;

signals:
    void interfasceSwitcher(Interface_enum num);

private:
    Q_DISABLE_COPY(SetBarCodeWidget)
};

#endif // SETBARCODEWIDGET_H
