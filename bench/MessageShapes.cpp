#include "MessageShapes.h"

#include "message/ComMesg.h"
#include "message/ComModuleFactory.h"
#include "message/ComParentModule.h"
#include "message/ElementLimits.h"
#include "message/MessageLimits.h"
#include "model/TextMarks.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

QString ucs4(uint code)
{
    return QString::fromUcs4(&code, 1);
}

QString emojiOf(const QStringList &kinds, int k)
{
    return kinds.at(k % kinds.size());
}

// Symbols of the Basic Multilingual Plane a colour font draws, each asked
// in colour (U+FE0F), some of them drawn in outline by a text font.
const QStringList &symbolEmoji()
{
    static const QStringList list = [] {
        QStringList made;
        for (const uint code : {0x2764u, 0x2B50u, 0x2600u, 0x2601u, 0x260Eu, 0x2614u, 0x2615u, 0x263Au, 0x2648u,
                                0x267Bu, 0x2693u, 0x26A1u, 0x26BDu, 0x26C4u, 0x26EAu, 0x26F5u, 0x2705u, 0x2708u,
                                0x270Cu, 0x2728u, 0x2744u, 0x274Cu, 0x2753u, 0x2795u, 0x27A1u, 0x2B06u, 0x2B1Bu,
                                0x2B55u, 0x3030u, 0x303Du})
            made << ucs4(code) + QChar(0xFE0F);
        return made;
    }();
    return list;
}

// Flags, each two regional indicator letters.
const QStringList &flags()
{
    static const QStringList list = [] {
        QStringList made;
        const QString codes = QStringLiteral("CNUSDEFRJPGBITESKRINBRRUCAAUMXIDTRSAARZANLCHSEPLBETHVNMYSGPHEGNGKEPKBDIRIQ"
                                             "ILUANODKFIIEPTGRATCZHUROCLCOPENZ");
        for (int i = 0; i + 1 < codes.size(); i += 2) {
            made << ucs4(0x1F1E6 + uint(codes.at(i).unicode() - 'A'))
                    + ucs4(0x1F1E6 + uint(codes.at(i + 1).unicode() - 'A'));
        }
        return made;
    }();
    return list;
}

// Keycaps: a digit, "#" or "*", asked in colour, under the keycap mark.
const QStringList &keycaps()
{
    static const QStringList list = [] {
        QStringList made;
        for (const QChar key : QStringLiteral("0123456789#*"))
            made << QString(key) + QChar(0xFE0F) + QChar(0x20E3);
        return made;
    }();
    return list;
}

// Sequences joined by U+200D into one glyph: families, people at work, a
// flag of a sign, hands of a skin tone.
const QStringList &joined()
{
    static const QStringList list = [] {
        const auto of = [](std::initializer_list<uint> codes) {
            QString made;
            for (const uint code : codes)
                made += ucs4(code);
            return made;
        };
        return QStringList {
            of({0x1F468, 0x200D, 0x1F469, 0x200D, 0x1F467, 0x200D, 0x1F466}),
            of({0x1F469, 0x200D, 0x1F469, 0x200D, 0x1F466}),
            of({0x1F468, 0x200D, 0x1F468, 0x200D, 0x1F467, 0x200D, 0x1F467}),
            of({0x1F469, 0x200D, 0x1F469, 0x200D, 0x1F467, 0x200D, 0x1F466}),
            of({0x1F468, 0x200D, 0x1F4BB}),
            of({0x1F469, 0x200D, 0x1F52C}),
            of({0x1F9D1, 0x200D, 0x1F373}),
            of({0x1F3F3, 0xFE0F, 0x200D, 0x1F308}),
            of({0x1F9D1, 0x200D, 0x1F91D, 0x200D, 0x1F9D1}),
            of({0x1F441, 0xFE0F, 0x200D, 0x1F5E8, 0xFE0F}),
            of({0x1F44D, 0x1F3FD}),
            of({0x1F469, 0x1F3FE, 0x200D, 0x1F692}),
        };
    }();
    return list;
}

// Pictographs of every kind a colour font draws, most of them no text font
// has: weather, food, animals, people, objects, transport, the newest.
const QVector<uint> &pictographs()
{
    static const QVector<uint> list = [] {
        QVector<uint> made;
        const QList<QPair<uint, uint>> ranges {{0x1F300, 0x1F321}, {0x1F32D, 0x1F336}, {0x1F337, 0x1F37D},
                                                {0x1F380, 0x1F394}, {0x1F3A0, 0x1F3CB}, {0x1F400, 0x1F43F},
                                                {0x1F442, 0x1F4F8}, {0x1F680, 0x1F6C6}, {0x1F980, 0x1F9C0}};
        for (const auto &range : ranges) {
            for (uint code = range.first; code < range.second; ++code)
                made.append(code);
        }
        return made;
    }();
    return list;
}

