#include "model/ComEncoder.h"

#include "model/RecordFields.h"
#include "model/VerticalResolution.h"

#include <QtMath>

#include <cmath>
#include <limits>

ComEncoder::ComEncoder(QObject *parent)
    : ComJsonFile(parent)
{
    load();
}

// Every field, in the order fromJson applies them. The resolution, the wheel
// diameter and the division ratio are divisors of the conversions: a value
// of zero or less, from a reply or from the file, is not stored. The live
// values count as news whenever they arrive, so every answer to a request
// is signalled.
auto ComEncoder::fields()
{
    using namespace RecordFields;
    return std::make_tuple(
        both("source", m_source),
        both("insideSpeed", m_insideSpeed),
        both("resolution", m_resolution, Positive()),
        both("pulse", m_pulse),
        both("diameter", m_diameter, Positive()),
        both("yDpi", m_yDpi),
        both("maxSpeed", m_maxSpeed),
        both("divSrc", m_divSrc),
        both("fdr", m_fdr, Positive()),
        both("encoderAB", m_encoderAB),
        both("encoderDire", m_encoderDire),
        both("reverPrint", m_reverPrint),
        both("fre", m_fre),
        both("lenLevel", m_lenLevel),
        both("lenWidth", m_lenWidth),
        both("curSpeed", m_curSpeed, Live()),
        both("curLenLevel", m_curLenLevel, Live()),
        both("requestCur", m_requestCur, Live()));
}

QString ComEncoder::name() const
{
    return QStringLiteral("Encoder");
}

bool ComEncoder::fromJson(const QJsonObject &obj)
{
    return RecordFields::read(obj, fields());
}

QJsonObject ComEncoder::toJson(bool all)
{
    return RecordFields::write(all, fields());
}

void ComEncoder::setAllChanged(bool on)
{
    RecordFields::setChanged(on, fields());
}

void ComEncoder::setAllUpdated(bool on)
{
    RecordFields::setUpdated(on, fields());
}

int ComEncoder::umToDots(int um) const
{
    // The product is taken in 64 bits: a long distance at a high resolution
    // would overflow 32.
    return qRound(static_cast<qint64>(um) * m_resolution.value / 25400.0);
}

int ComEncoder::mmToDots(float mm) const
{
    // Rounded in double and held to the int range: the hub converts the
    // heads' minimum delay, which the printer reports, and a huge value
    // must not wrap round to a negative count (and so to 0).
    const double dots = std::floor(static_cast<double>(mm) * m_resolution.value / 25.4 + 0.5);
    if (!(dots > 0))
        return 0;
    return dots >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                    : static_cast<int>(dots);
}

int ComEncoder::dotsToUm(int dots) const
{
    // A resolution set locally from calcResolution() can round to 0.
    if (m_resolution.value <= 0)
        return 0;
    return qRound(dots * 25400.0 / m_resolution.value);
}

float ComEncoder::dotsToMm(int dots) const
{
    if (m_resolution.value <= 0)
        return 0;
    // Rounded in 64 bits: the hundredths of millimetre of a long distance
    // pass the int range.
    return static_cast<float>(qRound64(dots * 25.4 / m_resolution.value * 100) / 100.0);
}

int ComEncoder::maxFrequency(int level)
{
    // The level comes from the printer or the profile file: far outside the
    // offered 0..11 the product leaves 32 bits, so it is formed in 64 and
    // the result held to the int range.
    const qint64 hz = 18000 - 1000 * static_cast<qint64>(level);
    return static_cast<int>(qBound<qint64>(std::numeric_limits<int>::min(), hz,
                                           std::numeric_limits<int>::max()));
}

double ComEncoder::maxPw(int level)
{
    static const double limits[] = {1.7, 1.8, 2.0, 2.1, 2.3, 2.5, 2.7, 3.0, 3.4, 3.8, 4.4};
    if (level < 0 || level > 10)
        return 5.0;
    return limits[level];
}

double ComEncoder::maxLineSpeed(int maxSpeed, int resolution, int yDpi, int pixelDepth)
{
    if (resolution <= 0)
        return 0;
    // In double throughout, so that a level far out of range (from a reply)
    // neither overflows nor leaves the int range in the rounding.
    double v = (18000.0 - 1000.0 * maxSpeed) * 25.4 * 60 / (1000.0 * resolution);
    if (VerticalResolution::of(yDpi).highSpeed)
        v *= 2;
    if (pixelDepth >= 2)
        v /= pixelDepth;
    return std::floor(v * 100 + 0.5) / 100.0; // halves upwards, as qRound
}

int ComEncoder::calcResolution(int fdr, int pulse, float diameter)
{
    if (fdr <= 0 || diameter <= 0)
        return 0;
    // Single precision, with pi taken as 3.14.
    return qRound(static_cast<float>(pulse) * 25.4f / (diameter * 3.14f) / static_cast<float>(fdr));
}
