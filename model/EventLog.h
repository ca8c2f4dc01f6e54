#ifndef EVENTLOG_H
#define EVENTLOG_H

#include <QString>

class QDateTime;

// The local event log: the events a service engineer wants to see (new
// warnings and errors of the printer, lost replies on the printer link).
// One event per line, "yyyy-MM-dd hh:mm:ss" (local time, 24-hour clock), "_",
// then the event text as it is; the newest event is the first line and the
// file keeps at most eventLogMaxLines lines. UTF-8, platform line ends.

constexpr int eventLogMaxLines = 100;

// The event log of WorkPaths, "config/EventLog.log" unless set.
QString eventLogPath();

// Adds one event stamped with the current local time to eventLogPath().
// Reports nothing: when "config" is missing or the file cannot be written,
// the event is lost. The directory is never created here.
void appendEventLog(const QString &text);

// The same for a given file and time stamp. Returns false when nothing was
// written (missing directory, unreadable old log, failed write); the old log
// is then left as it was. The file is replaced as a whole (WholeFile), so a
// crash or a full disk never leaves it half-written.
bool appendEventLogAt(const QString &logPath, const QDateTime &when, const QString &text);

#endif // EVENTLOG_H
