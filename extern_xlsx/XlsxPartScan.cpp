#include "XlsxPartScan.h"


#include <array>
#include <cstring>
#include <string_view>

namespace {

// What a byte is to the scan's loops, looked up once per byte.
enum ByteClass : quint8 {
    Counts = 1,   // begins a character: not a UTF-8 continuation byte nor a carriage return
    EndsText = 2, // '<' or '&'
    InTag = 4,    // '>' or a quote: what a tag's scan stops at
    EndsName = 8, // white space, '/' or '>'
    Colon = 16,
};

constexpr std::array<quint8, 256> byteClasses()
{
    std::array<quint8, 256> classes {};
    for (int c = 0; c < 256; ++c) {
        quint8 k = 0;
        if ((c & 0xC0) != 0x80 && c != '\r')
            k |= Counts;
        if (c == '<' || c == '&')
            k |= EndsText;
        if (c == '>' || c == '"' || c == '\'')
            k |= InTag;
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/' || c == '>')
            k |= EndsName;
        if (c == ':')
            k |= Colon;
        classes[size_t(c)] = k;
    }
    return classes;
}

constexpr std::array<quint8, 256> ByteClasses = byteClasses();

inline quint8 classOf(char c)
{
    return ByteClasses[static_cast<unsigned char>(c)];
}

bool sameName(const char *name, int size, const char *wanted)
{
    const int length = int(std::strlen(wanted));
    return size == length && std::memcmp(name, wanted, size_t(length)) == 0;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Whether the attributes of a start tag (the bytes after its name, up to
// and without its '>') hold name="value" exactly, in either quote.
bool hasAttribute(const char *p, const char *end, const char *name, const char *value)
{
    const int nameSize = int(std::strlen(name));
    const int valueSize = int(std::strlen(value));
    while (p < end) {
        while (p < end && (isSpace(*p) || *p == '/'))
            ++p;
        const char *nameBegin = p;
        while (p < end && *p != '=' && !isSpace(*p))
            ++p;
        const int size = int(p - nameBegin);
        while (p < end && isSpace(*p))
            ++p;
        if (p == end || *p != '=')
            return false;
        ++p;
        while (p < end && isSpace(*p))
            ++p;
        if (p == end || (*p != '"' && *p != '\''))
            return false;
        const char quote = *p++;
        const char *valueBegin = p;
        while (p < end && *p != quote)
            ++p;
        if (size == nameSize && std::memcmp(nameBegin, name, size_t(size)) == 0)
            return p - valueBegin == valueSize && std::memcmp(valueBegin, value, size_t(valueSize)) == 0;
        if (p < end)
            ++p;
    }
    return false;
}

// Characters at least in UTF-8 bytes: one per lead or single byte; none for
// continuation bytes and carriage returns.
qint64 characters(const char *p, const char *end)
{
    qint64 count = 0;
    for (; p < end; ++p)
        count += classOf(*p) & Counts;
    return count;
}

} // namespace

XlsxPartScan::XlsxPartScan(Part part, const QString &what, qint64 dataLimit)
    : m_part(part)
    , m_what(what)
    , m_dataLimit(dataLimit)
{
}

QString XlsxPartScan::tooLarge(const QString &what, qint64 dataLimit)
{
    return QStringLiteral("The %1 holds more than a data file may (%2 bytes)").arg(what).arg(dataLimit);
}

bool XlsxPartScan::scan(const QByteArray &chunk)
{
    if (!m_errorString.isEmpty())
        return false;
    QByteArray bytes = chunk;
    if (m_encoding == Encoding::Unknown) {
        // Told by the first two bytes.
        m_head += chunk;
        if (m_head.size() < 2)
            return true;
        bytes = m_head;
        m_head.clear();
        const auto first = static_cast<unsigned char>(bytes.at(0));
        const auto second = static_cast<unsigned char>(bytes.at(1));
        if ((first == 0xFF && second == 0xFE) || (first == '<' && second == 0))
            m_encoding = Encoding::Utf16LittleEndian;
        else if ((first == 0xFE && second == 0xFF) || (first == 0 && second == '<'))
            m_encoding = Encoding::Utf16BigEndian;
        else
            m_encoding = Encoding::Utf8;
    }
    // A part in UTF-16 is counted in UTF-8, as it is unpacked.
    if (m_encoding != Encoding::Utf8)
        bytes = utf8FromUtf16(bytes);
    return scanUtf8(bytes);
}

// Code units cut by a chunk's end wait for the next chunk, a surrogate
// pair's first half too, so that the UTF-8 is the same however the part is
// cut; a lone half of a pair is U+FFFD.
QByteArray XlsxPartScan::utf8FromUtf16(const QByteArray &chunk)
{
    QByteArray out;
    out.reserve(chunk.size() * 3 / 2 + 4);
    const auto put = [&out](char32_t c) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    };
    const bool bigEndian = m_encoding == Encoding::Utf16BigEndian;
    for (const char byte : chunk) {
        if (m_pendingByte < 0) {
            m_pendingByte = static_cast<unsigned char>(byte);
            continue;
        }
        const auto second = static_cast<unsigned char>(byte);
        const char16_t unit = bigEndian ? char16_t(m_pendingByte << 8 | second) : char16_t(second << 8 | m_pendingByte);
        m_pendingByte = -1;
        if (unit >= 0xDC00 && unit <= 0xDFFF && m_pendingHigh != 0) {
            put(0x10000 + ((char32_t(m_pendingHigh) - 0xD800) << 10) + (unit - 0xDC00));
            m_pendingHigh = 0;
            continue;
        }
        if (m_pendingHigh != 0) {
            put(0xFFFD);
            m_pendingHigh = 0;
        }
        if (unit >= 0xD800 && unit <= 0xDBFF)
            m_pendingHigh = unit;
        else
            put(unit >= 0xDC00 && unit <= 0xDFFF ? char32_t(0xFFFD) : char32_t(unit));
    }
    return out;
}

// The refusals, out of the way of the scan's loops.

Q_NEVER_INLINE bool XlsxPartScan::fail(const QString &reason)
{
    m_errorString = reason;
    return false;
}

Q_NEVER_INLINE bool XlsxPartScan::refuseMarkup()
{
    return fail(QStringLiteral("The %1 holds a tag longer than a data file may be (%2 bytes)")
                    .arg(m_what)
                    .arg(m_dataLimit));
}

Q_NEVER_INLINE bool XlsxPartScan::refuseText()
{
    return fail(QStringLiteral("The %1 holds a text longer than a data file may be (%2 bytes)")
                    .arg(m_what)
                    .arg(m_dataLimit));
}

Q_NEVER_INLINE bool XlsxPartScan::refuseSums()
{
    return fail(tooLarge(m_what, m_dataLimit));
}

Q_NEVER_INLINE bool XlsxPartScan::refuseDepth()
{
    return fail(QStringLiteral("The %1 nests elements more than %2 deep").arg(m_what).arg(MaxDepth));
}

// What the scan does at each tag and text, inlined into its loops.

Q_ALWAYS_INLINE bool XlsxPartScan::markupFits(const char *at)
{
    return Q_LIKELY(offsetOf(at) - m_markupStart <= m_dataLimit) || refuseMarkup();
}

Q_ALWAYS_INLINE bool XlsxPartScan::withinSums()
{
    // Nothing is counted in a part of no kind: both stay 0.
    return Q_LIKELY(m_values <= m_dataLimit && m_values + m_valueText <= m_dataLimit) || refuseSums();
}

Q_ALWAYS_INLINE bool XlsxPartScan::addText(qint64 count)
{
    // Whichever bound the characters pass first refuses, as when they come
    // one by one: the same reason however the bytes are cut into chunks.
    const qint64 textRoom = m_dataLimit - m_elementText;
    m_elementText += count;
    if (!(m_frames[m_depth] & TextCounts))
        return Q_LIKELY(count <= textRoom) || refuseText();
    const qint64 sumsRoom = m_dataLimit - m_values - m_valueText;
    m_valueText += count;
    if (Q_UNLIKELY(count > textRoom && textRoom <= sumsRoom))
        return refuseText();
    return Q_LIKELY(count <= sumsRoom) || refuseSums();
}

Q_ALWAYS_INLINE XlsxPartScan::Kind XlsxPartScan::kindOf(const char *name, int size, const char *attributes,
                                                        const char *end) const
{
    const bool sheet = m_part == Part::Worksheet;
    switch (name[0]) {
    case 't':
        return size == 1 ? Kind::StringText : Kind::Other;
    case 'r':
        return sameName(name, size, "rPh") ? Kind::Phonetic : Kind::Other;
    case 'p':
        return sameName(name, size, "phoneticPr") ? Kind::Phonetic : Kind::Other;
    case 's':
        return !sheet && sameName(name, size, "si") ? Kind::String : Kind::Other;
    case 'v':
        return sheet && size == 1 ? Kind::Value : Kind::Other;
    case 'i':
        return sheet && sameName(name, size, "is") ? Kind::InlineString : Kind::Other;
    case 'c':
        if (!sheet || size != 1)
            return Kind::Other;
        return hasAttribute(attributes, end, "t", "s") ? Kind::SharedCell : Kind::Cell;
    default:
        return Kind::Other;
    }
}

Q_ALWAYS_INLINE bool XlsxPartScan::closeTag(const char *markup, const char *end)
{
    // A tag ends the open element's text, or begins a new element's.
    m_elementText = 0;
    if (markup[1] == '/') {
        if (m_depth > 0)
            --m_depth;
        return true;
    }
    const bool empty = end[-1] == '/';
    Kind kind = Kind::Other;
    if (m_part != Part::Other) {
        // Matched by the local name, after any prefix.
        const char *name = markup + 1;
        const char *nameEnd = name;
        for (; nameEnd < end; ++nameEnd) {
            const quint8 k = classOf(*nameEnd);
            if (k & EndsName)
                break;
            if (k & Colon)
                name = nameEnd + 1;
        }
        if (name < nameEnd)
            kind = kindOf(name, int(nameEnd - name), nameEnd, empty ? end - 1 : end);
        // Each string, value or inline string is one, empty or not.
        if (kind == Kind::String || kind == Kind::Value || kind == Kind::InlineString) {
            ++m_values;
            if (!withinSums())
                return false;
        }
    }
    if (empty)
        return true;
    if (Q_UNLIKELY(m_depth == MaxDepth))
        return refuseDepth();
    const quint8 parent = m_frames[m_depth];
    quint8 frame = parent & (Ignored | InString);
    switch (kind) {
    case Kind::Phonetic:
        frame |= Ignored;
        break;
    case Kind::String:
    case Kind::InlineString:
        frame |= InString;
        break;
    case Kind::StringText:
        if (frame == InString)
            frame |= TextCounts;
        break;
    case Kind::Value:
        if ((parent & (IsCell | Ignored)) == IsCell)
            frame |= TextCounts;
        break;
    case Kind::Cell:
        frame |= IsCell;
        break;
    default:
        break;
    }
    m_frames[++m_depth] = frame;
    return true;
}

// The common run of a part, text and plain tags, in one loop; back to the
// caller at the end of the bytes or at anything else ('&', "<!", "<?", a tag
// cut off by the end), with state telling what.
bool XlsxPartScan::scanContent(const char *end, const char *&at, State &state)
{
    // In a register, not through the reference, while the loop runs.
    const char *p = at;
    const auto stop = [&at, &p](bool result) {
        at = p;
        return result;
    };
    for (;;) {
        qint64 count = 0;
        for (; p < end; ++p) {
            const quint8 k = classOf(*p);
            if (k & EndsText)
                break;
            count += k & Counts;
        }
        if (count != 0 && !addText(count))
            return stop(false);
        if (p == end)
            return stop(true);
        if (*p == '&') {
            // A reference is one character at least.
            ++p;
            state = State::Entity;
            return stop(addText(1));
        }
        const char *const markup = p;
        m_markupStart = offsetOf(markup);
        ++p;
        if (p == end || *p == '!' || *p == '?') {
            state = State::Open;
            return stop(true);
        }
        const char *close = p;
        char quote = 0;
        for (;;) {
            while (close < end && !(classOf(*close) & InTag))
                ++close;
            if (close == end || *close == '>')
                break;
            // A quoted value, to its closing quote.
            quote = *close;
            const auto *closing = static_cast<const char *>(std::memchr(close + 1, quote, size_t(end - close - 1)));
            if (!closing) {
                close = end;
                break;
            }
            quote = 0;
            close = closing + 1;
        }
        if (!markupFits(close))
            return stop(false);
        if (close == end) {
            m_quote = quote;
            p = close;
            state = State::Tag;
            return stop(true);
        }
        if (!closeTag(markup, close))
            return stop(false);
        p = close + 1;
    }
}

bool XlsxPartScan::scanUtf8(const QByteArray &bytes)
{
    // The bytes kept from before (an open tag's, a split marker's start) go
    // first, so that the scan sees each piece of markup whole.
    if (!m_kept.isEmpty()) {
        m_kept += bytes;
        m_data = m_kept.constData();
        m_dataOffset = m_keptOffset;
    } else {
        m_data = bytes.constData();
        m_dataOffset = m_received;
    }
    m_received += bytes.size();
    const char *const end = m_data + (m_received - m_dataOffset);
    const char *p = m_data + (m_pos - m_dataOffset);
    State state = m_state;
    bool ok = true;
    while (ok && p < end) {
        switch (state) {
        case State::Text:
            ok = scanContent(end, p, state);
            break;
        case State::Entity:
            // Up to its ';'; a '<' first makes it malformed, for the parser to say.
            while (p < end && *p != ';' && *p != '<')
                ++p;
            if (p < end) {
                if (*p == ';')
                    ++p;
                state = State::Text;
            }
            break;
        case State::Open: {
            // What follows the '<' is read from the markup itself: this state
            // may wait for its bytes over several calls.
            const char *const markup = m_data + (m_markupStart - m_dataOffset);
            const auto opens = [markup, end](const char *start) {
                const qint64 length = qint64(std::strlen(start));
                return std::memcmp(markup, start, size_t(qMin(length, qint64(end - markup)))) == 0;
            };
            const auto waits = [markup, end](qint64 length) { return end - markup < length; };
            // The markup whose opening is length bytes long, once they are all there.
            const auto enter = [&](State kind, qint64 length) {
                if (waits(length)) {
                    p = end;
                    return;
                }
                state = kind;
                p = markup + length;
            };
            if (waits(2)) {
                p = end;
                break;
            }
            const char next = markup[1];
            if (next != '!' && next != '?')
                enter(State::Tag, 1);
            else if (next == '?')
                enter(State::Instruction, 2);
            else if (opens("<!--"))
                enter(State::Comment, 4);
            else if (opens("<![CDATA["))
                enter(State::CData, 9);
            else
                enter(State::Declaration, 2);
            break;
        }
        case State::Tag: {
            char quote = m_quote;
            for (; p < end; ++p) {
                const char c = *p;
                if (quote) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '>') {
                    break;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                }
            }
            m_quote = quote;
            ok = markupFits(p);
            if (ok && p < end) {
                ok = closeTag(m_data + (m_markupStart - m_dataOffset), p);
                ++p;
                state = State::Text;
            }
            break;
        }
        case State::Comment:
        case State::Instruction:
        case State::CData: {
            const bool cdata = state == State::CData;
            const char *marker = state == State::Comment ? "-->" : cdata ? "]]>" : "?>";
            const int markerSize = int(std::strlen(marker));
            const std::string_view rest(p, size_t(end - p));
            const size_t found = rest.find(marker);
            // Without the end, everything but a split marker's start is done.
            const char *const done = found != std::string_view::npos ? p + found : qMax(p, end - (markerSize - 1));
            ok = !cdata || addText(characters(p, done));
            // A CDATA section is text, and counted as such.
            if (found == std::string_view::npos) {
                p = done;
                ok = ok && (cdata || markupFits(p));
                m_state = state;
                m_pos = offsetOf(p);
                keep(m_pos);
                return ok; // the rest waits for the bytes to come
            }
            p = done + markerSize;
            ok = ok && (cdata || markupFits(p));
            state = State::Text;
            break;
        }
        case State::Declaration:
            for (; p < end; ++p) {
                const char c = *p;
                if (m_quote) {
                    if (c == m_quote)
                        m_quote = 0;
                } else if (c == '"' || c == '\'') {
                    m_quote = c;
                } else if (c == '[') {
                    ++m_brackets;
                } else if (c == ']') {
                    m_brackets = qMax(0, m_brackets - 1);
                } else if (c == '>' && m_brackets == 0) {
                    break;
                }
            }
            ok = markupFits(p);
            if (ok && p < end) {
                ++p;
                state = State::Text;
            }
            break;
        }
    }
    m_state = state;
    m_pos = offsetOf(p);
    // An open tag is kept whole for its name and attributes; any other state
    // needs nothing from before where it stands.
    keep(state == State::Open || state == State::Tag ? m_markupStart : m_pos);
    return ok;
}

void XlsxPartScan::keep(qint64 from)
{
    const qint64 size = m_received - from;
    if (size <= 0) {
        m_kept.clear();
    } else if (m_data == m_kept.constData()) {
        m_kept.remove(0, int(from - m_keptOffset));
    } else {
        m_kept = QByteArray(m_data + (from - m_dataOffset), int(size));
    }
    m_keptOffset = from;
    m_data = nullptr;
}
