#include "model/ComEncoder.h"

#include "model/RecordFields.h"

#include <QtMath>

#include <cmath>
#include <limits>

namespace {

// The resolution, the wheel diameter and the division ratio are divisors of
// the conversions: a value of zero or less, from a reply or from the file,
// is not stored and reads as no change.
bool updatePositiveInt(const QJsonValue &v, IntField &field)
{
    int n = 0;
    if (ComParentJson::readInt(v, n) && n <= 0)
        return false;
    return ComJsonFile::updateInt(v, field);
}

bool updatePositiveDouble(const QJsonValue &v, DoubleField &field)
{
    double d = 0;
    if (ComParentJson::readDouble(v, d) && d <= 0)
        return false;
    return ComJsonFile::updateDouble(v, field);
}

} // namespace

ComEncoder::ComEncoder(QObject *parent)
    : ComJsonFile(parent)
{
    load();
}

auto ComEncoder::fields()
{
    return std::tie(m_source, m_insideSpeed, m_resolution, m_pulse, m_diameter, m_yDpi,
                    m_maxSpeed, m_divSrc, m_fdr, m_encoderAB, m_encoderDire, m_reverPrint,
                    m_fre, m_lenLevel, m_lenWidth, m_curSpeed, m_curLenLevel, m_requestCur);
}

QString ComEncoder::name() const
{
    return QStringLiteral("Encoder");
}

bool ComEncoder::fromJson(const QJsonObject &obj)
{
    if (obj.isEmpty())
        return false;
    bool changed = false;
    changed |= updateInt(obj.value(QLatin1String("source")), m_source);
    changed |= updateDouble(obj.value(QLatin1String("insideSpeed")), m_insideSpeed);
    changed |= updatePositiveInt(obj.value(QLatin1String("resolution")), m_resolution);
    changed |= updateInt(obj.value(QLatin1String("pulse")), m_pulse);
    changed |= updatePositiveDouble(obj.value(QLatin1String("diameter")), m_diameter);
    changed |= updateInt(obj.value(QLatin1String("yDpi")), m_yDpi);
    changed |= updateInt(obj.value(QLatin1String("maxSpeed")), m_maxSpeed);
    changed |= updateInt(obj.value(QLatin1String("divSrc")), m_divSrc);
    changed |= updatePositiveInt(obj.value(QLatin1String("fdr")), m_fdr);
    changed |= updateInt(obj.value(QLatin1String("encoderAB")), m_encoderAB);
    changed |= updateInt(obj.value(QLatin1String("encoderDire")), m_encoderDire);
    changed |= updateInt(obj.value(QLatin1String("reverPrint")), m_reverPrint);
    changed |= updateInt(obj.value(QLatin1String("fre")), m_fre);
    changed |= updateInt(obj.value(QLatin1String("lenLevel")), m_lenLevel);
    changed |= updateInt(obj.value(QLatin1String("lenWidth")), m_lenWidth);
    changed |= updateDouble(obj.value(QLatin1String("curSpeed")), m_curSpeed);
    changed |= updateInt(obj.value(QLatin1String("curLenLevel")), m_curLenLevel);
    changed |= updateInt(obj.value(QLatin1String("requestCur")), m_requestCur);

    // Live values count as news whenever they arrive, equal or not, so every
    // answer to a request is signalled.
    const std::pair<const char *, bool *> live[] = {
        {"curSpeed", &m_curSpeed.updated},
        {"curLenLevel", &m_curLenLevel.updated},
        {"requestCur", &m_requestCur.updated},
    };
    for (const auto &[key, updated] : live) {
        if (obj.contains(QLatin1String(key))) {
            *updated = true;
            changed = true;
        }
    }
    return changed;
}

QJsonObject ComEncoder::toJson(bool all)
{
    using RecordFields::put;
    QJsonObject obj;
    put(obj, all, QStringLiteral("source"), m_source);
    put(obj, all, QStringLiteral("insideSpeed"), m_insideSpeed);
    put(obj, all, QStringLiteral("resolution"), m_resolution);
    put(obj, all, QStringLiteral("pulse"), m_pulse);
    put(obj, all, QStringLiteral("diameter"), m_diameter);
    put(obj, all, QStringLiteral("yDpi"), m_yDpi);
    put(obj, all, QStringLiteral("maxSpeed"), m_maxSpeed);
    put(obj, all, QStringLiteral("divSrc"), m_divSrc);
    put(obj, all, QStringLiteral("fdr"), m_fdr);
    put(obj, all, QStringLiteral("encoderAB"), m_encoderAB);
    put(obj, all, QStringLiteral("encoderDire"), m_encoderDire);
    put(obj, all, QStringLiteral("reverPrint"), m_reverPrint);
    put(obj, all, QStringLiteral("fre"), m_fre);
    put(obj, all, QStringLiteral("lenLevel"), m_lenLevel);
    put(obj, all, QStringLiteral("lenWidth"), m_lenWidth);
    put(obj, all, QStringLiteral("curSpeed"), m_curSpeed);
    put(obj, all, QStringLiteral("curLenLevel"), m_curLenLevel);
    put(obj, all, QStringLiteral("requestCur"), m_requestCur);
    return obj;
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
    return static_cast<float>(qRound(dots * 25.4 / m_resolution.value * 100) / 100.0);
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
    // The high-speed vertical codes (1, 7, 9) double the limit.
    if (yDpi == 1 || yDpi == 7 || yDpi == 9)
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
