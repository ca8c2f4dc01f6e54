/*
 * A named digit list and the conversion of an int into it. The digits are held as a QList<QChar>
 * but travel in JSON as one string, and toChars and fromChars convert between the two. toString
 * writes a fixed number of places, taken from maxValue, dividing by each place's weight from the
 * highest down.
 */
#include "message/ComCustomBase.h"

#include "message/ComNumIndex.h"

namespace {

QList<QChar> toChars(const QString &s)
{
    return QList<QChar>(s.begin(), s.end());
}

QString fromChars(const QList<QChar> &chars)
{
    QString s;
    s.reserve(chars.size());
    for (QChar c : chars)
        s += c;
    return s;
}

// radix^exponent. toString asks at most for radix^(digitCount - 1), which
// is no larger than an int maximum (or 3^19 when twenty digits are needed),
// so the 64-bit product never overflows.
qint64 weight(int radix, int exponent)
{
    qint64 w = 1;
    for (int i = 0; i < exponent; ++i)
        w *= radix;
    return w;
}

} // namespace

ComCustomBase::ComCustomBase(QObject *parent)
    : ComCustomBase(QStringLiteral("HEX"), toChars(QStringLiteral("0123456789ABCDEF")), parent)
{
}

ComCustomBase::ComCustomBase(const QString &name, const QList<QChar> &bits, QObject *parent)
    : ComParentJson(parent)
    , m_name(name)
    , m_bits(bits)
{
}

ComCustomBase::ComCustomBase(const ComCustomBase &other, QObject *parent)
    : ComCustomBase(other.m_name, other.m_bits, parent)
{
}

ComCustomBase &ComCustomBase::operator=(const ComCustomBase &other)
{
    // Only the value members are copied; the QObject parent stays as it is.
    m_name = other.m_name;
    m_bits = other.m_bits;
    return *this;
}

bool ComCustomBase::operator==(const ComCustomBase &other) const
{
    return m_name == other.m_name && m_bits == other.m_bits;
}

QString ComCustomBase::name() const
{
    return QStringLiteral("CustomBase");
}

bool ComCustomBase::fromJson(const QJsonObject &obj)
{
    bool changed = assignString(obj.value(QLatin1String("name")), m_name);
    const QJsonValue bits = obj.value(QLatin1String("bits"));
    // A "bits" member that is missing or not a string leaves the digits as they are.
    if (bits.isString()) {
        const QList<QChar> chars = toChars(bits.toString());
        if (chars != m_bits) {
            m_bits = chars;
            changed = true;
        }
    }
    return changed;
}

QJsonObject ComCustomBase::toJson(bool)
{
    QJsonObject obj;
    obj.insert(QStringLiteral("name"), m_name);
    obj.insert(QStringLiteral("bits"), fromChars(m_bits));
    return obj;
}

const QString &ComCustomBase::baseName() const
{
    return m_name;
}

const QList<QChar> &ComCustomBase::bits() const
{
    return m_bits;
}

int ComCustomBase::digitCount(int value) const
{
    return ComNumIndex::digitCount(value, radix());
}

QString ComCustomBase::toString(int value, int maxValue) const
{
    QString text;
    const int r = m_bits.size();
    if (r == 0)
        return text; // no digit to write and nothing to divide by
    // rest is 64-bit, so the weights, which can exceed an int, divide it without overflow.
    qint64 rest = value;
    // Example: value 26 with maximum 255 in HEX needs two places. 26 / 16 = 1 gives '1', and the
    // remaining 10 / 1 gives 'A', so the text is "1A".
    for (int p = digitCount(maxValue) - 1; p >= 0; --p) {
        const qint64 w = weight(r, p);
        const qint64 q = rest / w;
        rest %= w;
        // A quotient outside the digits writes nothing for its place. With decimal value -5 and
        // maximum 99, the first place gives '0' and the second gives -5, so the text is "0".
        if (q >= 0 && q < r)
            text += m_bits.at(int(q));
    }
    return text;
}
