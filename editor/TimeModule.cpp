#include "editor/TimeModule.h"

#include "model/DevMisc.h"
#include "model/DevParam.h"

TimeModule::TimeModule(QObject *parent)
    : ComTimeModule(parent)
{
}

QDateTime TimeModule::now() const
{
    // Without a hub there is no printer clock, and asking instance() would
    // build a whole new one: the PC's clock then.
    if (!DevParam::hasInstance())
        return ComTimeModule::now();
    return DevParam::instance()->misc()->printerDateTime();
}
