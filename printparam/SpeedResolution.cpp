#include "printparam/SpeedResolution.h"

#include "model/DevEncoder.h"
#include "model/DevParam.h"

#include <QtGlobal>

#include <cmath>
#include <limits>

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();
// The largest multiple of 10 that an int holds.
constexpr int kTopStep = kIntMax / 10 * 10;
// Floats whose qRound() stays within int: below 2^31 with room for the half.
constexpr float kFloatIntLimit = 2147483520.0f;

int toInt(double value, SpeedResolution::Rounding rounding)
{
    const double bounded = qBound(double(kIntMin), value, double(kIntMax));
    const double whole = rounding == SpeedResolution::Rounding::HalfUp ? std::floor(bounded + 0.5)
                                                                       : std::trunc(bounded);
    return int(qBound(double(kIntMin), whole, double(kIntMax)));
}

} // namespace

double SpeedResolution::maxLineSpeed(const DevParam &hub, int resolution, int yDpi)
{
    return ComEncoder::maxLineSpeed(hub.encoder()->maxSpeed(), resolution, yDpi, hub.maxPixelDepth());
}

double SpeedResolution::nativeResolution(int pulses, int multiplier, float diameter)
{
    const qint64 product = qint64(pulses) * multiplier;
    return double(product) * 25.4 / (3.14 * double(diameter));
}

std::optional<SpeedResolution::Range> SpeedResolution::range(double native, Rounding rounding)
{
    if (!std::isfinite(native))
        return std::nullopt;
    const int upper = toInt(9.9 * native, rounding);
    const int lower = toInt(0.1 * native, rounding);
    Range r;
    r.maximum = upper > 2400 ? 2400 : upper / 10 * 10;
    r.minimum = lower > 9 ? int(qMin<qint64>(qint64(lower) / 10 * 10 + 10, kTopStep)) : 10;
    return r;
}

int SpeedResolution::derivedResolution(int ratio, int pulses, int multiplier, float diameter)
{
    // No resolution without a positive ratio and wheel, as the record has it.
    if (ratio <= 0 || !(diameter > 0))
        return 0;
    // The record's formula in single precision; handed to the record where
    // the product is an int, rounded here where only the result is one.
    const qint64 product = qint64(pulses) * multiplier;
    const float value = float(product) * 25.4f / (diameter * 3.14f) / float(ratio);
    if (std::isnan(value))
        return 0;
    if (std::fabs(value) >= kFloatIntLimit)
        return value > 0 ? kIntMax : kIntMin;
    if (product >= kIntMin && product <= kIntMax)
        return ComEncoder::calcResolution(ratio, int(product), diameter);
    return qRound(value);
}

int SpeedResolution::nextStep(int resolution)
{
    if (resolution % 10 == 0)
        return resolution;
    const qint64 next = qint64(resolution) / 10 * 10 + 10;
    return next > kTopStep ? kTopStep : int(next);
}
