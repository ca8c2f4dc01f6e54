// What a file that waits to be written costs the window while the disk
// stays full: the largest working copy the editor may hold (MessageFiles::
// largestEntries(): a hundred elements, four QR Codes with the largest
// logos, the largest picture, the most characters; some 6 MB as the
// program writes it) could not be written, and every second of the window
// goes on as it does with the printer linked: one reply (the hub applies
// it; this one changes nothing) and one tick of the window's clock (the
// printer's time, the date/time elements, the files waiting). A full disk
// is played by the process's file-size limit (64 KiB, which the working
// copy passes and this program's own output does not), so every write of
// the working copy fails.
//   second/nothing-waiting  the same second with every file written: what
//                           the window spends on a second anyway
//   second/working-copy-waiting  the working copy waiting to be written
// Each iteration is one second of the window, the clock of the waiting
// files moved on by a second; the time is the window thread's, its CPU
// time beside ("cpu_ms"); "longest_ms" is the longest second of a run
// ("longest_cpu_ms" in CPU time), and
// "written" 1 when the working copy was written by the end of the run (it
// never is in the second row).
//
// And what the saves kept for the next start cost the start however many a
// folder holds (WaitingWrites::takeStored(), before the window shows): the
// store as hostile hands leave it, made anew before each iteration (not
// timed):
//   start/5000-saves         5,000 saves of 1 KiB each for files of their own
//   start/1000-garbage       1,000 store files of 200 bytes of garbage
//   start/10-sparse-128MiB   ten saves of 128 MiB less 1 KiB each, sparse
//   start/fifo-and-link      a FIFO and a link to one among 16 saves
// "written_files" and "written_MB" are what went into the message folder,
// "left_for_later" the saves left in the store. Offscreen, in a temporary
// working directory.
#include "BenchSupport.h"
#include "FileSizeLimit.h"
#include "MessageFiles.h"
#include "StoredSaves.h"
#include "app/RIRWidget.h"
#include "editor/EditMesg.h"
#include "model/DevParam.h"
#include "model/UnwrittenFiles.h"
#include "model/WaitingWrites.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <memory>

#include <sys/stat.h>