// Character k of element i of a script: scripts of many letters run through
// them, so that every element holds letters of its own, as the costliest
// texts do (each glyph drawn the first time).
using Letter = std::function<QString(int i, int k)>;

const QList<QPair<QString, Letter>> &scripts()
{
    static const QList<QPair<QString, Letter>> table {
        {"latinW", [](int, int) { return QStringLiteral("W"); }},
        {"latin", [](int i, int k) { return QString(QChar(0x21 + (i * 7 + k) % 94)); }},
        // Ideographs of the basic block, each element's its own.
        {"cjk", [](int i, int k) { return QString(QChar(0x4E00 + (i * 307 + k) % 20902)); }},
        {"hangul", [](int i, int k) { return QString(QChar(0xAC00 + (i * 307 + k) % 11172)); }},
        // Beyond the Basic Multilingual Plane: ideographs no font here has,
        // and mathematical letters.
        {"extb", [](int i, int k) { return ucs4(0x20000 + uint(i * 307 + k) % 42720); }},
        {"mathbold", [](int, int k) { return ucs4(0x1D400 + uint(k) % 52); }},
        {"emoji", [](int, int k) { return ucs4(0x1F600 + uint(k) % 80); }},
        // Pictographs of every kind, each element's its own.
        {"picto", [](int i, int k) { return ucs4(pictographs().at((i * 53 + k) % pictographs().size())); }},
        // The other kinds of pictograph a colour font draws: symbols of the
        // Basic Multilingual Plane asked in colour, flags (two regional
        // letters), keycaps, people and groups joined into one glyph.
        {"emoji-fe0f", [](int, int k) { return emojiOf(symbolEmoji(), k); }},
        {"emoji-flags", [](int, int k) { return emojiOf(flags(), k); }},
        {"emoji-keycaps", [](int, int k) { return emojiOf(keycaps(), k); }},
        {"emoji-joined", [](int, int k) { return emojiOf(joined(), k); }},
        // Conjuncts, joined letters, letters under vowel marks.
        {"devanagari", [](int, int k) { return QString(QStringLiteral("\u0915\u094d\u0937\u093f").at(k % 4)); }},
        {"arabic", [](int, int k) { return QString(QStringLiteral("\u0644\u0627\u0645\u0633\u0644\u0627").at(k % 6)); }},
        {"thai", [](int, int k) { return QString(QStringLiteral("\u0e01\u0e34\u0e48\u0e19").at(k % 4)); }},
        {"hebrew", [](int i, int k) { return QString(QChar(0x05D0 + (i + k) % 27)); }},
        {"digits", [](int i, int k) { return QString(QChar('0' + (i + k) % 10)); }},
        {"capitals", [](int i, int k) { return QString(QChar('A' + (i + k) % 26)); }},
    };
    return table;
}

QString letters(const QString &script, int i, int length, int turn)
{
    for (const auto &entry : scripts()) {
        if (entry.first != script)
            continue;
        QString text;
        for (int k = 0; k < length; ++k)
            text += entry.second(i, k);
        // The other turn ends in another letter of the script, or in one of
        // its own where the script has one letter.
        if (turn && length > 0) {
            const QString last = entry.second(i, length - 1);
            const QString next = entry.second(i, length);
            text.chop(last.size());
            text += next != last ? next : QStringLiteral("M");
        }
        return text;
    }
    return QString(length, QLatin1Char('W'));
}

// Element i of a message of fonts of their own: one character, at a size
// and in a family of font `length` holds, the fonts moved at each turn.
QJsonObject ownFontElement(const MessageShape &shape, int i, int length, int turn)
{
    const int font = length > 0 ? i % length : 0;
    const bool ownSize = shape.fonts != MessageShape::Fonts::OwnFamilies;
    const bool ownFamily = shape.fonts != MessageShape::Fonts::OwnSizes;
    QJsonObject text {{"mtype", ComParentModule::TextType},
                      {"pixelSize", shape.size + (ownSize ? (font + turn * length / 2) % std::max(length, 1) : 0)},
                      {"text", letters(shape.script, i, 1, turn)}};
    if (ownFamily)
        text.insert(QStringLiteral("family"), QStringLiteral("NoSuchFamily%1_%2").arg(font).arg(turn));
    else if (!shape.family.isEmpty())
        text.insert(QStringLiteral("family"), shape.family);
    return text;
}

