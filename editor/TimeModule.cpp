#include "editor/TimeModule.h"

#include "editor/EditorHost.h"

TimeModule::TimeModule(QObject *parent)
    : ComTimeModule(parent)
{
}

QDateTime TimeModule::now() const
{
    // Without a host there is no printer clock: the PC's clock then.
    if (const EditorHost *host = EditorHost::current())
        return host->printerDateTime();
    return ComTimeModule::now();
}
