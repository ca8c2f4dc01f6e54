#include "model/ComSerialPort.h"

#include "model/RecordFieldIO.h"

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
    using RecordFieldIO::put;
    QJsonObject obj;
    put(obj, "baudRate", m_baudRate, all);
    put(obj, "stopbits", m_stopbits, all);
    put(obj, "databits", m_databits, all);
    put(obj, "parity", m_parity, all);
    put(obj, "stp_dire", m_stp_dire, all);
    put(obj, "stp_speed", m_stp_speed, all);
    put(obj, "stp_speedA", m_stp_speedA, all);
    put(obj, "stp_position", m_stp_position, all);
    put(obj, "stp_enable", m_stp_enable, all);
    put(obj, "stpEvent", m_stpEvent, false); // only when marked
    return obj;
}

void ComSerialPort::setAllChanged(bool on)
{
    RecordFieldIO::setChanged(fields(), on);
}

void ComSerialPort::setAllUpdated(bool on)
{
    RecordFieldIO::setUpdated(fields(), on);
}
