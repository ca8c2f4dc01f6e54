#include "message/MessageLimits.h"

#include "message/ColourGlyphs.h"
#include "message/ComBarCodeModule.h"
#include "message/ComBitmapFonts.h"
#include "message/ComDateTimeCode.h"
#include "message/ComMZint.h"
#include "message/ComModuleFactory.h"
#include "message/ComPictureModule.h"
#include "message/ComParentTextModule.h"
#include "message/ComTextModule.h"
#include "message/TextFonts.h"
#include "message/TextLinePainter.h"

#include <QHash>
#include <QJsonObject>
#include <QSet>

#include <algorithm>
#include <limits>
#include <memory>

bool MessageLimits::judge(const QJsonArray &entries, const Maker &make, QString *error, Entries given)
{
    MessageLimits sum;
    if (!sum.addEntries(entries, error))
        return false;
    QList<ComParentModule *> made;
    for (int i = 0; i < entries.size(); ++i) {
        ComParentModule *element = make(i, entries.at(i).toObject(), made);
        if (!element)
            continue;
        made.append(element);
        if (!sum.add(*element, error))
            return false;
    }
    // The entries as written hold what an element adds to an entry that
    // lacks it: a hundred texts without a font name, each given the
    // default's fourteen characters, carry a message at the character
    // bound past it. They are judged by every bound the entries were judged
    // by before anything was made; the font sets and pixels are the
    // elements' own, added up above.
    // Entries the elements wrote (the editor's, at each step) were judged
    // as such already.
    if (given == Entries::Written)
        return true;
    QJsonArray written;
    for (ComParentModule *element : qAsConst(made))
        written.append(element->toJson(true));
    return written == entries || entriesFit(written, error);
}

bool MessageLimits::countFits(int entries, QString *error)
{
    if (entries <= MaxElements)
        return true;
    if (error)
        *error = tr("信息元素过多: %1 个 (最多 %2 个)").arg(entries).arg(MaxElements);
    return false;
}

