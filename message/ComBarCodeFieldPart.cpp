/*
 * Supplies a barcode part that encodes the latest text received for one protocol field, looked up
 * by id through ComProtocolManagement at each text(). Its length is a separate fixed reservation.
 */
#include "message/ComBarCodeFieldPart.h"

#include "model/ComProtocolManagement.h"

ComBarCodeFieldPart::ComBarCodeFieldPart(QObject *parent)
    : ComBarCodePart(parent)
{
}

QJsonObject ComBarCodeFieldPart::toJson(bool all)
{
    QJsonObject o = ComBarCodePart::toJson(all);
    o.insert(QLatin1String("id"), m_id);
    o.insert(QLatin1String("length"), m_length);
    return o;
}

bool ComBarCodeFieldPart::fromJson(const QJsonObject &obj)
{
    bool r = ComBarCodePart::fromJson(obj);
    r = assignInt(obj.value(QLatin1String("id")), m_id) || r;
    r = assignInt(obj.value(QLatin1String("length")), m_length) || r;
    return r;
}

QString ComBarCodeFieldPart::text() const
{
    return ComProtocolManagement::fieldString(m_id);
}

void ComBarCodeFieldPart::setId(int id)
{
    // Changing the id leaves length() alone, so no lengthChanged() is emitted.
    setField(m_id, id);
}

void ComBarCodeFieldPart::setLength(int length)
{
    setLengthField(m_length, length);
}
