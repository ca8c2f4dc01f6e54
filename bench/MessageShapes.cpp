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

QJsonObject element(const MessageShape &shape, int i, int length, int turn)
{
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

QString MessageShape::name() const
{
    QString n = kind == Kind::Text ? QStringLiteral("text/%1/%2").arg(script).arg(size)
                                   : QStringLiteral("barcode/%1/%2/%3").arg(symbol).arg(script).arg(size);
    if (!family.isEmpty())
        n += QLatin1Char('/') + family;
    return n;
}

MessageShape MessageShape::fromName(const QString &name)
{
    const QStringList parts = name.split(QLatin1Char('/'));
    MessageShape shape;
    if (parts.value(0) == QLatin1String("text") && parts.size() >= 3) {
        shape.script = parts.at(1);
        shape.size = parts.at(2).toInt();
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
    int high = TextMarks::MaxLength + 1;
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
