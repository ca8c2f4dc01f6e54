#include "editor/BarCodeTimePart.h"

#include "editor/EditorHost.h"

BarCodeTimePart::BarCodeTimePart(QObject *parent)
    : ComBarCodeTimePart(parent)
{
}

QDateTime BarCodeTimePart::now() const
{
    // Without a host there is no printer clock: the PC's clock then.
    if (const EditorHost *host = EditorHost::current())
        return host->printerDateTime();
    return ComBarCodeTimePart::now();
}
