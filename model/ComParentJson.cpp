#include "model/ComParentJson.h"

namespace {
constexpr double kDoubleTolerance = 1e-6;
constexpr double kFloatTolerance = 1e-4;

bool differs(double a, double b, double tolerance)
{
    const double d = a - b;
    return d > tolerance || d < -tolerance;
}
} // namespace

ComParentJson::ComParentJson(QObject *parent)
    : QObject(parent)
{
}

bool ComParentJson::readInt(const QJsonValue &v, int &out)
{
    if (!v.isDouble())
        return false;
    // QJsonValue::toInt(0) gives 0 for a fraction or a number outside 32 bits.
    out = v.toInt(0);
    return true;
}

bool ComParentJson::readDouble(const QJsonValue &v, double &out)
{
    if (!v.isDouble())
        return false;
    out = v.toDouble();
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
    double d = 0;
    if (!readDouble(v, d) || !differs(d, static_cast<double>(target), kFloatTolerance))
        return false;
    target = static_cast<float>(d);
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
