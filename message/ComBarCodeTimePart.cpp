/*
 * A barcode part that prints a clock. Each JSON call, format query and setter forwards to
 * m_settings, and each setter turns the settings' answer into the part's flags. text() formats
 * now(), so a subclass that overrides now() changes which clock is printed.
 */
#include "message/ComBarCodeTimePart.h"

ComBarCodeTimePart::ComBarCodeTimePart(QObject *parent)
    : ComBarCodePart(parent)
{
}

QJsonObject ComBarCodeTimePart::toJson(bool all)
{
    QJsonObject o = ComBarCodePart::toJson(all);
    m_settings.toJson(o);
    return o;
}

bool ComBarCodeTimePart::fromJson(const QJsonObject &obj)
{
    bool r = ComBarCodePart::fromJson(obj);
    r = m_settings.fromJson(obj) || r;
    return r;
}

QString ComBarCodeTimePart::text() const
{
    return m_settings.shiftedText(now());
}

QDateTime ComBarCodeTimePart::now() const
{
    return QDateTime::currentDateTime();
}

QString ComBarCodeTimePart::timeText(const QDateTime &t) const
{
    return m_settings.timeText(t);
}

int ComBarCodeTimePart::maxTextLength() const
{
    return m_settings.maxTextLength();
}

QString ComBarCodeTimePart::listText() const
{
    return m_settings.listText();
}

void ComBarCodeTimePart::setList(const QList<int> &list)
{
    // A new format can change the widest text, so the length is flagged as well as the content.
    if (m_settings.setList(list))
        markLengthChanged();
}

void ComBarCodeTimePart::setOffset(int offset)
{
    // The offset moves the time but not the format's width, so only the changed flag is needed.
    if (m_settings.setOffset(offset))
        markChanged();
}

void ComBarCodeTimePart::setDec(bool dec)
{
    if (m_settings.setDec(dec))
        markLengthChanged();
}

void ComBarCodeTimePart::setCustomBase(const ComCustomBase &base)
{
    // The length is taken before the copy so that markChangedSince can tell whether the new digits
    // moved the widest text.
    const int before = length();
    m_settings.setCustomBase(base);
    markChangedSince(before);
}

void ComBarCodeTimePart::setCustomFmt(const QString &fmt)
{
    m_settings.setCustomFmt(fmt);
}
