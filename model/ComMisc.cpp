#include "model/ComMisc.h"

#include "model/RecordFields.h"

#include <QDateTime>

const QString ComMisc::clockFormat = QStringLiteral("yyyyMMddHHmmss");

ComMisc::ComMisc(QObject *parent)
    : ComJsonFile(parent)
{
    m_clock.value = QDateTime::currentDateTime().toString(clockFormat);
    load();
    // High-speed mode is never resumed from the file; its flags stay as read.
    m_highSpeed.value = false;
}

auto ComMisc::fields()
{
    return std::tie(m_model, m_headIndex, m_highSpeed, m_beepEnable, m_enButtonSound,
                    m_enPrintEndSound, m_enPrintStartSound, m_refresh, m_priority,
                    m_powerOnStart, m_clock, m_softWare, m_fpga, m_machineSN, m_printTime,
                    m_runTime, m_dbc_clean, m_dbc_start, m_disconnectStop);
}

QString ComMisc::name() const
{
    return QStringLiteral("Misc");
}

bool ComMisc::fromJson(const QJsonObject &obj)
{
    if (obj.isEmpty())
        return false;
    bool changed = false;
    changed |= updateString(obj.value(QLatin1String("clock")), m_clock);
    changed |= updateBool(obj.value(QLatin1String("beepEnable")), m_beepEnable);
    changed |= updateBool(obj.value(QLatin1String("enButtonSound")), m_enButtonSound);
    changed |= updateBool(obj.value(QLatin1String("enPrintEndSound")), m_enPrintEndSound);
    changed |= updateBool(obj.value(QLatin1String("enPrintStartSound")), m_enPrintStartSound);
    changed |= updateInt(obj.value(QLatin1String("refresh")), m_refresh);
    changed |= updateInt(obj.value(QLatin1String("priority")), m_priority);
    changed |= updateInt(obj.value(QLatin1String("powerOnStart")), m_powerOnStart);
    changed |= updateString(obj.value(QLatin1String("softWare")), m_softWare);
    changed |= updateString(obj.value(QLatin1String("fpga")), m_fpga);
    changed |= updateString(obj.value(QLatin1String("machineSN")), m_machineSN);
    changed |= updateInt(obj.value(QLatin1String("runTime")), m_runTime);
    changed |= updateInt(obj.value(QLatin1String("printTime")), m_printTime);
    changed |= updateInt(obj.value(QLatin1String("headIndex")), m_headIndex);
    changed |= updateBool(obj.value(QLatin1String("highSpeed")), m_highSpeed);
    changed |= updateInt(obj.value(QLatin1String("dbc_clean")), m_dbc_clean);
    changed |= updateInt(obj.value(QLatin1String("dbc_start")), m_dbc_start);
    changed |= updateBool(obj.value(QLatin1String("disconnectStop")), m_disconnectStop);
    return changed;
}

QJsonObject ComMisc::toJson(bool all)
{
    using RecordFields::put;
    QJsonObject obj;
    put(obj, all, QStringLiteral("beepEnable"), m_beepEnable);
    put(obj, all, QStringLiteral("enButtonSound"), m_enButtonSound);
    put(obj, all, QStringLiteral("enPrintEndSound"), m_enPrintEndSound);
    put(obj, all, QStringLiteral("enPrintStartSound"), m_enPrintStartSound);
    put(obj, all, QStringLiteral("refresh"), m_refresh);
    put(obj, all, QStringLiteral("priority"), m_priority);
    put(obj, all, QStringLiteral("powerOnStart"), m_powerOnStart);
    put(obj, all, QStringLiteral("model"), m_model);
    put(obj, all, QStringLiteral("headIndex"), m_headIndex);
    put(obj, all, QStringLiteral("highSpeed"), m_highSpeed);
    put(obj, all, QStringLiteral("dbc_clean"), m_dbc_clean);
    put(obj, all, QStringLiteral("dbc_start"), m_dbc_start);
    put(obj, all, QStringLiteral("disconnectStop"), m_disconnectStop);
    return obj;
}

void ComMisc::setAllChanged(bool on)
{
    RecordFields::setChanged(on, fields());
}

void ComMisc::setAllUpdated(bool on)
{
    RecordFields::setUpdated(on, fields());
}
