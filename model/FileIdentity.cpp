#include "model/FileIdentity.h"

#include <QFile>

#include <sys/stat.h>

// stat() rather than QFileInfo: QFileInfo gives the modification time only
// in milliseconds and as local time, whose conversion reads the time zone
// file on every call.
FileIdentity FileIdentity::of(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    return {true, qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
            quint64(st.st_ino), quint64(st.st_dev)};
}

bool FileIdentity::operator==(const FileIdentity &o) const
{
    return exists == o.exists && size == o.size && modifiedNs == o.modifiedNs && inode == o.inode;
}