namespace {

// A format's codes as DateTimeSettings reads them (a value that is not a
// whole number within an int reads as 0, a token), without its warnings:
// the element warns once it reads them.
QList<int> formatCodes(const QJsonArray &list)
{
    QList<int> codes;
    for (const QJsonValue &v : list) {
        int id = 0;
        const double d = v.toDouble();
        if (v.isDouble() && d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max())
            id = v.toInt(0);
        codes << id;
    }
    return codes;
}

// What the texts of a message hold so far.
struct InMessage
{
    int carried = 0;    // marks and characters that show nothing (TextMarks::Tally::inText)
    int characters = 0; // characters of the texts laid out (TextMarks::Tally::length)
};

// What a string counts for: its marks and characters that show nothing
// and its characters, or (a copy of what other strings hold) its marks
// alone.
enum class Counts {
    All,
    MarksOnly,
};

// What the two bounds of a message's strings count, as their refusals say
// it: every string of its entries (marksFit()), the names of fonts and
// files as well as what is laid out or encoded, so that the bound holds
// whatever a string is used for.
QString countedStrings()
{
    return QCoreApplication::translate("MessageLimits", "所有文本、条码内容和名称 (字体名、文件名等)");
}

bool charactersFit(int characters, QString *error)
{
    if (characters <= MessageLimits::MaxCharactersInMessage)
        return true;
    if (error)
        *error = QCoreApplication::translate("MessageLimits", "信息字符过多: %1 最多共 %2 个字符")
                     .arg(countedStrings(), QString::number(MessageLimits::MaxCharactersInMessage));
    return false;
}

// A text of an entry: within what one text may hold, and added to what the
// message holds so far, *inMessage.
bool textMarksFit(const QString &text, Counts counts, InMessage *inMessage, QString *error)
{
    const TextMarks::Tally tally = TextMarks::tally(text);
    if (!TextMarks::fits(tally, error))
        return false;
    inMessage->carried += tally.inText;
    if (inMessage->carried > MessageLimits::MaxCarriedInMessage) {
        if (error)
            *error = QCoreApplication::translate("MessageLimits",
                                                 "信息不可见字符过多: %1 最多共带 %2 个组合符号和不可见字符")
                         .arg(countedStrings(), QString::number(MessageLimits::MaxCarriedInMessage));
        return false;
    }
    if (counts == Counts::MarksOnly)
        return true;
    inMessage->characters += tally.length;
    return charactersFit(inMessage->characters, error);
}

// Members that hold an image as Base64, never laid out as text: a
// picture's "img" and a barcode's "logo_image", as long as their images
// allow (ComPictureModule, ComMZint).
bool isImageMember(const QString &key)
{
    return key == QLatin1String("img") || key == QLatin1String("logo_image");
}

const QLatin1String kTextKey("text");

bool valueMarksFit(const QJsonValue &value, Counts counts, InMessage *inMessage, QString *error)
{
    switch (value.type()) {
    case QJsonValue::String:
        return textMarksFit(value.toString(), counts, inMessage, error);
    case QJsonValue::Array:
        for (const QJsonValue &item : value.toArray()) {
            if (!valueMarksFit(item, counts, inMessage, error))
                return false;
        }
        return true;
    case QJsonValue::Object: {
        const QJsonObject object = value.toObject();
        const QJsonValue list = object.value(QLatin1String("list"));
        if (list.isArray()
            && !textMarksFit(ComDateTimeCode::literalText(formatCodes(list.toArray())), counts, inMessage,
                             error))
            return false;
        for (auto member = object.constBegin(); member != object.constEnd(); ++member) {
            if (!isImageMember(member.key()) && !valueMarksFit(member.value(), counts, inMessage, error))
                return false;
        }
        return true;
    }
    default:
        return true;
    }
}

// The kind of a message's entry, as ComModuleFactory reads it: a barcode,
// a barcode text element or another (also an entry of no kind).
enum class Entry {
    Barcode,
    BarcodeText,
    Other,
};

Entry entryOf(const QJsonObject &entry)
{
    int mtype = -1;
    switch (ComModuleFactory::entryKind(entry, &mtype)) {
    case ComModuleFactory::EntryKind::Element:
        return mtype == ComParentModule::BarCodeType ? Entry::Barcode : Entry::Other;
    case ComModuleFactory::EntryKind::BarcodeText:
        return Entry::BarcodeText;
    default:
        return Entry::Other;
    }
}

// A barcode entry. The encoder's copy of its data ("text" under "BarCode")
// counts for its marks only: the element encodes its parts' data, whose
// "text" members count like any other string.
bool barcodeMarksFit(const QJsonObject &entry, InMessage *inMessage, QString *error)
{
    for (auto member = entry.constBegin(); member != entry.constEnd(); ++member) {
        if (isImageMember(member.key()))
            continue;
        if (member.key() != QLatin1String("BarCode") || !member.value().isObject()) {
            if (!valueMarksFit(member.value(), Counts::All, inMessage, error))
                return false;
            continue;
        }
        QJsonObject settings = member.value().toObject();
        const QJsonValue copy = settings.take(kTextKey);
        if (!valueMarksFit(copy, Counts::MarksOnly, inMessage, error)
            || !valueMarksFit(settings, Counts::All, inMessage, error))
            return false;
    }
    return true;
}

// The characters of the longest "text" of a barcode part of each index in
// the entries (read as ComModuleFactory::findPart() reads the index): what a
// barcode text element bound to that index lays out after its prefix, at
// most. Counted as TextMarks counts them, and no further than one past what
// one text may hold: a longer one is refused as the barcode is walked.
QHash<int, int> partTextLengths(const QJsonArray &entries)
{
    QHash<int, int> lengths;
    for (const QJsonValue &value : entries) {
        const QJsonObject entry = value.toObject();
        if (entryOf(entry) != Entry::Barcode)
            continue;
        for (const QJsonValue &part : entry.value(QLatin1String("part")).toArray()) {
            const QJsonObject object = part.toObject();
            int index = 0;
            if (!ComParentJson::readInt(object.value(QLatin1String("index")), index))
                continue;
            const int length = TextMarks::tally(object.value(kTextKey).toString()).length;
            lengths[index] = std::max(lengths.value(index), length);
        }
    }
    return lengths;
}

// One entry of a message; partTexts as partTextLengths() gives them.
bool entryFits(const QJsonObject &entry, const QHash<int, int> &partTexts, InMessage *inMessage, QString *error)
{
    switch (entryOf(entry)) {
    case Entry::Barcode:
        return barcodeMarksFit(entry, inMessage, error);
    case Entry::BarcodeText: {
        if (!valueMarksFit(entry, Counts::All, inMessage, error))
            return false;
        // Its part's text, laid out again by each element that shows it.
        int index = 0;
        if (!ComParentJson::readInt(entry.value(QLatin1String("index")), index))
            return true;
        inMessage->characters += partTexts.value(index);
        return charactersFit(inMessage->characters, error);
    }
    case Entry::Other:
        break;
    }
    return valueMarksFit(entry, Counts::All, inMessage, error);
}

} // namespace

