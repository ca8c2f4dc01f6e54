#include "message/ComNumIndex.h"

#include "model/RecordFields.h"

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

    bool changed = RecordFields::update(obj, "min", m_min);
    changed = RecordFields::update(obj, "max", m_max) || changed;
    changed = RecordFields::update(obj, "stepLength", m_stepLength) || changed;
    changed = RecordFields::update(obj, "repetition", m_repetition) || changed;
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
    RecordFields::put(obj, all, QStringLiteral("min"), m_min);
    RecordFields::put(obj, all, QStringLiteral("max"), m_max);
    RecordFields::put(obj, all, QStringLiteral("stepLength"), m_stepLength);
    RecordFields::put(obj, all, QStringLiteral("repetition"), m_repetition);
    if (all || m_numValueChanged)
        obj.insert(QStringLiteral("numValue"), m_numValue.toJson(true));
    return obj;
}

void ComNumIndex::setAllChanged(bool on)
{
    RecordFields::setChanged(on, m_min, m_max, m_stepLength, m_repetition);
    m_numValueChanged = on;
}

void ComNumIndex::setAllUpdated(bool on)
{
    RecordFields::setUpdated(on, m_min, m_max, m_stepLength, m_repetition);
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
