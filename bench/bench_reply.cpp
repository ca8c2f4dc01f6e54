// One turn of the printer link as the host lives it, about once a second:
// a reply arrives as one frame of JSON text, the hub applies it (writing the
// profile files of the records it changed), and the next request is built.
//
// The reply is the hub's own full state (every record's toJson(true)), as a
// printer that repeats its whole state would send it. Cases:
//   parse                the link's parse of the frame alone;
//   parse+apply/same     parse and DevParam::fromJson of the same reply again
//                        and again: nothing changes, so no file may be written;
//                        "ratio" its CPU time over the parse's alone, turn
//                        by turn (once 1.9 here and 3.1 where the parse
//                        took 43 µs: records that take a repeat as news
//                        built their JSON text to find their file holding
//                        it, and every code table, format and counter the
//                        reply repeats was decoded again);
//   parse+apply/counting the same with the print counters moving in every
//                        reply, as while printing: the record takes them and
//                        signals, and its file (which holds only its reset
//                        requests) stays as it is;
//   request              DevParam::toJson(false) and its compact text, what
//                        the link sends next;
//   mesg/<kind>          a reply carrying a message ("Mesg"), which the open
//                        message applies: it measures the message, builds
//                        and draws every element and writes the working
//                        copy and the message file. Two messages that differ
//                        in one text take turns, so every reply is a new one:
//     largest-area       the largest the bound accepts by image area:
//                        texts of "W" at 600 dots, each as long as one
//                        element may be, added while their images stay
//                        within MessageLimits::MaxImagePixels (large text
//                        is the costliest to draw); /100-dots the same at
//                        100 dots, 131,000 dots long (once four seconds:
//                        the glyphs of a line were filled as one outline;
//                        then 0.24 s drawn whole, every glyph filled anew),
//                        /turned-45 at 600
//                        dots turned by 45 degrees (once 1.2 s: turned
//                        askew, Qt drew each into 32 bits a dot),
//                        /turned-picture-45 pictures of 1280 x 960 shown
//                        at twice that size turned by 45 degrees,
//                        /narrow-80-dots twenty texts of "i" at 80 dots
//                        (narrow letters drawn as outlines: the most
//                        costly dots found; once 0.3-0.46 s, each glyph's
//                        outline loaded and hinted by the font anew);
//                        /held-alone the two of 600 dots applied from the
//                        event loop, as the link hands a reply over, and
//                        /held-beside-two-render-clients the same while
//                        two clients of the render service each ask for
//                        the largest text over and over (the fuzz
//                        findings' "two-big"; the window once held 265 ms
//                        so, quiet, and 221 ms alone): "longest_ms" and
//                        "longest_cpu_ms" are there the longest turn of
//                        the event loop in a round, "hold_ms" and
//                        "hold_cpu_ms" their medians over the rounds;
//     pictures           pictures of 1280 x 960, white (251 bytes of
//                        "img" each): /37-white-shown 37 of them shown at
//                        scale 1, within the area bound (once 0.74-1.05 s),
//                        /100-white-unshown 100 shown at 0 x 0 dots, drawn
//                        nowhere but decoded (once 0.56-0.69 s), both
//                        refused by the pixels a message may decode;
//                        /4-same-new-text four of them the same in both
//                        messages beside a text that differs, as a printer
//                        repeats its pictures in every reply that changes
//                        anything else;
//     wide-text/600-H    the fuzzer's text of 600 "H" at 100 dots, 45,113
//                        dots wide, past the painter's dot 32,767;
//     long-texts         texts of many narrow letters at the smallest
//                        size, which the area sees as a few dots a
//                        letter, and barcodes of the largest data:
//                        /100x8500-W a hundred texts of 8,500 "W" at 5
//                        dots (once 1.2 s), /100x10000-i of 10,000 "i"
//                        (once 2.1 s), /qr-code-texts the largest QR Code
//                        (7,089 digits) and 99 texts showing its data,
//                        /qr-codes a hundred of the largest QR Codes at 3
//                        dots a module (once 1.4 s), all refused by the
//                        characters a message may hold; accepted:
//                        /most-accepted a hundred texts of "i" at 5 dots
//                        holding together as many characters as a message
//                        may (MessageLimits::MaxCharactersInMessage),
//                        /most-accepted-40-dots the same at 40 dots, the
//                        costliest size below the outlines,
//                        /most-accepted-qr-codes as many QR Codes of 4,296
//                        capitals (the most a character costs the
//                        encoder) as a message may hold;
//     worst-shape        the costliest message the bounds admit, as the
//                        search over shapes finds it at every run on this
//                        machine's fonts (MessageShapes::worst(), which
//                        prints the shape it took), and the same differing
//                        in the last character of every text;
//                        the first reply draws every glyph anew
//                        ("longest_cpu_ms"),
//                        the others draw glyphs drawn before (once two
//                        such replies, 64.9 KB each, of 200 ideographs a
//                        text at 38 dots, 230-278 ms a reply and 720 ms
//                        the first);
//     emoji, emoji-fe0f, emoji-flags, emoji-keycaps, emoji-joined  the
//                        largest admitted message of a hundred texts of
//                        each kind of pictograph a colour font draws
//                        (bench_mesgfile's open/emoji-KIND), and the same
//                        differing in the last one of every text (once two
//                        replies of 64.8 KB, 100 texts of 150 emoji, held
//                        the window 1.4-1.7 s at every reply, of flags
//                        3.0-3.5 s)
//     fonts/KIND         texts in fonts of their own
//                        (MessageShapes::ownFontShapes(), bench_mesgfile's
//                        open/fonts-KIND): as many fonts as the bound
//                        admits, moved and renamed at every reply (once two
//                        replies of a hundred pictographs each at its own
//                        size held the window 2.2-4.4 s at every reply, of
//                        a hundred ideographs each at a size and in a
//                        family of its own 1.1-1.4 s; now both refused, in
//                        136 and 23 million instructions the first reply,
//                        2.3-5.4 million the later ones, and the costliest
//                        admitted arrives in 195 ms the first reply, 140
//                        from then on, on a quiet machine);
//     alternating-texts  three texts of 600 dots of 40 "W" and of 39 in
//                        turn, as a printer that alternates two messages
//                        sent them (once 0.8-2.9 s of every 2 s);
//     most-elements      the largest by count: MessageLimits::MaxElements
//                        Code 128 barcodes of 30 characters (of 60, their
//                        images pass the bound);
//     ten-large-texts    ten such texts, refused (once 19 s and 469 MB);
//     257-barcodes       257 such barcodes, refused (the fuzzer's time-out:
//                        2.6 s and 820 MB);
//     barcode-fonts      100 barcodes, each with a font of its own at 700
//                        dots, refused (each font's glyph set is drawn as
//                        the barcode is read, a quarter of a second each;
//                        the sets are counted before any is drawn);
//     barcode-fonts-60   60 barcodes of one digit, each with a font of its
//                        own at 700 dots, refused (once after 2.8-3.2 s);
//     largest-font       one barcode with a font of its own at 700 dots,
//                        accepted: the largest glyph set a message draws;
//     many-fonts         100 barcodes, each with a font of its own at 60
//                        dots, accepted: a glyph set for every element.
//     stacked-marks      texts whose letters carry combining marks, each
//                        run shaped in a time that grows with its square:
//                        /1x30000 one letter under 30000 marks, /10x3000
//                        ten texts of a letter under 3000 (once 1.0 s),
//                        both refused before they are measured;
//                        /most-accepted ten texts of 95 letters, each under
//                        MessageLimits::MaxMarkRun marks, near a full frame.
//     hidden             texts of characters that show nothing, which
//                        widen nothing: /2000000-selectors one letter
//                        under 2,000,000 variation selectors (6 MB; once
//                        4 s to open as a file), refused after the first
//                        62; /most-accepted three texts, each as long as
//                        a text may be (TextMarks::MaxLength): as many
//                        bidirectional isolates as a text may hold, nested
//                        30 deep (the costliest characters to lay out),
//                        then letters each under 60 variation selectors,
//                        nearly as many in all as a message may hold;
//                        /most-accepted-selectors the same without the
//                        isolates.
//                        The font cases take fonts never used before in
//                        each run, as a set once drawn is kept.
//                        The open message draws at the zoom of the default
//                        printer, 1, where the sheet shows every dot.
//   mesg/parse           the parse of a reply that also carries the open
//                        message ("Mesg": texts, a clock, a serial number, a
//                        QR Code with its text), as a printer repeats it;
//   mesg/parse+apply/same its parse and DevParam::fromJson: the message
//                        equals the open one, so no element may be rebuilt
//                        and no file written. Its time over mesg/parse is the
//                        reply's cost over its parse, "ratio" the same taken
//                        turn by turn.
// The CPU column is this thread's time, the window's. A mesg case that
// alternates two messages gives its longest reply in "longest_ms", and the
// most CPU time one reply took this thread in "longest_cpu_ms" (which a
// busy machine does not stretch): the window is held that long. The
// "files_written" counter gives how many profile files were written
// during a case (each counted once), "mesg_files_written" the same for the
// message folder, "elements_rebuilt" how many of the open message's
// elements were replaced, "elements" the open message's elements after a
// case and "peak_rss_MB" the process's peak resident size after it (run a
// case alone, --benchmark_filter, for its own figure). The hub lives in a
// temporary working directory; debug traces are dropped so that the
// terminal does not time itself.
#include "BenchSupport.h"
#include "MessageShapes.h"
#include "RenderServiceClient.h"
#include "editor/EditMesg.h"
#include "editor/HubAssembly.h"
#include "editor/ParentEditModule.h"
#include "message/ComBarCodeModule.h"
#include "message/ComBarCodePart.h"
#include "message/ComBarCodeTextPart.h"
#include "message/ComMesg.h"
#include "message/ComPictureModule.h"
#include "message/ComTextModule.h"
#include "message/ElementLimits.h"
#include "message/MessageLimits.h"
#include "model/ComJsonFile.h"
#include "model/DevParam.h"
#include "model/JsonText.h"
#include "model/TextMarks.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace {

