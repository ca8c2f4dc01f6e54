#include "editor/BarCodeTimePart.h"

#include "model/DevMisc.h"
#include "model/DevParam.h"

BarCodeTimePart::BarCodeTimePart(QObject *parent)
    : ComBarCodeTimePart(parent)
{
}

QDateTime BarCodeTimePart::now() const
{
    return DevParam::instance()->misc()->printerDateTime();
}
