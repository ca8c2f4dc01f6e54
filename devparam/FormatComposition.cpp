/*
 * Holds the codes of the format being composed and moves them, as one whole format, into a list of
 * formats when that list has room; display texts for the composition and for each listed format
 * come from ComDateTimeCode::formatToString().
 */
#include "devparam/FormatComposition.h"

#include "message/ComDateTimeCode.h"

void FormatComposition::append(int code)
{
    m_codes.append(code);
}

void FormatComposition::removeLast()
{
    if (!m_codes.isEmpty())
        m_codes.removeLast();
}

FormatComposition::Take FormatComposition::takeInto(QList<QList<int>> &formats, int capacity)
{
    if (m_codes.isEmpty())
        return Take::Nothing;
    // This is checked after emptiness, so an empty composition reports Nothing even when the list
    // is full.
    if (formats.size() >= capacity)
        return Take::ListFull;
    formats.append(m_codes);
    // The codes are cleared only once they are in the list, so ListFull and Nothing leave the
    // composition as it was.
    m_codes.clear();
    return Take::Joined;
}

void FormatComposition::clear()
{
    m_codes.clear();
}

bool FormatComposition::isEmpty() const
{
    return m_codes.isEmpty();
}

const QList<int> &FormatComposition::codes() const
{
    return m_codes;
}

QString FormatComposition::text() const
{
    return ComDateTimeCode::formatToString(m_codes);
}

QStringList FormatComposition::texts(const QList<QList<int>> &formats)
{
    QStringList out;
    out.reserve(formats.size());
    for (const QList<int> &format : formats)
        out << ComDateTimeCode::formatToString(format);
    return out;
}
