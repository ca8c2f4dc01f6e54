#ifndef PASSTIMERS_H
#define PASSTIMERS_H

#include "Patience.h"

#include <QSignalSpy>
#include <QTimer>

// Returns once every timer of the same kind started before it with at most
// the same interval has fired (timers of one thread fire in deadline order):
// a way to see that something did NOT happen when it was due, without sleeping.
inline bool passTimers(int ms)
{
    QTimer barrier;
    barrier.setSingleShot(true);
    barrier.setTimerType(Qt::PreciseTimer);
    QSignalSpy fired(&barrier, &QTimer::timeout);
    barrier.start(ms);
    return fired.wait(ms + kPatienceMs);
}

#endif // PASSTIMERS_H
