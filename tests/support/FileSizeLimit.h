#ifndef FILESIZELIMIT_H
#define FILESIZELIMIT_H

#include <QtGlobal>

#include <csignal>
#include <sys/resource.h>

// Caps the size of every file this process (and a process it starts) writes
// at `bytes` while it lives: a write past the cap fails with EFBIG ("File
// too large"), SIGXFSZ ignored meanwhile, as a write on a full disk fails,
// at the final flush of a small file too. Needs neither root nor a mount.
// The old cap and signal handling come back on destruction: keep the
// object's scope around the writes under test only, so that the test's own
// output (when written to a file) is not held to it.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_held = ::getrlimit(RLIMIT_FSIZE, &m_old) == 0;
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        if (!m_held)
            return;
        rlimit capped = m_old;
        capped.rlim_cur = m_old.rlim_max == RLIM_INFINITY ? bytes : qMin(bytes, m_old.rlim_max);
        m_held = ::setrlimit(RLIMIT_FSIZE, &capped) == 0;
    }
    ~FileSizeLimit()
    {
        if (m_held)
            ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

    // False when the cap could not be set (a test fails on it rather than
    // pass by luck).
    bool isHeld() const { return m_held; }

    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_old {};
    bool m_held = false;
    void (*m_oldHandler)(int) = SIG_DFL;
};

#endif // FILESIZELIMIT_H
