#include "model/UnwrittenFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGlobalStatic>

#include <algorithm>

namespace {
Q_GLOBAL_STATIC(UnwrittenFiles, s_files)

qint64 steadyMs()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

// The path under the working directory where the file lies there, as the
// operator finds it beside the program; else the absolute path.
QString shownPath(const QString &absolute)
{
    const QString relative = QDir::current().relativeFilePath(absolute);
    const bool outside = relative == QLatin1String("..") || relative.startsWith(QLatin1String("../"))
                         || QDir::isAbsolutePath(relative);
    return outside ? absolute : relative;
}
} // namespace

UnwrittenFiles::UnwrittenFiles()
    : m_clock(&steadyMs)
{
}

UnwrittenFiles::~UnwrittenFiles() = default;

UnwrittenFiles &UnwrittenFiles::instance()
{
    return *s_files;
}

void UnwrittenFiles::forget(const void *writer)
{
    // Nothing to forget in a list never made, or gone with the process.
    if (s_files.exists())
        s_files->written(writer);
}

void UnwrittenFiles::setClock(Clock clock)
{
    m_clock = clock ? std::move(clock) : Clock(&steadyMs);
}

int UnwrittenFiles::indexOf(const void *writer) const
{
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).writer == writer)
            return i;
    }
    return -1;
}

bool UnwrittenFiles::holds(const QString &key) const
{
    for (const Entry &entry : m_entries) {
        if (entry.key == key)
            return true;
    }
    return false;
}

void UnwrittenFiles::failed(const void *writer, const QString &path, const QString &reason,
                            std::function<void()> retry, bool stored)
{
    const QString key = QFileInfo(path).absoluteFilePath();
    Entry entry {writer, shownPath(key), key, reason, std::move(retry), stored};
    bool tell = !holds(key);
    const int at = indexOf(writer);
    if (at < 0) {
        entry.dueMs = m_clock() + entry.gapMs;
        m_entries.append(std::move(entry));
    } else {
        Entry &old = m_entries[at];
        const QString oldKey = old.key;
        // Retried until now, and from now on not: said anew.
        tell = tell || (old.retry && !entry.retry);
        // Kept for a restart until now, and from now on in memory only: the
        // promise told before no longer holds.
        tell = tell || (old.stored && !entry.stored);
        entry.gapMs = old.gapMs;
        entry.dueMs = old.dueMs;
        old = std::move(entry);
        if (!holds(oldKey))
            m_told.remove(oldKey);
    }
    // A file some writer still fails to write stays told; m_told holds
    // only files that some entry holds.
    if (tell) {
        m_told.remove(key);
        emit fileFailing(m_entries.at(indexOf(writer)).path, reason);
    }
}

void UnwrittenFiles::written(const void *writer)
{
    const int at = indexOf(writer);
    if (at < 0)
        return;
    const QString key = m_entries.takeAt(at).key;
    if (!holds(key))
        m_told.remove(key);
}

void UnwrittenFiles::makeAgain(const QList<const void *> &writers)
{
    for (const void *writer : writers) {
        // A retry may write, fail again, or take other writers with it.
        const int at = indexOf(writer);
        if (at < 0)
            continue;
        const std::function<void()> again = m_entries.at(at).retry;
        if (again)
            again();
    }
}

void UnwrittenFiles::retryDue()
{
    if (m_entries.isEmpty())
        return;
    const qint64 now = m_clock();
    QList<const void *> writers;
    for (Entry &entry : m_entries) {
        if (!entry.retry || entry.dueMs > now)
            continue;
        // The next turn is set before this one is made: a failure reported
        // by the retry keeps it.
        entry.gapMs = std::min(entry.gapMs * 2, MaxRetryGapMs);
        entry.dueMs = now + entry.gapMs;
        writers.append(entry.writer);
    }
    makeAgain(writers);
}

void UnwrittenFiles::retry()
{
    QList<const void *> writers;
    for (const Entry &entry : qAsConst(m_entries))
        writers.append(entry.writer);
    makeAgain(writers);
}

QList<UnwrittenFiles::File> UnwrittenFiles::gather(bool untoldOnly, QStringList *keys) const
{
    QList<File> result;
    QStringList seen;
    for (const Entry &entry : m_entries) {
        if (untoldOnly && m_told.contains(entry.key))
            continue;
        const int at = seen.indexOf(entry.key);
        if (at >= 0) {
            result[at].reason = entry.reason;
            // Waiting for a retry while any of its writers is.
            result[at].retried = result[at].retried || bool(entry.retry);
            // Outlives a restart only where every writer's contents do.
            result[at].stored = result[at].stored && entry.stored;
            continue;
        }
        seen.append(entry.key);
        result.append({entry.path, entry.reason, bool(entry.retry), entry.stored});
    }
    if (keys)
        *keys = seen;
    return result;
}

QList<UnwrittenFiles::File> UnwrittenFiles::files() const
{
    return gather(false, nullptr);
}

bool UnwrittenFiles::hasUntold() const
{
    for (const Entry &entry : m_entries) {
        if (!m_told.contains(entry.key))
            return true;
    }
    return false;
}

QList<UnwrittenFiles::File> UnwrittenFiles::takeUntold()
{
    QStringList keys;
    const QList<File> result = gather(true, &keys);
    for (const QString &key : qAsConst(keys))
        m_told.insert(key);
    return result;
}
