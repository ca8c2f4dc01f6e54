#ifndef EVENTLOGLINES_H
#define EVENTLOGLINES_H

#include "model/EventLog.h"

#include <QFile>
#include <QStringList>

// The event log's lines, newest first; none when there is no log.
inline QStringList eventLogLines()
{
    QFile file(eventLogPath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

#endif // EVENTLOGLINES_H
