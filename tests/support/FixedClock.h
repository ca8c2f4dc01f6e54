#ifndef FIXEDCLOCK_H
#define FIXEDCLOCK_H

#include <QDateTime>

// A date/time element or part, or the printer clock record, over a clock the
// test sets, the way the editor's subclasses put the printer's clock in place
// of the PC's: Base reads its clock through a protected virtual now().
template <class Base>
class FixedClock : public Base
{
public:
    QDateTime clock;

protected:
    QDateTime now() const override { return clock; }
};

// A local date and time, seconds and below optional.
inline QDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

#endif // FIXEDCLOCK_H