// What the link does to a frame's text before the hub sees it
// (CommUI::announceFrame). The one place to change when the link's parse
// changes.
QJsonObject parseFrame(const QByteArray &text)
{
    return parseJsonText(text).object();
}

QByteArray frameText(const QJsonObject &reply)
{
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

// Each file's inode and modification time in dir (the profile directory
// unless given): a file written through a new file and a rename, or in
// place, changes its stamp.
QMap<QString, std::array<qint64, 2>> profileStamps(const QString &dir = ComJsonFile::profileDir())
{
    QMap<QString, std::array<qint64, 2>> stamps;
    for (const QString &name : QDir(dir).entryList(QDir::Files)) {
        struct stat st {};
        if (::stat(QFile::encodeName(dir + QLatin1Char('/') + name).constData(), &st) == 0)
            stamps.insert(name, {qint64(st.st_ino), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec});
    }
    return stamps;
}

int filesWritten(const QMap<QString, std::array<qint64, 2>> &before, const QString &dir = ComJsonFile::profileDir())
{
    const auto after = profileStamps(dir);
    int count = 0;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        count += before.value(it.key()) != it.value() ? 1 : 0;
    return count;
}

DevParam *hub()
{
    return DevParam::instance();
}

void parse(benchmark::State &state)
{
    const QByteArray text = frameText(hub()->toJson(true));
    for (auto _ : state)
        benchmark::DoNotOptimize(parseFrame(text));
    state.counters["bytes"] = double(text.size());
}

// One reply of text parsed and applied per turn, and beside it, out of the
// timing, the parse of the same text alone: "reply_ms" and "parse_ms" are
// their CPU times (medians), "ratio" what a reply costs over its parse,
// taken turn by turn.
void applyAgainstParse(benchmark::State &state, const QByteArray &text)
{
    PairedTimes times;
    for (auto _ : state) {
        state.PauseTiming();
        const qint64 parseStart = threadCpuNs();
        benchmark::DoNotOptimize(parseFrame(text));
        const qint64 parseEnd = threadCpuNs();
        state.ResumeTiming();
        const qint64 start = threadCpuNs();
        benchmark::DoNotOptimize(hub()->fromJson(parseFrame(text)));
        times.add(double(threadCpuNs() - start) / 1e6, double(parseEnd - parseStart) / 1e6);
    }
    times.report(state, "reply_ms", "parse_ms");
}

void parseAndApplySame(benchmark::State &state)
{
    const QJsonObject reply = hub()->toJson(true);
    const QByteArray text = frameText(reply);
    hub()->fromJson(reply); // brings every file in step with the state
    const auto before = profileStamps();
    applyAgainstParse(state, text);
    state.counters["records"] = double(reply.size());
    state.counters["files_written"] = filesWritten(before);
}

void parseAndApplyCounting(benchmark::State &state)
{
    const QJsonObject reply = hub()->toJson(true);
    std::array<QByteArray, 2> texts;
    for (int k = 0; k < 2; ++k) {
        QJsonObject counters = reply.value(QStringLiteral("PrintCount")).toObject();
        counters.insert(QStringLiteral("print"), 1000 + k);
        counters.insert(QStringLiteral("produce"), 2000 + k);
        QJsonObject changed = reply;
        changed.insert(QStringLiteral("PrintCount"), counters);
        texts[size_t(k)] = frameText(changed);
    }
    const auto before = profileStamps();
    size_t turn = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(hub()->fromJson(parseFrame(texts[turn])));
        turn ^= 1;
    }
    state.counters["files_written"] = filesWritten(before);
}

