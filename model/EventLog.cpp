#include "model/EventLog.h"

#include "model/MFile.h"
#include "model/RegularFile.h"
#include "model/UnwrittenFiles.h"
#include "model/WholeFile.h"
#include "model/WorkPaths.h"

#include <QDateTime>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>

#include <map>

namespace {
// The program sets the locale codec to UTF-8 at start-up; naming it here keeps
// the file the same when the log is written from a process that did not.
constexpr const char *kLogCodec = "UTF-8";
// The most of an old log read back: a hundred of the program's longest
// lines (a fetch's files passed over, three lines of 2,000 characters)
// take well under a megabyte; what lies past it is the oldest, and goes.
constexpr qint64 kMaxOldLogBytes = 4 * 1024 * 1024;

// The lines of each log (by absolute path) that could not be written yet,
// newest first, at most eventLogMaxLines: each is newer than every line in
// the file, so the file would keep no more of them. A node of the map is
// the log's writer in UnwrittenFiles and keeps its address while it lives.
std::map<QString, QStringList> &pendingLines()
{
    static std::map<QString, QStringList> pending;
    return pending;
}

// The lines pending for the log at logPath, written before its old lines.
// True when they went in; false when they wait for the next chance (told
// to UnwrittenFiles, which tries again) or were dropped with a missing
// directory. The file is the one the path named when the lines came (a
// test may move to another working directory meanwhile).
bool writePending(const QString &logPath, const QString &absolutePath)
{
    std::map<QString, QStringList> &pending = pendingLines();
    const auto entry = pending.find(absolutePath);
    if (entry == pending.end())
        return true;
    const void *writer = &entry->second;
    const auto done = [&pending, entry, writer](bool written) {
        UnwrittenFiles::instance().written(writer);
        pending.erase(entry);
        return written;
    };
    // The log is never given a directory of its own: without one there is
    // nowhere to keep the events, now or later.
    if (!QFileInfo(QFileInfo(absolutePath).path()).isDir())
        return done(false);

    QStringList lines = entry->second;
    QString reason;
    // The old events follow the new ones; empty lines are kept and counted
    // like any other, so the file never holds more than the cap. Read only
    // from a regular file, never waiting on a FIFO, and no further than
    // kMaxOldLogBytes: the program's own lines take far less.
    const RegularFile::Outcome opened =
        readEventLogLines(absolutePath, eventLogMaxLines - lines.size(), &lines, &reason);
    if (opened == RegularFile::Outcome::Missing)
        reason.clear();
    // Otherwise, rewriting now would lose the old events.
    if (opened == RegularFile::Outcome::Opened || opened == RegularFile::Outcome::Missing) {
        // Written whole beside the old log and renamed over it: the old log
        // stays as it was until the new one is complete, on a full disk
        // too. Text mode gives the platform's line ends.
        QByteArray bytes;
        {
            QTextStream out(&bytes, QIODevice::WriteOnly);
            out.setCodec(kLogCodec);
            for (const QString &line : qAsConst(lines))
                out << line << '\n';
        }
        WholeFile file(absolutePath);
        if (file.open(QIODevice::WriteOnly | QIODevice::Text) && file.write(bytes) && file.commit())
            return done(true);
        reason = file.systemError();
    }
    UnwrittenFiles::instance().failed(writer, logPath, reason,
                                      [logPath, absolutePath] { writePending(logPath, absolutePath); });
    return false;
}

} // namespace

QString eventLogPath()
{
    return WorkPaths::current().eventLogFile;
}

void appendEventLog(const QString &text)
{
    appendEventLogAt(eventLogPath(), QDateTime::currentDateTime(), text);
}

bool appendEventLogAt(const QString &logPath, const QDateTime &when, const QString &text)
{
    const QString absolutePath = QFileInfo(logPath).absoluteFilePath();
    QStringList &lines = pendingLines()[absolutePath];
    lines.prepend(when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + QLatin1Char('_') + text);
    while (lines.size() > eventLogMaxLines)
        lines.removeLast();
    return writePending(logPath, absolutePath);
}

RegularFile::Outcome readEventLogLines(const QString &logPath, int maxLines, QStringList *lines, QString *why)
{
    MFile log;
    const RegularFile::Outcome opened = RegularFile::open(log, logPath, RegularFile::Links::Follow, why);
    if (opened != RegularFile::Outcome::Opened)
        return opened;
    const QByteArray bytes = log.read(kMaxOldLogBytes);
    log.close();
    QTextStream in(bytes);
    in.setCodec(kLogCodec);
    for (int taken = 0; taken < maxLines && !in.atEnd(); ++taken)
        lines->append(in.readLine());
    return opened;
}
