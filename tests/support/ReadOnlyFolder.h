#ifndef READONLYFOLDER_H
#define READONLYFOLDER_H

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

// A folder that this thread cannot write into while the object lives, as
// a folder the operator may not write: its mode without write permission
// (0555) and, since a test runs as root (or as the root of a user
// namespace, in its private network namespace), which writes whatever a
// mode says, the capability that lets it (CAP_DAC_OVERRIDE) taken out of
// this thread's effective set meanwhile. It stays permitted, and comes
// back with the old mode on destruction. The program writes its files on
// the thread that runs the test; a new file there then fails with EACCES
// ("Permission denied"), and reading goes on. Keep the object's scope
// around the writes under test only.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString &path)
        : m_path(QFile::encodeName(path))
    {
        struct stat st {};
        if (::stat(m_path.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
            return;
        m_mode = st.st_mode & 07777;
        if (::chmod(m_path.constData(), 0555) != 0)
            return;
        m_chmodded = true;
        if (::syscall(SYS_capget, &m_header, m_caps) != 0)
            return;
        __user_cap_data_struct dropped[2] = {m_caps[0], m_caps[1]};
        dropped[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
        m_dropped = ::syscall(SYS_capset, &m_header, dropped) == 0;
    }
    ~ReadOnlyFolder()
    {
        if (m_dropped)
            ::syscall(SYS_capset, &m_header, m_caps);
        if (m_chmodded)
            ::chmod(m_path.constData(), m_mode);
    }

    // Whether a new file in the folder is refused now (a test fails on it
    // rather than pass by luck).
    bool isHeld() const
    {
        if (!m_chmodded)
            return false;
        const QByteArray probe = m_path + "/.probe";
        const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0)
            return true;
        ::close(fd);
        ::unlink(probe.constData());
        return false;
    }

    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

private:
    QByteArray m_path;
    mode_t m_mode = 0;
    bool m_chmodded = false;
    bool m_dropped = false;
    __user_cap_header_struct m_header {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_caps[2] {};
};

#endif // READONLYFOLDER_H