// The open message on the sheet: what an operator's label holds.
void composeMessage(QWidget *sheet)
{
    EditMesg *mesg = hub()->editMesg();
    const auto add = [mesg, sheet](ComParentModule::ModuleType type, bool qr = false) {
        auto *element = new ParentEditModule(type, sheet, qr);
        element->setZoom(EditMesg::zoom());
        mesg->addModule(element);
        return element;
    };
    int x = 0;
    for (const char *text : {"LOT 2024-117", "Best before", "Made in plant 3"}) {
        ParentEditModule *element = add(ComParentModule::TextType);
        qobject_cast<ComTextModule *>(element->module())->setText(QString::fromUtf8(text));
        element->module()->setX(x);
        x += element->module()->width() + 10;
    }
    add(ComParentModule::TimeType)->module()->setX(x);
    add(ComParentModule::NumType)->module()->setY(40);
    ParentEditModule *code = add(ComParentModule::BarCodeType, true);
    auto *barcode = qobject_cast<ComBarCodeModule *>(code->module());
    barcode->addPart(ComBarCodePart::TextType);
    barcode->parts().last()->newIndex();
    qobject_cast<ComBarCodeTextPart *>(barcode->parts().last())->setText(QStringLiteral("0123456789"));
    barcode->generate();
    code->updatePixmap(false);
    mesg->addModule(new ParentEditModule(code, barcode->parts().last(), sheet));
    QDir().mkpath(ComMesg::mesgDir());
    mesg->saveAs(QStringLiteral("bench"));
}

