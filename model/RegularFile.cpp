/*
 * Opens a path read-only without blocking, and accepts it only when fstat() of the opened
 * descriptor shows a regular file, after which a QFile takes over the descriptor and closes it.
 * readWhole() builds on open() to read a file in one call when it stays within a byte bound.
 */
#include "model/RegularFile.h"

#include "model/FileReason.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

RegularFile::Outcome RegularFile::open(QFile &file, const QString &path, Links links, QString *why)
{
    const auto refuse = [why](Outcome outcome, const QString &words) {
        if (why)
            *why = words;
        return outcome;
    };
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (links == Links::Refuse ? O_NOFOLLOW : 0);
    const int fd = ::open(QFile::encodeName(path).constData(), flags);
    if (fd < 0) {
        const int code = errno;
        if (code == ENOENT)
            return refuse(Outcome::Missing, FileReason::ofCode(code));
        // O_NOFOLLOW meets a link with ELOOP.
        if (code == ELOOP && links == Links::Refuse)
            return refuse(Outcome::NotRegular, notRegularText());
        return refuse(Outcome::Unreadable, FileReason::ofCode(code));
    }
    struct stat st {};
    // If fstat() fails, st stays zeroed, so S_ISREG is false and the file is refused; a folder
    // gets the system's words for EISDIR rather than notRegularText().
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const bool folder = S_ISDIR(st.st_mode);
        ::close(fd);
        return refuse(Outcome::NotRegular, folder ? FileReason::ofCode(EISDIR) : notRegularText());
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return refuse(Outcome::Unreadable, FileReason::of(file));
    }
    return Outcome::Opened;
}

bool RegularFile::readWhole(const QString &path, qint64 maxBytes, Links links, QByteArray *bytes)
{
    bytes->clear();
    QFile file;
    if (open(file, path, links) != Outcome::Opened || file.size() > maxBytes)
        return false;
    // The size may grow between the look and the read: read no further.
    *bytes = file.read(maxBytes + 1);
    // Reading one byte past the bound shows growth: with maxBytes 100, getting 101 bytes means the
    // file grew after its size was checked, and the whole read is refused.
    if (bytes->size() > maxBytes) {
        bytes->clear();
        return false;
    }
    return true;
}

QString RegularFile::notRegularText()
{
    return tr("不是普通文件");
}
