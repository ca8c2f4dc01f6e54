// A file send through the send dialog (shown with the program's look, as the
// operator sees it)
// against a raw copy of the same file over a loopback TCP connection, for
// files of 1, 10 and 100 MB. Both go to the same receiver, a thread that
// reads and drops what arrives; each is timed from its start until the
// receiver holds every byte (for the dialog: the header and the content,
// its pause after the file not included).
//
// Each iteration runs both in turn; the counters are the medians of each
// and of the ratio dialog / raw, iteration by iteration.
//
// BM_SlowPrinter: a send, with the program's own timing, of an 8 MB file
// to a printer that reads slowly (64 or 256 KB a second) with the
// system's own buffers, for the first 512 KB or 1 MB, then at speed. The
// send hears of the printer's takes only as its receive window opens
// again, and the program writes only once a good part of the system's
// buffer is free: the longest times between two takes heard of and between
// two writes, while the printer reads slowly, against the send's wait for
// a take (three silences). From them, the slowest printer of that buffer
// the send still waits for: the rate times the longest gap over the wait.
#include "BenchSupport.h"

#include "files/FileTransferProtocol.h"
#include "files/FilesSendingDialog.h"
#include "files/SendTiming.h"
#include "files/SendTransfer.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

QTemporaryDir *workDir = nullptr;

// A loopback listener that takes one connection and reads until it has
// the bytes expected; the function given to start() tells when, from the
// reading thread. The connection stays open until the sender closes it.
class Receiver
{
public:
    // Reads at bytesPerSecond (0: at speed) until it has slowBytes, then
    // at speed.
    explicit Receiver(qint64 expected, qint64 bytesPerSecond = 0, qint64 slowBytes = 0)
        : m_expected(expected),
          m_rate(bytesPerSecond),
          m_slowBytes(slowBytes),
          m_listener(listenOnLoopback(&m_port))
    {
    }

    ~Receiver()
    {
        if (m_thread.joinable())
            m_thread.join();
        if (m_listener >= 0)
            ::close(m_listener);
    }

    quint16 port() const { return m_port; }

    // Starts reading in a thread; whenDone runs there once every byte came.
    template <typename WhenDone>
    void start(WhenDone whenDone)
    {
        m_thread = std::thread([this, whenDone] {
            const int peer = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            std::vector<char> buffer(256 * 1024);
            qint64 received = 0;
            const auto start = Clock::now();
            while (peer >= 0 && received < m_expected) {
                qint64 most = qint64(buffer.size());
                if (m_rate > 0 && received < m_slowBytes) {
                    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
                    most = std::min(most, qint64(seconds * double(m_rate)) - received);
                    if (most <= 0) {
                        std::this_thread::sleep_for(std::chrono::milliseconds(10));
                        continue;
                    }
                }
                const ssize_t n = ::read(peer, buffer.data(), size_t(most));
                if (n <= 0)
                    break;
                received += n;
            }
            m_received = received;
            whenDone();
            // Open until the sender closes, as a printer keeps it: a send
            // that ends as the printer's system takes its last bytes sees no
            // connection lost before it.
            while (peer >= 0 && ::read(peer, buffer.data(), buffer.size()) > 0) {
            }
            if (peer >= 0)
                ::close(peer);
        });
    }

    void wait()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

    qint64 received() const { return m_received; }

private:
    qint64 m_expected = 0;
    qint64 m_rate = 0;
    qint64 m_slowBytes = 0;
    quint16 m_port = 0; // before the listener, which sets it
    int m_listener = -1;
    qint64 m_received = 0;
    std::thread m_thread;
};

QString makeFile(int megabytes)
{
    const QString path = workDir->filePath(QStringLiteral("send-%1MB.bin").arg(megabytes));
    QFile file(path);
    if (file.exists())
        return path;
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    QByteArray block(1024 * 1024, '\0');
    for (int i = 0; i < block.size(); ++i)
        block[i] = char((i * 7 + i / 251) & 0xFF);
    for (int i = 0; i < megabytes; ++i)
        file.write(block);
    return path;
}

// The raw copy: the file read and written to the connection in 64 KiB
// blocks, blocking, until the receiver has it all. Milliseconds, or -1.
double rawCopyMs(const QString &path, qint64 size)
{
    Receiver receiver(size);
    if (receiver.port() == 0)
        return -1;
    receiver.start([] {});
    const auto start = Clock::now();
    const int out = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(receiver.port());
    const int in = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    bool ok = out >= 0 && in >= 0 && ::connect(out, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    std::vector<char> buffer(64 * 1024);
    while (ok) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n <= 0)
            break;
        for (ssize_t written = 0; ok && written < n;) {
            const ssize_t w = ::write(out, buffer.data() + written, size_t(n - written));
            ok = w > 0;
            written += w;
        }
    }
    if (out >= 0)
        ::shutdown(out, SHUT_WR);
    receiver.wait();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (in >= 0)
        ::close(in);
    if (out >= 0)
        ::close(out);
    return ok && receiver.received() == size ? ms : -1;
}

