#ifndef TIMECUT_H
#define TIMECUT_H

#include <QObject>

// A stopwatch of eleven numbered pairs, for measuring durations in
// microseconds: beginN() and endN() store the wall-clock time as the begin
// or end stamp of pair N and return it, cutN() is end minus begin. The 22
// stamps are shared by the whole program (0 at start), so the begin and the
// end of a pair may be stored through different objects.
class TimeCut : public QObject
{
    Q_OBJECT
public:
    static constexpr int PairCount = 11;

    // Sets the stamps of pairs 1, 3, 5, 7 and 9 back to 0.
    explicit TimeCut(QObject *parent = nullptr);

#define MARKHOST_TIMECUT_PAIR(N)                   \
    qint64 begin##N() { return storeBegin(N); }    \
    qint64 end##N() { return storeEnd(N); }        \
    qint64 cut##N() const { return cut(N); }
    MARKHOST_TIMECUT_PAIR(1)
    MARKHOST_TIMECUT_PAIR(2)
    MARKHOST_TIMECUT_PAIR(3)
    MARKHOST_TIMECUT_PAIR(4)
    MARKHOST_TIMECUT_PAIR(5)
    MARKHOST_TIMECUT_PAIR(6)
    MARKHOST_TIMECUT_PAIR(7)
    MARKHOST_TIMECUT_PAIR(8)
    MARKHOST_TIMECUT_PAIR(9)
    MARKHOST_TIMECUT_PAIR(10)
    MARKHOST_TIMECUT_PAIR(11)
#undef MARKHOST_TIMECUT_PAIR

    // All 22 stamps back to 0, as at program start; for tests.
    static void resetStamps();

protected:
    // Wall-clock time: seconds since the epoch times 1,000,000 plus microseconds.
    virtual qint64 nowMicroseconds() const;

private:
    qint64 storeBegin(int pair);
    qint64 storeEnd(int pair);
    static qint64 cut(int pair);

    static qint64 s_begin[PairCount]; // pair N at index N - 1
    static qint64 s_end[PairCount];

    Q_DISABLE_COPY(TimeCut)
};

#endif // TIMECUT_H
