#include "editor/BarCodeModule.h"

#include "editor/BarCodeTimePart.h"

BarCodeModule::BarCodeModule(QObject *parent)
    : ComBarCodeModule(parent)
{
}

ComBarCodeTimePart *BarCodeModule::newTimePart()
{
    return new BarCodeTimePart(this);
}