// The send dialog, shown, sending the file to the receiver. Milliseconds,
// or -1.
double dialogSendMs(const QString &path, qint64 size)
{
    const qint64 expected = FileTransferProtocol::sendHeader(path, size).size() + size;
    Receiver receiver(expected);
    if (receiver.port() == 0)
        return -1;
    QEventLoop loop;
    receiver.start([&loop] { QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection); });
    const auto start = Clock::now();
    double ms = -1;
    {
        SendTransfer transfer(QStringLiteral("127.0.0.1"), {path}, receiver.port());
        FilesSendingDialog dialog(&transfer);
        transfer.start();
        dialog.show();
        loop.exec();
        ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    receiver.wait();
    return receiver.received() == expected ? ms : -1;
}

void BM_FileSend(benchmark::State &state)
{
    const int megabytes = int(state.range(0));
    const QString path = makeFile(megabytes);
    const qint64 size = qint64(megabytes) * 1024 * 1024;
    if (path.isEmpty() || QFile(path).size() != size) {
        state.SkipWithError("the file could not be written");
        return;
    }
    PairedTimes times;
    for (auto _ : state) {
        const double r = rawCopyMs(path, size);
        const double d = dialogSendMs(path, size);
        if (r <= 0 || d <= 0) {
            state.SkipWithError("a copy did not arrive whole");
            return;
        }
        times.add(d, r);
        state.SetIterationTime(d / 1000.0);
    }
    times.report(state, "dialog_ms", "raw_ms");
    state.counters["dialog_MBps"] = megabytes / (times.oursMedian() / 1000.0);
}
BENCHMARK(BM_FileSend)->Arg(1)->Arg(10)->Arg(100)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// The longest time between two of the times, in ms; 0 for fewer than two.
double longestGap(const std::vector<Clock::time_point> &times)
{
    double longest = 0;
    for (size_t i = 1; i < times.size(); ++i)
        longest = std::max(longest, std::chrono::duration<double, std::milli>(times[i] - times[i - 1]).count());
    return longest;
}

void BM_SlowPrinter(benchmark::State &state)
{
    const qint64 rate = state.range(0) * 1024;
    const qint64 slowBytes = state.range(1) * 1024;
    const int megabytes = 8;
    const QString path = makeFile(megabytes);
    const qint64 size = qint64(megabytes) * 1024 * 1024;
    if (path.isEmpty() || QFile(path).size() != size) {
        state.SkipWithError("the file could not be written");
        return;
    }
    const SendTiming timing;
    const double patienceMs = double(timing.silenceMs) * SendTiming::TakingSilences;
    std::vector<double> takeGaps;
    std::vector<double> writeGaps;
    for (auto _ : state) {
        const qint64 expected = FileTransferProtocol::sendHeader(path, size).size() + size;
        Receiver receiver(expected, rate, slowBytes);
        if (receiver.port() == 0) {
            state.SkipWithError("no listener");
            return;
        }
        QEventLoop loop;
        receiver.start([&loop] { QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection); });
        const auto start = Clock::now();
        std::vector<Clock::time_point> takes {start};
        std::vector<Clock::time_point> writes {start};
        bool done = false;
        {
            SendTransfer transfer(QStringLiteral("127.0.0.1"), {path}, receiver.port(), timing);
            // While the printer reads slowly (its system may hold some of
            // what it has not read yet).
            QObject::connect(&transfer, &SendTransfer::taken, &loop, [&] {
                if (transfer.bytesTaken() < slowBytes)
                    takes.push_back(Clock::now());
            });
            QObject::connect(&transfer, &SendTransfer::chunkWritten, &loop, [&] {
                if (transfer.bytesTaken() < slowBytes)
                    writes.push_back(Clock::now());
            });
            QObject::connect(&transfer, &SendTransfer::ended, &loop, &QEventLoop::quit);
            transfer.start();
            loop.exec();
            // The receiver has it all; the send ends as the system tells.
            if (transfer.state() == SendTransfer::State::Sending)
                loop.exec();
            done = transfer.state() == SendTransfer::State::Done;
        }
        receiver.wait();
        if (!done || receiver.received() != expected) {
            state.SkipWithError("the send did not end whole");
            return;
        }
        takeGaps.push_back(longestGap(takes));
        writeGaps.push_back(longestGap(writes));
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    const double takeGap = *std::max_element(takeGaps.begin(), takeGaps.end());
    state.counters["take_gap_ms"] = takeGap;
    state.counters["write_gap_ms"] = *std::max_element(writeGaps.begin(), writeGaps.end());
    state.counters["patience_ms"] = patienceMs;
    state.counters["gap_of_patience"] = takeGap / patienceMs;
    state.counters["slowest_waited_Bps"] = double(rate) * takeGap / patienceMs;
}
BENCHMARK(BM_SlowPrinter)
    ->Args({64, 512})
    ->Args({256, 1024})
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    offscreenByDefault();
    QApplication app(argc, argv);
    useProgramLook();
    QTemporaryDir dir;
    if (!dir.isValid())
        return 2;
    workDir = &dir;
    return runBenchmarks(argc, argv);
}
