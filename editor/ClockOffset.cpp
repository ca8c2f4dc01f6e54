#include "editor/ClockOffset.h"

#include <limits>

int ClockOffset::join(int days, int hours)
{
    const qint64 sum = qint64(hours) + qint64(days) * 24;
    if (sum > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return int(sum);
}

int ClockOffset::entryValue(const QString &text)
{
    // toInt() gives 0 for anything it cannot read as one int.
    return text.toInt();
}
