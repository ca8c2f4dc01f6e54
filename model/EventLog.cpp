#include "model/EventLog.h"

#include "model/MFile.h"
#include "model/WholeFile.h"
#include "model/WorkPaths.h"

#include <QDateTime>
#include <QStringList>
#include <QTextStream>

namespace {
// The program sets the locale codec to UTF-8 at start-up; naming it here keeps
// the file the same when the log is written from a process that did not.
constexpr const char *kLogCodec = "UTF-8";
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
    QStringList lines;
    lines.append(when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + QLatin1Char('_') + text);

    // The old events follow the new one; empty lines are kept and counted
    // like any other, so the file never holds more than the cap.
    MFile old(logPath);
    if (old.exists()) {
        if (!old.open(QIODevice::ReadOnly | QIODevice::Text))
            return false; // rewriting now would lose the old events
        QTextStream in(&old);
        in.setCodec(kLogCodec);
        while (lines.size() < eventLogMaxLines && !in.atEnd())
            lines.append(in.readLine());
        old.close();
    }

    // Written whole beside the old log and renamed over it: the old log stays
    // as it was until the new one is complete, on a full disk too. Text mode
    // gives the platform's line ends.
    QByteArray bytes;
    {
        QTextStream out(&bytes, QIODevice::WriteOnly);
        out.setCodec(kLogCodec);
        for (const QString &line : qAsConst(lines))
            out << line << '\n';
    }
    WholeFile file(logPath);
    return file.open(QIODevice::WriteOnly | QIODevice::Text) && file.write(bytes) && file.commit();
}
