#include "model/ComSerialPort.h"

#include "model/RecordFields.h"

ComSerialPort::ComSerialPort(QObject *parent)
    : ComJsonFile(parent)
{
    load();
}

auto ComSerialPort::fields()
{
    return std::tie(m_baudRate, m_stopbits, m_databits, m_parity, m_stp_enable, m_stp_dire,
                    m_stp_speed, m_stp_speedA, m_stp_position, m_stpEvent);
}

QString ComSerialPort::name() const
{
    return QStringLiteral("SerialPort");
}

bool ComSerialPort::fromJson(const QJsonObject &obj)
{
    if (obj.isEmpty())
        return false;
    bool changed = false;
    changed |= updateInt(obj.value(QLatin1String("baudRate")), m_baudRate);
    changed |= updateInt(obj.value(QLatin1String("stopbits")), m_stopbits);
    changed |= updateInt(obj.value(QLatin1String("databits")), m_databits);
    changed |= updateInt(obj.value(QLatin1String("parity")), m_parity);
    changed |= updateInt(obj.value(QLatin1String("stp_speed")), m_stp_speed);
    changed |= updateInt(obj.value(QLatin1String("stp_speedA")), m_stp_speedA);
    changed |= updateInt(obj.value(QLatin1String("stp_position")), m_stp_position);
    changed |= updateInt(obj.value(QLatin1String("stpEvent")), m_stpEvent);
    changed |= updateBool(obj.value(QLatin1String("stp_dire")), m_stp_dire);
    changed |= updateBool(obj.value(QLatin1String("stp_enable")), m_stp_enable);
    return changed;
}

QJsonObject ComSerialPort::toJson(bool all)
{
    using RecordFields::put;
    QJsonObject obj;
    put(obj, all, QStringLiteral("baudRate"), m_baudRate);
    put(obj, all, QStringLiteral("stopbits"), m_stopbits);
    put(obj, all, QStringLiteral("databits"), m_databits);
    put(obj, all, QStringLiteral("parity"), m_parity);
    put(obj, all, QStringLiteral("stp_dire"), m_stp_dire);
    put(obj, all, QStringLiteral("stp_speed"), m_stp_speed);
    put(obj, all, QStringLiteral("stp_speedA"), m_stp_speedA);
    put(obj, all, QStringLiteral("stp_position"), m_stp_position);
    put(obj, all, QStringLiteral("stp_enable"), m_stp_enable);
    put(obj, false, QStringLiteral("stpEvent"), m_stpEvent); // only when marked
    return obj;
}

void ComSerialPort::setAllChanged(bool on)
{
    RecordFields::setChanged(on, fields());
}

void ComSerialPort::setAllUpdated(bool on)
{
    RecordFields::setUpdated(on, fields());
}
