#ifndef FOLDERSNAPSHOT_H
#define FOLDERSNAPSHOT_H

#include <QByteArray>
#include <QHash>
#include <QString>

#include <sys/types.h>

// The files of a folder as they were when taken, put back between inputs:
// a file made since is removed, and a file changed or removed since is
// written again. Whether a file changed is told by its size, modification
// time and inode, as after the last restore() (a file saved through a new
// file and a rename gets a new inode, one written in place a new time), so
// a restore that finds nothing changed writes nothing.
class FolderSnapshot
{
public:
    FolderSnapshot() = default;
    // Reads every file of the folder at path.
    explicit FolderSnapshot(const QString &path);

    void restore();

private:
    struct Stamp
    {
        bool exists = false;
        qint64 size = -1;
        qint64 modifiedNs = 0;
        ino_t inode = 0;
        bool operator==(const Stamp &o) const;
        static Stamp of(const QString &path);
    };
    struct File
    {
        QByteArray bytes;
        Stamp stamp; // as the file was after it was read or last written
    };

    QString m_path;
    QHash<QString, File> m_files; // by name
};

#endif // FOLDERSNAPSHOT_H
