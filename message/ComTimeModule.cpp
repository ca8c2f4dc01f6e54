#include "message/ComTimeModule.h"

#include <QJsonArray>

ComTimeModule::ComTimeModule(QObject *parent)
    : ComParentTextModule(parent)
{
    updateSize();
}

QJsonObject ComTimeModule::toJson(bool all)
{
    QJsonObject o = ComParentTextModule::toJson(all);
    QJsonArray list;
    for (int id : m_list)
        list.append(id);
    o.insert(QLatin1String("list"), list);
    o.insert(QLatin1String("offset"), m_offset);
    o.insert(QLatin1String("dec"), m_dec);
    o.insert(m_customBase.name(), m_customBase.toJson(all));
    o.insert(QLatin1String("customFmt"), m_customFmt);
    return o;
}

bool ComTimeModule::fromJson(const QJsonObject &obj)
{
    bool r = ComParentTextModule::fromJson(obj);
    const QJsonValue listValue = obj.value(QLatin1String("list"));
    if (listValue.isArray()) {
        QList<int> list;
        for (const QJsonValue &v : listValue.toArray()) {
            int id = 0; // an entry that is not a number reads as 0
            readInt(v, id);
            list << id;
        }
        if (list != m_list) {
            m_list = list;
            m_refreshLevel = DateTimeFormatter::refreshLevel(m_list);
            r = true;
        }
    }
    r = assignInt(obj.value(QLatin1String("offset")), m_offset) || r;
    r = assignBool(obj.value(QLatin1String("dec")), m_dec) || r;
    r = m_customBase.fromJson(obj.value(m_customBase.name()).toObject()) || r;
    r = assignString(obj.value(QLatin1String("customFmt")), m_customFmt) || r;
    updateSize();
    return r;
}

DateTimeFormatter ComTimeModule::formatter() const
{
    return DateTimeFormatter(m_dec, m_customBase);
}

QString ComTimeModule::text() const
{
    return timeText(DateTimeFormatter::shifted(now(), m_offset));
}

QDateTime ComTimeModule::now() const
{
    return QDateTime::currentDateTime();
}

QString ComTimeModule::timeText(const QDateTime &t) const
{
    return formatter().text(m_list, t);
}

int ComTimeModule::maxTextLength() const
{
    return formatter().maxTextLength(m_list);
}

QSize ComTimeModule::textSize() const
{
    return QSize(maxTextLength() * cellWidth(), cellHeight());
}

QString ComTimeModule::listText() const
{
    return ComDateTimeCode::formatToString(m_list);
}

void ComTimeModule::updateSize()
{
    const QSize s = textSize();
    setBoundingSize(s.width(), s.height());
}

void ComTimeModule::setList(const QList<int> &list)
{
    if (!setField(m_list, list))
        return;
    m_refreshLevel = DateTimeFormatter::refreshLevel(m_list);
    updateSize();
}

void ComTimeModule::setOffset(int offset)
{
    setField(m_offset, offset);
}

void ComTimeModule::setDec(bool dec)
{
    setField(m_dec, dec);
    updateSize();
}

void ComTimeModule::setCustomBase(const ComCustomBase &base)
{
    m_customBase = base;
    m_changed = true;
    updateSize();
}

void ComTimeModule::setCustomFmt(const QString &fmt)
{
    m_customFmt = fmt;
}
