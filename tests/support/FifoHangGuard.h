#ifndef FIFOHANGGUARD_H
#define FIFOHANGGUARD_H

#include "Patience.h"

#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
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

#endif // FIFOHANGGUARD_H