namespace {

// The full disk: the working copy's write stops here.
constexpr rlim_t kRoomBytes = 64 * 1024;

RIRWidget *s_window = nullptr;
qint64 s_nowMs = 0; // the clock of the waiting files

EditMesg *openMessage()
{
    return DevParam::instance()->editMesg();
}

// One second of the window: a reply that changes nothing, then its clock.
void windowSecond()
{
    s_nowMs += 1000;
    s_window->comm_receivedJsonObj(QJsonObject());
    s_window->timerOutHandle();
}

void second(benchmark::State &state, bool waiting)
{
    EditMesg *mesg = openMessage();
    // A name of its own each round: the working copy changes, and its
    // save writes it (or fails to).
    static int round = 0;
    mesg->setFileName(QStringLiteral("waiting%1.msg").arg(++round));
    std::unique_ptr<FileSizeLimit> full;
    if (waiting)
        full = std::make_unique<FileSizeLimit>(kRoomBytes);
    if (waiting && !full->isHeld()) {
        state.SkipWithError("no file-size limit");
        return;
    }
    const bool savedAtOnce = mesg->save();
    if (savedAtOnce == waiting) {
        state.SkipWithError(waiting ? "the working copy was written on a full disk" : "the working copy was not written");
        return;
    }
    double longestMs = 0;
    double longestCpuMs = 0;
    qint64 cpuNs = 0;
    for (auto _ : state) {
        const qint64 cpuBefore = threadCpuNs();
        QElapsedTimer wall;
        wall.start();
        windowSecond();
        const qint64 cpu = threadCpuNs() - cpuBefore;
        longestMs = std::max(longestMs, double(wall.nsecsElapsed()) / 1e6);
        longestCpuMs = std::max(longestCpuMs, double(cpu) / 1e6);
        cpuNs += cpu;
    }
    state.counters["cpu_ms"] = benchmark::Counter(double(cpuNs) / 1e6, benchmark::Counter::kAvgIterations);
    state.counters["longest_ms"] = longestMs;
    state.counters["longest_cpu_ms"] = longestCpuMs;
    state.counters["written"] = UnwrittenFiles::instance().files().isEmpty();
    state.counters["file_MB"] =
        double(QJsonDocument(QJsonObject {{"Mesg", mesg->toJson(true)}}).toJson(QJsonDocument::Indented).size()) / 1e6;
    full.reset();
    // Room again, for the next row.
    UnwrittenFiles::instance().retry();
}

// What a store holds for a start.
enum class Flood { Saves, Garbage, Sparse, Fifo };

// The store "flood/store" for the folder "flood/m", made anew.
bool makeStore(Flood flood)
{
    const QString store = QStringLiteral("flood/store");
    if (!QDir(QStringLiteral("flood")).removeRecursively() || !QDir().mkpath(QStringLiteral("flood/m"))
        || !QDir().mkpath(store))
        return false;
    const auto name = [](int i) { return QStringLiteral("m%1.msg").arg(i, 5, 10, QChar('0')); };
    switch (flood) {
    case Flood::Saves:
        for (int i = 0; i < 5000; ++i) {
            if (!StoredSaves::write(store, name(i), QByteArray(1024, 'x')))
                return false;
        }
        return true;
    case Flood::Garbage:
        for (int i = 0; i < 1000; ++i) {
            QFile garbage(store + QStringLiteral("/g%1.wait").arg(i, 5, 10, QChar('0')));
            if (!garbage.open(QIODevice::WriteOnly) || garbage.write(QByteArray(200, '\x9c')) != 200)
                return false;
        }
        return true;
    case Flood::Sparse:
        for (int i = 0; i < 10; ++i) {
            const qint64 bytes = 128 * 1024 * 1024 - 1024;
            if (!StoredSaves::write(store, name(i), QByteArray(), FileIdentity(), QByteArray(), bytes))
                return false;
            QFile sparse(StoredSaves::storeFileOf(store, name(i)));
            if (!sparse.resize(sparse.size() + bytes))
                return false;
        }
        return true;
    case Flood::Fifo:
        for (int i = 0; i < 16; ++i) {
            if (!StoredSaves::write(store, name(i), QByteArray(1024, 'x')))
                return false;
        }
        return ::mkfifo(QFile::encodeName(store + QStringLiteral("/f.wait")).constData(), 0600) == 0
               && ::mkfifo("flood/fifo", 0600) == 0 && QFile::link(QDir().absoluteFilePath("flood/fifo"), store + "/l.wait");
    }
    return false;
}

void start(benchmark::State &state, Flood flood)
{
    int left = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!makeStore(flood)) {
            state.SkipWithError("the store was not made");
            return;
        }
        state.ResumeTiming();
        WaitingWrites writes(QStringLiteral("flood/m"), QStringLiteral("flood/store"));
        left = writes.takeStored().leftForLater.size();
    }
    qint64 bytes = 0;
    const QFileInfoList written = QDir(QStringLiteral("flood/m")).entryInfoList(QDir::Files);
    for (const QFileInfo &file : written)
        bytes += file.size();
    state.counters["written_files"] = written.size();
    state.counters["written_MB"] = double(bytes) / 1e6;
    state.counters["left_for_later"] = left;
}

} // namespace

int main(int argc, char **argv)
{
    offscreenByDefault();
    QApplication app(argc, argv);
    dropDebugTraces();
    useProgramLook();
    BoxCloser boxes;

    QTemporaryDir workDir;
    if (!workIn(workDir, {QStringLiteral("config/mesg"), QStringLiteral("config/profile")}))
        return 2;
    QFile workingCopy(QStringLiteral("config/profile/Mesg.json"));
    const QByteArray largest = MessageFiles::file(QStringLiteral("largest.msg"), MessageFiles::largestEntries());
    if (!workingCopy.open(QIODevice::WriteOnly) || workingCopy.write(largest) != largest.size())
        return 2;
    workingCopy.close();

    // A link that never connects: its replies are handed to the window here.
    CommUI::Config link;
    link.discoveryAddress = QHostAddress(QHostAddress::LocalHost);
    link.discoveryPort = 0;
    link.linkPort = 0;
    RIRWidget window(link, 0);
    s_window = &window;
    // A second of the window is a second of the waiting files.
    UnwrittenFiles::instance().setClock([] { return s_nowMs; });
    if (openMessage()->modules().size() != 100)
        return 2;

    const auto ms = [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMillisecond)->MinTime(2.0); };
    ms(benchmark::RegisterBenchmark("second/nothing-waiting", second, false));
    ms(benchmark::RegisterBenchmark("second/working-copy-waiting", second, true));
    const auto starts = [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMillisecond)->Iterations(3); };
    starts(benchmark::RegisterBenchmark("start/5000-saves", start, Flood::Saves));
    starts(benchmark::RegisterBenchmark("start/1000-garbage", start, Flood::Garbage));
    starts(benchmark::RegisterBenchmark("start/10-sparse-128MiB", start, Flood::Sparse));
    starts(benchmark::RegisterBenchmark("start/fifo-and-link", start, Flood::Fifo));
    return runBenchmarks(argc, argv);
}
