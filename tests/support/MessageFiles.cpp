/*
 * Builds message-file text for the tests in two ways: by writing the JSON by hand, or by running
 * entries through the program's own elements so they come out as those elements write them.
 * escaped() and its helpers walk a QJsonValue recursively. They indent four spaces a level and
 * escape every character of names and strings, while picture values keep their Base64 with only
 * "/" escaped. largestEntries() fills logos, pictures and one barcode first, then binary-searches
 * how many characters the texts may still hold with MessageLimits::marksFit(). The other functions
 * build smaller or unusual files as raw bytes or as plain entries.
 */
#include "MessageFiles.h"

#include "PictureBytes.h"
#include "message/ComBarCodeModule.h"
#include "message/ComBarCodePart.h"
#include "message/ComBarCodeTextPart.h"
#include "message/ComModuleFactory.h"
#include "message/ComPictureModule.h"
#include "message/MessageLimits.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace MessageFiles {

namespace {

// Only these two keys hold Base64 pictures, and append() treats a value under them as a picture
// only when it is a string.
bool isPicture(const QString &name)
{
    return name == QLatin1String("img") || name == QLatin1String("logo_image");
}

void appendEscaped(QByteArray &out, const QString &text)
{
    out += '"';
    for (const QChar c : text)
        out += QByteArray("\\u") + QByteArray::number(c.unicode(), 16).rightJustified(4, '0');
    out += '"';
}

// Base64 is ASCII, so toLatin1() loses nothing; every "/" becomes the two-byte "\/", which JSON
// reads back as a slash.
void appendPicture(QByteArray &out, const QString &base64)
{
    out += '"' + base64.toLatin1().replace("/", "\\/") + '"';
}

// depth 0 is the outermost value. Members sit at 4 * (depth + 1) spaces and the closing bracket at
// 4 * depth, so a top-level object has its members four spaces in and its brace at column zero.
void append(QByteArray &out, const QJsonValue &value, int depth)
{
    const QByteArray indent(4 * (depth + 1), ' ');
    const QByteArray closing(4 * depth, ' ');
    switch (value.type()) {
    case QJsonValue::Object: {
        const QJsonObject object = value.toObject();
        out += "{\n";
        // Members come out in QJsonObject's iteration order, which is by key. An empty object
        // still gets "{", a newline and the closing indent before "}".
        for (auto it = object.begin(); it != object.end(); ++it) {
            out += indent;
            appendEscaped(out, it.key());
            out += ": ";
            if (isPicture(it.key()) && it.value().isString())
                appendPicture(out, it.value().toString());
            else
                append(out, it.value(), depth + 1);
            out += std::next(it) == object.end() ? "\n" : ",\n";
        }
        out += closing + '}';
        break;
    }
    case QJsonValue::Array: {
        const QJsonArray array = value.toArray();
        out += "[\n";
        for (int i = 0; i < array.size(); ++i) {
            out += indent;
            append(out, array.at(i), depth + 1);
            out += i + 1 == array.size() ? "\n" : ",\n";
        }
        out += closing + ']';
        break;
    }
    case QJsonValue::String:
        appendEscaped(out, value.toString());
        break;
    default:
        // Numbers, literals and null as Qt writes them.
        out += QJsonDocument(QJsonArray {value}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
        break;
    }
}

// The entry as its element writes it.
QJsonObject written(const QJsonObject &entry)
{
    // The element is chosen by the entry's mtype, reads the entry, and is written back with
    // toJson(true), so the result holds the members the element itself writes.
    QObject scratch;
    ComParentModule *element = ComModuleFactory::create(entry.value(QLatin1String("mtype")).toInt(), &scratch);
    element->fromJson(entry);
    return element->toJson(true);
}

QJsonObject largestQrCode(int index, const QString &logo, int digitCount)
{
    // The same run of digitCount sevens goes into both the barcode settings and the single text
    // part, whose index is the one given.
    const QString digits(digitCount, QLatin1Char('7'));
    const QJsonObject settings {{"symbol", 58}, {"option_1", 1}, {"text", digits}, {"qrlogo", 1}, {"logo_image", logo}};
    return written({{"mtype", 5},
                    {"BarCode", settings},
                    {"part", QJsonArray {QJsonObject {{"type", 0}, {"index", index}, {"text", digits}}}}});
}

// A barcode of seven parts, one of each kind and a second text, as the
// editor makes it.
QJsonObject barcodeOfEveryPart()
{
    // Seven parts are added in turn, and each gets newIndex() right after addPart(). qobject_cast
    // yields null for the non-text kinds, so only the first and seventh parts get the text "12".
    // generate() runs once all parts are in, before the barcode is written.
    QObject scratch;
    auto *barcode = static_cast<ComBarCodeModule *>(ComModuleFactory::create(ComParentModule::BarCodeType, &scratch));
    for (int type : {ComBarCodePart::TextType, ComBarCodePart::NumType, ComBarCodePart::TimeType,
                     ComBarCodePart::RandomType, ComBarCodePart::DatabaseType, ComBarCodePart::FieldType,
                     ComBarCodePart::TextType}) {
        barcode->addPart(type);
        barcode->parts().last()->newIndex();
        if (auto *text = qobject_cast<ComBarCodeTextPart *>(barcode->parts().last()))
            text->setText(QStringLiteral("12"));
    }
    barcode->generate();
    return barcode->toJson(true);
}

// Letters beyond the Basic Multilingual Plane (mathematical bold capitals).
QString letters(int count)
{
    QString text;
    // Each letter is a surrogate pair of two QChars, hence the reserve of 2 * count. Letters cycle
    // through 26 code points, so count 28 gives the 26 and then the first two again.
    text.reserve(2 * count);
    for (int i = 0; i < count; ++i) {
        const uint letter = 0x1D400 + uint(i % 26);
        text += QChar(QChar::highSurrogate(letter));
        text += QChar(QChar::lowSurrogate(letter));
    }
    return text;
}

// The fixed entries come first. Then characters are spread over texts copies of the template, the
// first characters % texts copies taking one more: 10 characters in 3 texts give 4, 3 and 3.
QJsonArray withTexts(const QJsonArray &fixed, const QJsonObject &textTemplate, int texts, int characters)
{
    QJsonArray entries = fixed;
    for (int i = 0; i < texts; ++i) {
        QJsonObject text = textTemplate;
        text.insert("text", letters(characters / texts + (i < characters % texts ? 1 : 0)));
        entries.append(text);
    }
    return entries;
}

} // namespace

// The text ends with a newline after the outermost closing bracket.
QByteArray escaped(const QJsonValue &value)
{
    QByteArray out;
    append(out, value, 0);
    return out + '\n';
}

QJsonArray largestEntries(int extra)
{
    // One 600 x 600 BMP of noise is encoded once, and its Base64 is shared by every QR Code below.
    const QString logo = QString::fromLatin1(
        PictureBytes::encoded(PictureBytes::noise(QImage::Format_RGB32, 600, 600), "BMP").toBase64());
    // As many logos of the largest size as a message may decode, the first
    // four on QR Codes of the most digits one holds, the others of one
    // digit (the message's characters allow no more), and pictures of the
    // pixels left: as many of the largest as they hold, and one 1280 wide
    // of the rows left.
    const int logos = int(MessageLimits::MaxDecodedLogoPixels / MessageLimits::MaxLogoPixels);
    // logos is a whole quotient, so decoded-logo pixels short of one more full logo go unused.
    // Part indexes start at 1.
    QJsonArray fixed;
    for (int i = 1; i <= logos; ++i)
        fixed.append(largestQrCode(i, logo, i <= 4 ? 7089 : 1));
    // The count of pixels is taken in 64 bits before multiplying, and each whole copy of the
    // picture spends that many pixels of what is left.
    const QImage picture = PictureBytes::noise(QImage::Format_RGB32).convertToFormat(QImage::Format_Mono);
    const qint64 pixels = qint64(picture.width()) * picture.height();
    qint64 left = MessageLimits::MaxDecodedPixels - logos * MessageLimits::MaxLogoPixels;
    for (; left >= pixels; left -= pixels)
        fixed.append(written({{"mtype", 3}, {"img", ComPictureModule::encodeImg(picture)}}));
    // When at least one full row remains, a last picture takes the first left / width rows. With a
    // width of 1280 and 5000 pixels left, 3 rows are copied and 1160 pixels go unused.
    if (left >= picture.width()) {
        const QImage rest = picture.copy(0, 0, picture.width(), int(left / picture.width()));
        fixed.append(written({{"mtype", 3}, {"img", ComPictureModule::encodeImg(rest)}}));
    }
    // The barcode is part of fixed, so both the element count below and the character search
    // include it.
    fixed.append(barcodeOfEveryPart());

    // The most characters the texts may hold, found as the bound finds them.
    const int texts = MessageLimits::MaxElements - fixed.size();
    // The one-letter template passes through written(), so its other members are those a text
    // element writes; withTexts() replaces only "text".
    const QJsonObject textTemplate = written({{"mtype", 0}, {"text", "A"}});
    int fits = 0;
    int refused = MessageLimits::MaxCharactersInMessage + 1;
    // fits holds a count known to fit (0 to start) and refused one known not to (one past
    // MaxCharactersInMessage). Each probe halves the gap until the two are adjacent, leaving fits
    // at the largest count marksFit() accepted. With fits 0 and refused 11, the first probe is 5.
    while (refused - fits > 1) {
        const int middle = (fits + refused) / 2;
        (MessageLimits::marksFit(withTexts(fixed, textTemplate, texts, middle), nullptr) ? fits : refused) = middle;
    }
    // extra is added after the search, so an extra of 1 asks for one character more than the
    // largest count that was accepted.
    const int characters = fits + extra;
    QJsonArray entries = fixed;
    // The search probed raw template copies. The final texts are built without the fixed entries
    // and each passes through written(), then is appended after fixed.
    for (const QJsonValue &text : withTexts({}, textTemplate, texts, characters))
        entries.append(written(text.toObject()));
    return entries;
}

// The whole file, names such as "Mesg" and "modules" included, goes through escaped() and its full
// escaping.
QByteArray file(const QString &fileName, const QJsonArray &entries)
{
    return escaped(QJsonObject {{"Mesg", QJsonObject {{"fileName", fileName}, {"modules", entries}}}});
}

// The image is encoded once and shared by all copies. When shown, sWidth and sHeight are its size
// times scale, truncated: 101 wide at 0.5 gives 50. Otherwise they are 0 while "img" still holds
// the whole picture.
QJsonArray pictures(int count, const QImage &picture, double scale, bool shown)
{
    const QString img = ComPictureModule::encodeImg(picture);
    QJsonArray entries;
    for (int i = 0; i < count; ++i) {
        entries.append(QJsonObject {{"mtype", 3},
                                    {"x", 0},
                                    {"y", 0},
                                    {"img", img},
                                    {"scale", scale},
                                    {"fileName", "p.bmp"},
                                    {"sWidth", shown ? int(picture.width() * scale) : 0},
                                    {"sHeight", shown ? int(picture.height() * scale) : 0}});
    }
    return entries;
}

// The logo is written as a BMP and in Base64 once; each QR Code gets part index i + 1, so the
// indexes run 1, 2, 3 and none repeat.
QJsonArray logos(int count, const QImage &logo)
{
    const QString text = QString::fromLatin1(PictureBytes::encoded(logo, "BMP").toBase64());
    QJsonArray entries;
    for (int i = 0; i < count; ++i) {
        const QJsonObject settings {{"symbol", 58}, {"option_1", 1}, {"text", "1"}, {"qrlogo", 1}, {"logo_image", text}};
        entries.append(QJsonObject {{"mtype", 5},
                                    {"x", 0},
                                    {"y", 0},
                                    {"BarCode", settings},
                                    {"part", QJsonArray {QJsonObject {{"type", 0}, {"index", i + 1}, {"text", "1"}}}}});
    }
    return entries;
}

QByteArray plainFile(const QString &fileName, const QJsonArray &entries)
{
    const QJsonObject root {{"Mesg", QJsonObject {{"fileName", fileName}, {"modules", entries}}}};
    // QJsonDocument writes the text indented, escaping only what JSON needs, unlike file().
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

QByteArray unknownKinds(const QString &fileName, qint64 total, int each)
{
    QByteArray text = "{\"Mesg\": {\"fileName\": \"" + fileName.toUtf8()
                      + "\", \"modules\": [{\"mtype\": 0, \"x\": 0, \"y\": 0, \"pixelSize\": 24, \"text\": \"LOT\"}";
    const QByteArray head = ", {\"mtype\": 99, \"logo_image\": \"";
    const QByteArray tail = "\"}";
    const QByteArray end = "]}}";
    for (;;) {
        // room is what is left for letters once "]}}" and one entry's head and tail are set aside.
        // Each entry takes the smaller of room and each. With room 100 and each 64, entries of 64
        // and then 3 letters follow (100 - 64 - 33), and the file ends exactly at total. When room
        // runs out before a last entry fits, the file stays shorter.
        const qint64 room = total - text.size() - end.size() - head.size() - tail.size();
        if (room <= 0)
            break;
        text += head + QByteArray(int(std::min<qint64>(room, each)), 'A') + tail;
    }
    return text + end;
}

QByteArray tags(const QString &fileName, int tags)
{
    QVector<uint> cycle;
    for (uint i = 0; i < 95; ++i)
        cycle.append(0xE0020 + i);
    // Each of the 95 code points from U+E0020 on takes four bytes in UTF-8, so cutting the run at
    // tags % 95 * 4 bytes ends on a whole character. tags 200 gives two full runs and then 10
    // characters (40 bytes), after the single letter "a".
    const QByteArray run = QString::fromUcs4(cycle.constData(), cycle.size()).toUtf8();
    QByteArray text = "{\"Mesg\": {\"fileName\": \"" + fileName.toUtf8()
                      + "\", \"modules\": [{\"mtype\": 0, \"x\": 0, \"y\": 0, \"pixelSize\": 24, \"text\": \"a";
    text += run.repeated(tags / 95) + run.left(tags % 95 * 4);
    return text + "\"}]}}";
}

// Only entries with a "BarCode" object lose its "text". Other members, and other entries, pass
// through unchanged into a new array.
QJsonArray withoutDataCopies(const QJsonArray &entries)
{
    QJsonArray out;
    for (const QJsonValue &value : entries) {
        QJsonObject entry = value.toObject();
        if (entry.contains("BarCode")) {
            QJsonObject settings = entry.value("BarCode").toObject();
            settings.remove("text");
            entry.insert("BarCode", settings);
        }
        out.append(entry);
    }
    return out;
}

} // namespace MessageFiles
