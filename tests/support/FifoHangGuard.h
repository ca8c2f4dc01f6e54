#ifndef FIFOHANGGUARD_H
#define FIFOHANGGUARD_H

#include "Patience.h"

#include <QDir>
#include <QFile>
#include <QMetaType>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// A hang guard for code that must not open a FIFO (or a link to one) the
// usual way, which waits in open() for a writer for good: once the guard
// has lived kPatienceMs, a reader waiting on the FIFO at path is let go
// (its reads find the end at once), so that the code that opened it goes
// on and its test fails, rather than hang.
class FifoHangGuard
{
public:
    explicit FifoHangGuard(const QString &path)
        : m_path(QFile::encodeName(path))
        , m_thread([this] { watch(); })
    {
    }
    ~FifoHangGuard()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_over = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    // A new FIFO at path, guarded; null when it could not be made.
    static std::unique_ptr<FifoHangGuard> make(const QString &path)
    {
        if (::mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
            return nullptr;
        return std::make_unique<FifoHangGuard>(path);
    }

    // Whether a reader had to be let go.
    bool releasedAReader() const { return m_released; }

    FifoHangGuard(const FifoHangGuard &) = delete;
    FifoHangGuard &operator=(const FifoHangGuard &) = delete;

private:
    void watch()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_wake.wait_for(lock, std::chrono::milliseconds(kPatienceMs), [this] { return m_over; }))
            return;
        // Opened without waiting only where a reader waits.
        const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            m_released = true;
            ::close(fd);
        }
    }

    const QByteArray m_path;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_over = false;
    std::atomic<bool> m_released {false};
    std::thread m_thread;
};

// What a test puts in a file's place that is no regular file.
enum class NoRegularFile {
    Fifo,
    LinkToFifo,   // the FIFO beside, named path + ".fifo"
    LinkToDevice, // /dev/zero, which never ends
    Folder,
};
Q_DECLARE_METATYPE(NoRegularFile)

// Puts kind at path; the guard of the FIFO it made (null for the others).
// *made (may be null) false when it could not be made.
inline std::unique_ptr<FifoHangGuard> putNoRegularFile(NoRegularFile kind, const QString &path, bool *made)
{
    std::unique_ptr<FifoHangGuard> guard;
    bool ok = false;
    switch (kind) {
    case NoRegularFile::Fifo:
        guard = FifoHangGuard::make(path);
        ok = bool(guard);
        break;
    case NoRegularFile::LinkToFifo:
        guard = FifoHangGuard::make(path + QStringLiteral(".fifo"));
        ok = guard && QFile::link(path + QStringLiteral(".fifo"), path);
        break;
    case NoRegularFile::LinkToDevice:
        ok = QFile::link(QStringLiteral("/dev/zero"), path);
        break;
    case NoRegularFile::Folder:
        ok = QDir().mkpath(path);
        break;
    }
    if (made)
        *made = ok;
    return guard;
}

#endif // FIFOHANGGUARD_H
