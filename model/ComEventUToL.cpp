#include "model/ComEventUToL.h"

#include "model/RecordFields.h"

ComEventUToL::ComEventUToL(QObject *parent)
    : ComJsonFile(parent)
{
}

QString ComEventUToL::name() const
{
    return QStringLiteral("EU2L");
}

void ComEventUToL::setAllChanged(bool on)
{
    RecordFields::setChanged(on, m_setupEvent, m_rmErrWar, m_simulate, m_restartEvent);
}

void ComEventUToL::setAllUpdated(bool on)
{
    RecordFields::setUpdated(on, m_setupEvent, m_rmErrWar, m_simulate, m_restartEvent);
}

void ComEventUToL::clearPendingCommands()
{
    RecordFields::clearRequests(m_setupEvent, m_rmErrWar, m_simulate, m_restartEvent);
}