QJsonObject replyWithMesg()
{
    QJsonObject reply = hub()->toJson(true);
    reply.insert(QStringLiteral("Mesg"), hub()->editMesg()->toJson(true));
    return reply;
}

void parseWithMesg(benchmark::State &state)
{
    const QByteArray text = frameText(replyWithMesg());
    for (auto _ : state)
        benchmark::DoNotOptimize(parseFrame(text));
    state.counters["bytes"] = double(text.size());
}

void parseAndApplySameMesg(benchmark::State &state)
{
    const QJsonObject reply = replyWithMesg();
    const QByteArray text = frameText(reply);
    hub()->fromJson(reply); // brings every file in step with the state
    QList<QPointer<ParentEditModule>> elements;
    for (ParentEditModule *element : hub()->editMesg()->modules())
        elements.append(element);
    const auto before = profileStamps();
    const auto mesgBefore = profileStamps(ComMesg::mesgDir());
    applyAgainstParse(state, text);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int rebuilt = 0;
    for (int i = 0; i < elements.size(); ++i)
        rebuilt += hub()->editMesg()->modules().value(i) != elements.at(i).data() ? 1 : 0;
    state.counters["elements"] = double(elements.size());
    state.counters["elements_rebuilt"] = rebuilt;
    state.counters["files_written"] = filesWritten(before);
    state.counters["mesg_files_written"] = filesWritten(mesgBefore, ComMesg::mesgDir());
}

void request(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(frameText(hub()->toJson(false)));
}

double peakResidentMB()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

QJsonObject largeText(int turn, int letters = 40, int pixelSize = 600, int direc = 0)
{
    // The last letter tells the two messages apart.
    return {{"mtype", 0},
            {"pixelSize", pixelSize},
            {"direc", direc},
            {"text", QString(letters - 1, QLatin1Char('W')) + (turn ? "M" : "W")}};
}

QJsonObject barcode(int turn, int letters = 60, const QJsonObject &symbol = {{"fontsize", 5000}, {"symbol", 20}})
{
    return {{"mtype", 5},
            {"BarCode", symbol},
            {"part", QJsonArray {QJsonObject {{"index", 1}, {"type", 0},
                                              {"text", QString(letters - 1, QLatin1Char('A')) + (turn ? "B" : "A")}}}}};
}

// Font names never used before in the process: a glyph set, once drawn, is
// kept for the next message that uses its font.
QString newFamily(int round, int i)
{
    return QStringLiteral("f%1-%2").arg(round).arg(i);
}

QJsonArray barcodeFonts(int round)
{
    QJsonArray modules;
    for (int i = 0; i < MessageLimits::MaxElements; ++i)
        modules.append(barcode(0, 60, {{"fontsize", 700}, {"symbol", 20}, {"family", newFamily(round, i)}}));
    return modules;
}

// As many texts of pixelSize dots turned by direc degrees, each as long as
// an element may be, as the bound accepts.
QJsonArray largestByArea(int turn, int pixelSize = 600, int direc = 0)
{
    ComTextModule probe;
    int letters = 1;
    for (;;) {
        probe.fromJson(largeText(turn, letters + 1, pixelSize, direc));
        if (!ElementLimits::imageFits(QSize(probe.width(), probe.height()), 0))
            break;
        ++letters;
    }
    probe.fromJson(largeText(turn, letters, pixelSize, direc));
    const qint64 each = MessageLimits::imagePixels(probe);
    QJsonArray modules;
    for (qint64 sum = each; sum <= MessageLimits::MaxImagePixels && modules.size() < MessageLimits::MaxElements;
         sum += each)
        modules.append(largeText(turn, letters, pixelSize, direc));
    return modules;
}

QJsonArray repeated(const QJsonObject &entry, int count)
{
    QJsonArray modules;
    for (int i = 0; i < count; ++i)
        modules.append(entry);
    return modules;
}

// A printer that sends two messages in turn: three texts of 600 dots, of
// 40 "W" and of 39, each taking the window as a whole new message.
QJsonArray alternatingTexts(int turn)
{
    return repeated(QJsonObject {{"mtype", 0}, {"pixelSize", 600}, {"text", QString(40 - turn, QLatin1Char('W'))}}, 3);
}

// Sixty barcodes of one digit, each with a 700-dot font of its own.
QJsonArray barcodeFontsOfOneDigit(int round)
{
    QJsonArray modules;
    for (int i = 0; i < 60; ++i) {
        const QJsonObject symbol {{"symbol", 20}, {"fontsize", 700}, {"family", newFamily(round, i)}};
        const QJsonObject part {{"type", 0}, {"index", 1000 + i}, {"marker", ""}, {"text", "1"}};
        modules.append(QJsonObject {{"mtype", 5}, {"BarCode", symbol}, {"part", QJsonArray {part}}});
    }
    return modules;
}

