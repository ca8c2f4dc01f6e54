/*
 * Implements the date/time element by handing the format, offset, base and their JSON to
 * m_settings, and by sizing the element from the widest text the format can give. Setters that can
 * change that width call updateSize(). text() reads now(), so a subclass that overrides now()
 * changes only which clock is shown, never the reserved size.
 */
#include "message/ComTimeModule.h"

ComTimeModule::ComTimeModule(QObject *parent)
    : ComParentTextModule(parent)
{
    // Sizes the element from the default format, before any fromJson() replaces it.
    updateSize();
}

QJsonObject ComTimeModule::toJson(bool all)
{
    QJsonObject o = ComParentTextModule::toJson(all);
    m_settings.toJson(o);
    return o;
}

bool ComTimeModule::fromJson(const QJsonObject &obj)
{
    bool r = ComParentTextModule::fromJson(obj);
    r = m_settings.fromJson(obj) || r;
    updateSize();
    return r;
}

QString ComTimeModule::text() const
{
    return m_settings.shiftedText(now());
}

QDateTime ComTimeModule::now() const
{
    return QDateTime::currentDateTime();
}

QString ComTimeModule::timeText(const QDateTime &t) const
{
    return m_settings.timeText(t);
}

int ComTimeModule::maxTextLength() const
{
    return m_settings.maxTextLength();
}

QSize ComTimeModule::textSize() const
{
    // Reserves room for the widest text, not the current one: a 10-character format at a cell
    // width of 12 gives 120 dots.
    return QSize(maxTextLength() * cellWidth(), cellHeight());
}

QString ComTimeModule::listText() const
{
    return m_settings.listText();
}

void ComTimeModule::updateSize()
{
    const QSize s = textSize();
    setBoundingSize(s.width(), s.height());
}

void ComTimeModule::setList(const QList<int> &list)
{
    if (!m_settings.setList(list))
        return;
    m_changed = true;
    updateSize();
}

void ComTimeModule::setOffset(int offset)
{
    if (m_settings.setOffset(offset))
        m_changed = true;
}

void ComTimeModule::setDec(bool dec)
{
    if (m_settings.setDec(dec))
        m_changed = true;
    updateSize();
}

void ComTimeModule::setCustomBase(const ComCustomBase &base)
{
    m_settings.setCustomBase(base);
    m_changed = true;
    updateSize();
}

void ComTimeModule::setCustomFmt(const QString &fmt)
{
    m_settings.setCustomFmt(fmt);
}