QJsonObject element(const MessageShape &shape, int i, int length, int turn)
{
    if (shape.kind == MessageShape::Kind::Text && shape.fonts != MessageShape::Fonts::Shared)
        return ownFontElement(shape, i, length, turn);
    const QString data = letters(shape.script, i, length, turn);
    if (shape.kind == MessageShape::Kind::Barcode) {
        return {{"mtype", ComParentModule::BarCodeType},
                {"BarCode", QJsonObject {{"symbol", shape.symbol}, {"text", data}, {"dotsize", shape.size}}},
                {"part", QJsonArray {QJsonObject {{"type", 0}, {"index", i + 1}, {"text", data}}}}};
    }
    QJsonObject text {{"mtype", ComParentModule::TextType}, {"pixelSize", shape.size}, {"text", data}};
    if (!shape.family.isEmpty())
        text.insert(QStringLiteral("family"), shape.family);
    return text;
}

// The entries as the program writes them: each element made and written
// again, with every default it adds.
QJsonArray asWritten(const QJsonArray &entries)
{
    QObject scratch;
    QList<ComParentModule *> elements;
    for (const QJsonValue &entry : entries) {
        ComModuleFactory::EntryKind kind;
        if (ComParentModule *made = ComModuleFactory::fromEntry(entry.toObject(), elements, &scratch, &kind))
            elements.append(made);
    }
    QJsonArray written;
    for (ComParentModule *made : qAsConst(elements))
        written.append(made->toJson(true));
    return written;
}

bool admitted(const MessageShape &shape, int length)
{
    return ComMesg::withinLimits(ComMesg::documentJson(QStringLiteral("worst.msg"),
                                                       MessageShapes::entries(shape, length)));
}

} // namespace

namespace {

// The names of MessageShape::Fonts in a shape's name.
const QList<QPair<MessageShape::Fonts, QString>> &fontsNames()
{
    static const QList<QPair<MessageShape::Fonts, QString>> names {
        {MessageShape::Fonts::OwnSizes, QStringLiteral("own-sizes")},
        {MessageShape::Fonts::OwnFamilies, QStringLiteral("own-families")},
        {MessageShape::Fonts::OwnSizesAndFamilies, QStringLiteral("own-sizes-and-families")},
    };
    return names;
}

} // namespace

QString MessageShape::name() const
{
    QString n = kind == Kind::Text ? QStringLiteral("text/%1/%2").arg(script).arg(size)
                                   : QStringLiteral("barcode/%1/%2/%3").arg(symbol).arg(script).arg(size);
    for (const auto &named : fontsNames()) {
        if (named.first == fonts)
            n += QLatin1Char('/') + named.second;
    }
    if (!family.isEmpty())
        n += QLatin1Char('/') + family;
    return n;
}

MessageShape MessageShape::fromName(const QString &name)
{
    QStringList parts = name.split(QLatin1Char('/'));
    MessageShape shape;
    if (parts.value(0) == QLatin1String("text") && parts.size() >= 3) {
        shape.script = parts.at(1);
        shape.size = parts.at(2).toInt();
        for (const auto &named : fontsNames()) {
            if (parts.value(3) == named.second) {
                shape.fonts = named.first;
                parts.removeAt(3);
            }
        }
        shape.family = parts.value(3);
    } else if (parts.value(0) == QLatin1String("barcode") && parts.size() >= 4) {
        shape.kind = Kind::Barcode;
        shape.symbol = parts.at(1).toInt();
        shape.script = parts.at(2);
        shape.size = parts.at(3).toInt();
    }
    return shape;
}

QStringList MessageShapes::scriptNames()
{
    QStringList names;
    for (const auto &entry : scripts())
        names << entry.first;
    return names;
}

QVector<MessageShape> MessageShapes::searched()
{
    QVector<MessageShape> shapes;
    // Below 65 dots glyphs come from the glyph cache, from it up as
    // outlines (TextLinePainter::OutlinePixelSize).
    const QList<int> sizes {5, 10, 16, 20, 24, 30, 36, 42, 48, 56, 64, 65, 80, 100, 150, 300, 600};
    for (const QString &script : scriptNames()) {
        if (script == QLatin1String("digits") || script == QLatin1String("capitals"))
            continue;
        for (const int size : sizes)
            shapes.append({MessageShape::Kind::Text, script, size, 0, {}});
    }
    // A font of the system named: no stand-in chosen for a family it lacks,
    // but a longer name counted against the message's characters.
    for (const QString &script : {QStringLiteral("cjk"), QStringLiteral("latin")}) {
        for (const int size : {20, 30, 42, 64})
            shapes.append({MessageShape::Kind::Text, script, size, 0, QStringLiteral("WenQuanYi Micro Hei")});
    }
    // Texts in fonts of their own: a pictograph, an ideograph or a letter
    // each, at sizes of their own from 5 dots, in families no font has of
    // their own at 30 dots, or both. Each font set up costs the painter
    // far more than the glyph it draws.
    for (const QString &script : {QStringLiteral("picto"), QStringLiteral("cjk"), QStringLiteral("latinW")}) {
        shapes.append({MessageShape::Kind::Text, script, 5, 0, {}, MessageShape::Fonts::OwnSizes});
        shapes.append({MessageShape::Kind::Text, script, 30, 0, {}, MessageShape::Fonts::OwnFamilies});
        shapes.append({MessageShape::Kind::Text, script, 5, 0, {}, MessageShape::Fonts::OwnSizesAndFamilies});
    }
    // 2-D codes hold the most data: QR Code, Data Matrix, PDF417, Aztec,
    // Han Xin, Grid Matrix, DotCode, MaxiCode (which holds little).
    for (const int symbol : {58, 71, 55, 92, 116, 142, 115, 57}) {
        for (const int dots : {3, 6, 10, 14})
            shapes.append({MessageShape::Kind::Barcode, symbol == 58 ? "digits" : "capitals", dots, symbol, {}});
    }
    return shapes;
}

