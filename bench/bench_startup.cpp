// How long an operator waits for the main window: building RIRWidget with
// every page as start-up builds it, showing it and processing events until
// its first paint, beside the same for a bare 800 x 480 QWidget. Each
// reports the process's resident memory after that first paint.
//
// BM_ExecToFirstWindow times the whole start as separate processes: from
// starting the program's own main (spreadsheet reader, translation, style,
// the profile files already in its working directory as at an installed
// site; no start logo there, so without its second) to its first shown
// window, in turns with a bare Qt program that shows one 800 x 480 window.
// Its counters are the medians of each and of the ratio, turn by turn.
// BM_ExecToFirstWindowPastLogo does the same with the start logo in place,
// counting the program's time past the logo's second.
// Both take 9 turns unless MARKHOST_BENCH_START_TURNS says how many. With
// MARKHOST_BENCH_START_BASELINE naming another build of the program's main
// (bench_start_main of an older tree), that one runs in the same turns too,
// in the same working directory, the order turning round each turn; its
// counters (baseline_ms, baseline_ratio) stand beside ours, so an old and a
// new start are compared in one run, under the same load.
//
// The program builds its window once, in a fresh process. The first two
// benchmarks run once each, in this order: the bare window in the fresh
// process (it pays for bringing up the platform), then the main window (the
// first to load the style's widgets, the fonts of its texts and the
// pictures); their memory figures are the process's before and after the
// main window. The last two repeat both with everything warmed up.
//
// Offscreen, in a temporary working directory (the first window writes the
// profile files that the later ones read, as at an installed site), with
// the start-up's style and font, and the printer link aimed at loopback.
#include "BenchSupport.h"

#include "app/RIRWidget.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

// Notes the first paint of the widget it watches.
class FirstPaint : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

