#ifndef EVENTLOG_H
#define EVENTLOG_H

#include "model/RegularFile.h"

#include <QString>
#include <QStringList>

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
// Reports nothing: when "config" is missing the event is lost (the
// directory is never created here); when the file cannot be written, see
// appendEventLogAt().
void appendEventLog(const QString &text);

// The same for a given file and time stamp. Returns false when the line did
// not reach the file. The file is replaced as a whole (WholeFile), so a
// crash or a full disk never leaves it half-written: a failed write (a full
// disk, an old log that cannot be read or is no regular file, which is never
// waited on) leaves the old log as it was and
// keeps the line, with its own time stamp, among the lines not yet written
// (at most eventLogMaxLines, the newest; older ones the log would push out
// anyway), which go in before the old lines, in their order, with the next
// line that can be written, or earlier when UnwrittenFiles, where the file
// then stands, has them written again. A missing directory loses the line
// and every one kept for that file. The old log is read back no further
// than its first 4 MiB (the program's hundred lines take far less): what
// lies past it goes. GUI thread only (the kept lines are the process's).
bool appendEventLogAt(const QString &logPath, const QDateTime &when, const QString &text);

// The first maxLines lines of the log at logPath (the newest first), empty
// ones included, appended to *lines: read as the log is read back when a
// line is added, only from a regular file, never waiting on a FIFO put in
// its place, and no further than its first 4 MiB. Anything but Opened adds
// nothing, with *why (may be null) as RegularFile::open() says it.
RegularFile::Outcome readEventLogLines(const QString &logPath, int maxLines, QStringList *lines,
                                       QString *why = nullptr);

#endif // EVENTLOG_H
