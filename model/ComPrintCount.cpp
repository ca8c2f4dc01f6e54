#include "model/ComPrintCount.h"

#include "model/RecordFields.h"

ComPrintCount::ComPrintCount(QObject *parent)
    : ComJsonFile(parent)
{
}

QString ComPrintCount::name() const
{
    return QStringLiteral("PrintCount");
}

void ComPrintCount::setAllChanged(bool on)
{
    RecordFields::setChanged(on, m_subProduce, m_subPrint, m_produce, m_print, m_subRestTime, m_restTime,
                             m_subRest, m_rest);
}

void ComPrintCount::setAllUpdated(bool on)
{
    RecordFields::setUpdated(on, m_subProduce, m_subPrint, m_produce, m_print, m_subRestTime, m_restTime,
                             m_subRest, m_rest);
}

void ComPrintCount::clearPendingCommands()
{
    RecordFields::clearRequests(m_subRest, m_rest);
}
