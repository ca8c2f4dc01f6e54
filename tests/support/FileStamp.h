#ifndef FILESTAMP_H
#define FILESTAMP_H

#include <QDir>
#include <QMap>
#include <QString>

#include <sys/stat.h>

// A file's identity and last change as the file system keeps them: a file
// replaced through a new file and a rename gets a new inode, one written in
// place a new modification time (nanoseconds), so equal stamps mean the
// file was not written.
struct FileStamp
{
    ino_t inode = 0;
    qint64 modifiedNs = -1;

    static FileStamp of(const QString &path)
    {
        struct stat st {};
        if (::stat(QFile::encodeName(path).constData(), &st) != 0)
            return {};
        return {st.st_ino, qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
    }

    // Every file of dir by name.
    static QMap<QString, FileStamp> ofFolder(const QString &dir)
    {
        QMap<QString, FileStamp> stamps;
        for (const QString &name : QDir(dir).entryList(QDir::Files, QDir::Name))
            stamps.insert(name, of(dir + QLatin1Char('/') + name));
        return stamps;
    }

    bool operator==(const FileStamp &o) const { return inode == o.inode && modifiedNs == o.modifiedNs; }
    bool operator!=(const FileStamp &o) const { return !(*this == o); }
};

#endif // FILESTAMP_H
