/*
 * Supplies a barcode part that draws a random integer between two bounds at each text(), written
 * through a NumberFormat like the counter part. Its length depends only on max and the base, and
 * that width goes to the format with every value drawn.
 */
#include "message/ComBarCodeRandomPart.h"

#include "message/ComNumIndex.h"

#include <algorithm>
#include <cstdlib>

ComBarCodeRandomPart::ComBarCodeRandomPart(QObject *parent)
    : ComBarCodePart(parent)
{
}

QJsonObject ComBarCodeRandomPart::toJson(bool)
{
    QJsonObject o {
        {QLatin1String("type"), type()},
        {QLatin1String("mini"), m_mini},
        {QLatin1String("max"), m_max},
    };
    m_format.toJson(o);
    return o;
}

bool ComBarCodeRandomPart::fromJson(const QJsonObject &obj)
{
    bool r = assignInt(obj.value(QLatin1String("mini")), m_mini);
    r = assignInt(obj.value(QLatin1String("max")), m_max) || r;
    r = m_format.fromJson(obj) || r;
    return r;
}

QString ComBarCodeRandomPart::text() const
{
    // Equal bounds skip the generator and always give that value; for example, mini 5 and max 5
    // give 5.
    const int v = m_mini == m_max ? m_mini : randomValue(m_mini, m_max);
    return m_format.text(v, length(), ComNumIndex::digitCount(m_max, 10));
}

int ComBarCodeRandomPart::length() const
{
    return ComNumIndex::digitCount(m_max, m_format.textRadix());
}

int ComBarCodeRandomPart::randomValue(int a, int b)
{
    const qint64 lo = std::min(a, b);
    // For example, bounds 7 and 3 give lo 3 and span 5, so the result is 3 + rand() % 5, somewhere
    // from 3 to 7.
    const qint64 span = qint64(std::max(a, b)) - lo + 1; // 1 .. 2^32
    return static_cast<int>(lo + std::rand() % span);
}

void ComBarCodeRandomPart::setMini(int mini)
{
    // mini does not enter length(), so changing it emits no lengthChanged().
    setField(m_mini, mini);
}

void ComBarCodeRandomPart::setMax(int max)
{
    setLengthField(m_max, max);
}

void ComBarCodeRandomPart::setIsCompen0(bool on)
{
    if (m_format.setIsCompen0(on))
        markChanged();
}

void ComBarCodeRandomPart::setDec(bool dec)
{
    if (m_format.setDec(dec))
        markLengthChanged();
}

void ComBarCodeRandomPart::setCustomBase(const ComCustomBase &base)
{
    const int before = length();
    m_format.setCustomBase(base);
    markChangedSince(before);
}
