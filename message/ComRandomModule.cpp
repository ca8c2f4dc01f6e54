/*
 * Draws a random integer between mini and max at each text() call and writes it through
 * NumberFormat in fixed cells. The size depends only on the digit count of max in the chosen base
 * and on the cell size, so every setter and fromJson() that can change those calls updateSize()
 * afterwards.
 */
#include "message/ComRandomModule.h"

#include "message/ComNumIndex.h"

#include <QRandomGenerator64>

#include <algorithm>

ComRandomModule::ComRandomModule(QObject *parent)
    : ComParentTextModule(parent)
{
    // Sizes the element from the defaults at once, so a new element is four cells wide for max
    // 9999.
    updateSize();
}

QJsonObject ComRandomModule::toJson(bool all)
{
    QJsonObject o = ComParentTextModule::toJson(all);
    o.insert(QLatin1String("mini"), m_mini);
    o.insert(QLatin1String("max"), m_max);
    m_format.toJson(o);
    return o;
}

bool ComRandomModule::fromJson(const QJsonObject &obj)
{
    bool r = ComParentTextModule::fromJson(obj);
    r = assignInt(obj.value(QLatin1String("mini")), m_mini) || r;
    r = assignInt(obj.value(QLatin1String("max")), m_max) || r;
    r = m_format.fromJson(obj) || r;
    updateSize();
    return r;
}

int ComRandomModule::digitWidth() const
{
    return digitCount(m_max, m_format.radix());
}

void ComRandomModule::updateSize()
{
    // The width is one cell per digit of max alone, so with max 9999 in decimal it is four cells,
    // whatever value is drawn.
    setQuarterTurnSize(cellWidth() * digitWidth(), cellHeight());
}

QString ComRandomModule::numberText(int value) const
{
    return m_format.text(value, digitWidth(), digitCount(m_max, 10));
}

QString ComRandomModule::text() const
{
    if (m_mini == m_max)
        return numberText(m_mini);
    return numberText(randomValue(m_mini, m_max));
}

int ComRandomModule::randomValue(int a, int b)
{
    const qint64 lo = std::min(a, b);
    // At most 2^32 values, so span * r stays below 2^64.
    const quint64 span = quint64(qint64(std::max(a, b)) - lo) + 1;
    // The qualified call takes one 32-bit word. Shifting span * r right by 32 maps it onto 0 to
    // span - 1. For bounds 1 and 6, span is 6, and r = 2^31 gives 1 + 3 = 4.
    const quint64 r = QRandomGenerator64::global()->QRandomGenerator::generate();
    return static_cast<int>(lo + qint64((span * r) >> 32));
}

int ComRandomModule::digitCount(int value, int base)
{
    return ComNumIndex::digitCount(value, base);
}

void ComRandomModule::setMini(int mini)
{
    if (setField(m_mini, mini))
        updateSize();
}

void ComRandomModule::setMax(int max)
{
    if (setField(m_max, max))
        updateSize();
}

void ComRandomModule::setIsCompen0(bool on)
{
    if (!m_format.setIsCompen0(on))
        return;
    m_changed = true;
    updateSize();
}

void ComRandomModule::setDec(bool dec)
{
    if (!m_format.setDec(dec))
        return;
    m_changed = true;
    updateSize();
}

void ComRandomModule::setCustomBase(const ComCustomBase &base)
{
    // No resize here, unlike the other format setters.
    m_format.setCustomBase(base);
    m_changed = true;
}
