#include "model/ComProtocolParent.h"

#include "model/RecordFieldIO.h"

ComProtocolParent::ComProtocolParent(QObject *parent)
    : ComJsonFile(parent)
{
    load();
}

auto ComProtocolParent::fields()
{
    return std::tie(m_bufNum, m_fullReceived, m_printedReply, m_printedEnd, m_keepLast,
                    m_enRport, m_recordInterval, m_slaveAddress, m_clear, m_position,
                    m_length, m_endCode, m_fieldStr);
}

QString ComProtocolParent::name() const
{
    return QStringLiteral("ProtocolP");
}

bool ComProtocolParent::fromJson(const QJsonObject &obj)
{
    if (obj.isEmpty())
        return false;
    bool changed = false;
    changed |= updateInt(obj.value(QLatin1String("bufNum")), m_bufNum);
    changed |= updateBool(obj.value(QLatin1String("fullReceived")), m_fullReceived);
    changed |= updateBool(obj.value(QLatin1String("printedReply")), m_printedReply);
    changed |= updateBool(obj.value(QLatin1String("printedEnd")), m_printedEnd);
    changed |= updateBool(obj.value(QLatin1String("keepLast")), m_keepLast);
    changed |= updateBool(obj.value(QLatin1String("enRport")), m_enRport);
    changed |= updateInt(obj.value(QLatin1String("recordInterval")), m_recordInterval);
    changed |= updateInt(obj.value(QLatin1String("slaveAddress")), m_slaveAddress);
    changed |= updateBool(obj.value(QLatin1String("clear")), m_clear);
    changed |= updateInt(obj.value(QLatin1String("position")), m_position);
    changed |= updateInt(obj.value(QLatin1String("length")), m_length);
    changed |= updateString(obj.value(QLatin1String("endCode")), m_endCode);
    return changed;
}

QJsonObject ComProtocolParent::toJson(bool all)
{
    using RecordFieldIO::put;
    QJsonObject obj;
    put(obj, "bufNum", m_bufNum, all);
    put(obj, "fullReceived", m_fullReceived, all);
    put(obj, "printedReply", m_printedReply, all);
    put(obj, "printedEnd", m_printedEnd, all);
    put(obj, "keepLast", m_keepLast, all);
    put(obj, "enRport", m_enRport, all);
    put(obj, "recordInterval", m_recordInterval, all);
    put(obj, "slaveAddress", m_slaveAddress, all);
    put(obj, "clear", m_clear, false); // a command: sent once, kept in no file
    put(obj, "position", m_position, all);
    put(obj, "length", m_length, all);
    put(obj, "endCode", m_endCode, all);
    if (all || m_fieldStr.changed) {
        QJsonObject texts;
        for (auto it = m_fieldStr.value.cbegin(); it != m_fieldStr.value.cend(); ++it)
            texts.insert(QString::number(it.key()), it.value());
        obj.insert(QLatin1String("fieldStr"), texts);
    }
    return obj;
}

void ComProtocolParent::setAllChanged(bool on)
{
    RecordFieldIO::setChanged(fields(), on);
}

void ComProtocolParent::setAllUpdated(bool on)
{
    RecordFieldIO::setUpdated(fields(), on);
}
