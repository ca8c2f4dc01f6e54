#ifndef BARCODETIMEPART_H
#define BARCODETIMEPART_H

#include "message/ComBarCodeTimePart.h"

// The date/time content part of a barcode in the open message: like the
// date/time element it reads the printer's clock, so the barcode encodes
// what the printer will print.
class BarCodeTimePart : public ComBarCodeTimePart
{
    Q_OBJECT
public:
    explicit BarCodeTimePart(QObject *parent = nullptr);

protected:
    // The printer's clock of the editor's host (EditorHost).
    QDateTime now() const override;

private:
    Q_DISABLE_COPY(BarCodeTimePart)
};

#endif // BARCODETIMEPART_H