QJsonArray MessageShapes::entries(const MessageShape &shape, int length, int turn)
{
    QJsonArray made;
    for (int i = 0; i < MessageLimits::MaxElements; ++i)
        made.append(element(shape, i, length, turn));
    return asWritten(made);
}

int MessageShapes::longestAdmitted(const MessageShape &shape)
{
    // Admitted at `low`, not at `high`.
    int low = 0;
    int high = shape.fonts == MessageShape::Fonts::Shared ? TextMarks::MaxLength + 1 : MessageLimits::MaxElements + 1;
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        (admitted(shape, middle) ? low : high) = middle;
    }
    return low;
}

namespace {

// The CPU time in ms of opening the message file at path in the editor in a
// fresh process of the search tool (worst-message --measure open), every
// font and glyph cache empty; -1 where it was refused or not measured.
double coldOpenMs(const QString &path)
{
    QProcess child;
    child.start(QStringLiteral(MARKHOST_WORST_MESSAGE), {QStringLiteral("--measure"), QStringLiteral("open"), path});
    if (!child.waitForFinished(600000))
        return -1;
    const QList<QByteArray> lines = child.readAllStandardOutput().trimmed().split('\n');
    const QList<QByteArray> figures = lines.last().split(' ');
    return figures.value(2) == "1" ? figures.value(0).toDouble() : -1;
}

MessageShape searchWorst()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.msg"));
    // A part of the shapes' names may narrow the search (a quick look at
    // one kind); by default every shape is tried.
    const QStringList parts =
        qEnvironmentVariable("MARKHOST_WORST_SHAPES").split(QLatin1Char(','), Qt::SkipEmptyParts);
    MessageShape worst;
    double most = -1;
    for (const MessageShape &shape : MessageShapes::searched(parts)) {
        const int length = MessageShapes::longestAdmitted(shape);
        if (length == 0 || !MessageShapes::writeMessageFile(path, MessageShapes::entries(shape, length)))
            continue;
        const double ms = coldOpenMs(path);
        if (ms > most) {
            most = ms;
            worst = shape;
        }
    }
    std::fprintf(stderr, "costliest shape: %s, %.1f ms cold to open\n", qPrintable(worst.name()), most);
    return worst;
}

} // namespace

QVector<MessageShape> MessageShapes::searched(const QStringList &parts)
{
    QVector<MessageShape> shapes = searched();
    if (parts.isEmpty())
        return shapes;
    const auto unnamed = [&parts](const MessageShape &shape) {
        const QString name = shape.name();
        return std::none_of(parts.cbegin(), parts.cend(), [&name](const QString &part) { return name.contains(part); });
    };
    shapes.erase(std::remove_if(shapes.begin(), shapes.end(), unnamed), shapes.end());
    return shapes;
}

QList<QPair<QString, QString>> MessageShapes::ownFontShapes()
{
    QList<QPair<QString, QString>> shapes;
    for (const QString &name : {QStringLiteral("text/picto/5/own-sizes"), QStringLiteral("text/picto/5/own-sizes-and-families"),
                                QStringLiteral("text/cjk/5/own-sizes-and-families"), QStringLiteral("text/latinW/30/own-families")})
        shapes.append({name.section(QLatin1Char('/'), 1, 1) + QLatin1Char('-') + name.section(QLatin1Char('/'), 3), name});
    return shapes;
}

bool MessageShapes::writeMessageFile(const QString &path, const QJsonArray &entries)
{
    QFile file(path);
    const QJsonObject document {{QStringLiteral("Mesg"), ComMesg::documentJson(QStringLiteral("worst.msg"), entries)}};
    return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(document).toJson()) > 0;
}

MessageShape MessageShapes::worst()
{
    static const MessageShape found = searchWorst();
    return found;
}

QJsonArray MessageShapes::worstEntries(int turn)
{
    static const int length = longestAdmitted(worst());
    return entries(worst(), length, turn);
}
