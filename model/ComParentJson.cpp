#include "model/ComParentJson.h"

#include <QDebug>
#include <QLocale>

#include <cmath>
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
// is meant for cannot hold. The member is left out; the field keeps its value.
bool refuse(const QJsonValue &v, const char *what)
{
    if (v.isNull())
        qWarning().noquote() << "JSON: refused null for" << what;
    else
        qWarning().noquote() << "JSON: refused" << QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest) << "for" << what;
    return false;
}

// A number, or a null (logged) where a number belongs; false for anything else.
bool isNumber(const QJsonValue &v, const char *what)
{
    if (v.isNull())
        return refuse(v, what);
    return v.isDouble();
}
} // namespace

ComParentJson::ComParentJson(QObject *parent)
    : QObject(parent)
{
}

bool ComParentJson::readInt(const QJsonValue &v, int &out)
{
    static const char *const what = "an integer";
    if (!isNumber(v, what))
        return false;
    const double d = v.toDouble();
    // Also false for NaN.
    if (!(d >= double(std::numeric_limits<int>::min()) && d <= double(std::numeric_limits<int>::max())))
        return refuse(v, what);
    // QJsonValue::toInt(0) gives 0 for a fraction.
    out = v.toInt(0);
    return true;
}

bool ComParentJson::readDouble(const QJsonValue &v, double &out)
{
    static const char *const what = "a number";
    if (!isNumber(v, what))
        return false;
    const double d = v.toDouble();
    if (!std::isfinite(d))
        return refuse(v, what);
    out = d;
    return true;
}

bool ComParentJson::readFloat(const QJsonValue &v, float &out)
{
    static const char *const what = "a float";
    if (!isNumber(v, what))
        return false;
    const double d = v.toDouble();
    if (!(std::fabs(d) <= double(std::numeric_limits<float>::max())))
        return refuse(v, what);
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
