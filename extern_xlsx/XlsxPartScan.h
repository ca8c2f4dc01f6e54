#ifndef XLSXPARTSCAN_H
#define XLSXPARTSCAN_H

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// A quick count over one XML part of a workbook while it is unpacked, so
// that a part the reader would refuse, or that would cost seconds to parse
// for nothing, is refused before it is held whole or parsed. It looks at
// bytes only, many times faster than the XML parser, keeps only what it
// still needs of the chunks before (an open tag), and leaves every
// judgement of well-formedness to the parser. It answers the same however
// the part is cut into chunks.
//
// What it follows of XML: start tags (with their attributes, whose quoted
// values may hold '>'), end tags, empty-element tags, comments, processing
// instructions, CDATA sections and a document type declaration (its internal
// subset included). Element names are matched by their local name (after
// any prefix), as the reader matches them. A text's length is counted in
// characters at least: one per UTF-8 sequence or reference, none for a
// carriage return (the parser folds it into the line feed after it). A part
// in UTF-16 (by its byte-order mark or its first '<') is counted as UTF-8;
// a workbook's parts are in one of the two.
//
// Refused, in every part:
//   - an element nested more than MaxDepth deep (the parser keeps every
//     open element; a workbook needs about ten);
//   - one stretch of text between two tags (comments and CDATA sections
//     joined in, as the parser joins them) longer than a data file;
//   - one tag, comment, processing instruction or declaration longer than
//     a data file.
// When two bounds are passed within one stretch of text, the reason is that
// of the bound its characters pass first.
// In the shared-string table: its strings (<si>) and their text (<t> not
// within <rPh> or <phoneticPr>) larger than a data file, one character
// counted for each string: the reader's own bound, counted early.
// In a worksheet: more value elements (<v>, <is>) than a data file holds
// characters, or those and the text they hold (<v> of a cell that does not
// name a shared string, t="s"; <t> within <is>) more than a data file: the
// reader's own bound too, but for value elements outside any cell and a
// second value of one cell, which count here (no sheet that holds data has
// them).
class XlsxPartScan
{
public:
    enum class Part { Other, SharedStrings, Worksheet };
    static constexpr int MaxDepth = 64;

    // what: the part's name in a reason ("sheet", "shared-string table", ...);
    // dataLimit: the largest data file, in bytes.
    XlsxPartScan(Part part, const QString &what, qint64 dataLimit);

    // Goes on over the next bytes of the part, as they are unpacked: only
    // what the scan still needs of earlier ones is kept (an open tag, the
    // start of a split marker). False once the part is refused (then for
    // good, reason in errorString()).
    bool scan(const QByteArray &chunk);

    QString errorString() const { return m_errorString; }

    // "The <what> holds more than a data file may (<dataLimit> bytes)": the
    // reason for a sheet or string table larger than a data file, the
    // reader's as well.
    static QString tooLarge(const QString &what, qint64 dataLimit);

    XlsxPartScan(const XlsxPartScan &) = delete;
    XlsxPartScan &operator=(const XlsxPartScan &) = delete;

private:
    enum class State {
        Text,        // character data
        Entity,      // within "&...;" in character data
        Open,        // after '<', what follows not known yet
        Tag,         // a start or end tag, up to its '>'
        Comment,     // up to "-->"
        Instruction, // up to "?>"
        CData,       // up to "]]>"; its bytes are text
        Declaration, // "<!DOCTYPE ...>", its internal subset in brackets
    };
    enum class Encoding { Unknown, Utf8, Utf16LittleEndian, Utf16BigEndian };
    // What an open element is to the counts.
    enum class Kind : quint8 { Other, String, StringText, Phonetic, Cell, SharedCell, Value, InlineString };
    // An open element to the counts, a byte of these.
    enum FrameFlag : quint8 {
        Ignored = 1,    // within <rPh> or <phoneticPr>
        InString = 2,   // within <si> or <is>
        TextCounts = 4, // its text counts as a value's
        IsCell = 8,     // a <c> that names no shared string
    };

    QByteArray utf8FromUtf16(const QByteArray &chunk);
    bool scanUtf8(const QByteArray &bytes);
    bool scanContent(const char *end, const char *&p, State &state);
    // False, refused, once the markup begun at m_markupStart reaches up to
    // at over more than a data file.
    bool markupFits(const char *at);
    // The part's offset of a byte of the bytes being scanned.
    qint64 offsetOf(const char *at) const { return m_dataOffset + (at - m_data); }
    // Keeps the bytes from offset from on for the next call.
    void keep(qint64 from);
    bool fail(const QString &reason);
    bool refuseMarkup();
    bool refuseText();
    bool refuseSums();
    bool refuseDepth();
    // count more characters of the open element's text.
    bool addText(qint64 count);
    bool withinSums();
    // The tag from markup ('<') to end ('>').
    bool closeTag(const char *markup, const char *end);
    Kind kindOf(const char *name, int size, const char *attributes, const char *end) const;

    Part m_part;
    QString m_what;
    qint64 m_dataLimit;
    QString m_errorString;

    // A part in UTF-16 (by its byte-order mark or its first '<') is scanned
    // as it is turned into UTF-8, chunk by chunk. Offsets below count the
    // bytes scanned (in UTF-8).
    Encoding m_encoding = Encoding::Unknown;
    QByteArray m_head;         // the first byte, until the second tells the encoding
    int m_pendingByte = -1;    // UTF-16: the first byte of a code unit cut off, -1 none
    char16_t m_pendingHigh = 0; // UTF-16: the first half of a surrogate pair, 0 none

    QByteArray m_kept;        // the bytes from m_keptOffset still needed
    qint64 m_keptOffset = 0;
    qint64 m_received = 0;    // bytes handed to the scan so far
    const char *m_data = nullptr; // the bytes being scanned, from offset m_dataOffset
    qint64 m_dataOffset = 0;

    State m_state = State::Text;
    qint64 m_pos = 0;         // bytes of the part scanned
    qint64 m_markupStart = 0; // where the markup being scanned began ('<')
    char m_quote = 0;         // the quote of an attribute value or a declaration's literal, 0 outside
    int m_brackets = 0;       // open '[' of a declaration's internal subset

    quint8 m_frames[MaxDepth + 1] = {}; // [0] stands for the document, [m_depth] for the open element
    int m_depth = 0;

    qint64 m_elementText = 0; // characters of the open element's text so far
    qint64 m_values = 0;      // <si> of the string table, <v> and <is> of a sheet
    qint64 m_valueText = 0;   // characters of the text those hold
};

#endif // XLSXPARTSCAN_H
