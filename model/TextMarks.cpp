#include "model/TextMarks.h"

#include <algorithm>
#include <iterator>

namespace {

struct CodeRange
{
    uint first;
    uint last;
};

// Default_Ignorable_Code_Point, from DerivedCoreProperties.txt of Unicode
// 15.1 (the same since 14.0 added U+180F): 4174 code points, reserved ones
// included, in order.
constexpr CodeRange kDefaultIgnorable[] = {
    {0x00AD, 0x00AD},   // soft hyphen
    {0x034F, 0x034F},   // combining grapheme joiner
    {0x061C, 0x061C},   // Arabic letter mark
    {0x115F, 0x1160},   // Hangul choseong and jungseong fillers
    {0x17B4, 0x17B5},   // Khmer inherent vowels
    {0x180B, 0x180F},   // Mongolian variation selectors and vowel separator
    {0x200B, 0x200F},   // zero width space, non-joiner, joiner; LRM, RLM
    {0x202A, 0x202E},   // bidirectional embeddings and overrides
    {0x2060, 0x206F},   // word joiner, invisible operators, isolates, deprecated formats
    {0x3164, 0x3164},   // Hangul filler
    {0xFE00, 0xFE0F},   // variation selectors 1-16
    {0xFEFF, 0xFEFF},   // zero width no-break space (byte-order mark)
    {0xFFA0, 0xFFA0},   // halfwidth Hangul filler
    {0xFFF0, 0xFFF8},   // reserved
    {0x1BCA0, 0x1BCA3}, // shorthand format controls
    {0x1D173, 0x1D17A}, // musical beams, ties, slurs and phrases
    {0xE0000, 0xE0FFF}, // tags, variation selectors 17-256, reserved
};

} // namespace

bool TextMarks::isDefaultIgnorable(uint code)
{
    const auto next = std::upper_bound(std::begin(kDefaultIgnorable), std::end(kDefaultIgnorable), code,
                                       [](uint c, const CodeRange &range) { return c < range.first; });
    return next != std::begin(kDefaultIgnorable) && code <= std::prev(next)->last;
}

namespace {

using Bound = TextMarks::Bound;

// Unicode's Bidi_Control characters, all of them default-ignorable.
bool isBidiControl(uint code)
{
    return code == 0x061C || code == 0x200E || code == 0x200F || (code >= 0x202A && code <= 0x202E)
        || (code >= 0x2066 && code <= 0x2069);
}

struct Walk
{
    TextMarks::Tally largest;
    Bound passed = Bound::None;
};

// Counts text; what a text holds (its length, its marks and characters that
// show nothing, its bidirectional controls) counts afresh after each
// character that is `lineEnd` or `cellEnd` (none: -1). Stops at the first count past its
// bound unless `whole`, which counts on to the end.
Walk walk(const QString &text, int lineEnd, int cellEnd, bool whole)
{
    Walk w;
    int stack = 0;
    int carried = 0;
    int inText = 0;
    int length = 0;
    int bidi = 0;
    const QChar *at = text.constData();
    const QChar *const last = at + text.size();
    while (at < last) {
        uint code = at->unicode();
        ++at;
        if (QChar::isHighSurrogate(code) && at < last && at->isLowSurrogate()) {
            code = QChar::surrogateToUcs4(ushort(code), at->unicode());
            ++at;
        }
        ++length;
        // Below the first marks (U+0300) only the soft hyphen is either: the
        // bulk of a data file's text is decided without a lookup.
        const bool hidden = code == 0x00AD || (code >= 0x0300 && TextMarks::isDefaultIgnorable(code));
        // Marks among the characters that show nothing (the variation
        // selectors) count as those: the shaper shows them as nothing and
        // looks past them.
        const bool mark = !hidden && code >= 0x0300 && QChar::isMark(code);
        if (!hidden && !mark) {
            stack = 0;
            carried = 0;
            if (int(code) == lineEnd || int(code) == cellEnd) {
                inText = 0;
                length = 0;
                bidi = 0;
            }
        } else {
            if (mark)
                ++stack;
            ++carried;
            ++inText;
            if (isBidiControl(code))
                ++bidi;
        }
        w.largest.stack = std::max(w.largest.stack, stack);
        w.largest.carried = std::max(w.largest.carried, carried);
        w.largest.inText = std::max(w.largest.inText, inText);
        w.largest.length = std::max(w.largest.length, length);
        w.largest.bidi = std::max(w.largest.bidi, bidi);
        if (w.passed == Bound::None) {
            w.passed = TextMarks::passed({stack, carried, inText, length, bidi});
            if (w.passed != Bound::None && !whole)
                break;
        }
    }
    return w;
}

} // namespace

TextMarks::Bound TextMarks::passed(const Tally &tally)
{
    if (tally.stack > MaxStack)
        return Bound::Stack;
    if (tally.carried > MaxCarried)
        return Bound::Carried;
    if (tally.length > MaxLength)
        return Bound::Length;
    if (tally.bidi > MaxBidi)
        return Bound::Bidi;
    return Bound::None;
}

int TextMarks::largestStack(const QString &text)
{
    return walk(text, -1, -1, true).largest.stack;
}

TextMarks::Tally TextMarks::tally(const QString &text)
{
    return walk(text, -1, -1, false).largest;
}

bool TextMarks::fits(const QString &text, QString *error)
{
    return fits(tally(text), error);
}

bool TextMarks::fits(const Tally &tally, QString *error)
{
    const Bound bound = passed(tally);
    if (bound != Bound::None && error)
        *error = wording(bound, tr("文本"));
    return bound == Bound::None;
}

bool TextMarks::eachFits(const QString &text, QChar separator, QString *error)
{
    return fits(walk(text, '\n', separator.isNull() ? -1 : int(separator.unicode()), false).largest, error);
}

QString TextMarks::refusal(const QString &text, const QString &field)
{
    return wording(passed(tally(text)), field);
}

QString TextMarks::wording(Bound bound, const QString &field)
{
    switch (bound) {
    case Bound::None:
        return QString();
    case Bound::Stack:
        return tr("%1组合符号过多，一个字符上最多叠加%2个").arg(field).arg(MaxStack);
    case Bound::Carried:
        return tr("%1不可见字符过多，一个字符上最多带%2个组合符号和不可见字符").arg(field).arg(MaxCarried);
    case Bound::Length:
        return tr("%1过长，最多%2个字符").arg(field).arg(MaxLength);
    case Bound::Bidi:
        return tr("%1双向控制字符过多，最多%2个").arg(field).arg(MaxBidi);
    }
    return QString();
}
