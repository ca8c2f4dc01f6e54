#ifndef RETRYCLOCK_H
#define RETRYCLOCK_H

#include "model/UnwrittenFiles.h"

#include <QtGlobal>

// The process's list of files not written (UnwrittenFiles) on a clock the
// test moves while the object lives, and the window's one-second ticks
// that make its retries.
struct RetryClock
{
    RetryClock()
    {
        UnwrittenFiles::instance().setClock([this] { return nowMs; });
    }
    ~RetryClock() { UnwrittenFiles::instance().setClock(nullptr); }
    // The window's ticks, a second apart, for `seconds`.
    void tick(int seconds)
    {
        for (int i = 0; i < seconds; ++i) {
            nowMs += 1000;
            UnwrittenFiles::instance().retryDue();
        }
    }

    qint64 nowMs = 0;

    RetryClock(const RetryClock &) = delete;
    RetryClock &operator=(const RetryClock &) = delete;
};

#endif // RETRYCLOCK_H
