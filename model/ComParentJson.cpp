#include "model/ComParentJson.h"

#include <QDebug>
#include <QLocale>

#include <limits>

namespace {
constexpr double kDoubleTolerance = 1e-6;
constexpr double kFloatTolerance = 1e-4;

bool differs(double a, double b, double tolerance)
{
    const double d = a - b;
    return d > tolerance || d < -tolerance;
}

// A number from a reply, a profile file or a message file that the field it
// is meant for cannot hold: not a number between min and max (NaN and
// infinities included), or a null where a number belongs. The member is left
// out with a warning; the field keeps its value. Any other JSON type is
// simply not a number here. Returns whether v is a number that fits; d is
// its value then (and undefined otherwise).
bool numberWithin(const QJsonValue &v, double min, double max, const char *what, double &d)
{
    if (v.isNull()) {
        qWarning().noquote() << "JSON: refused null for" << what;
        return false;
    }
    if (!v.isDouble())
        return false;
    d = v.toDouble();
    if (d >= min && d <= max)
        return true;
    qWarning().noquote() << "JSON: refused" << QString::number(d, 'g', QLocale::FloatingPointShortest) << "for"
                         << what;
    return false;
}
} // namespace

ComParentJson::ComParentJson(QObject *parent)
    : QObject(parent)
{
}

bool ComParentJson::readInt(const QJsonValue &v, int &out)
{
    double d = 0;
    if (!numberWithin(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), "an integer", d))
        return false;
    // QJsonValue::toInt(0) gives 0 for a fraction.
    out = v.toInt(0);
    return true;
}

bool ComParentJson::readDouble(const QJsonValue &v, double &out)
{
    const double largest = std::numeric_limits<double>::max();
    double d = 0;
    if (!numberWithin(v, -largest, largest, "a number", d))
        return false;
    out = d;
    return true;
}

bool ComParentJson::readFloat(const QJsonValue &v, float &out)
{
    const double largest = std::numeric_limits<float>::max();
    double d = 0;
    if (!numberWithin(v, -largest, largest, "a float", d))
        return false;
    out = static_cast<float>(d);
    return true;
}

bool ComParentJson::assignInt(const QJsonValue &v, int &target)
{
    int n = 0;
    if (!readInt(v, n) || n == target)
        return false;
    target = n;
    return true;
}

bool ComParentJson::assignDouble(const QJsonValue &v, double &target)
{
    double d = 0;
    if (!readDouble(v, d) || !differs(d, target, kDoubleTolerance))
        return false;
    target = d;
    return true;
}

bool ComParentJson::assignFloat(const QJsonValue &v, float &target)
{
    float f = 0;
    if (!readFloat(v, f) || !differs(v.toDouble(), static_cast<double>(target), kFloatTolerance))
        return false;
    target = f;
    return true;
}

bool ComParentJson::assignBool(const QJsonValue &v, bool &target)
{
    if (!v.isBool() || v.toBool() == target)
        return false;
    target = v.toBool();
    return true;
}

bool ComParentJson::assignString(const QJsonValue &v, QString &target)
{
    if (!v.isString() || v.toString() == target)
        return false;
    target = v.toString();
    return true;
}
