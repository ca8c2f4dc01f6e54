#include "model/DevEventUToL.h"

#include "model/RecordFields.h"

DevEventUToL::DevEventUToL(QObject *parent)
    : ComEventUToL(parent)
{
}

bool DevEventUToL::fromJson(const QJsonObject &)
{
    return false;
}

QJsonObject DevEventUToL::toJson(bool)
{
    QJsonObject obj;
    RecordFields::takeRequest(obj, QStringLiteral("setupEvent"), m_setupEvent);
    RecordFields::takeRequest(obj, QStringLiteral("rmErrWar"), m_rmErrWar);
    RecordFields::takeRequest(obj, QStringLiteral("simulate"), m_simulate);
    if (m_beepPending) {
        obj.insert(QStringLiteral("noises"), 1);
        m_beepPending = false;
    }
    RecordFields::put(obj, false, QStringLiteral("restartEvent"), m_restartEvent); // kept after sending
    return obj;
}

void DevEventUToL::setSetupEvent(int value)
{
    m_setupEvent.set(value);
}

void DevEventUToL::requestRmErrWar()
{
    m_rmErrWar.value = 1;
    m_rmErrWar.changed = true;
}

void DevEventUToL::requestSimulate()
{
    m_simulate.set(1);
}

void DevEventUToL::requestNoises()
{
    m_beepPending = true;
}

void DevEventUToL::setRestartEvent(int value)
{
    m_restartEvent.value = value;
    m_restartEvent.changed = true;
}
