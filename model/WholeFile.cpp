#include "model/WholeFile.h"

#include "model/FileReason.h"

#include <QFile>

#include <cerrno>
#include <cstdio>

WholeFile::WholeFile(const QString &path)
    : m_file(path)
{
}

WholeFile::~WholeFile()
{
    discard();
}

void WholeFile::setFileName(const QString &path)
{
    if (!m_file.isOpen())
        m_file.setFileName(path);
}

QString WholeFile::reason(const QString &path, const QString &systemReason)
{
    return FileReason::notWritten(path, systemReason);
}

bool WholeFile::fail(const QString &systemReason)
{
    m_systemError = systemReason;
    m_error = reason(m_file.fileName(), systemReason);
    discard();
    return false;
}

bool WholeFile::open(QIODevice::OpenMode mode)
{
    m_error.clear();
    m_systemError.clear();
    if (m_file.isOpen())
        discard();
    errno = 0;
    if (!m_file.open(mode | QIODevice::WriteOnly)) {
        // An existing file that cannot be written is refused in Qt's own
        // words, which name it; errno holds why.
        m_systemError = failedCallReason();
        m_error = reason(m_file.fileName(), m_systemError);
        return false;
    }
    return true;
}

bool WholeFile::write(const QByteArray &bytes)
{
    return write(bytes.constData(), bytes.size());
}

QString WholeFile::failedCallReason() const
{
    return FileReason::of(m_file, errno);
}

bool WholeFile::write(const char *data, qint64 size)
{
    if (!m_file.isOpen())
        return fail(tr("文件未打开"));
    errno = 0;
    if (m_file.write(data, size) != size)
        return fail(failedCallReason());
    return true;
}

bool WholeFile::commit()
{
    if (!m_file.isOpen())
        return fail(tr("文件未打开"));
    // What is still buffered is written here, where a failure shows; the
    // flush inside commit() would hide it.
    errno = 0;
    if (!m_file.flush())
        return fail(failedCallReason());
    errno = 0;
    if (!m_file.commit()) {
        m_systemError = failedCallReason();
        m_error = reason(m_file.fileName(), m_systemError);
        return false;
    }
    return true;
}

void WholeFile::discard()
{
    if (!m_file.isOpen())
        return;
    // After cancelWriting() commit() only closes and removes the new file.
    m_file.cancelWriting();
    m_file.commit();
}

bool WholeFile::write(const QString &path, const QByteArray &bytes, QString *error, Commit commit)
{
    if (commit == Commit::Trace)
        return writeTrace(path, bytes, error);
    WholeFile file(path);
    if (file.open() && file.write(bytes) && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

bool WholeFile::writeTrace(const QString &path, const QByteArray &bytes, QString *error)
{
    const QString partPath = path + QStringLiteral(".part");
    QFile part(partPath);
    QString systemReason;
    errno = 0;
    if (part.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        errno = 0;
        const bool written = part.write(bytes) == bytes.size() && part.flush();
        if (!written)
            systemReason = FileReason::of(part, errno);
        part.close();
        if (written) {
            QFile::remove(path);
            if (moveOver(partPath, path, &systemReason))
                return true;
        }
        QFile::remove(partPath);
    } else {
        systemReason = FileReason::of(part, errno);
    }
    if (error)
        *error = reason(path, systemReason);
    return false;
}

bool WholeFile::moveOver(const QString &from, const QString &to, QString *error)
{
    // QFile::rename() neither replaces a file nor stays a rename: where the
    // rename fails it copies, and a copy can be cut short.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    if (error)
        *error = FileReason::ofCode(errno);
    return false;
}
