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

int TextMarks::largestStack(const QString &text)
{
    int largest = 0;
    int stack = 0;
    for (int i = 0; i < text.size(); ++i) {
        uint code = text.at(i).unicode();
        if (QChar::isHighSurrogate(code) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        // Below the first marks (U+0300) only the soft hyphen is either: the
        // bulk of a data file's text is decided without a lookup.
        if (code < 0x0300) {
            if (code != 0x00AD)
                stack = 0;
            continue;
        }
        // Marks among them (the variation selectors) included: the shaper
        // shows them as nothing and looks past them.
        if (isDefaultIgnorable(code))
            continue;
        stack = QChar::isMark(code) ? stack + 1 : 0;
        largest = std::max(largest, stack);
    }
    return largest;
}

bool TextMarks::fits(const QString &text, QString *error)
{
    const int stack = largestStack(text);
    if (stack <= MaxStack)
        return true;
    if (error)
        *error = tr("文本组合符号过多: 一个字符上叠加 %1 个 (最多 %2 个)").arg(stack).arg(MaxStack);
    return false;
}

QString TextMarks::refusal(const QString &text, const QString &field)
{
    if (largestStack(text) <= MaxStack)
        return QString();
    return tr("%1组合符号过多，一个字符上最多叠加%2个").arg(field).arg(MaxStack);
}
