/*
 * A barcode part that holds a fixed text: its JSON adds "text" to the base part's members, and
 * setText() goes through setLengthField because the text's size is the part's length.
 */
#include "message/ComBarCodeTextPart.h"

ComBarCodeTextPart::ComBarCodeTextPart(QObject *parent)
    : ComBarCodePart(parent)
{
}

QJsonObject ComBarCodeTextPart::toJson(bool all)
{
    QJsonObject o = ComBarCodePart::toJson(all);
    o.insert(QLatin1String("text"), m_text);
    return o;
}

bool ComBarCodeTextPart::fromJson(const QJsonObject &obj)
{
    bool r = ComBarCodePart::fromJson(obj);
    // assignString stands before || so it runs even when the base already reported a change, and a
    // change on either side makes r true.
    r = assignString(obj.value(QLatin1String("text")), m_text) || r;
    return r;
}

void ComBarCodeTextPart::setText(const QString &text)
{
    setLengthField(m_text, text);
}
