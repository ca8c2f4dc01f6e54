/*
 * Makes a folder fail for the calling thread in one of three ways, and undoes this on destruction.
 * Full and ReadOnly go through mountOver(), which copies the folder's files, mounts a tmpfs over
 * it and writes the copies back. NoPermission strips the write bits and, for root, two
 * capabilities. Each failing step goes through fail(), which records why and clears m_held. The
 * destructor undoes only what the flags and the saved modes show was done.
 */
#include "FolderFault.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

QString systemText(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// The thread's own mount namespace, made once, its mounts seen by no one
// else.
bool ownMountNamespace(QString *why)
{
    // Kept across calls: -1 means not tried yet, 0 means made, anything else is the errno of the
    // failed step. A failure is therefore reported again on each call without being retried.
    static int made = -1;
    if (made < 0) {
        // Remounting everything private is needed so that the tmpfs mounts made later do not
        // spread back into the namespace this one was split from.
        made = ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 ? 0
                                                                                                               : errno;
    }
    if (made != 0)
        *why = QStringLiteral("no mount namespace of its own: %1").arg(systemText(made));
    return made == 0;
}

bool capabilities(__user_cap_data_struct (&data)[2])
{
    // The version-3 header takes two data words: capabilities 0 to 31 go in data[0] and 32 to 63
    // in data[1]. Pid 0 means the calling thread.
    __user_cap_header_struct head {_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capget, &head, data) == 0;
}

bool setCapabilities(__user_cap_data_struct (&data)[2])
{
    __user_cap_header_struct head {_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capset, &head, data) == 0;
}

} // namespace

FolderFault::FolderFault(const QString &folder, Kind kind)
    : m_folder(QFileInfo(folder).absoluteFilePath())
    , m_kind(kind)
{
    if (!QFileInfo(m_folder).isDir()) {
        fail(QStringLiteral("%1 is no folder").arg(folder));
        return;
    }
    switch (kind) {
    case Kind::Full:
        m_held = mountOver(false);
        if (m_held) {
            // Filled to the last block: what is left of the last one goes too.
            QFile fill(m_folder + QStringLiteral("/.fill"));
            const QByteArray block(4096, 'f');
            // Unbuffered, so each write reaches the file system and the first one refused ends its
            // loop at once.
            if (fill.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
                while (fill.write(block) > 0) {
                }
                while (fill.write(block.constData(), 1) > 0) {
                }
            }
        }
        break;
    case Kind::ReadOnly:
        m_held = mountOver(true);
        break;
    case Kind::NoPermission: {
        // Only the folder and the files directly in it, hidden ones included, are covered. Masking
        // with 0555 drops every write bit and keeps read and execute.
        QList<QString> paths {m_folder};
        for (const QFileInfo &file : QDir(m_folder).entryInfoList(QDir::Files | QDir::Hidden))
            paths << file.absoluteFilePath();
        for (const QString &path : paths) {
            struct stat st {};
            // A failure here leaves earlier paths already stripped; their recorded modes are put
            // back by the destructor.
            if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
                fail(QStringLiteral("%1: %2").arg(path, systemText(errno)));
                return;
            }
            m_modes.append({path, unsigned(st.st_mode & 07777)});
            ::chmod(QFile::encodeName(path).constData(), st.st_mode & 0555);
        }
        // Root passes over permission bits through CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH. Both
        // are below 32, so only data[0] is masked, but both effective words are saved.
        if (::geteuid() == 0) {
            __user_cap_data_struct data[2] {};
            if (!capabilities(data)) {
                fail(QStringLiteral("capabilities unknown: %1").arg(systemText(errno)));
                return;
            }
            m_effective[0] = data[0].effective;
            m_effective[1] = data[1].effective;
            data[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
            if (!setCapabilities(data)) {
                fail(QStringLiteral("capabilities not dropped: %1").arg(systemText(errno)));
                return;
            }
            m_capabilitiesDropped = true;
        }
        m_held = true;
        break;
    }
    }
}

FolderFault::~FolderFault()
{
    if (m_capabilitiesDropped) {
        // Only the effective sets are put back; the other sets stay as they are read now.
        __user_cap_data_struct data[2] {};
        if (capabilities(data)) {
            data[0].effective = m_effective[0];
            data[1].effective = m_effective[1];
            setCapabilities(data);
        }
    }
    for (const auto &mode : qAsConst(m_modes))
        ::chmod(QFile::encodeName(mode.first).constData(), mode.second);
    // MNT_DETACH detaches the tmpfs even while a file in it is still open, and the folder's
    // earlier contents show again.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
}

bool FolderFault::unreadable(const QString &file)
{
    if (m_kind != Kind::NoPermission || !m_held)
        return false;
    const QString path = QFileInfo(file).absoluteFilePath();
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    // Put back by the destructor from what it had before it went in.
    bool known = false;
    // Without this check a second call would append mode 0 after the real entry, and the
    // destructor, restoring in list order, would leave the file at 0.
    for (const auto &mode : qAsConst(m_modes))
        known = known || mode.first == path;
    if (!known)
        m_modes.append({path, unsigned(st.st_mode & 07777)});
    return ::chmod(QFile::encodeName(path).constData(), 0) == 0;
}

bool FolderFault::mountOver(bool readOnly)
{
    if (!ownMountNamespace(&m_whyNot))
        return false;
    // What the folder holds, carried over into the new file system.
    QList<QPair<QString, QByteArray>> files;
    // The files are read before mounting because the tmpfs hides them. Subfolders are not carried
    // over.
    for (const QFileInfo &file : QDir(m_folder).entryInfoList(QDir::Files | QDir::Hidden)) {
        QFile in(file.absoluteFilePath());
        if (!in.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("%1 unread").arg(file.fileName()));
        files.append({file.fileName(), in.readAll()});
    }
    const QByteArray where = QFile::encodeName(m_folder);
    if (::mount("markhost-test", where.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0755") != 0)
        return fail(QStringLiteral("tmpfs not mounted: %1").arg(systemText(errno)));
    // Set before the copies are written, so that a failed copy still gets the tmpfs unmounted by
    // the destructor.
    m_mounted = true;
    for (const auto &file : qAsConst(files)) {
        QFile out(m_folder + QLatin1Char('/') + file.first);
        if (!out.open(QIODevice::WriteOnly) || out.write(file.second) != file.second.size() || !out.flush())
            return fail(QStringLiteral("%1 not carried over").arg(file.first));
    }
    // Made read-only only after the copies are in, since the copies could not be written
    // afterwards.
    if (readOnly && ::mount(nullptr, where.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
        return fail(QStringLiteral("not made read-only: %1").arg(systemText(errno)));
    return true;
}

// Returns false so that callers can end with return fail(...).
bool FolderFault::fail(const QString &why)
{
    m_whyNot = why;
    m_held = false;
    return false;
}
