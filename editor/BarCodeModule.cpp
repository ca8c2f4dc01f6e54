/*
 * Makes a barcode's date/time parts PrinterClock parts, with the element as their parent.
 */
#include "editor/BarCodeModule.h"

#include "editor/PrinterClock.h"
#include "message/ComBarCodeTimePart.h"

BarCodeModule::BarCodeModule(QObject *parent)
    : ComBarCodeModule(parent)
{
}

ComBarCodeTimePart *BarCodeModule::newTimePart()
{
    return new PrinterClock<ComBarCodeTimePart>(this);
}
