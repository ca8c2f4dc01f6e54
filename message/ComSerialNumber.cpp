#include "message/ComSerialNumber.h"

#include "model/RecordFields.h"

#include <QJsonArray>

#include <algorithm>

ComSerialNumber *ComSerialNumber::s_instance = nullptr;

namespace {

using Counters = std::array<std::unique_ptr<ComNumIndex>, ComSerialNumber::CounterCount>;

// The counters, an entry of the collection's list with rules of their own:
// the deltas of the counters as one array, left out when no counter has one.
// Each of the first 24 elements of a received array goes to the counter it
// names, which applies it (and signals and saves); a reply carries all 24, so
// asking every counter would be 576 calls. The flags are each counter's own.
struct CounterList
{
    QLatin1String key;
    const Counters &counters;

    bool readFrom(const QJsonObject &obj) const
    {
        bool changed = false;
        const QJsonArray list = obj.value(key).toArray();
        const int count = std::min<int>(list.size(), ComSerialNumber::CounterCount);
        for (int k = 0; k < count; ++k) {
            const QJsonObject counter = list.at(k).toObject();
            int index = -1;
            if (ComParentJson::readInt(counter.value(QStringLiteral("index")), index)
                && index >= 0 && index < ComSerialNumber::CounterCount)
                changed = counters[size_t(index)]->receive(counter) || changed;
        }
        return changed;
    }

    void writeTo(QJsonObject &obj, bool all) const
    {
        QJsonArray list;
        for (const auto &c : counters) {
            const QJsonObject counter = c->toJson(all);
            if (!counter.isEmpty())
                list.append(counter);
        }
        if (!list.isEmpty())
            obj.insert(key, list);
    }

    void setChanged(bool on) const
    {
        for (const auto &c : counters)
            c->setAllChanged(on);
    }

    void setUpdated(bool on) const
    {
        for (const auto &c : counters)
            c->setAllUpdated(on);
    }
};

} // namespace

ComSerialNumber *ComSerialNumber::instance(QObject *parent)
{
    if (!s_instance)
        s_instance = new ComSerialNumber(parent);
    return s_instance;
}

ComSerialNumber::ComSerialNumber(QObject *parent)
    : ComJsonFile(parent)
{
    for (int i = 0; i < CounterCount; ++i)
        m_counters[i] = std::make_unique<ComNumIndex>(i);
    load();
}

ComSerialNumber::~ComSerialNumber()
{
    if (s_instance == this)
        s_instance = nullptr;
}

// Every field, in the order fromJson applies them.
auto ComSerialNumber::fields()
{
    using namespace RecordFields;
    return std::make_tuple(
        CounterList {QLatin1String("NumIndex"), m_counters},
        both("output", m_output),
        both("show", m_show));
}

QString ComSerialNumber::name() const
{
    return QStringLiteral("NumCtrl");
}

bool ComSerialNumber::fromJson(const QJsonObject &obj)
{
    return RecordFields::read(obj, fields());
}

QJsonObject ComSerialNumber::toJson(bool all)
{
    return RecordFields::write(all, fields());
}

void ComSerialNumber::setAllChanged(bool on)
{
    RecordFields::setChanged(on, fields());
}

void ComSerialNumber::setAllUpdated(bool on)
{
    RecordFields::setUpdated(on, fields());
}

ComNumIndex *ComSerialNumber::numIndex(int i) const
{
    if (i < 0 || i >= CounterCount)
        return nullptr;
    return m_counters[i].get();
}

void ComSerialNumber::setShow(int i)
{
    m_show.set(i);
}

void ComSerialNumber::shownValue(qlonglong *num, int *reCount) const
{
    const ComNumIndex *c = numIndex(m_show.value);
    if (num)
        *num = c ? c->curNum() : 0;
    if (reCount)
        *reCount = c ? c->reCount() : 0;
}

void ComSerialNumber::markUsed(const QVector<int> &indexes)
{
    for (const auto &c : m_counters)
        c->setUsed(false);
    for (int i : indexes) {
        if (ComNumIndex *c = numIndex(i))
            c->setUsed(true);
    }
}

void ComSerialNumber::stepUsed()
{
    for (const auto &c : m_counters) {
        if (!c->isUsed())
            continue;
        c->next();
        if (c->index() == m_show.value)
            emit numChangSignal(c->curNum(), c->reCount());
    }
}

void ComSerialNumber::receiveSlot()
{
    save();
}
