#ifndef TRIALCHANGE_H
#define TRIALCHANGE_H

#include <QObject>
#include <QtGlobal>

// A change of a model of the open message made only once a copy took it
// and the message would still open with the copy (the panels' changeHeld()
// and the part editors' changePart()): fits makes the change on a trial
// copy, given as its Base class, through the function it is handed, and
// says whether the message takes it. True when the change was made on
// target; false, target untouched, for a null target or a change refused.
template <class T, class Base, class Change, class Fits>
bool changeAfterTrial(T *target, Change &change, Fits fits)
{
    if (!target || !fits([&change](Base &trial) {
            T *copy = qobject_cast<T *>(&trial);
            // A copy is made of the model's own kind, or a base of it.
            Q_ASSERT(copy);
            if (copy)
                change(*copy);
        }))
        return false;
    change(*target);
    return true;
}

#endif // TRIALCHANGE_H
