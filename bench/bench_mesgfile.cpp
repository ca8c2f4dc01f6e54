// What a message file costs the window's thread to open or to refuse, in
// the editor (EditMesg::loadMesg, as "打开" does) and as the working copy at
// start (EditMesg built over config/profile/Mesg.json, as the editor is
// built at every start):
//   open/tags-63MB      one letter under 15,700,000 tag characters, the fuzz
//                       findings' tags63.msg (R7-gen-pictures.py), refused
//                       (once 1.0 s of CPU quiet to refuse)
//   open/tags-18MB      the same under 4,500,000, 18 MB (once 269 ms)
//   open/codes-6MB      a date/time element whose format holds 3 million
//                       codes, refused (once opened, after 3 s; 60 MB of
//                       them took 37 s)
//   open/codes-100000   the same of 100,000 codes, as many as the bound on
//                       names and values lets through, which opens
//   open/largest        the largest message the bounds accept, in the worst
//                       escaping (MessageFiles::largestEntries(): a hundred
//                       elements, six QR Codes each with a logo of the
//                       largest size, as many logos as a message may
//                       decode, four of them of the most digits a QR Code
//                       holds, pictures of the rest of the pixels a message
//                       may decode, a barcode of seven parts, texts holding
//                       as many characters as a message may; 9.7 MB), which
//                       opens (the largest that once opened, of four logos
//                       and a picture, 6.5 MB, took 321-356 ms)
//   open/logos-45       45 QR Codes, each with a logo of the largest size
//                       (600 x 600 noise, 64.8 MB; once opened after 3.3 s
//                       and 310 MB), refused
//   open/pictures-37    37 pictures of the largest size (1280 x 960 noise)
//                       shown at scale 1 (6.9 MB; once opened after 1.35
//                       s), refused
//   open/pictures-100-unshown  100 such pictures shown at 0 x 0 dots,
//                       decoded all the same (18.7 MB; once opened after
//                       3.1 s), refused
//   open/unknown-kinds-64MiB  one text and 64 MiB of logos' text under
//                       elements of an unknown kind, which no element reads
//                       (once opened after 669 ms and 153 MB), refused
//   open/worst-shape    the costliest shape on this machine's fonts, as
//                       the search over shapes finds it at every run
//                       (MessageShapes::worst(), each shape opened cold in
//                       a fresh process of worst-message; it prints the
//                       shape it took; once a hundred texts of Thai letters
//                       under their vowel and tone marks at 48 dots, where
//                       no Thai font was), as long as the bounds admit it
//                       written as the program writes it, which opens
//                       (before, the costliest were a hundred texts of 293
//                       ideographs at 30 dots, 849 ms cold in the editor
//                       and 836 ms at start, then of 56 "W" at 100 dots,
//                       about 300 ms, and of Latin letters at 64 dots,
//                       each at the fraction of a dot its place gives it,
//                       about 250 ms);
//                       /cold the same in fresh processes, every font
//                       cache empty: "cold_cpu_ms" the median of the
//                       window's CPU time over five processes,
//                       "cold_wall_ms" of the wall time; /cold/no-regions
//                       the same with the canvases' new memory taken from
//                       the allocator, not in regions of large pages
//                       (CanvasPool::setInRegions): what the regions save
//   open/emoji-KIND/cold  the largest admitted message of a hundred texts
//                       of each kind of pictograph a colour font draws, cold
//                       as above: single (U+1F600 on, at 30 dots), fe0f
//                       (symbols asked in colour, U+2764 and such, at 30),
//                       flags (at 48), keycaps (at 48), joined (sequences
//                       joined by U+200D, at 48); once 100 texts of 293
//                       emoji at 30 dots opened in 2.2-2.5 s cold, of 134
//                       flags at 48 dots in 5.6-6.2 s, of families at 48
//                       dots in 2.3-2.8 s
//   start/emoji-KIND/cold  the same as the working copy
//   open/fonts-KIND/cold  texts in fonts of their own, cold as above
//                       (MessageShapes::ownFontShapes()): as many fonts as
//                       the bound admits, one character a text (once a
//                       hundred pictographs each at a size of its own, 5
//                       to 100 dots, opened in 3.0-3.6 s cold, each also in
//                       a family of its own in 4.4 s, a hundred ideographs
//                       each at a size and in a family of its own in
//                       1.3-1.7 s; measured by callgrind, 16.2, 18.7 and
//                       5.5 billion instructions; now each refused at open
//                       with "信息字体设置过多" in 23-137 million; with
//                       at most 60 set-ups, counted with the glyphs, the
//                       costliest admitted, 28 ideographs at 30 dots each
//                       in a family of its own, opens in 150-190 ms on a
//                       quiet machine, set-ups and glyphs together at most
//                       in 230 ms, once 340-540)
//   start/fonts-KIND/cold  the same as the working copy
//   start/tags-63MB     tags63.msg as the working copy: refused and set
//                       aside as Mesg.json.bad, the empty message written
//   start/largest       the largest message as the working copy, which opens
//   start/logos-45, start/pictures-37  those as the working copy
//   start/worst-shape, start/worst-shape/cold, start/worst-shape/cold/no-regions
//                       the costliest shape's message as the working copy
// Every case opens its file as the first time, with no picture or logo
// decoded before (DecodedPictures).
// The CPU column is this thread's time, the window's; "file_MB" the file's
// size, "opened" 1 when it opened, "peak_MB" the most memory the process
// held during the case (its resident peak, set back before each case).
// Offscreen, in a temporary working directory where each file is written
// once.
#include "BenchSupport.h"
#include "MessageFiles.h"
#include "MessageShapes.h"
#include "PictureBytes.h"
#include "editor/EditMesg.h"
#include "message/CanvasPool.h"
#include "message/DecodedPictures.h"
#include "model/ComJsonFile.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