// Is that enough? Every text an element draws comes from these strings and
// literals, from the printer's field texts and a data file's cells (held to
// the bound as they are read), or from the date/time code tables and the
// number bases' digits (held to it as ComDateTimeCode and ComCustomBaseList
// read them). So each piece of text fits; a text composed of pieces need
// not: a date/time part's text is its tokens' codes and digits and its
// literals one after the other, a code or a digit may itself be a mark, and
// a format that repeats such a token stacks as many marks as it has tokens,
// from pieces that each fit (a barcode's text element adds its prefix). The
// one element that lays such a composed text out as a line,
// ComVarTextModule, therefore checks the text it is about to draw as well.
bool MessageLimits::marksFit(const QJsonArray &entries, QString *error)
{
    const QHash<int, int> partTexts = partTextLengths(entries);
    InMessage inMessage;
    for (const QJsonValue &value : entries) {
        if (!entryFits(value.toObject(), partTexts, &inMessage, error))
            return false;
    }
    return true;
}

bool MessageLimits::entryMarksFit(const QJsonObject &entry, QString *error)
{
    InMessage inEntry;
    return entryFits(entry, partTextLengths({entry}), &inEntry, error);
}

qint64 MessageLimits::imagePixels(const ComParentModule &element)
{
    const qint64 width = std::max(element.width(), 0);
    const qint64 height = std::max(element.height(), 0);
    return std::min(width * height, ElementLimits::MaxImagePixels);
}

bool MessageLimits::drawnWhole(const ComParentModule &element, QString *error)
{
    if (element.drawable())
        return true;
    if (error)
        *error = tr("元素过大，无法绘制: %1 x %2 点 (一个元素最多 %3 点)")
                     .arg(element.width())
                     .arg(element.height())
                     .arg(ElementLimits::MaxImagePixels);
    return false;
}

