#include "model/ComProtocolParent.h"

#include "model/RecordFields.h"

namespace {

// {"<id>": text, ...} in ascending id order.
QJsonValue fieldTextsToJson(const QMap<int, QString> &texts)
{
    QJsonObject obj;
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        obj.insert(QString::number(it.key()), it.value());
    return obj;
}

} // namespace

ComProtocolParent::ComProtocolParent(QObject *parent)
    : ComJsonFile(parent)
{
    load();
}

// Every field, in the order fromJson applies them. "clear" is a command:
// sent once when marked and kept in no file unless pending. The field texts
// are written with the record but read only by DevProtocolParent, so the
// texts kept in the profile file are never read back at start.
auto ComProtocolParent::fields()
{
    using namespace RecordFields;
    return std::make_tuple(
        both("bufNum", m_bufNum),
        both("fullReceived", m_fullReceived),
        both("printedReply", m_printedReply),
        both("printedEnd", m_printedEnd),
        both("keepLast", m_keepLast),
        both("enRport", m_enRport),
        both("recordInterval", m_recordInterval),
        both("slaveAddress", m_slaveAddress),
        command("clear", m_clear),
        both("position", m_position),
        both("length", m_length),
        both("endCode", m_endCode),
        shown("fieldStr", m_fieldStr, fieldTextsToJson));
}

QString ComProtocolParent::name() const
{
    return QStringLiteral("ProtocolP");
}

bool ComProtocolParent::fromJson(const QJsonObject &obj)
{
    return RecordFields::read(obj, fields());
}

QJsonObject ComProtocolParent::toJson(bool all)
{
    return RecordFields::write(all, fields());
}

void ComProtocolParent::setAllChanged(bool on)
{
    RecordFields::setChanged(on, fields());
}

void ComProtocolParent::setAllUpdated(bool on)
{
    RecordFields::setUpdated(on, fields());
}
