#include "model/SafeFileName.h"

#include <QDir>

bool isPlainFileName(const QString &name)
{
    if (name.isEmpty())
        return false;
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return false;
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    return !QDir::isAbsolutePath(name);
}
