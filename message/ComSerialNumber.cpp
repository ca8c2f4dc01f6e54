#include "message/ComSerialNumber.h"

#include "model/RecordFields.h"

#include <QJsonArray>

#include <algorithm>

ComSerialNumber *ComSerialNumber::s_instance = nullptr;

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

QString ComSerialNumber::name() const
{
    return QStringLiteral("NumCtrl");
}

bool ComSerialNumber::fromJson(const QJsonObject &obj)
{
    if (obj.isEmpty())
        return false;

    bool changed = false;
    const QJsonArray list = obj.value(QStringLiteral("NumIndex")).toArray();
    const int count = std::min<int>(list.size(), CounterCount);
    for (int k = 0; k < count; ++k) {
        const QJsonObject counter = list.at(k).toObject();
        // Only the counter the entry names takes it (as ComNumIndex::fromJson
        // checks again): a reply carries all 24, so asking every counter
        // would be 576 calls.
        int index = -1;
        if (readInt(counter.value(QStringLiteral("index")), index) && index >= 0 && index < CounterCount)
            changed = m_counters[size_t(index)]->receive(counter) || changed;
    }
    changed = RecordFields::update(obj, "output", m_output) || changed;
    changed = RecordFields::update(obj, "show", m_show) || changed;
    return changed;
}

QJsonObject ComSerialNumber::toJson(bool all)
{
    QJsonObject obj;
    QJsonArray list;
    for (const auto &c : m_counters) {
        const QJsonObject counter = c->toJson(all);
        if (!counter.isEmpty())
            list.append(counter);
    }
    if (!list.isEmpty())
        obj.insert(QStringLiteral("NumIndex"), list);
    RecordFields::put(obj, all, QStringLiteral("output"), m_output);
    RecordFields::put(obj, all, QStringLiteral("show"), m_show);
    return obj;
}

void ComSerialNumber::setAllChanged(bool on)
{
    for (const auto &c : m_counters)
        c->setAllChanged(on);
    RecordFields::setChanged(on, m_output, m_show);
}

void ComSerialNumber::setAllUpdated(bool on)
{
    for (const auto &c : m_counters)
        c->setAllUpdated(on);
    RecordFields::setUpdated(on, m_output, m_show);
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
