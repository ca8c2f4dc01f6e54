#include "model/ComPrintCount.h"

#include "model/RecordFields.h"

ComPrintCount::ComPrintCount(QObject *parent)
    : ComJsonFile(parent)
{
}

auto ComPrintCount::fields()
{
    return std::tie(m_subProduce, m_subPrint, m_produce, m_print, m_subRestTime, m_restTime,
                    m_subRest, m_rest);
}

QString ComPrintCount::name() const
{
    return QStringLiteral("PrintCount");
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
