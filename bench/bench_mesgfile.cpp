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
//                       elements, four of the largest QR Codes each with a
//                       logo of the largest size, a picture of the largest
//                       size, texts holding as many characters as a message
//                       may), which opens
//   open/logos-45       45 QR Codes, each with a logo of the largest size
//                       (600 x 600 noise, 64.8 MB; once 3.3 s and 310 MB)
//   open/pictures-37    37 pictures of the largest size (1280 x 960 noise)
//                       shown at scale 1 (6.9 MB; once 1.35 s)
//   open/pictures-100-unshown  100 such pictures shown at 0 x 0 dots,
//                       decoded all the same (18.7 MB; once 3.1 s)
//   open/unknown-kinds-64MiB  one text and 64 MiB of logos' text under
//                       elements of an unknown kind, which no element reads
//                       (once 669 ms and 153 MB)
//   start/tags-63MB     tags63.msg as the working copy: refused and set
//                       aside as Mesg.json.bad, the empty message written
//   start/largest       the largest message as the working copy, which opens
//   start/logos-45, start/pictures-37  those as the working copy
// The CPU column is this thread's time, the window's; "file_MB" the file's
// size, "opened" 1 when it opened, "peak_MB" the most memory the process
// held during the case (its resident peak, set back before each case).
// Offscreen, in a temporary working directory where each file is written
// once.
#include "BenchSupport.h"
#include "MessageFiles.h"
#include "PictureBytes.h"
#include "editor/EditMesg.h"
#include "model/ComJsonFile.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <fstream>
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

// The process's resident peak starts again from what it holds now (Linux:
// clear_refs 5); false where that cannot be done.
bool restartPeak()
{
    std::ofstream clear("/proc/self/clear_refs");
    return clear && (clear << "5").good();
}

// The process's resident peak since it was set back, in MB.
double peakMB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

// The message files by name, written once into config/mesg.
QMap<QString, QByteArray> &files()
{
    static QMap<QString, QByteArray> texts;
    return texts;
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
        state.ResumeTiming();
    }
    state.counters["file_MB"] = double(files().value(name).size()) / 1e6;
    state.counters["opened"] = opened;
    state.counters["peak_MB"] = peakMB();
}

void start(benchmark::State &state, const QString &name)
{
    const QByteArray &text = files().value(name);
    const QString workingCopy = ComJsonFile::profileDir() + QStringLiteral("/Mesg.json");
    bool opened = false;
    restartPeak();
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(workingCopy + QStringLiteral(".bad"));
        if (!write(workingCopy, text)) {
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
    state.counters["file_MB"] = double(text.size()) / 1e6;
    state.counters["opened"] = opened;
    state.counters["peak_MB"] = peakMB();
}

} // namespace

int main(int argc, char **argv)
{
    offscreenByDefault();
    QApplication app(argc, argv);
    dropDebugTraces();

    QTemporaryDir workDir;
    if (!workIn(workDir, {QStringLiteral("config/mesg"), QStringLiteral("config/profile")}))
        return 2;
    files().insert(QStringLiteral("tags63.msg"), MessageFiles::tags(QStringLiteral("tags63.msg"), 15700000));
    files().insert(QStringLiteral("tags18.msg"), MessageFiles::tags(QStringLiteral("tags18.msg"), 4500000));
    files().insert(QStringLiteral("codes.msg"), codes(3000000));
    files().insert(QStringLiteral("codes100k.msg"), codes(100000));
    files().insert(QStringLiteral("largest.msg"),
                   MessageFiles::file(QStringLiteral("largest.msg"), MessageFiles::largestEntries()));
    const QImage picture = PictureBytes::noise(QImage::Format_RGB32).convertToFormat(QImage::Format_Mono);
    files().insert(QStringLiteral("logos45.msg"),
                   MessageFiles::plainFile(QStringLiteral("logos45.msg"),
                                           MessageFiles::logos(45, PictureBytes::noise(QImage::Format_RGB32, 600, 600))));
    files().insert(QStringLiteral("pictures37.msg"),
                   MessageFiles::plainFile(QStringLiteral("pictures37.msg"), MessageFiles::pictures(37, picture)));
    files().insert(QStringLiteral("unshown100.msg"),
                   MessageFiles::plainFile(QStringLiteral("unshown100.msg"),
                                           MessageFiles::pictures(100, picture, 1.0, false)));
    files().insert(QStringLiteral("unknown64.msg"),
                   MessageFiles::unknownKinds(QStringLiteral("unknown64.msg"), 64 * 1024 * 1024, 1925464));
    for (auto it = files().cbegin(); it != files().cend(); ++it) {
        if (!write(QStringLiteral("config/mesg/") + it.key(), it.value()))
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
    ms(benchmark::RegisterBenchmark("start/tags-63MB", start, QStringLiteral("tags63.msg")));
    ms(benchmark::RegisterBenchmark("start/largest", start, QStringLiteral("largest.msg")));
    ms(benchmark::RegisterBenchmark("start/logos-45", start, QStringLiteral("logos45.msg")));
    ms(benchmark::RegisterBenchmark("start/pictures-37", start, QStringLiteral("pictures37.msg")));
    return runBenchmarks(argc, argv);
}
