/*
 * Holds what a date/time element prints (format, hour offset, number mode, custom base and a free
 * format text), reads and writes these as JSON members, and builds a DateTimeFormatter on demand
 * to produce text and widths. The refresh level is derived from the list only when setList stores
 * a new one, so it always follows the stored list.
 */
#include "message/DateTimeSettings.h"

#include "model/ComParentJson.h"

#include <QJsonArray>

// When the list is equal to the stored one, nothing is stored and the refresh level is left as it
// is.
bool DateTimeSettings::setList(const QList<int> &list)
{
    if (!ComParentJson::storeIfDifferent(m_list, list))
        return false;
    m_refreshLevel = DateTimeFormatter::refreshLevel(m_list);
    return true;
}

bool DateTimeSettings::setOffset(int offset)
{
    return ComParentJson::storeIfDifferent(m_offset, offset);
}

bool DateTimeSettings::setDec(bool dec)
{
    return ComParentJson::storeIfDifferent(m_dec, dec);
}

bool DateTimeSettings::setCustomFmt(const QString &fmt)
{
    return ComParentJson::storeIfDifferent(m_customFmt, fmt);
}

void DateTimeSettings::toJson(QJsonObject &o)
{
    QJsonArray list;
    for (int id : m_list)
        list.append(id);
    o.insert(QLatin1String("list"), list);
    o.insert(QLatin1String("offset"), m_offset);
    o.insert(QLatin1String("dec"), m_dec);
    o.insert(m_customBase.name(), m_customBase.toJson(true));
    o.insert(QLatin1String("customFmt"), m_customFmt);
}

// Each member is read first and its result ORed with r afterwards. A change found earlier
// therefore never short-circuits reading the later members.
bool DateTimeSettings::fromJson(const QJsonObject &o)
{
    bool r = false;
    const QJsonValue listValue = o.value(QLatin1String("list"));
    if (listValue.isArray()) {
        QList<int> list;
        for (const QJsonValue &v : listValue.toArray()) {
            int id = 0; // an entry that is not a number reads as 0
            ComParentJson::readInt(v, id);
            list << id;
        }
        r = setList(list);
    }
    r = ComParentJson::assignInt(o.value(QLatin1String("offset")), m_offset) || r;
    r = ComParentJson::assignBool(o.value(QLatin1String("dec")), m_dec) || r;
    r = m_customBase.fromJson(o.value(m_customBase.name()).toObject()) || r;
    r = ComParentJson::assignString(o.value(QLatin1String("customFmt")), m_customFmt) || r;
    return r;
}

// A fresh formatter on each call, built from the current mode and base. It points at m_customBase,
// so it must not outlive this object.
DateTimeFormatter DateTimeSettings::formatter() const
{
    return DateTimeFormatter(m_dec, m_customBase, m_names);
}

QString DateTimeSettings::timeText(const QDateTime &t) const
{
    return formatter().text(m_list, t);
}

// The offset is applied before formatting: an offset of -2 at 01:00 gives 23:00 of the previous
// day.
QString DateTimeSettings::shiftedText(const QDateTime &now) const
{
    return timeText(DateTimeFormatter::shifted(now, m_offset));
}

int DateTimeSettings::maxTextLength() const
{
    return formatter().maxTextLength(m_list);
}

QString DateTimeSettings::listText() const
{
    return ComDateTimeCode::formatToString(m_list);
}
