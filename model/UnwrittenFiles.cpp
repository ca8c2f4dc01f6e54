#include "model/UnwrittenFiles.h"

#include <QFileInfo>
#include <QGlobalStatic>

namespace {
Q_GLOBAL_STATIC(UnwrittenFiles, s_files)
} // namespace

UnwrittenFiles::UnwrittenFiles() = default;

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
                            std::function<void()> retry)
{
    Entry entry {writer, path, QFileInfo(path).absoluteFilePath(), reason, std::move(retry)};
    const bool newlyFailing = !holds(entry.key);
    const int at = indexOf(writer);
    if (at < 0) {
        m_entries.append(std::move(entry));
    } else {
        const QString oldKey = m_entries.at(at).key;
        m_entries[at] = std::move(entry);
        if (!holds(oldKey))
            m_told.remove(oldKey);
    }
    // A file some writer still fails to write stays told; m_told holds
    // only files that some entry holds.
    if (newlyFailing)
        emit fileFailing(path, reason);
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

void UnwrittenFiles::retry()
{
    QList<const void *> writers;
    for (const Entry &entry : qAsConst(m_entries))
        writers.append(entry.writer);
    for (const void *writer : qAsConst(writers)) {
        // A retry may write, fail again, or take other writers with it.
        const int at = indexOf(writer);
        if (at < 0)
            continue;
        const std::function<void()> again = m_entries.at(at).retry;
        if (again)
            again();
    }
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
            continue;
        }
        seen.append(entry.key);
        result.append({entry.path, entry.reason});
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