// `count` texts at 32 dots, each of `letters` letters under `marks`
// combining acute accents (U+0301, two bytes each in the frame) apiece; the
// last letter tells the two messages apart.
QJsonArray stackedMarks(int turn, int count, int letters, int marks)
{
    const QString stack(marks, QChar(0x0301));
    QString text;
    for (int i = 0; i < letters; ++i)
        text += QLatin1Char(i + 1 == letters && turn ? 'b' : 'a') + stack;
    return repeated(QJsonObject {{"mtype", 0}, {"pixelSize", 32}, {"text", text}}, count);
}

// `count` texts at 32 dots, each about as long as a text may be, of
// characters that show nothing: first (with `isolates`) as many
// bidirectional isolates as a text may hold, nested as deep as a character
// may carry them, then letters under variation selectors; the last
// character tells the two messages apart.
QJsonArray hiddenTexts(int turn, int count, bool isolates)
{
    const int depth = TextMarks::MaxCarried / 2;
    QString text;
    if (isolates)
        text = (QString(depth, QChar(0x2067)) + "abc" + QString(depth, QChar(0x2069))).repeated(TextMarks::MaxBidi / 2 / depth);
    const QString unit = "a" + QString(TextMarks::MaxCarried, QChar(0xFE00));
    text += unit.repeated((TextMarks::MaxLength - 1 - text.size()) / unit.size());
    text += turn ? "b" : "a";
    return repeated(QJsonObject {{"mtype", 0}, {"pixelSize", 32}, {"text", text}}, count);
}

// `count` texts at pixelSize dots, each of `letters` times `letter`; the
// last letter tells the two messages apart.
QJsonArray longTexts(int turn, int count, int letters, QChar letter, int pixelSize = 5)
{
    const QString text = QString(letters - 1, letter) + (turn ? QLatin1Char('b') : letter);
    return repeated(QJsonObject {{"mtype", 0}, {"pixelSize", pixelSize}, {"text", text}}, count);
}

// As many texts of `letter` at pixelSize dots as a message may hold
// characters, each as long as the others.
QJsonArray mostCharacters(int turn, QChar letter, int pixelSize)
{
    const int count = MessageLimits::MaxElements;
    return longTexts(turn, count, MessageLimits::MaxCharactersInMessage / count, letter, pixelSize);
}

// A QR Code at the lowest error correction of `data`, at `dotsize` dots a
// module; the last character tells the two messages apart.
QJsonObject qrCode(int turn, const QString &data, double dotsize = 3)
{
    const QChar other = data.back().isDigit() ? QLatin1Char('8') : QLatin1Char('B');
    const QString text = data.left(data.size() - 1) + (turn ? other : data.back());
    return {{"mtype", 5},
            {"BarCode", QJsonObject {{"symbol", 58}, {"option_1", 1}, {"dotsize", dotsize}, {"text", text}}},
            {"part", QJsonArray {QJsonObject {{"type", 0}, {"index", 1}, {"text", text}}}}};
}

// The most a QR Code holds: 7,089 digits, and 4,296 capitals, the data
// that costs the encoder the most a character.
const QString kMostDigits(7089, QLatin1Char('7'));
const QString kMostCapitals(4296, QLatin1Char('A'));

// The largest QR Code and as many human-readable texts of it as a message
// may still hold, each in one piece at 5 dots in a box of five cells.
QJsonArray qrCodeTexts(int turn)
{
    QJsonArray modules {qrCode(turn, kMostDigits)};
    const QJsonObject shown {{"mtype", 8}, {"index", 1},    {"prefix", ""},
                             {"charSet", 1}, {"length", 5}, {"pixelSize", 5}};
    for (int i = 1; i < MessageLimits::MaxElements; ++i)
        modules.append(shown);
    return modules;
}

// As many texts of "i" at pixelSize dots as the area accepts in `count`
// elements of equal length.
QJsonArray narrowByArea(int turn, int pixelSize, int count)
{
    ComTextModule probe;
    const auto fits = [&probe, pixelSize, count](int letters) {
        probe.fromJson(QJsonObject {{"mtype", 0}, {"pixelSize", pixelSize}, {"text", QString(letters, QLatin1Char('i'))}});
        return MessageLimits::imagePixels(probe) * count <= MessageLimits::MaxImagePixels;
    };
    int letters = 1;
    while (fits(letters + 1))
        ++letters;
    return longTexts(turn, count, letters, QLatin1Char('i'), pixelSize);
}

