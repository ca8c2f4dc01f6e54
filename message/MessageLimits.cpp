#include "message/MessageLimits.h"

#include "message/ComBarCodeModule.h"
#include "message/ComBitmapFonts.h"
#include "message/ComMZint.h"
#include "message/ComModuleFactory.h"

#include <QJsonObject>

#include <algorithm>
#include <iterator>
#include <memory>

bool MessageLimits::countFits(int entries, QString *error)
{
    if (entries <= MaxElements)
        return true;
    if (error)
        *error = tr("信息元素过多: %1 个 (最多 %2 个)").arg(entries).arg(MaxElements);
    return false;
}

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

bool MessageLimits::isDefaultIgnorable(uint code)
{
    const auto next = std::upper_bound(std::begin(kDefaultIgnorable), std::end(kDefaultIgnorable), code,
                                       [](uint c, const CodeRange &range) { return c < range.first; });
    return next != std::begin(kDefaultIgnorable) && code <= std::prev(next)->last;
}

int MessageLimits::largestMarkStack(const QString &text)
{
    int largest = 0;
    int stack = 0;
    for (int i = 0; i < text.size(); ++i) {
        uint code = text.at(i).unicode();
        if (QChar::isHighSurrogate(code) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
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

bool MessageLimits::markStackFits(const QString &text, QString *error)
{
    const int stack = largestMarkStack(text);
    if (stack <= MaxMarkRun)
        return true;
    if (error)
        *error = tr("文本组合符号过多: 一个字符上叠加 %1 个 (最多 %2 个)").arg(stack).arg(MaxMarkRun);
    return false;
}

bool MessageLimits::marksFit(const QJsonArray &entries, QString *error)
{
    for (const QJsonValue &value : entries) {
        const QJsonObject entry = value.toObject();
        int mtype = -1;
        const ComModuleFactory::EntryKind kind = ComModuleFactory::entryKind(entry, &mtype);
        if (kind != ComModuleFactory::EntryKind::Unknown
            && (kind != ComModuleFactory::EntryKind::Element || mtype != ComParentModule::TextType))
            continue;
        if (!markStackFits(entry.value(QLatin1String("text")).toString(), error))
            return false;
    }
    return true;
}

qint64 MessageLimits::imagePixels(const ComParentModule &element)
{
    const qint64 width = std::max(element.width(), 0);
    const qint64 height = std::max(element.height(), 0);
    return std::min(width * height, ElementLimits::MaxImagePixels);
}

qint64 MessageLimits::glyphSetPixels(const QString &family, int pixelSize)
{
    if (pixelSize <= 0)
        return 0;
    // Upright and unspaced, as the encoder draws its set.
    const QSize cell = ComBitmapFonts::cellSize(family, pixelSize, 0);
    const int glyphs = ComBitmapFonts::LastCode - ComBitmapFonts::FirstCode + 1;
    return qint64(glyphs) * cell.width() * cell.height();
}

bool MessageLimits::addFonts(const QJsonArray &entries, QString *error)
{
    std::unique_ptr<ComMZint> defaults; // made only for a message with a barcode
    for (const QJsonValue &value : entries) {
        const QJsonObject entry = value.toObject();
        int mtype = -1;
        if (ComModuleFactory::entryKind(entry, &mtype) != ComModuleFactory::EntryKind::Element
            || mtype != ComParentModule::BarCodeType)
            continue;
        if (!defaults)
            defaults = std::make_unique<ComMZint>();
        // The font as ComMZint::fromJson reads it: "family" when a string,
        // "fontsize" when a number no larger than a text page offers; the
        // encoder's own otherwise, as for a "BarCode" that is not an object.
        QPair<QString, int> font(defaults->family(), defaults->fontsize());
        const QJsonObject settings = entry.value(QLatin1String("BarCode")).toObject();
        ComParentJson::assignString(settings.value(QLatin1String("family")), font.first);
        int fontsize = 0;
        if (ComParentJson::readInt(settings.value(QLatin1String("fontsize")), fontsize)
            && fontsize <= ElementLimits::MaxPixelSize)
            font.second = fontsize;
        if (m_fonts.contains(font))
            continue;
        m_fonts.insert(font);
        m_pixels += glyphSetPixels(font.first, font.second);
        if (!fits(error))
            return false;
    }
    return true;
}

bool MessageLimits::add(const ComParentModule &element, QString *error)
{
    m_pixels += imagePixels(element);
    if (element.mtype() == ComParentModule::BarCodeType) {
        const ComMZint &encoder = static_cast<const ComBarCodeModule &>(element).encoder();
        const QPair<QString, int> font(encoder.family(), encoder.fontsize());
        if (!m_fonts.contains(font)) {
            m_fonts.insert(font);
            // Every glyph of the set is drawn, codes 32..126, each in a full cell.
            const int glyphs = ComBitmapFonts::LastCode - ComBitmapFonts::FirstCode + 1;
            m_pixels += qint64(glyphs) * encoder.glyphWidth() * encoder.glyphHeight();
        }
    }
    return fits(error);
}

bool MessageLimits::fits(QString *error) const
{
    if (m_pixels <= MaxImagePixels)
        return true;
    if (error)
        *error = tr("信息图像过大: 元素共 %1 点以上 (最多 %2 点)").arg(m_pixels).arg(MaxImagePixels);
    return false;
}
