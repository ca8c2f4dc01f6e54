#include "editor/TimeModule.h"

#include "model/DevMisc.h"
#include "model/DevParam.h"

TimeModule::TimeModule(QObject *parent)
    : ComTimeModule(parent)
{
}

QDateTime TimeModule::now() const
{
    return DevParam::instance()->misc()->printerDateTime();
}