// A picture of 1280 x 960 dots, the largest one read, shown at twice its
// size turned by 45 degrees (10 million dots, within the largest sheet), as
// many as the bound accepts; the first dot tells the two messages apart.
QJsonArray turnedPictures(int turn)
{
    QImage picture(1280, 960, QImage::Format_Mono);
    picture.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, (x / 40 + y / 40) % 2);
    }
    picture.setPixel(0, 0, turn);
    const QJsonObject entry {{"mtype", 3}, {"direc", 45}, {"img", ComPictureModule::encodeImg(picture)},
                             {"scale", 2.0}, {"sWidth", 2560}, {"sHeight", 1920}};
    ComPictureModule probe;
    probe.fromJson(entry);
    const qint64 each = MessageLimits::imagePixels(probe);
    return repeated(entry, int(MessageLimits::MaxImagePixels / each));
}

// A white picture of 1280 x 960, the largest one read, whose first dot
// tells the two messages apart: 251 bytes of "img", 37 of them in a reply
// of 12.7 KB.
QImage whitePicture(int turn)
{
    QImage picture(1280, 960, QImage::Format_Mono);
    picture.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    picture.fill(0);
    picture.setPixel(0, 0, turn);
    return picture;
}

// `count` such pictures, shown at scale 1 or (unless shown) at 0 x 0 dots,
// decoded all the same.
QJsonArray whitePictures(int turn, int count, bool shown)
{
    QJsonObject entry {{"mtype", 3}, {"img", ComPictureModule::encodeImg(whitePicture(turn))}, {"scale", 1.0},
                       {"sWidth", shown ? 1280 : 0}, {"sHeight", shown ? 960 : 0}};
    return repeated(entry, count);
}

// Four such pictures, the same in both messages, and a text that tells
// them apart: what a printer repeats in every reply that changes anything
// else.
QJsonArray samePicturesNewText(int turn)
{
    QJsonArray modules = whitePictures(0, 4, true);
    modules.append(QJsonObject {{"mtype", 0}, {"y", 960}, {"text", turn ? "LOT 2" : "LOT 1"}});
    return modules;
}

// One text of 600 "H" at 100 dots; the last letter tells the two messages
// apart.
QJsonArray wideText(int turn)
{
    return {QJsonObject {{"mtype", 0}, {"pixelSize", 100}, {"family", "DejaVu Sans"},
                         {"text", QString(599, QLatin1Char('H')) + (turn ? "I" : "H")}}};
}

// Replies whose "Mesg" is built by `modules` for turn 0 and 1.
void applyMesg(benchmark::State &state, const std::function<QJsonArray(int)> &modules)
{
    std::array<QByteArray, 2> texts;
    for (int turn = 0; turn < 2; ++turn) {
        const QJsonObject mesg {{"fileName", QStringLiteral("reply%1.msg").arg(turn)}, {"modules", modules(turn)}};
        texts[size_t(turn)] = frameText(QJsonObject {{QStringLiteral("Mesg"), mesg}});
    }
    size_t turn = 0;
    qint64 longest = 0;
    qint64 longestCpu = 0;
    QElapsedTimer clock;
    for (auto _ : state) {
        clock.start();
        const qint64 cpu = threadCpuNs();
        benchmark::DoNotOptimize(hub()->fromJson(parseFrame(texts[turn])));
        // The elements replaced go at the next turn of the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        longest = qMax(longest, clock.nsecsElapsed());
        longestCpu = qMax(longestCpu, threadCpuNs() - cpu);
        turn ^= 1;
    }
    state.counters["elements"] = double(hub()->editMesg()->modules().size());
    state.counters["bytes"] = double(texts[0].size());
    state.counters["peak_rss_MB"] = peakResidentMB();
    state.counters["longest_ms"] = double(longest) / 1e6;
    state.counters["longest_cpu_ms"] = double(longestCpu) / 1e6;
}

