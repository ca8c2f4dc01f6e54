/*
 * Pulls a font's family name out of its raw bytes. A collection is first resolved to its first
 * font, the table directory then gives the offset of the "name" table, and the name records are
 * walked while the best-ranked family string is kept. Every read goes through read16 or read32,
 * which return false rather than read past the end, so truncated bytes yield an empty or partial
 * result.
 */
#include "FontFamily.h"

#include <QtEndian>

namespace {

constexpr quint16 kFamilyNameId = 1;
constexpr quint16 kUnicodePlatform = 0;
constexpr quint16 kMacintoshPlatform = 1;
constexpr quint16 kWindowsPlatform = 3;
constexpr quint16 kUsEnglish = 0x0409;

// Big-endian readers that say whether the bytes were there.
bool read16(const QByteArray &bytes, qint64 at, quint16 &out)
{
    if (at < 0 || at + 2 > bytes.size())
        return false;
    out = qFromBigEndian<quint16>(bytes.constData() + at);
    return true;
}

bool read32(const QByteArray &bytes, qint64 at, quint32 &out)
{
    if (at < 0 || at + 4 > bytes.size())
        return false;
    out = qFromBigEndian<quint32>(bytes.constData() + at);
    return true;
}

QString utf16BigEndian(const QByteArray &bytes)
{
    QString out;
    // An odd trailing byte is dropped, and each byte pair becomes one UTF-16 unit.
    for (int i = 0; i + 1 < bytes.size(); i += 2)
        out.append(QChar(qFromBigEndian<quint16>(bytes.constData() + i)));
    return out;
}

// Offset of the "name" table of the font that starts at fontAt, or -1.
qint64 nameTable(const QByteArray &font, qint64 fontAt)
{
    quint16 tables = 0;
    if (!read16(font, fontAt + 4, tables))
        return -1;
    for (quint16 i = 0; i < tables; ++i) {
        // Directory entries are 16 bytes each after a 12-byte header, with the tag first and the
        // table offset 8 bytes in. A truncated entry ends the search with -1.
        const qint64 record = fontAt + 12 + qint64(i) * 16;
        quint32 offset = 0;
        if (!read32(font, record + 8, offset))
            return -1;
        if (font.mid(int(record), 4) == "name")
            return offset;
    }
    return -1;
}

} // namespace

QString FontFamily::read(const QByteArray &font)
{
    qint64 fontAt = 0;
    if (font.startsWith("ttcf")) {
        quint32 first = 0;
        // A collection stores the offset of its first font at byte 12.
        if (!read32(font, 12, first))
            return QString();
        fontAt = first;
    }
    const qint64 table = nameTable(font, fontAt);
    quint16 count = 0;
    quint16 stringsAt = 0;
    if (table < 0 || !read16(font, table + 2, count) || !read16(font, table + 4, stringsAt))
        return QString();

    // The best name found so far and its rank (lower is better).
    QString best;
    int bestRank = 4;
    for (quint16 i = 0; i < count; ++i) {
        // Name records are 12 bytes each after a 6-byte header. A truncated record returns the
        // best name found so far.
        const qint64 record = table + 6 + qint64(i) * 12;
        quint16 platform = 0, encoding = 0, language = 0, nameId = 0, length = 0, offset = 0;
        if (!read16(font, record, platform) || !read16(font, record + 2, encoding)
            || !read16(font, record + 4, language) || !read16(font, record + 6, nameId)
            || !read16(font, record + 8, length) || !read16(font, record + 10, offset))
            return best;
        if (nameId != kFamilyNameId)
            continue;
        int rank = 4;
        if (platform == kWindowsPlatform)
            rank = language == kUsEnglish ? 0 : 1;
        else if (platform == kMacintoshPlatform && encoding == 0)
            rank = 2;
        else if (platform == kUnicodePlatform)
            rank = 3;
        const qint64 at = table + stringsAt + offset;
        // Because bestRank starts at 4, names from other platforms never count. An equal rank does
        // not replace the current name, so the first record of a rank wins. A string that would
        // run past the end of the bytes is skipped.
        if (rank >= bestRank || at + length > font.size())
            continue;
        const QByteArray raw = font.mid(int(at), length);
        best = platform == kMacintoshPlatform ? QString::fromLatin1(raw) : utf16BigEndian(raw);
        bestRank = rank;
    }
    return best;
}
