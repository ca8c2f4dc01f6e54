#include "model/ComProtocolParent.h"

#include "model/RecordFields.h"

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
    using RecordFields::put;
    QJsonObject obj;
    put(obj, all, QStringLiteral("bufNum"), m_bufNum);
    put(obj, all, QStringLiteral("fullReceived"), m_fullReceived);
    put(obj, all, QStringLiteral("printedReply"), m_printedReply);
    put(obj, all, QStringLiteral("printedEnd"), m_printedEnd);
    put(obj, all, QStringLiteral("keepLast"), m_keepLast);
    put(obj, all, QStringLiteral("enRport"), m_enRport);
    put(obj, all, QStringLiteral("recordInterval"), m_recordInterval);
    put(obj, all, QStringLiteral("slaveAddress"), m_slaveAddress);
    put(obj, false, QStringLiteral("clear"), m_clear); // a command: sent once, kept in no file
    put(obj, all, QStringLiteral("position"), m_position);
    put(obj, all, QStringLiteral("length"), m_length);
    put(obj, all, QStringLiteral("endCode"), m_endCode);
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
    RecordFields::setChanged(on, fields());
}

void ComProtocolParent::setAllUpdated(bool on)
{
    RecordFields::setUpdated(on, fields());
}
