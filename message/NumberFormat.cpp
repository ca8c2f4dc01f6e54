/*
 * Turns an element's value into text as plain decimal, zero-padded decimal or positional digits of
 * the custom base, and round-trips the format's three members through JSON. The setters and
 * fromJson report whether anything changed, and fromJson combines the result of each member so the
 * caller learns if any one moved.
 */
#include "message/NumberFormat.h"

#include <cmath>

bool NumberFormat::setIsCompen0(bool on)
{
    if (m_isCompen0 == on)
        return false;
    m_isCompen0 = on;
    return true;
}

bool NumberFormat::setDec(bool dec)
{
    if (m_dec == dec)
        return false;
    m_dec = dec;
    return true;
}

void NumberFormat::setCustomBase(const ComCustomBase &base)
{
    m_customBase = base;
}

void NumberFormat::toJson(QJsonObject &o)
{
    o.insert(QLatin1String("isCompen0"), m_isCompen0);
    o.insert(QLatin1String("dec"), m_dec);
    o.insert(m_customBase.name(), m_customBase.toJson(true));
}

bool NumberFormat::fromJson(const QJsonObject &o)
{
    bool r = ComParentJson::assignBool(o.value(QLatin1String("isCompen0")), m_isCompen0);
    // Each read stays left of `|| r` so it runs even when an earlier member already changed; with
    // the operands swapped, short-circuiting would skip it.
    r = ComParentJson::assignBool(o.value(QLatin1String("dec")), m_dec) || r;
    r = m_customBase.fromJson(o.value(m_customBase.name()).toObject()) || r;
    return r;
}

QString NumberFormat::text(qint64 value, int width, int decimalWidth) const
{
    if (isCustom())
        return customText(value, width);
    if (m_isCompen0)
        return QStringLiteral("%1").arg(value, decimalWidth, 10, QLatin1Char('0'));
    return QString::number(value);
}

QString NumberFormat::customText(qint64 value, int width) const
{
    const QList<QChar> &digits = m_customBase.bits();
    const int radix = digits.size();
    QString text;
    qint64 rest = value;
    if (value < 0) {
        text += QLatin1Char('-');
        rest = -value; // the callers' values are ints: no overflow
    }
    bool written = false;
    // Example: radix 16, width 3, value 300: weights 256, 16 and 1 give quotients 1, 2 and 12, so
    // digits 1, 2 and 12 are written.
    for (int k = width - 1; k >= 0; --k) {
        // radix^k in floating point: a weight beyond the value gives a
        // quotient of 0 without ever forming an integer that overflows.
        const long double w = std::pow(static_cast<long double>(radix), k);
        qint64 h = 0;
        if (w <= static_cast<long double>(rest)) {
            const qint64 weight = static_cast<qint64>(w);
            h = rest / weight;
            rest %= weight;
        }
        if (h >= radix)
            continue; // more digits than the width: the leading part is lost
        if (!m_isCompen0 && !written && h == 0)
            continue;
        text += digits.at(static_cast<int>(h));
        written = true;
    }
    // Reached for a value of 0, where every position was skipped, or for a width of 0 or less.
    if (!written && !m_isCompen0)
        text += digits.at(0);
    return text;
}
