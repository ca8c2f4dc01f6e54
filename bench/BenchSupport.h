#ifndef BENCHSUPPORT_H
#define BENCHSUPPORT_H

// What the benchmark programs share: a paired measurement against a
// reference, reported as medians, and the run of the registered benchmarks.

#include <benchmark/benchmark.h>

#include "widgets/BuiltInImages.h"
#include "widgets/MessageBox.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFont>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QtGlobal>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

// Makes dir, a fresh temporary folder, the working directory, as the
// program has its own, with folders made in it. False when a step failed.
inline bool workIn(const QTemporaryDir &dir, const QStringList &folders = {})
{
    if (!dir.isValid() || !QDir::setCurrent(dir.path()))
        return false;
    return std::all_of(folders.begin(), folders.end(), [](const QString &folder) { return QDir().mkpath(folder); });
}

// This thread's CPU time in ns: what a busy machine does not stretch.
inline qint64 threadCpuNs()
{
    timespec ts {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// The process's resident peak starts again from what it holds now (Linux:
// clear_refs 5); false where that cannot be done.
inline bool restartPeak()
{
    std::ofstream clear("/proc/self/clear_refs");
    return clear && (clear << "5").good();
}

// The process's resident peak since it was set back, in MB.
inline double peakMB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

// A TCP listener on 127.0.0.1, at a port the system picks, for one
// connection: its descriptor (the caller closes it) and *port, or -1.
inline int listenOnLoopback(quint16 *port)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr *>(&address), length) != 0
        || ::listen(listener, 1) != 0
        || ::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        if (listener >= 0)
            ::close(listener);
        return -1;
    }
    *port = ntohs(address.sin_port);
    return listener;
}

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Milliseconds of ours and of the reference, taken in turns; the ratio is
// taken turn by turn, so that it holds while the machine's speed drifts.
class PairedTimes
{
public:
    void add(double oursMs, double referenceMs)
    {
        m_ours.push_back(oursMs);
        m_reference.push_back(referenceMs);
        m_ratio.push_back(oursMs / referenceMs);
    }

    double oursMedian() const { return median(m_ours); }
    double ratioMedian() const { return median(m_ratio); }

    // The counters oursName and referenceName (medians in ms) and "ratio".
    void report(benchmark::State &state, const std::string &oursName, const std::string &referenceName) const
    {
        state.counters[oursName] = median(m_ours);
        state.counters[referenceName] = median(m_reference);
        state.counters["ratio"] = ratioMedian();
    }

private:
    std::vector<double> m_ours;
    std::vector<double> m_reference;
    std::vector<double> m_ratio;
};

// The longest turns of this thread's event loop between start() and stop(),
// sampled by a zero-interval timer: in wall time and in this thread's CPU
// time (which a busy machine does not stretch). How long something held
// the window.
class EventLoopTurns
{
public:
    EventLoopTurns()
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { turn(); });
    }

    void start()
    {
        m_longestWall = m_longestCpu = 0;
        m_clock.start();
        m_lastWall = 0;
        m_lastCpu = threadCpuNs();
        m_timer.start();
    }
    void stop()
    {
        m_timer.stop();
        turn();
    }

    double longestWallMs() const { return double(m_longestWall) / 1e6; }
    double longestCpuMs() const { return double(m_longestCpu) / 1e6; }

private:
    void turn()
    {
        const qint64 wall = m_clock.nsecsElapsed();
        const qint64 cpu = threadCpuNs();
        m_longestWall = qMax(m_longestWall, wall - m_lastWall);
        m_longestCpu = qMax(m_longestCpu, cpu - m_lastCpu);
        m_lastWall = wall;
        m_lastCpu = cpu;
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_lastWall = 0;
    qint64 m_lastCpu = 0;
    qint64 m_longestWall = 0;
    qint64 m_longestCpu = 0;
};

// Widgets offscreen unless the caller chose a platform; before the
// application object.
inline void offscreenByDefault()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
}

// What the start-up gives every window: the built-in pictures, the style
// "fusion" and the 18-pixel font. After the application object.
// The program's file traces (one per record saved) would fill the output of
// a benchmark that applies thousands of replies: only warnings and worse
// reach the handler that was installed before.
inline void dropDebugTraces()
{
    static QtMessageHandler before = nullptr;
    before = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &message) {
        if (type != QtDebugMsg && before)
            before(type, context, message);
    });
}

inline void useProgramLook()
{
    initBuiltInImages();
    QApplication::setStyle(QStringLiteral("fusion"));
    QFont font;
    font.setPixelSize(18);
    QApplication::setFont(font);
}

// While it lives, closes every box of the program as it comes, as the
// operator taps it away.
class BoxCloser : public MessageBox::Observer
{
public:
    BoxCloser() { MessageBox::setObserver(this); }
    ~BoxCloser() override { MessageBox::setObserver(nullptr); }
    BoxCloser(const BoxCloser &) = delete;
    BoxCloser &operator=(const BoxCloser &) = delete;

    void aboutToShow(MessageBox *box, const MessageBox::Request &) override
    {
        QMetaObject::invokeMethod(box, "reject", Qt::QueuedConnection);
    }
};

// Runs the registered benchmarks with the command line's options.
inline int runBenchmarks(int &argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#endif // BENCHSUPPORT_H
