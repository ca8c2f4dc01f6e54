/*
 * Adds a one-shot beep to the record's JSON, and setters that mark commands for the next request.
 */
#include "model/DevEventUToL.h"

DevEventUToL::DevEventUToL(QObject *parent)
    : ComEventUToL(parent)
{
}

QJsonObject DevEventUToL::toJson(bool all)
{
    QJsonObject obj = ComEventUToL::toJson(all);
    if (m_beepPending) {
        obj.insert(QStringLiteral("noises"), 1);
        // Cleared once written, so one requestNoises() beeps in exactly one request.
        m_beepPending = false;
    }
    return obj;
}

void DevEventUToL::setSetupEvent(int value)
{
    m_setupEvent.set(value);
}

void DevEventUToL::requestRmErrWar()
{
    // Marked directly rather than through set(), so a repeated request goes out even when the
    // value is already 1.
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