// The largest messages by area (largestByArea()) in turn, each applied
// from the event loop as the link hands a reply over, the elements it
// replaces deleted at the loop's next turn, and the loop run on for
// 300 ms: beside `clients` clients of the render service, each asking for
// the largest text (40 "W" at 600 dots) again as soon as its reply is in,
// as the fuzz findings' render client "two-big" does, whose requests the
// window's thread reads and answers and the drawing thread draws. The
// longest turn of the event loop in each round is how long the window was
// held (EventLoopTurns).
void holdBesideRenderClients(benchmark::State &state, int clients)
{
    RenderServicePage page;
    if (!page.client || !page.client->ready()) {
        state.SkipWithError("no render service on loopback");
        return;
    }
    std::vector<std::unique_ptr<RenderServiceClient>> others;
    for (int k = 1; k < clients; ++k)
        others.push_back(std::make_unique<RenderServiceClient>(page.port()));
    std::vector<RenderServiceClient *> asking;
    if (clients > 0)
        asking.push_back(page.client.get());
    for (const auto &other : others)
        asking.push_back(other.get());
    const QJsonObject largestText {{"mtype", 0}, {"pixelSize", 600}, {"text", QString(40, QLatin1Char('W'))}};
    for (size_t k = 0; k < asking.size(); ++k)
        asking[k]->askOverAndOver(renderRequest(quint8(k + 1), largestText));

    std::array<QByteArray, 2> texts;
    for (int turn = 0; turn < 2; ++turn) {
        const QJsonObject mesg {{"fileName", QStringLiteral("held%1.msg").arg(turn)}, {"modules", largestByArea(turn)}};
        texts[size_t(turn)] = frameText(QJsonObject {{QStringLiteral("Mesg"), mesg}});
    }
    const auto replyWhileServing = [&texts](size_t turn) {
        bool applied = false;
        QTimer::singleShot(0, [&] {
            hub()->fromJson(parseFrame(texts[turn]));
            applied = true;
            QTimer::singleShot(0, [] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); });
        });
        QElapsedTimer served;
        served.start();
        while (!applied || served.elapsed() < 300)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    };
    // Once each before timing: the fonts are loaded, the memory the
    // messages take in turn is there.
    replyWhileServing(0);
    replyWhileServing(1);
    const int answeredBefore = page.client->answered();
    EventLoopTurns turns;
    std::vector<double> holds;
    std::vector<double> cpuHolds;
    size_t turn = 0;
    for (auto _ : state) {
        turns.start();
        replyWhileServing(turn);
        turns.stop();
        holds.push_back(turns.longestWallMs());
        cpuHolds.push_back(turns.longestCpuMs());
        turn ^= 1;
    }
    for (RenderServiceClient *client : asking)
        client->stopAsking();
    state.counters["hold_ms"] = median(holds);
    state.counters["longest_ms"] = *std::max_element(holds.begin(), holds.end());
    state.counters["hold_cpu_ms"] = median(cpuHolds);
    state.counters["longest_cpu_ms"] = *std::max_element(cpuHolds.begin(), cpuHolds.end());
    state.counters["render_replies"] = page.client->answered() - answeredBefore;
    state.counters["elements"] = double(hub()->editMesg()->modules().size());
}

// One barcode with a 700-dot font of its own: the largest glyph set a
// message may draw.
QJsonArray largestFont(int round)
{
    return {barcode(0, 1, {{"fontsize", 700}, {"symbol", 20}, {"family", newFamily(round, 0)}})};
}

// As many barcodes as a message may hold, each with a 60-dot font of its
// own: accepted, every glyph set drawn.
QJsonArray manyFonts(int round)
{
    QJsonArray modules;
    for (int i = 0; i < MessageLimits::MaxElements; ++i)
        modules.append(barcode(0, 1, {{"fontsize", 60}, {"symbol", 20}, {"family", newFamily(round, i)}}));
    return modules;
}

// Replies whose "Mesg" is built by `modules` for a new round each time, so
// that nothing a round draws can be kept for the next.
void applyNewFonts(benchmark::State &state, const std::function<QJsonArray(int)> &modules)
{
    static int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QJsonObject mesg {{"fileName", QStringLiteral("fonts.msg")}, {"modules", modules(++round)}};
        const QByteArray text = frameText(QJsonObject {{QStringLiteral("Mesg"), mesg}});
        state.ResumeTiming();
        benchmark::DoNotOptimize(hub()->fromJson(parseFrame(text)));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["elements"] = double(hub()->editMesg()->modules().size());
    state.counters["peak_rss_MB"] = peakResidentMB();
}

} // namespace

