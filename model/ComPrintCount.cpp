#include "model/ComPrintCount.h"

#include "model/RecordFields.h"

ComPrintCount::ComPrintCount(QObject *parent)
    : ComJsonFile(parent)
{
}

// Every field, in the order fromJson applies them: the counters only come
// from the printer, the reset requests only go to it.
auto ComPrintCount::fields()
{
    using namespace RecordFields;
    return std::make_tuple(
        reply("subProduce", m_subProduce),
        reply("subPrint", m_subPrint),
        reply("produce", m_produce),
        reply("print", m_print),
        reply("subRestTime", m_subRestTime),
        reply("restTime", m_restTime),
        onceShown("subRest", m_subRest),
        onceShown("rest", m_rest));
}

QString ComPrintCount::name() const
{
    return QStringLiteral("PrintCount");
}

bool ComPrintCount::fromJson(const QJsonObject &obj)
{
    return RecordFields::read(obj, fields());
}

QJsonObject ComPrintCount::toJson(bool all)
{
    return RecordFields::write(all, fields());
}

void ComPrintCount::setAllChanged(bool on)
{
    RecordFields::setChanged(on, fields());
}

void ComPrintCount::setAllUpdated(bool on)
{
    RecordFields::setUpdated(on, fields());
}

void ComPrintCount::clearPendingCommands()
{
    RecordFields::clearRequests(m_subRest, m_rest);
}
