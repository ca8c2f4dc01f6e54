/*
 * Supplies a barcode part showing one serial-number counter from the shared ComSerialNumber
 * instance, written through a NumberFormat holding the padding, decimal and custom-base settings.
 * The counter is looked up anew at each text() and length(), so the part stores only its index.
 */
#include "message/ComBarCodeNumPart.h"

#include "message/ComSerialNumber.h"

ComBarCodeNumPart::ComBarCodeNumPart(QObject *parent)
    : ComBarCodePart(parent)
{
}

QJsonObject ComBarCodeNumPart::toJson(bool all)
{
    QJsonObject o = ComBarCodePart::toJson(all);
    o.insert(QLatin1String("serial"), m_serial);
    m_format.toJson(o);
    return o;
}

bool ComBarCodeNumPart::fromJson(const QJsonObject &obj)
{
    bool r = ComBarCodePart::fromJson(obj);
    r = assignInt(obj.value(QLatin1String("serial")), m_serial) || r;
    r = m_format.fromJson(obj) || r;
    return r;
}

ComNumIndex *ComBarCodeNumPart::counter() const
{
    return ComSerialNumber::instance()->numIndex(m_serial);
}

QString ComBarCodeNumPart::text() const
{
    const ComNumIndex *c = counter();
    if (!c)
        return QString();
    return m_format.text(c->curNum(), c->digitWidth(m_format.textRadix()), c->digitWidth(10));
}

int ComBarCodeNumPart::length() const
{
    const ComNumIndex *c = counter();
    return c ? c->digitWidth(m_format.textRadix()) : 1;
}

void ComBarCodeNumPart::setSerial(int serial)
{
    setLengthField(m_serial, serial);
}

void ComBarCodeNumPart::setIsCompen0(bool on)
{
    if (m_format.setIsCompen0(on))
        markChanged();
}

void ComBarCodeNumPart::setDec(bool dec)
{
    // Switching decimal mode always emits lengthChanged(), without checking whether the width
    // moved.
    if (m_format.setDec(dec))
        markLengthChanged();
}

void ComBarCodeNumPart::setCustomBase(const ComCustomBase &base)
{
    // Measured before the change because a new base can alter the digit width; markChangedSince()
    // compares against this value.
    const int before = length();
    m_format.setCustomBase(base);
    markChangedSince(before);
}
