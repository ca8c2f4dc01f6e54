#include "editor/BarCodeTimePart.h"

#include "model/DevMisc.h"
#include "model/DevParam.h"

BarCodeTimePart::BarCodeTimePart(QObject *parent)
    : ComBarCodeTimePart(parent)
{
}

QDateTime BarCodeTimePart::now() const
{
    // Without a hub there is no printer clock, and asking instance() would
    // build a whole new one: the PC's clock then.
    if (!DevParam::hasInstance())
        return ComBarCodeTimePart::now();
    return DevParam::instance()->misc()->printerDateTime();
}
