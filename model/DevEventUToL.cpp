#include "model/DevEventUToL.h"

namespace {
// Puts a marked one-shot command and resets it to "no request".
void takeCommand(QJsonObject &obj, const QString &key, IntField &field)
{
    if (!field.changed)
        return;
    obj.insert(key, field.value);
    field.value = -1;
}
} // namespace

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
    takeCommand(obj, QStringLiteral("setupEvent"), m_setupEvent);
    takeCommand(obj, QStringLiteral("rmErrWar"), m_rmErrWar);
    takeCommand(obj, QStringLiteral("simulate"), m_simulate);
    if (beepPending) {
        obj.insert(QStringLiteral("noises"), 1);
        beepPending = false;
    }
    if (m_restartEvent.changed)
        obj.insert(QStringLiteral("restartEvent"), m_restartEvent.value);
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
    beepPending = true;
}

void DevEventUToL::setRestartEvent(int value)
{
    m_restartEvent.value = value;
    m_restartEvent.changed = true;
}
