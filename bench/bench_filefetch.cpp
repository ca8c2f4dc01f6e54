// A large file fetched through the fetch dialog (shown with the program's
// look) from a raw loopback sender: how long the window's event loop is held
// at most while the file arrives and is put in place or dropped, beside the
// whole fetch's time. The sender answers the one request with the header,
// the content and, for the "dropped" cases, 1 MiB more than announced, which
// the dialog refuses, so that it drops what it received. A heartbeat on the
// window's thread, a 2 ms timer, measures the longest gap between its ticks.
//
// Cases: a report of 256 MiB (the bound of reports) and a font of 60 MiB,
// each kept and dropped. Counters: medians of the whole fetch (from the
// dialog's start to its end text, the wait before a file is kept included)
// and of the longest hold, in ms; beside them, what putting such a file in
// place (WholeFile::commit) or dropping it takes when done on the window's
// own thread, for a file of the same size written the same way.
//
// And a printer's data-file list of many names, each listed larger than a
// fetch stores (5,000 KiB, over the 4 MiB of a data file), as the automatic
// fetch meets it: from the record taking the list to the fetch dialog
// closed once it has listed every name as refused. Counters: the longest
// turn of the window's event loop in that time (wall and this thread's CPU)
// and the whole, in ms; the longest line the event log got, in characters.
#include "BenchSupport.h"

#include "files/DialogFileFetcher.h"
#include "files/FetchTransfer.h"
#include "files/FilesAskDialog.h"
#include "model/DevFileList.h"
#include "model/EventLog.h"
#include "model/WholeFile.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <thread>
#include <vector>

#include <sys/socket.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSurplusBytes = 1024 * 1024;

// A loopback listener that takes one connection, reads one fetch request,
// answers it with the header and `size` bytes (and `surplus` more), and
// keeps the connection until the host closes it. Without a name it answers
// nothing: a printer asked for nothing.
class Sender
{
public:
    Sender(const QByteArray &name, qint64 size, int surplus)
        : m_listener(listenOnLoopback(&m_port))
    {
        if (m_listener >= 0)
            m_thread = std::thread([this, name, size, surplus] { serve(name, size, surplus); });
    }

    ~Sender()
    {
        if (m_listener >= 0)
            ::shutdown(m_listener, SHUT_RDWR);
        if (m_thread.joinable())
            m_thread.join();
        if (m_listener >= 0)
            ::close(m_listener);
    }

    quint16 port() const { return m_port; }

private:
    void serve(const QByteArray &name, qint64 size, int surplus)
    {
        const int peer = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (peer < 0)
            return;
        std::vector<char> buffer(1024 * 1024);
        const bool ok = name.isEmpty() || answer(peer, name, size, surplus, buffer);
        // Until the host closes.
        while (ok && ::read(peer, buffer.data(), buffer.size()) > 0) {
        }
        ::close(peer);
    }

    // Reads the request (1B 06, N, the name) and answers it.
    static bool answer(int peer, const QByteArray &name, qint64 size, int surplus, std::vector<char> &buffer)
    {
        ssize_t got = 0;
        while (got < 3 + name.size()) {
            const ssize_t n = ::read(peer, buffer.data() + got, buffer.size() - size_t(got));
            if (n <= 0)
                return false;
            got += n;
        }
        QByteArray header("\x1B\x02", 2);
        for (int shift = 24; shift >= 0; shift -= 8)
            header.append(char(quint8(quint32(size) >> shift)));
        header.append(char(quint8(name.size())));
        header.append(name);
        bool ok = writeAll(peer, header.constData(), header.size());
        for (size_t i = 0; i < buffer.size(); ++i)
            buffer[i] = char('a' + i % 26);
        for (qint64 left = size + surplus; ok && left > 0;) {
            const qint64 piece = qMin<qint64>(left, qint64(buffer.size()));
            ok = writeAll(peer, buffer.data(), piece);
            left -= piece;
        }
        return ok;
    }

    static bool writeAll(int socket, const char *data, qint64 size)
    {
        for (qint64 written = 0; written < size;) {
            const ssize_t n = ::send(socket, data + written, size_t(size - written), MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            written += n;
        }
        return true;
    }

    quint16 m_port = 0; // before the listener, which sets it
    int m_listener = -1;
    std::thread m_thread;
};

// The longest gap between the ticks of a 2 ms timer on this thread while it
// lives, in ms.
class Heartbeat
{
public:
    Heartbeat()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(2);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longestNs = qMax(m_longestNs, now - m_lastNs);
            m_lastNs = now;
        });
        m_clock.start();
        m_timer.start();
    }
    double longestMs() const { return double(m_longestNs) / 1e6; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_lastNs = 0;
    qint64 m_longestNs = 0;
};

// One fetch of the file; false when it did not end as expected.
bool fetchOnce(const QString &name, qint64 size, bool dropped, bool reportMode, double *wholeMs, double *holdMs)
{
    Sender sender(name.toUtf8(), size, dropped ? kSurplusBytes : 0);
    if (sender.port() == 0)
        return false;
    const auto start = Clock::now();
    QString end;
    Heartbeat heartbeat;
    {
        FetchTransfer transfer(QStringLiteral("127.0.0.1"), {name}, reportMode, sender.port());
        FilesAskDialog dialog(&transfer);
        transfer.start();
        dialog.show();
        auto *label = dialog.findChild<QLabel *>();
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (transfer.outcome().files > 0 || !transfer.outcome().refusedForSize.isEmpty())
                loop.quit();
        });
        poll.start(5);
        loop.exec();
        end = label->text();
    }
    *wholeMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    *holdMs = heartbeat.longestMs();
    const bool kept = end == QStringLiteral("所有文件接收完毕");
    return kept != dropped;
}