int main(int argc, char **argv)
{
    offscreenByDefault();
    QApplication app(argc, argv);
    dropDebugTraces();

    QTemporaryDir workDir;
    if (!workIn(workDir))
        return 2;
    QWidget sheet;
    DevParam::instance(&sheet, nullptr, &HubAssembly::assemble);
    composeMessage(&sheet);

    benchmark::RegisterBenchmark("parse", parse);
    benchmark::RegisterBenchmark("parse+apply/same", parseAndApplySame);
    benchmark::RegisterBenchmark("parse+apply/counting", parseAndApplyCounting);
    benchmark::RegisterBenchmark("request", request);
    benchmark::RegisterBenchmark("mesg/largest-area", applyMesg, [](int turn) { return largestByArea(turn); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("mesg/largest-area/held-alone", holdBesideRenderClients, 0)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(10);
    benchmark::RegisterBenchmark("mesg/largest-area/held-beside-two-render-clients", holdBesideRenderClients, 2)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(10);
    benchmark::RegisterBenchmark("mesg/largest-area/100-dots", applyMesg,
                                 [](int turn) { return largestByArea(turn, 100); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("mesg/largest-area/turned-45", applyMesg,
                                 [](int turn) { return largestByArea(turn, 600, 45); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("mesg/largest-area/turned-picture-45", applyMesg, turnedPictures)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("mesg/pictures/37-white-shown", applyMesg,
                                 [](int turn) { return whitePictures(turn, 37, true); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("mesg/pictures/100-white-unshown", applyMesg,
                                 [](int turn) { return whitePictures(turn, 100, false); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("mesg/pictures/4-same-new-text", applyMesg, samePicturesNewText)
        ->Unit(benchmark::kMillisecond);
    // Hostile: thousands of marks on one letter (refused since).
    benchmark::RegisterBenchmark("mesg/stacked-marks/1x30000", applyMesg,
                                 [](int turn) { return stackedMarks(turn, 1, 1, 30000); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("mesg/stacked-marks/10x3000", applyMesg,
                                 [](int turn) { return stackedMarks(turn, 10, 1, 3000); })
        ->Unit(benchmark::kMillisecond);
    // Accepted: the most marks a frame holds, MaxMarkRun on each letter.
    benchmark::RegisterBenchmark("mesg/stacked-marks/most-accepted", applyMesg,
                                 [](int turn) { return stackedMarks(turn, 10, 95, MessageLimits::MaxMarkRun); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("mesg/hidden/2000000-selectors", applyMesg,
                                 [](int turn) {
                                     return QJsonArray {QJsonObject {
                                         {"mtype", 0}, {"text", (turn ? "b" : "a") + QString(2000000, QChar(0xFE00))}}};
                                 })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("mesg/hidden/most-accepted", applyMesg,
                                 [](int turn) { return hiddenTexts(turn, MessageLimits::MaxSheets, true); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("mesg/hidden/most-accepted-selectors", applyMesg,
                                 [](int turn) { return hiddenTexts(turn, MessageLimits::MaxSheets, false); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("mesg/largest-area/narrow-80-dots", applyMesg,
                                 [](int turn) { return narrowByArea(turn, 80, 20); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("mesg/wide-text/600-H", applyMesg, wideText)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("mesg/long-texts/100x8500-W", applyMesg,
                                 [](int turn) { return longTexts(turn, 100, 8500, QLatin1Char('W')); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("mesg/long-texts/100x10000-i", applyMesg,
                                 [](int turn) { return longTexts(turn, 100, 10000, QLatin1Char('i')); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("mesg/long-texts/qr-code-texts", applyMesg, qrCodeTexts)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("mesg/long-texts/qr-codes", applyMesg,
                                 [](int turn) { return repeated(qrCode(turn, kMostDigits), MessageLimits::MaxElements); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("mesg/long-texts/most-accepted", applyMesg,
                                 [](int turn) { return mostCharacters(turn, QLatin1Char('i'), 5); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("mesg/long-texts/most-accepted-40-dots", applyMesg,
                                 [](int turn) { return mostCharacters(turn, QLatin1Char('i'), 40); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("mesg/long-texts/most-accepted-qr-codes", applyMesg,
                                 [](int turn) {
                                     return repeated(qrCode(turn, kMostCapitals),
                                                     MessageLimits::MaxCharactersInMessage / kMostCapitals.size());
                                 })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("mesg/worst-shape", applyMesg, [](int turn) { return MessageShapes::worstEntries(turn); })
        ->Unit(benchmark::kMillisecond);
    // Each kind of pictograph a colour font draws, as bench_mesgfile's
    // open/emoji-KIND; texts in fonts of their own, as its open/fonts-KIND.
    QList<QPair<QString, QString>> shapes; // (row, shape)
    for (const QString &name : {QStringLiteral("text/emoji/30"), QStringLiteral("text/emoji-fe0f/30"),
                                QStringLiteral("text/emoji-flags/48"), QStringLiteral("text/emoji-keycaps/48"),
                                QStringLiteral("text/emoji-joined/48")})
        shapes.append({QStringLiteral("mesg/") + name.section(QLatin1Char('/'), 1, 1), name});
    for (const auto &kind : MessageShapes::ownFontShapes())
        shapes.append({QStringLiteral("mesg/fonts/") + kind.first, kind.second});
    for (const auto &row : qAsConst(shapes)) {
        const MessageShape shape = MessageShape::fromName(row.second);
        benchmark::RegisterBenchmark(qPrintable(row.first),
                                     applyMesg,
                                     [shape](int turn) {
                                         static QHash<QString, int> lengths;
                                         if (!lengths.contains(shape.name()))
                                             lengths.insert(shape.name(), MessageShapes::longestAdmitted(shape));
                                         return MessageShapes::entries(shape, lengths.value(shape.name()), turn);
                                     })
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("mesg/alternating-texts", applyMesg, alternatingTexts)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("mesg/most-elements", applyMesg,
                                 [](int turn) { return repeated(barcode(turn, 30), MessageLimits::MaxElements); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("mesg/ten-large-texts", applyMesg,
                                 [](int turn) { return repeated(largeText(turn), 10); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("mesg/257-barcodes", applyMesg,
                                 [](int turn) { return repeated(barcode(turn), 257); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("mesg/barcode-fonts", applyNewFonts, barcodeFonts)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("mesg/barcode-fonts-60", applyNewFonts, barcodeFontsOfOneDigit)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("mesg/largest-font", applyNewFonts, largestFont)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("mesg/many-fonts", applyNewFonts, manyFonts)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("mesg/parse", parseWithMesg);
    benchmark::RegisterBenchmark("mesg/parse+apply/same", parseAndApplySameMesg);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    delete DevParam::instance();
    return 0;
}
