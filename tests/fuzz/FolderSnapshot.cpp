/*
 * Reads a folder's files, hidden ones included, into memory with a stamp of each. restore() then
 * deletes files that appeared since and rewrites only those whose stamp no longer matches the kept
 * one.
 */
#include "FolderSnapshot.h"

#include "FuzzEnvironment.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

FolderSnapshot::FolderSnapshot(const QString &path)
    : m_path(path)
{
    const QDir dir(path);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(file.fileName()));
        m_files.insert(name, {file.readAll(), Stamp::of(file.fileName())});
    }
}

void FolderSnapshot::restore()
{
    QDir dir(m_path);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden)) {
        if (!m_files.contains(name))
            dir.remove(name);
    }
    for (auto it = m_files.begin(); it != m_files.end(); ++it) {
        const QString path = dir.filePath(it.key());
        // A kept stamp with exists false never skips, and a removed file stats as not existing, so
        // both are written again.
        if (it->stamp.exists && Stamp::of(path) == it->stamp)
            continue;
        if (!FuzzEnvironment::writeFile(path, it->bytes))
            qFatal("cannot write %s", qPrintable(path));
        // Restamped after writing, since the write gives the file a new time, so the next restore
        // skips it.
        it->stamp = Stamp::of(path);
    }
}

bool FolderSnapshot::Stamp::operator==(const Stamp &o) const
{
    return exists == o.exists && size == o.size && modifiedNs == o.modifiedNs && inode == o.inode;
}

FolderSnapshot::Stamp FolderSnapshot::Stamp::of(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    // Modification time in nanoseconds, e.g. 3 s and 5 ns give 3000000005.
    return {true, qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec, st.st_ino};
}
