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
#include "BenchSupport.h"

#include "files/FileTransferProtocol.h"
#include "files/FilesSendingDialog.h"
#include "files/SendTransfer.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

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
// the bytes expected; done() tells when, from the reading thread.
class Receiver
{
public:
    explicit Receiver(qint64 expected)
        : m_expected(expected),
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
            while (peer >= 0 && received < m_expected) {
                const ssize_t n = ::read(peer, buffer.data(), buffer.size());
                if (n <= 0)
                    break;
                received += n;
            }
            m_received = received;
            whenDone();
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
