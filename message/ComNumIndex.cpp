#include "message/ComNumIndex.h"

#include "model/RecordFields.h"

#include <algorithm>

namespace {
// The counter a delta belongs to: every delta carries it, and a received
// object applies only to the counter it names.
const QLatin1String kIndexKey("index");
} // namespace

ComNumIndex::ComNumIndex(int index, QObject *parent)
    : ComJsonFile(parent)
    , m_index(index)
{
}

// Every field, in the order fromJson applies them. The current value is the
// printer's to count: stored without the updated flag, and written whole.
auto ComNumIndex::fields()
{
    using namespace RecordFields;
    const auto readNumValue = [](const QJsonValue &v, JsonField<ComNumValue> &num) {
        return v.isObject() && num.value.fromJson(v.toObject());
    };
    const auto numValueToJson = [](ComNumValue &num) -> QJsonValue { return num.toJson(true); };
    return std::make_tuple(
        both("min", m_min),
        both("max", m_max),
        both("stepLength", m_stepLength),
        both("repetition", m_repetition),
        both("numValue", m_numValue, readNumValue, numValueToJson));
}

QString ComNumIndex::name() const
{
    return QStringLiteral("NumIndex");
}

bool ComNumIndex::fromJson(const QJsonObject &obj)
{
    // A read depends only on the object and the counter's values and
    // marks: one that changed nothing and left them as they were does the
    // same again, and 24 counters in every reply are spared their lookups.
    const QJsonValue received(obj);
    const ReadState before = readState();
    if (m_seenReply.repeats(received, before))
        return false;
    int index = 0;
    if (!readInt(obj.value(kIndexKey), index) || index != m_index)
        return false;

    // A member a page set that no request has carried yet outlives a reply
    // on its way (the walk's rule): a current value typed on a page was
    // sent back as the printer's old one.
    const bool changed = RecordFields::read(obj, fields());
    // A step or repetition below 1 would stall the counter.
    if (m_stepLength.value < 1)
        m_stepLength.value = 1;
    if (m_repetition.value < 1)
        m_repetition.value = 1;
    if (!changed && readState() == before)
        m_seenReply.remember(received, before);
    return changed;
}

ComNumIndex::ReadState ComNumIndex::readState() const
{
    return {m_min.value, m_max.value, m_stepLength.value, m_repetition.value,
            m_numValue.value.curNum(), m_numValue.value.reCount(),
            m_min.changed, m_max.changed, m_stepLength.changed, m_repetition.changed,
            m_numValue.changed};
}

QJsonObject ComNumIndex::toJson(bool all)
{
    // Nothing marked: no delta at all, not even the index.
    QJsonObject obj = RecordFields::write(all, fields());
    if (!obj.isEmpty())
        obj.insert(kIndexKey, m_index);
    return obj;
}

void ComNumIndex::setAllChanged(bool on)
{
    RecordFields::setChanged(on, fields());
}

void ComNumIndex::setAllUpdated(bool on)
{
    RecordFields::setUpdated(on, fields());
}

void ComNumIndex::apply(const Edit &edit)
{
    bool shown = false;
    if (edit.min)
        shown = m_min.set(*edit.min) || shown;
    if (edit.max)
        shown = m_max.set(*edit.max) || shown;
    if ((edit.curNum || edit.reCount)
        && m_numValue.value.setValues(edit.curNum.value_or(curNum()), edit.reCount.value_or(reCount()))) {
        m_numValue.changed = true;
        shown = true;
        emit saveValueToSramSignal(m_index);
    }
    if (edit.stepLength)
        m_stepLength.set(*edit.stepLength);
    if (edit.repetition)
        m_repetition.set(*edit.repetition);
    if (shown)
        emit valueChanged();
}

void ComNumIndex::setMin(int v)
{
    Edit edit;
    edit.min = v;
    apply(edit);
}

void ComNumIndex::setMax(int v)
{
    Edit edit;
    edit.max = v;
    apply(edit);
}

void ComNumIndex::setStepLength(int v)
{
    Edit edit;
    edit.stepLength = v;
    apply(edit);
}

void ComNumIndex::setRepetition(int v)
{
    Edit edit;
    edit.repetition = v;
    apply(edit);
}

void ComNumIndex::setNumValue(int curNum, int reCount)
{
    Edit edit;
    edit.curNum = curNum;
    edit.reCount = reCount;
    apply(edit);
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
    ComNumValue &num = m_numValue.value;
    if (num.reCount() < m_repetition.value - 1) {
        num.setValues(num.curNum(), num.reCount() + 1);
    } else {
        const int lo = m_min.value;
        const int hi = m_max.value;
        // In 64 bits, so a step past the int range counts as leaving it.
        const qint64 cur = num.curNum();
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
        num.setValues(outside ? lo : static_cast<int>(candidate), 0);
    }
    m_numValue.changed = true;
    emit saveValueToSramSignal(m_index);
    emit valueChanged();
    return restarted;
}

bool ComNumIndex::nextIfUsed()
{
    return m_used ? next() : false;
}
