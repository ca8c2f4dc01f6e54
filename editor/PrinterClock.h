#ifndef PRINTERCLOCK_H
#define PRINTERCLOCK_H

#include "editor/EditorHost.h"

#include <QDateTime>

class QObject;

// A date/time model of the open message (the date/time element, or the
// date/time content part of a barcode) that shows what the printer will
// print: it reads the printer's clock (the PC's clock plus the offset the
// printer reported) rather than the PC's; the model's own offset in hours
// comes on top, as in the base. Base: ComTimeModule or ComBarCodeTimePart.
template <class Base>
class PrinterClock : public Base
{
public:
    explicit PrinterClock(QObject *parent = nullptr)
        : Base(parent)
    {
    }

protected:
    QDateTime now() const override
    {
        // Without a host there is no printer clock: the PC's clock then.
        if (const EditorHost *host = EditorHost::current())
            return host->printerDateTime();
        return Base::now();
    }
};

#endif // PRINTERCLOCK_H
