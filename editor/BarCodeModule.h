#ifndef BARCODEMODULE_H
#define BARCODEMODULE_H

#include "message/ComBarCodeModule.h"

// The barcode element of the open message: its date/time parts read the
// printer's clock (PrinterClock), so the code shows what the printer will
// print.
class BarCodeModule : public ComBarCodeModule
{
    Q_OBJECT
public:
    explicit BarCodeModule(QObject *parent = nullptr);

    // A PrinterClock<ComBarCodeTimePart> with this element as its QObject parent.
    ComBarCodeTimePart *newTimePart() override;

private:
    Q_DISABLE_COPY(BarCodeModule)
};

#endif // BARCODEMODULE_H
