#include "message/ComNumIndex.h"

#include <algorithm>

ComNumIndex::ComNumIndex(int index, QObject *parent)
    : ComJsonFile(parent)
    , m_index(index)
{
}

QString ComNumIndex::name() const
{
    return QStringLiteral("NumIndex");
}

bool ComNumIndex::fromJson(const QJsonObject &obj)
{
    int index = 0;
    if (!readInt(obj.value(QStringLiteral("index")), index) || index != m_index)
        return false;

    bool changed = updateInt(obj.value(QStringLiteral("min")), m_min);
    changed = updateInt(obj.value(QStringLiteral("max")), m_max) || changed;
    changed = updateInt(obj.value(QStringLiteral("stepLength")), m_stepLength) || changed;
    changed = updateInt(obj.value(QStringLiteral("repetition")), m_repetition) || changed;
    // The current value is the printer's to count: stored without the
    // updated flag.
    const QJsonValue numValue = obj.value(QStringLiteral("numValue"));
    if (numValue.isObject())
        changed = m_numValue.fromJson(numValue.toObject()) || changed;

    // A step or repetition below 1 would stall the counter.
    if (m_stepLength.value < 1)
        m_stepLength.value = 1;
    if (m_repetition.value < 1)
        m_repetition.value = 1;
    return changed;
}

QJsonObject ComNumIndex::toJson(bool all)
{
    QJsonObject obj;
    if (!all && !m_min.changed && !m_max.changed && !m_stepLength.changed
        && !m_repetition.changed && !m_numValueChanged)
        return obj;

    obj.insert(QStringLiteral("index"), m_index);
    if (all || m_min.changed)
        obj.insert(QStringLiteral("min"), m_min.value);
    if (all || m_max.changed)
        obj.insert(QStringLiteral("max"), m_max.value);
    if (all || m_stepLength.changed)
        obj.insert(QStringLiteral("stepLength"), m_stepLength.value);
    if (all || m_repetition.changed)
        obj.insert(QStringLiteral("repetition"), m_repetition.value);
    if (all || m_numValueChanged)
        obj.insert(QStringLiteral("numValue"), m_numValue.toJson(true));
    return obj;
}

void ComNumIndex::setAllChanged(bool on)
{
    m_min.changed = m_max.changed = m_stepLength.changed = m_repetition.changed = on;
    m_numValueChanged = on;
}

void ComNumIndex::setAllUpdated(bool on)
{
    m_min.updated = m_max.updated = m_stepLength.updated = m_repetition.updated = on;
    m_numValueUpdated = on;
}

void ComNumIndex::setMin(int v)
{
    m_min.set(v);
}

void ComNumIndex::setMax(int v)
{
    m_max.set(v);
}

void ComNumIndex::setStepLength(int v)
{
    m_stepLength.set(v);
}

void ComNumIndex::setRepetition(int v)
{
    m_repetition.set(v);
}

void ComNumIndex::setNumValue(int curNum, int reCount)
{
    if (!m_numValue.setValues(curNum, reCount))
        return;
    m_numValueChanged = true;
    emit saveValueToSramSignal(m_index);
}

int ComNumIndex::digitCount(int value, int base)
{
    // Every power that an int can still fall below is exact in floating
    // point, so 10^n - 1 never compares as 10^n.
    long double power = 1.0L;
    for (int n = 1; n <= 19; ++n) {
        power *= base;
        if (value < power)
            return n;
    }
    return 20;
}

int ComNumIndex::digitWidth(int base) const
{
    return digitCount(std::max(m_min.value, m_max.value), base);
}

bool ComNumIndex::next()
{
    bool restarted = false;
    if (m_numValue.reCount() < m_repetition.value - 1) {
        m_numValue.setValues(m_numValue.curNum(), m_numValue.reCount() + 1);
    } else {
        const int lo = m_min.value;
        const int hi = m_max.value;
        // In 64 bits, so a step past the int range counts as leaving it.
        const qint64 cur = m_numValue.curNum();
        qint64 candidate = 0;
        bool outside = false;
        if (lo < hi) {
            candidate = cur + m_stepLength.value;
            outside = candidate < lo || candidate > hi;
        } else {
            candidate = cur - m_stepLength.value;
            outside = candidate > lo || candidate < hi;
        }
        restarted = outside;
        m_numValue.setValues(outside ? lo : static_cast<int>(candidate), 0);
    }
    m_numValueChanged = true;
    emit saveValueToSramSignal(m_index);
    return restarted;
}

bool ComNumIndex::nextIfUsed()
{
    return m_used ? next() : false;
}