// A file of the size written beside its target, then put in place or
// dropped on this thread: ms of that last step, or -1.
double onThisThreadMs(qint64 size, bool dropped)
{
    WholeFile file(QStringLiteral("reference.bin"));
    if (!file.open())
        return -1;
    const QByteArray block(1024 * 1024, 'a');
    for (qint64 left = size; left > 0; left -= block.size()) {
        if (!file.write(block.constData(), qMin<qint64>(left, block.size())))
            return -1;
    }
    const auto start = Clock::now();
    if (dropped)
        file.discard();
    else if (!file.commit())
        return -1;
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    QFile::remove(QStringLiteral("reference.bin"));
    return ms;
}

void BM_FileFetch(benchmark::State &state, const QString &name, qint64 size, bool dropped, bool reportMode)
{
    std::vector<double> whole;
    std::vector<double> hold;
    std::vector<double> reference;
    for (auto _ : state) {
        double wholeMs = 0;
        double holdMs = 0;
        if (!fetchOnce(name, size, dropped, reportMode, &wholeMs, &holdMs)) {
            state.SkipWithError("the fetch did not end as expected");
            return;
        }
        whole.push_back(wholeMs);
        hold.push_back(holdMs);
        state.SetIterationTime(wholeMs / 1000.0);
        // The next fetch finds no file of the name.
        state.PauseTiming();
        QDir(QStringLiteral("config")).removeRecursively();
        QDir(QStringLiteral("userdata")).removeRecursively();
        reference.push_back(onThisThreadMs(size, dropped));
        state.ResumeTiming();
    }
    state.counters["fetch_ms"] = median(whole);
    state.counters["longest_hold_ms"] = median(hold);
    state.counters[dropped ? "discard_on_window_thread_ms" : "commit_on_window_thread_ms"] = median(reference);
}

// The longest line of the event log, in characters.
int longestLogLine()
{
    QFile log(eventLogPath());
    if (!log.open(QIODevice::ReadOnly))
        return 0;
    int longest = 0;
    while (!log.atEnd())
        longest = qMax(longest, QString::fromUtf8(log.readLine()).trimmed().size());
    return longest;
}

void BM_LongList(benchmark::State &state)
{
    const int count = int(state.range(0));
    QJsonArray names;
    for (int i = 0; i < count; ++i)
        names.append(QJsonObject {{"name", QStringLiteral("%1.csv").arg(i, 4, 10, QLatin1Char('0'))}, {"size", 5000}});
    const QJsonObject reply {{"dataList", names}};
    std::vector<double> holdWall;
    std::vector<double> holdCpu;
    std::vector<double> whole;
    int longestLine = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QDir(QStringLiteral("config")).removeRecursively();
        QDir().mkpath(QStringLiteral("config/profile"));
        Sender printer(QByteArray(), 0, 0);
        DevFileList list;
        list.setPrinterLink([] { return QStringLiteral("127.0.0.1"); }, [] { return true; });
        list.setFetchDelay(0);
        bool returned = false;
        const FileFetcher fetch = dialogFileFetcher(nullptr, printer.port());
        list.setFileFetcher([&](const QString &ip, const QList<FileEntry> &files, int reportMode,
                                const FetchBound &bound) {
            const FetchOutcome outcome = fetch(ip, files, reportMode, bound);
            returned = true;
            return outcome;
        });
        // The operator closes the dialog once it has said how the fetch
        // ended, every name in its list.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [] {
            auto *dialog = qobject_cast<FilesAskDialog *>(QApplication::activeModalWidget());
            if (dialog && dialog->findChild<QLabel *>()->text() == QStringLiteral("接收结束，有文件未接收"))
                dialog->reject();
        });
        closer.start(5);
        EventLoopTurns turns;
        state.ResumeTiming();
        const auto start = Clock::now();
        turns.start();
        list.receive(reply);
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (returned)
                loop.quit();
        });
        poll.start(5);
        loop.exec();
        turns.stop();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        state.PauseTiming();
        whole.push_back(ms);
        holdWall.push_back(turns.longestWallMs());
        holdCpu.push_back(turns.longestCpuMs());
        longestLine = qMax(longestLine, longestLogLine());
        state.SetIterationTime(ms / 1000.0);
        state.ResumeTiming();
    }
    state.counters["longest_hold_ms"] = median(holdWall);
    state.counters["longest_hold_cpu_ms"] = median(holdCpu);
    state.counters["whole_ms"] = median(whole);
    state.counters["longest_log_line"] = longestLine;
}

BENCHMARK(BM_LongList)->Arg(500)->Arg(2000)->Arg(8000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

constexpr qint64 kMiB = 1024 * 1024;
BENCHMARK_CAPTURE(BM_FileFetch, report_256MiB_kept, QStringLiteral("r.txt"), 256 * kMiB, false, true)
    ->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FileFetch, report_256MiB_dropped, QStringLiteral("r.txt"), 256 * kMiB, true, true)
    ->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FileFetch, font_60MiB_kept, QStringLiteral("f.ttf"), 60 * kMiB, false, false)
    ->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FileFetch, font_60MiB_dropped, QStringLiteral("f.ttf"), 60 * kMiB, true, false)
    ->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    offscreenByDefault();
    QApplication app(argc, argv);
    useProgramLook();
    // The files land below a working directory of the benchmark's own, on
    // the disk (not a memory file system), where syncing them costs.
    QTemporaryDir dir(QDir::current().filePath(QStringLiteral("bench_filefetch-XXXXXX")));
    if (!dir.isValid() || !QDir::setCurrent(dir.path()))
        return 2;
    return runBenchmarks(argc, argv);
}
