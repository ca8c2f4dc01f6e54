#ifndef FILEIDENTITY_H
#define FILEIDENTITY_H

#include <QString>
#include <QtGlobal>

// A file as the file system describes it, to tell whether anyone wrote it
// since it was last looked at without reading it: a file replaced through a
// new file and a rename gets a new inode, one written in place a new
// modification time (nanoseconds) or size. A path that holds no regular
// file has none (exists false).
struct FileIdentity
{
    bool exists = false;
    qint64 size = -1;
    qint64 modifiedNs = 0; // since the epoch
    quint64 inode = 0;
    quint64 device = 0;

    // Whether both are the one file on the disk, whatever its names and
    // however it was written since.
    bool sameFile(const FileIdentity &o) const { return exists && o.exists && device == o.device && inode == o.inode; }
    bool operator==(const FileIdentity &o) const;
    bool operator!=(const FileIdentity &o) const { return !(*this == o); }
    // One stat() of path.
    static FileIdentity of(const QString &path);
};

#endif // FILEIDENTITY_H