bool MessageLimits::fitsSheet(const ComParentModule &element, const QSize &sheet, const QSize &was, QString *error)
{
    // A picture shown at no dot on a side is as large as nothing, and
    // would pass every bound below, but prints nothing of what was chosen.
    if (const auto *picture = qobject_cast<const ComPictureModule *>(&element); picture && picture->shownAtNoDots()) {
        if (error)
            *error = tr("图案过小: %1 x %2 点 (每边至少 1 点)").arg(picture->sWidth()).arg(picture->sHeight());
        return false;
    }
    const int width = element.width();
    const int height = element.height();
    if (width > sheet.width() && width > was.width()) {
        if (error)
            *error = tr("元素过宽: %1 x %2 点 (本机型的信息最宽 %3 点)").arg(width).arg(height).arg(sheet.width());
        return false;
    }
    // An upright text is as high as its font's line, which stands above
    // and below its letters: the text pages offer sizes up to the sheet's
    // height + 100, whose letters fill the sheet and whose line is taller
    // than it. Its size holds it there; its length (turned) counts here.
    const auto *text = qobject_cast<const ComParentTextModule *>(&element);
    const bool heldBySize = text && text->direc() % 180 == 0;
    if (!heldBySize && height > sheet.height() && height > was.height()) {
        if (error)
            *error = tr("元素过高: %1 x %2 点 (本机型的信息最高 %3 点)").arg(width).arg(height).arg(sheet.height());
        return false;
    }
    return true;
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

namespace {

// Each code point of text.
template <typename Each>
void forEachCode(const QString &text, Each each)
{
    for (int i = 0; i < text.size(); ++i) {
        uint code = text.at(i).unicode();
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        each(code);
    }
}

// A text kind's font, as an element reads it from its entry.
struct TextFont
{
    QString family;
    int pixelSize = 0;
    QString text;        // the element's text, or what its cells are measured by
    QVector<uint> colour; // the characters of text a colour font draws, each once
};

// A barcode line's glyph set, as addFonts() reads it; none (no family)
// for another entry.
struct GlyphSet
{
    QString family;
    int fontsize = 0;
};

// The family and pixel size of a text kind's entry, as
// ComParentTextModule::fromJson() reads them: its own where they are a
// string and a size an element holds, defaults' otherwise.
TextFont textFontOf(const QJsonObject &entry, const ComTextModule &defaults)
{
    TextFont font {defaults.family(), defaults.pixelSize(), QString(), {}};
    ComParentJson::assignString(entry.value(QLatin1String("family")), font.family);
    int pixelSize = 0;
    if (ComParentJson::readInt(entry.value(QLatin1String("pixelSize")), pixelSize)
        && ElementLimits::pixelSizeFits(pixelSize))
        font.pixelSize = pixelSize;
    return font;
}

// The glyph set of a barcode entry as ComMZint::fromJson reads it: "family"
// when a string, "fontsize" when a number no larger than a text page
// offers; the encoder's own otherwise, as for a "BarCode" that is not an
// object. The encoder is made at the first barcode.
GlyphSet glyphSetOf(const QJsonObject &entry, std::unique_ptr<ComMZint> &encoder)
{
    if (!encoder)
        encoder = std::make_unique<ComMZint>();
    GlyphSet set {encoder->family(), encoder->fontsize()};
    const QJsonObject settings = entry.value(QLatin1String("BarCode")).toObject();
    ComParentJson::assignString(settings.value(QLatin1String("family")), set.family);
    int fontsize = 0;
    if (ComParentJson::readInt(settings.value(QLatin1String("fontsize")), fontsize)
        && fontsize <= ElementLimits::MaxPixelSize)
        set.fontsize = fontsize;
    return set;
}

} // namespace

bool MessageLimits::addFonts(const QJsonArray &entries, QString *error)
{
    std::unique_ptr<ComMZint> defaults; // made only for a message with a barcode
    for (const QJsonValue &value : entries) {
        const QJsonObject entry = value.toObject();
        int mtype = -1;
        if (ComModuleFactory::entryKind(entry, &mtype) != ComModuleFactory::EntryKind::Element
            || mtype != ComParentModule::BarCodeType)
            continue;
        const GlyphSet set = glyphSetOf(entry, defaults);
        const QPair<QString, int> font(set.family, set.fontsize);
        if (m_fonts.contains(font))
            continue;
        m_fonts.insert(font);
        m_pixels += glyphSetPixels(font.first, font.second);
        if (!fits(error))
            return false;
    }
    return true;
}

qint64 MessageLimits::newGlyphDots(const QJsonArray &entries)
{
    ComTextModule defaults; // the family and size a text reads without its own
    QHash<QPair<QString, int>, QSet<uint>> drawn; // kept characters by (family, pixel size)
    qint64 dots = 0;
    for (const QJsonValue &value : entries) {
        const QJsonObject entry = value.toObject();
        int mtype = -1;
        const ComModuleFactory::EntryKind kind = ComModuleFactory::entryKind(entry, &mtype);
        const bool text = kind == ComModuleFactory::EntryKind::Unknown
            || (kind == ComModuleFactory::EntryKind::Element && mtype == ComParentModule::TextType);
        if (!text)
            continue;
        const TextFont read = textFontOf(entry, defaults);
        const QPair<QString, int> font(read.family, read.pixelSize);
        // From the outline size up each text counts its own, as if
        // nothing were kept between texts (the tiles' store is bounded),
        // and a colour font's glyph, at any size, at each place it stands:
        // its picture is scaled and blended there anew.
        QSet<uint> own;
        const bool kept = font.second < TextLinePainter::OutlinePixelSize;
        QSet<uint> &characters = kept ? drawn[font] : own;
        forEachCode(entry.value(kTextKey).toString(), [&](uint code) {
            if (ColourGlyphs::drawnInColour(font.first, code))
                dots += colourGlyphDots(font.second);
            else
                characters.insert(code);
        });
        if (!kept)
            dots += qint64(own.size()) * glyphDots(font.second);
    }
    for (auto it = drawn.cbegin(); it != drawn.cend(); ++it)
        dots += qint64(it.value().size()) * glyphDots(it.key().second);
    return dots;
}

bool MessageLimits::newGlyphsFit(const QJsonArray &entries, QString *error, int setUps)
{
    const qint64 glyphs = newGlyphDots(entries);
    const qint64 setUpDots = qint64(std::max(setUps - FreeFontSetUps, 0)) * FontSetUpDots;
    if (glyphs + setUpDots <= MaxNewGlyphDots)
        return true;
    if (!error)
        return false;
    if (glyphs > MaxNewGlyphDots) {
        *error = tr("信息文字字形过多: 各字体、字号 (65 点起各文字, 彩色字形每处) 的不同字符共 %1 点 (最多 %2 点)")
                     .arg(glyphs)
                     .arg(MaxNewGlyphDots);
    } else {
        *error = tr("信息文字字形过多: 字体设置 %1 次 (%2 次起每次计 %3 点) 与各字体、字号的不同字符 %4 点共 %5 点 (最多 %6 点)")
                     .arg(setUps)
                     .arg(FreeFontSetUps + 1)
                     .arg(FontSetUpDots)
                     .arg(glyphs)
                     .arg(glyphs + setUpDots)
                     .arg(MaxNewGlyphDots);
    }
    return false;
}

namespace {

// The fonts a message sets up, each once: the names no font has first,
// which cost their search to be found out any further.
class FontSetUps
{
public:
    void addNames(const TextFont &font)
    {
        if (TextFonts::known(font.family))
            return;
        m_names.insert({font.family, QChar::Script_Common}); // its line's height
        // Qt sets a latin run up as one of no script of its own.
        for (const int script : TextFonts::runScripts(font.text))
            m_names.insert({font.family, script <= QChar::Script_Latin ? int(QChar::Script_Common) : script});
    }
    void addNames(const GlyphSet &set)
    {
        if (!TextFonts::known(set.family))
            m_names.insert({set.family, QChar::Script_Common});
    }

    // The font a text is drawn in and those it falls back to, and the font
    // its line's height is taken from; each picture of a colour font it
    // draws, decoded at the size (and where it falls back to it, once more
    // as its font is found).
    void addFonts(const TextFont &font)
    {
        const TextFonts::Plan drawn = TextFonts::plan(font.family, font.text);
        const TextFonts::Plan line = TextFonts::plan(font.family, QString());
        const QString request = drawn.request(font.family);
        for (const TextFonts::Plan &plan : {drawn, line}) {
            m_fonts.insert({plan.request(font.family), font.pixelSize});
            for (const QString &fallback : plan.fallbacks)
                m_fonts.insert({fallback, font.pixelSize});
        }
        if (!drawn.settled && !font.text.isEmpty())
            m_searches.insert({font.family, font.pixelSize});
        for (const uint code : font.colour) {
            const QString picture = QString::number(code) + QLatin1Char(':');
            m_pictures.insert({picture + request, font.pixelSize});
            if (!drawn.fallbacks.isEmpty())
                m_pictures.insert({picture + drawn.primary, TextFonts::ProbeSize});
        }
    }
    // A glyph set is drawn in a font of its own (ComBitmapFonts::glyphFont()).
    void addFonts(const GlyphSet &set)
    {
        m_fonts.insert({QStringLiteral("glyphs:") + set.family, set.fontsize});
    }

    int count() const
    {
        return m_fonts.size() + m_names.size() + m_pictures.size() + MessageLimits::FullSearchSetUps * m_searches.size();
    }

private:
    QSet<QPair<QString, int>> m_fonts;    // (font request or face, pixel size)
    QSet<QPair<QString, int>> m_pictures; // ("code:font request", pixel size) of a colour picture
    QSet<QPair<QString, int>> m_names;    // (family no font has, script of a run)
    QSet<QPair<QString, int>> m_searches; // (family, pixel size) set up by Qt's own search
};

// The text fonts and glyph sets of a message's entries, as the elements
// read them (their defaults where an entry has none or one refused).
void fontsOf(const QJsonArray &entries, QVector<TextFont> *texts, QVector<GlyphSet> *sets)
{
    ComTextModule defaults; // the family and size an element reads without its own
    std::unique_ptr<ComMZint> encoder; // made only for a message with a barcode
    for (const QJsonValue &value : entries) {
        const QJsonObject entry = value.toObject();
        int mtype = -1;
        const ComModuleFactory::EntryKind kind = ComModuleFactory::entryKind(entry, &mtype);
        if (kind == ComModuleFactory::EntryKind::NoType
            || (kind == ComModuleFactory::EntryKind::Element && mtype == ComParentModule::PictureType))
            continue;
        if (kind == ComModuleFactory::EntryKind::Element && mtype == ComParentModule::BarCodeType) {
            const GlyphSet set = glyphSetOf(entry, encoder);
            if (set.fontsize > 0)
                sets->append(set);
            continue;
        }
        // An element whose text comes as it is drawn is measured by a "W"
        // in its cells.
        TextFont font = textFontOf(entry, defaults);
        font.text = kind == ComModuleFactory::EntryKind::Unknown
                || (kind == ComModuleFactory::EntryKind::Element && mtype == ComParentModule::TextType)
            ? entry.value(kTextKey).toString()
            : QStringLiteral("W");
        texts->append(font);
    }
}

// The set-ups of entries, as MessageLimits::fontSetUps() counts them,
// stopping once they pass stopAbove. What finding them out costs comes
// last: a name no font has costs its search once a text in it is asked
// for its fonts, a colour picture its decoding as its font is found. So
// the names, each size (one font set up at least) and each glyph set are
// counted first, then each colour picture at each size, from the family's
// fonts alone, and a message of too many is refused before any text is
// asked for its fonts.
int countSetUps(const QJsonArray &entries, int stopAbove)
{
    QVector<TextFont> texts;
    QVector<GlyphSet> sets;
    fontsOf(entries, &texts, &sets);
    FontSetUps setUps;
    for (const TextFont &font : qAsConst(texts))
        setUps.addNames(font);
    for (const GlyphSet &set : qAsConst(sets)) {
        setUps.addNames(set);
        setUps.addFonts(set);
    }
    QSet<int> sizes;
    for (const TextFont &font : qAsConst(texts))
        sizes.insert(font.pixelSize);
    if (setUps.count() + sizes.size() > stopAbove)
        return setUps.count() + sizes.size();
    QSet<QPair<uint, int>> pictures;
    for (TextFont &font : texts) {
        forEachCode(font.text, [&](uint code) {
            if (!font.colour.contains(code) && ColourGlyphs::drawnInColour(font.family, code)) {
                font.colour.append(code);
                pictures.insert({code, font.pixelSize});
            }
        });
        if (setUps.count() + sizes.size() + pictures.size() > stopAbove)
            return setUps.count() + sizes.size() + pictures.size();
    }
    for (const TextFont &font : qAsConst(texts)) {
        if (setUps.count() > stopAbove)
            break;
        setUps.addFonts(font);
    }
    return setUps.count();
}

} // namespace

int MessageLimits::fontSetUps(const QJsonArray &entries)
{
    return countSetUps(entries, std::numeric_limits<int>::max());
}

bool MessageLimits::fontSetUpsFit(const QJsonArray &entries, QString *error, int *setUps)
{
    const int counted = countSetUps(entries, MaxFontSetUps);
    if (counted <= MaxFontSetUps) {
        if (setUps)
            *setUps = counted;
        return true;
    }
    if (error)
        *error = tr("信息字体设置过多: 各字体、字号 (含缺字时借用的字体和未安装字体的名称) 的设置共 %1 次以上 (最多 %2 次)")
                     .arg(counted)
                     .arg(MaxFontSetUps);
    return false;
}

bool MessageLimits::entriesFit(const QJsonArray &entries, QString *error)
{
    // The set-ups before the glyphs: the glyphs' count asks the fonts of
    // every family, and a name no font has costs its search.
    int setUps = 0;
    return countFits(entries.size(), error) && marksFit(entries, error) && fontSetUpsFit(entries, error, &setUps)
        && newGlyphsFit(entries, error, setUps);
}

bool MessageLimits::addEntries(const QJsonArray &entries, QString *error)
{
    return entriesFit(entries, error) && addFonts(entries, error);
}

qint64 MessageLimits::decodedPixels(const ComParentModule &element)
{
    QSize size;
    if (element.mtype() == ComParentModule::PictureType)
        size = static_cast<const ComPictureModule &>(element).sourceImage().size();
    else if (element.mtype() == ComParentModule::BarCodeType)
        size = static_cast<const ComBarCodeModule &>(element).encoder().logoImage().size();
    return size.isValid() ? qint64(size.width()) * size.height() : 0;
}

bool MessageLimits::add(const ComParentModule &element, QString *error)
{
    // Written without its picture, the element would open again as one
    // without: refused like a message past a bound.
    if (const auto *picture = qobject_cast<const ComPictureModule *>(&element)) {
        if (!picture->pictureWritten(error))
            return false;
    }
    m_pixels += imagePixels(element);
    const qint64 decoded = decodedPixels(element);
    m_decoded += decoded;
    if (element.mtype() == ComParentModule::BarCodeType)
        m_decodedLogos += decoded;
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
    if (m_decodedLogos > MaxDecodedLogoPixels) {
        if (error)
            *error = tr("信息条码标志过多: 标志共 %1 像素以上 (最多 %2 像素)")
                         .arg(m_decodedLogos)
                         .arg(MaxDecodedLogoPixels);
        return false;
    }
    if (m_decoded > MaxDecodedPixels) {
        if (error)
            *error = tr("信息图片过多: 图片和条码标志共 %1 像素以上 (最多 %2 像素)").arg(m_decoded).arg(MaxDecodedPixels);
        return false;
    }
    if (m_pixels <= MaxImagePixels)
        return true;
    if (error)
        *error = tr("信息图像过大: 元素共 %1 点以上 (最多 %2 点)").arg(m_pixels).arg(MaxImagePixels);
    return false;
}
