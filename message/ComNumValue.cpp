/*
 * Holds one counter's current value and repeat count, and moves them to and from JSON. Callers
 * learn of changes only through the bool results.
 */
#include "message/ComNumValue.h"

ComNumValue::ComNumValue(QObject *parent)
    : ComParentJson(parent)
{
}

QString ComNumValue::name() const
{
    return QStringLiteral("NumValue");
}

bool ComNumValue::fromJson(const QJsonObject &obj)
{
    bool changed = assignInt(obj.value(QStringLiteral("curNum")), m_curNum);
    // The reader is placed before `|| changed` so that "reCount" is read even when "curNum"
    // changed.
    changed = assignInt(obj.value(QStringLiteral("reCount")), m_reCount) || changed;
    return changed;
}

QJsonObject ComNumValue::toJson(bool)
{
    QJsonObject obj;
    obj.insert(QStringLiteral("curNum"), m_curNum);
    obj.insert(QStringLiteral("reCount"), m_reCount);
    return obj;
}

bool ComNumValue::setValues(int curNum, int reCount)
{
    // The equality test keeps the holder's flag from being set for a repeated report.
    if (curNum == m_curNum && reCount == m_reCount)
        return false;
    m_curNum = curNum;
    m_reCount = reCount;
    return true;
}
