/*
 * Keeps each pair's begin and end stamps in two static arrays indexed by pair minus one. Storing a
 * stamp reads the clock through the virtual nowMicroseconds(). cut() only subtracts, so a pair
 * with a begin but no end yet gives a negative result.
 */
#include "app/TimeCut.h"

#include <chrono>

qint64 TimeCut::s_begin[TimeCut::PairCount] = {};
qint64 TimeCut::s_end[TimeCut::PairCount] = {};

TimeCut::TimeCut(QObject *parent)
    : QObject(parent)
{
    for (const int pair : {1, 3, 5, 7, 9}) {
        s_begin[pair - 1] = 0;
        s_end[pair - 1] = 0;
    }
}

void TimeCut::resetStamps()
{
    for (int i = 0; i < PairCount; ++i) {
        s_begin[i] = 0;
        s_end[i] = 0;
    }
}

qint64 TimeCut::nowMicroseconds() const
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

qint64 TimeCut::storeBegin(int pair)
{
    return s_begin[pair - 1] = nowMicroseconds();
}

qint64 TimeCut::storeEnd(int pair)
{
    return s_end[pair - 1] = nowMicroseconds();
}

qint64 TimeCut::cut(int pair)
{
    return s_end[pair - 1] - s_begin[pair - 1];
}
