#include "model/ComSerialPort.h"

#include "model/RecordFields.h"

ComSerialPort::ComSerialPort(QObject *parent)
    : ComJsonFile(parent)
{
    load();
}

// Every field, in the order fromJson applies them. "stpEvent" is an event
// for the printer: sent only when marked, so the profile file never holds it.
auto ComSerialPort::fields()
{
    using namespace RecordFields;
    return std::make_tuple(
        both("baudRate", m_baudRate),
        both("stopbits", m_stopbits),
        both("databits", m_databits),
        both("parity", m_parity),
        both("stp_speed", m_stp_speed),
        both("stp_speedA", m_stp_speedA),
        both("stp_position", m_stp_position),
        command("stpEvent", m_stpEvent),
        both("stp_dire", m_stp_dire),
        both("stp_enable", m_stp_enable));
}

QString ComSerialPort::name() const
{
    return QStringLiteral("SerialPort");
}

bool ComSerialPort::fromJson(const QJsonObject &obj)
{
    return RecordFields::read(obj, fields());
}

QJsonObject ComSerialPort::toJson(bool all)
{
    return RecordFields::write(all, fields());
}

void ComSerialPort::setAllChanged(bool on)
{
    RecordFields::setChanged(on, fields());
}

void ComSerialPort::setAllUpdated(bool on)
{
    RecordFields::setUpdated(on, fields());
}
