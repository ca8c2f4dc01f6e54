/*
 * Works out the print mode page's interval and count limits from the hub: leaving a field clamps
 * the value in millimetres, while a store checks sums of dots formed in 64 bits.
 */
#include "printparam/PrintModeRules.h"

#include "widgets/PageInputs.h"

#include "model/DevEncoder.h"
#include "model/DevParam.h"

#include <algorithm>
#include <limits>

namespace {

int heldToInt(qint64 value)
{
    // Clamped to the int range so the encoder's conversion gets a value an int holds; a sum above
    // the int maximum becomes that maximum.
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

float PrintModeRules::fieldMinimum(const DevParam &hub)
{
    return hub.encoder()->dotsToMm(hub.maxSolCount()) + hub.maxMiniDelay();
}

float PrintModeRules::fieldMaximum(const DevParam &hub)
{
    return hub.encoder()->dotsToMm(kMaxIntervalDots);
}

QString PrintModeRules::clampInterval(const QString &text, const DevParam &hub)
{
    // The value is raised first and lowered last: a text that is not a number reads 0 and rises to
    // the minimum, and a minimum above the maximum yields the maximum.
    float value = std::max(text.toFloat(), fieldMinimum(hub));
    const float maximum = fieldMaximum(hub);
    if (value > maximum)
        value = maximum;
    return PageInputs::numberText(double(value));
}

QString PrintModeRules::clampCount(const QString &text)
{
    return QString::number(std::clamp(text.toInt(), 1, kMaxCount));
}

qint64 PrintModeRules::minimumDots(const DevParam &hub)
{
    return qint64(hub.maxSolCount()) + qint64(hub.maxMiniDelayDots());
}

bool PrintModeRules::intervalAccepted(float mm, const DevParam &hub)
{
    return qint64(hub.encoder()->mmToDots(mm)) >= minimumDots(hub);
}

QString PrintModeRules::minimumText(const DevParam &hub)
{
    return PageInputs::numberText(double(hub.encoder()->dotsToMm(heldToInt(minimumDots(hub)))));
}