namespace {

bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The text of a message file of one date/time element whose format holds
// `codes` codes.
QByteArray codes(int codes)
{
    return "{\"Mesg\": {\"fileName\": \"codes.msg\", \"modules\": [{\"mtype\": 2, \"list\": ["
           + QByteArray("1,").repeated(codes - 1) + "1]}]}}";
}

// The sizes of the message files by name, each written once into
// config/mesg; their texts are not kept, so that the process's peak is
// what opening them takes.
QMap<QString, qint64> &files()
{
    static QMap<QString, qint64> sizes;
    return sizes;
}

void open(benchmark::State &state, const QString &name)
{
    QWidget sheet;
    EditMesg mesg(&sheet);
    bool opened = false;
    restartPeak();
    for (auto _ : state) {
        opened = mesg.loadMesg(name);
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Opened as the first time: no picture decoded before.
        DecodedPictures::clear();
        state.ResumeTiming();
    }
    state.counters["file_MB"] = double(files().value(name)) / 1e6;
    state.counters["opened"] = opened;
    state.counters["peak_MB"] = peakMB();
}

void start(benchmark::State &state, const QString &name)
{
    const QString workingCopy = ComJsonFile::profileDir() + QStringLiteral("/Mesg.json");
    bool opened = false;
    restartPeak();
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(workingCopy + QStringLiteral(".bad"));
        QFile::remove(workingCopy);
        DecodedPictures::clear();
        if (!QFile::copy(QStringLiteral("config/mesg/") + name, workingCopy)) {
            state.SkipWithError("working copy not written");
            return;
        }
        QWidget sheet;
        state.ResumeTiming();
        {
            EditMesg mesg(&sheet);
            opened = !mesg.modules().isEmpty();
            state.PauseTiming();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["file_MB"] = double(files().value(name)) / 1e6;
    state.counters["opened"] = opened;
    state.counters["peak_MB"] = peakMB();
}

// Opens `name` in this process as the first thing it draws, as "open"
// (in the editor) or "start" (as the working copy) does once, and prints
// the window's CPU time and the wall time in ms.
int openOnce(const QString &how, const QString &name)
{
    QWidget sheet;
    if (how == QLatin1String("start")
        && !QFile::copy(QStringLiteral("config/mesg/") + name, ComJsonFile::profileDir() + QStringLiteral("/Mesg.json")))
        return 2;
    QElapsedTimer wall;
    wall.start();
    const qint64 cpu = threadCpuNs();
    bool opened = false;
    if (how == QLatin1String("start")) {
        EditMesg mesg(&sheet);
        opened = !mesg.modules().isEmpty();
    } else {
        EditMesg mesg(&sheet);
        opened = mesg.loadMesg(name);
    }
    std::printf("%.3f %.3f %d\n", double(threadCpuNs() - cpu) / 1e6, double(wall.nsecsElapsed()) / 1e6, opened);
    return 0;
}

// open() or start() of `name` in fresh processes of this program (in a
// working directory of their own, the file copied into it), each opening
// it as the first thing it draws: every font and glyph cache empty. Without
// regions, the canvases' new memory comes from the allocator.
void cold(benchmark::State &state, const QString &how, const QString &name, bool regions = true)
{
    std::vector<double> cpu;
    std::vector<double> wall;
    bool opened = false;
    for (auto _ : state) {
        for (int k = 0; k < 5; ++k) {
            QTemporaryDir dir;
            if (!QDir().mkpath(dir.filePath(QStringLiteral("config/mesg")))
                || !QDir().mkpath(dir.filePath(QStringLiteral("config/profile")))
                || !QFile::copy(QStringLiteral("config/mesg/") + name, dir.filePath(QStringLiteral("config/mesg/")) + name)) {
                state.SkipWithError("no working directory");
                return;
            }
            QProcess child;
            child.setWorkingDirectory(dir.path());
            QStringList arguments {QStringLiteral("--open-once"), how, name};
            if (!regions)
                arguments << QStringLiteral("--no-regions");
            child.start(QCoreApplication::applicationFilePath(), arguments);
            child.waitForFinished(600000);
            const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
            cpu.push_back(figures.value(0).toDouble());
            wall.push_back(figures.value(1).toDouble());
            opened = figures.value(2) == "1";
        }
    }
    state.counters["cold_cpu_ms"] = median(cpu);
    state.counters["cold_wall_ms"] = median(wall);
    state.counters["opened"] = opened;
    state.counters["file_MB"] = double(files().value(name)) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    offscreenByDefault();
    QApplication app(argc, argv);
    dropDebugTraces();
    if ((argc == 4 || (argc == 5 && QByteArray(argv[4]) == "--no-regions")) && QByteArray(argv[1]) == "--open-once") {
        CanvasPool::setInRegions(argc == 4);
        return openOnce(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }

    QTemporaryDir workDir;
    if (!workIn(workDir, {QStringLiteral("config/mesg"), QStringLiteral("config/profile")}))
        return 2;
    // Each file made, written and let go before the next: only the
    // benchmarks that read a file need it.
    const QImage picture = PictureBytes::noise(QImage::Format_RGB32).convertToFormat(QImage::Format_Mono);
    const QImage logo = PictureBytes::noise(QImage::Format_RGB32, 600, 600);
    QMap<QString, std::function<QByteArray(const QString &)>> makers {
        {"tags63.msg", [](const QString &name) { return MessageFiles::tags(name, 15700000); }},
        {"tags18.msg", [](const QString &name) { return MessageFiles::tags(name, 4500000); }},
        {"codes.msg", [](const QString &) { return codes(3000000); }},
        {"codes100k.msg", [](const QString &) { return codes(100000); }},
        {"largest.msg", [](const QString &name) { return MessageFiles::file(name, MessageFiles::largestEntries()); }},
        {"logos45.msg", [&logo](const QString &name) { return MessageFiles::plainFile(name, MessageFiles::logos(45, logo)); }},
        {"pictures37.msg",
         [&picture](const QString &name) { return MessageFiles::plainFile(name, MessageFiles::pictures(37, picture)); }},
        {"unshown100.msg",
         [&picture](const QString &name) {
             return MessageFiles::plainFile(name, MessageFiles::pictures(100, picture, 1.0, false));
         }},
        {"unknown64.msg",
         [](const QString &name) { return MessageFiles::unknownKinds(name, 64 * 1024 * 1024, 1925464); }},
        {"worst.msg",
         [](const QString &name) {
             return MessageFiles::plainFile(name, MessageShapes::worstEntries());
         }},
    };
    // Each kind of pictograph a colour font draws, at its costliest size;
    // texts in fonts of their own.
    QList<QPair<QString, QString>> shapes {
        {"emoji-single", "text/emoji/30"},        {"emoji-fe0f", "text/emoji-fe0f/30"},
        {"emoji-flags", "text/emoji-flags/48"},   {"emoji-keycaps", "text/emoji-keycaps/48"},
        {"emoji-joined", "text/emoji-joined/48"},
    };
    for (const auto &kind : MessageShapes::ownFontShapes())
        shapes.append({QStringLiteral("fonts-") + kind.first, kind.second});
    for (const auto &kind : qAsConst(shapes)) {
        makers.insert(QStringLiteral("%1.msg").arg(kind.first), [kind](const QString &name) {
            const MessageShape shape = MessageShape::fromName(kind.second);
            return MessageFiles::plainFile(name, MessageShapes::entries(shape, MessageShapes::longestAdmitted(shape)));
        });
    }
    for (auto it = makers.cbegin(); it != makers.cend(); ++it) {
        const QByteArray text = it.value()(it.key());
        files().insert(it.key(), text.size());
        if (!write(QStringLiteral("config/mesg/") + it.key(), text))
            return 2;
    }

    const auto ms = [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMillisecond)->MinTime(2.0); };
    ms(benchmark::RegisterBenchmark("open/tags-63MB", open, QStringLiteral("tags63.msg")));
    ms(benchmark::RegisterBenchmark("open/tags-18MB", open, QStringLiteral("tags18.msg")));
    ms(benchmark::RegisterBenchmark("open/codes-6MB", open, QStringLiteral("codes.msg")));
    ms(benchmark::RegisterBenchmark("open/codes-100000", open, QStringLiteral("codes100k.msg")));
    ms(benchmark::RegisterBenchmark("open/largest", open, QStringLiteral("largest.msg")));
    ms(benchmark::RegisterBenchmark("open/logos-45", open, QStringLiteral("logos45.msg")));
    ms(benchmark::RegisterBenchmark("open/pictures-37", open, QStringLiteral("pictures37.msg")));
    ms(benchmark::RegisterBenchmark("open/pictures-100-unshown", open, QStringLiteral("unshown100.msg")));
    ms(benchmark::RegisterBenchmark("open/unknown-kinds-64MiB", open, QStringLiteral("unknown64.msg")));
    ms(benchmark::RegisterBenchmark("open/worst-shape", open, QStringLiteral("worst.msg")));
    benchmark::RegisterBenchmark("open/worst-shape/cold", cold, QStringLiteral("open"), QStringLiteral("worst.msg"), true)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("open/worst-shape/cold/no-regions", cold, QStringLiteral("open"),
                                 QStringLiteral("worst.msg"), false)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    for (const auto &kind : qAsConst(shapes)) {
        const QString name = QStringLiteral("%1.msg").arg(kind.first);
        for (const QString &how : {QStringLiteral("open"), QStringLiteral("start")}) {
            benchmark::RegisterBenchmark(qPrintable(QStringLiteral("%1/%2/cold").arg(how, kind.first)), cold, how,
                                         name, true)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        }
    }
    ms(benchmark::RegisterBenchmark("start/tags-63MB", start, QStringLiteral("tags63.msg")));
    ms(benchmark::RegisterBenchmark("start/largest", start, QStringLiteral("largest.msg")));
    ms(benchmark::RegisterBenchmark("start/logos-45", start, QStringLiteral("logos45.msg")));
    ms(benchmark::RegisterBenchmark("start/pictures-37", start, QStringLiteral("pictures37.msg")));
    ms(benchmark::RegisterBenchmark("start/worst-shape", start, QStringLiteral("worst.msg")));
    benchmark::RegisterBenchmark("start/worst-shape/cold", cold, QStringLiteral("start"), QStringLiteral("worst.msg"), true)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("start/worst-shape/cold/no-regions", cold, QStringLiteral("start"),
                                 QStringLiteral("worst.msg"), false)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    return runBenchmarks(argc, argv);
}