// Shows the widget and runs events until it has painted; false after 10 s.
bool showUntilPainted(QWidget *widget)
{
    FirstPaint watch;
    widget->installEventFilter(&watch);
    widget->show();
    QElapsedTimer waited;
    waited.start();
    while (!watch.painted && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    widget->removeEventFilter(&watch);
    return watch.painted;
}

double residentMiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    if (fields.size() < 2)
        return 0;
    return fields.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

CommUI::Config loopbackLink()
{
    CommUI::Config link;
    link.discoveryAddress = QHostAddress(QHostAddress::LocalHost);
    return link;
}

// The bare window's cold first paint in milliseconds, once measured: the
// main window's cold case reports its ratio to it.
double bareColdMs = 0;

// Returns the mean milliseconds of the timed part.
template <typename MakeWidget>
double runFirstPaint(benchmark::State &state, MakeWidget make)
{
    double rss = 0;
    double totalMs = 0;
    qint64 runs = 0;
    for (auto _ : state) {
        QElapsedTimer timed;
        timed.start();
        std::unique_ptr<QWidget> widget = make();
        if (!showUntilPainted(widget.get())) {
            state.SkipWithError("no paint within 10 s");
            break;
        }
        totalMs += double(timed.nsecsElapsed()) / 1e6;
        ++runs;
        state.PauseTiming();
        rss = residentMiB();
        widget.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["rss_MiB"] = rss;
    return runs ? totalMs / double(runs) : 0;
}

std::unique_ptr<QWidget> bareWindow()
{
    auto widget = std::make_unique<QWidget>();
    widget->setFixedSize(800, 480);
    return widget;
}

std::unique_ptr<QWidget> mainWindow()
{
    return std::make_unique<RIRWidget>(loopbackLink());
}

void BM_BareWindowFirstPaintCold(benchmark::State &state)
{
    bareColdMs = runFirstPaint(state, bareWindow);
}
BENCHMARK(BM_BareWindowFirstPaintCold)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MainWindowFirstPaintCold(benchmark::State &state)
{
    const double ms = runFirstPaint(state, mainWindow);
    if (bareColdMs > 0)
        state.counters["ratio_to_bare"] = ms / bareColdMs;
}
BENCHMARK(BM_MainWindowFirstPaintCold)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BareWindowFirstPaint(benchmark::State &state)
{
    runFirstPaint(state, bareWindow);
}
BENCHMARK(BM_BareWindowFirstPaint)->Unit(benchmark::kMillisecond);

void BM_MainWindowFirstPaint(benchmark::State &state)
{
    runFirstPaint(state, mainWindow);
}
BENCHMARK(BM_MainWindowFirstPaint)->Unit(benchmark::kMillisecond);

// Starts the program with MARKHOST_FIRST_PAINT_FD naming a pipe and waits
// for its line; the milliseconds from the start to the line, or -1. The
// program ends by itself after the line; it is killed when it has not
// written it within 10 s, or not ended 10 s after.
double msToFirstWindow(const char *program)
{
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Onto descriptor 3, which dup2 leaves open in the program.
    posix_spawn_file_actions_adddup2(&actions, report[1], 3);
    std::vector<char *> env;
    static char fdVariable[] = "MARKHOST_FIRST_PAINT_FD=3";
    env.push_back(fdVariable);
    for (char **e = environ; *e; ++e)
        env.push_back(*e);
    env.push_back(nullptr);
    char *const argv[] = {const_cast<char *>(program), nullptr};

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, env.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(report[1]);
    double ms = -1;
    if (spawned == 0) {
        pollfd wait {report[0], POLLIN, 0};
        char line[16];
        if (::poll(&wait, 1, 10000) == 1 && ::read(report[0], line, sizeof line) > 0)
            ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        else
            ::kill(pid, SIGKILL);
        int status = 0;
        for (int waited = 0; ::waitpid(pid, &status, WNOHANG) == 0; ++waited) {
            if (waited == 1000)
                ::kill(pid, SIGKILL);
            ::usleep(10000);
        }
    }
    ::close(report[0]);
    return ms;
}

// What an installed site has in the program's working directory, less the
// start logo; the first start writes the profile files, as at a site that
// has run the program before.
bool prepareInstalledSite()
{
    QDir here;
    if (!here.mkpath(QStringLiteral("icon")) || !here.mkpath(QStringLiteral("config/Language")))
        return false;
    QFile::remove(QStringLiteral("icon/logo.ico"));
    if (!QFile::copy(QStringLiteral(MARKHOST_BENCH_WINDOW_ICON), QStringLiteral("icon/logo.ico")))
        return false;
    QFile title(QStringLiteral("icon/title.txt"));
    QFile language(QStringLiteral("config/Language/Language.json"));
    if (!title.open(QIODevice::WriteOnly) || !language.open(QIODevice::WriteOnly))
        return false;
    title.write("markhost");
    language.write("{\"Language\": \"Chinese_CN\"}\n");
    return msToFirstWindow(MARKHOST_BENCH_START_MAIN) >= 0;
}

// The start logo keeps its second by design; what counts is the wait past it.
const double kLogoMs = 1000;

// Times the program against the bare one in turns; with the start logo in
// place the program's figure is its time past the logo's second.
void execToFirstWindow(benchmark::State &state, bool withLogo)
{
    if (!prepareInstalledSite()) {
        state.SkipWithError("the working directory could not be prepared");
        return;
    }
    const QString logo = QStringLiteral("icon/startLogo.png");
    if (withLogo && !QFile::copy(QStringLiteral(MARKHOST_BENCH_START_LOGO), logo)) {
        state.SkipWithError("the start logo could not be put in place");
        return;
    }
    const int askedTurns = qEnvironmentVariableIntValue("MARKHOST_BENCH_START_TURNS");
    const int turns = askedTurns > 0 ? askedTurns : int(state.range(0));
    const QByteArray baseline = qgetenv("MARKHOST_BENCH_START_BASELINE");
    const std::vector<const char *> programs = baseline.isEmpty()
        ? std::vector<const char *> {MARKHOST_BENCH_BARE_WINDOW, MARKHOST_BENCH_START_MAIN}
        : std::vector<const char *> {MARKHOST_BENCH_BARE_WINDOW, MARKHOST_BENCH_START_MAIN, baseline.constData()};
    PairedTimes times;
    PairedTimes baselineTimes;
    for (auto _ : state) {
        for (int turn = 0; turn < turns; ++turn) {
            std::vector<double> ms(programs.size());
            bool shown = true;
            for (size_t i = 0; i < programs.size(); ++i) {
                const size_t which = (i + size_t(turn)) % programs.size();
                ms[which] = msToFirstWindow(programs[which]);
                shown = shown && ms[which] > 0;
            }
            if (!shown) {
                state.SkipWithError("a program showed no window within 10 s");
                break;
            }
            const double past = withLogo ? kLogoMs : 0;
            times.add(ms[1] - past, ms[0]);
            if (programs.size() > 2)
                baselineTimes.add(ms[2] - past, ms[0]);
        }
        state.SetIterationTime(times.oursMedian() / 1000.0);
    }
    QFile::remove(logo);
    times.report(state, withLogo ? "past_logo_ms" : "main_ms", "bare_ms");
    if (programs.size() > 2) {
        state.counters["baseline_ms"] = baselineTimes.oursMedian();
        state.counters["baseline_ratio"] = baselineTimes.ratioMedian();
    }
}

void BM_ExecToFirstWindow(benchmark::State &state)
{
    execToFirstWindow(state, false);
}
BENCHMARK(BM_ExecToFirstWindow)->Arg(9)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ExecToFirstWindowPastLogo(benchmark::State &state)
{
    execToFirstWindow(state, true);
}
BENCHMARK(BM_ExecToFirstWindowPastLogo)->Arg(9)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    offscreenByDefault();
    QApplication app(argc, argv);
    useProgramLook();
    QTemporaryDir workDir;
    if (!workIn(workDir))
        return 2;

    const int result = runBenchmarks(argc, argv);
    QDir::setCurrent(QDir::tempPath());
    return result;
}
