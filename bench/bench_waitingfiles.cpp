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
// never is in the second row). Offscreen, in a temporary working directory.
#include "BenchSupport.h"
#include "FileSizeLimit.h"
#include "MessageFiles.h"
#include "app/RIRWidget.h"
#include "editor/EditMesg.h"
#include "model/DevParam.h"
#include "model/UnwrittenFiles.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <memory>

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
    return runBenchmarks(argc, argv);
}
