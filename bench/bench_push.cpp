// A printer that pushes its replies back to back, without waiting for the
// host's requests, against the printer link and the record hub as the
// window runs them (CommUI, HubLink, DevParam on this thread), over
// loopback. The printer answers the opening frame and the first request,
// then, from the second request on, pushes replies as fast as the host
// takes them for a while, and afterwards answers each request with one
// small reply, as a printer does.
//
//   push/texts-15s  the replies of the hostile printer's "texts": one message
//                   of 100 texts that change at every reply (about 3 KB), its
//                   file name alternating between two, pushed for 15 s.
//                   Once the window held 6.1 s and 5.6 s quiet, and the
//                   program grew past 450 MB: the link applied every reply
//                   it had read before it read again, and the elements each
//                   reply replaced went only once the event loop turned.
//
// Counters: "longest_ms" and "longest_cpu_ms", the longest turn of the
// event loop from the connection to the end (wall and this thread's CPU
// time, which a busy machine does not stretch); "rss_mb", the most resident
// memory seen (sampled every 100 ms), "peak_rss_mb" the process's peak;
// "replies" how many the printer pushed; "request_after_s" from the push's
// last reply until the printer had the host's next request, and
// "answered_s" until the host had the answer to it announced.
#include "BenchSupport.h"
#include "editor/HubAssembly.h"
#include "model/CommUI.h"
#include "model/DevParam.h"
#include "model/HubLink.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QWidget>

#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

QByteArray frame(const QJsonObject &obj)
{
    const QByteArray text = QJsonDocument(obj).toJson(QJsonDocument::Compact);
    QByteArray bytes("\x1B\x02", 2);
    bytes.append(char((text.size() >> 8) & 0xFF));
    bytes.append(char(text.size() & 0xFF));
    return bytes + text;
}

// The n-th pushed reply: 100 texts of two CJK characters, all new.
QByteArray textsReply(int n)
{
    QJsonArray modules;
    for (int k = 0; k < 100; ++k) {
        const int v = n * 100 + k;
        const QString text = QChar(0x4E00 + v % 20000) + QString(QChar(0x4E00 + (v / 20000) % 20000));
        modules.append(QJsonObject {{"mtype", 0}, {"x", 0}, {"y", 0}, {"pixelSize", 24}, {"text", text}});
    }
    const QJsonObject mesg {{"fileName", QStringLiteral("txt%1.msg").arg(n % 2)}, {"modules", modules}};
    return frame({{"Mesg", mesg}});
}

// The printer, on a thread of its own with blocking sockets.
class PushingPrinter
{
public:
    explicit PushingPrinter(double pushSeconds)
        : m_pushSeconds(pushSeconds)
    {
        m_listener = listenOnLoopback(&m_port);
        if (m_listener >= 0)
            m_thread = std::thread([this] { run(); });
    }
    ~PushingPrinter()
    {
        m_stop = true;
        if (m_client >= 0)
            ::shutdown(m_client, SHUT_RDWR);
        ::shutdown(m_listener, SHUT_RDWR);
        if (m_thread.joinable())
            m_thread.join();
        if (m_client >= 0)
            ::close(m_client);
        if (m_listener >= 0)
            ::close(m_listener);
    }

    quint16 port() const { return m_port; }
    bool requestAfterPush() const { return m_requestAfter >= 0; }
    double requestAfterSeconds() const { return m_requestAfter; }
    int pushed() const { return m_pushed; }
    Clock::time_point pushEnd() const { return m_pushEnd; }
    bool pushOver() const { return m_pushOver; }

private:
    bool sendAll(const QByteArray &bytes)
    {
        qint64 sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n = ::send(m_client, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += n;
        }
        return true;
    }

    // Reads until one frame from the host (the opening frame included) is
    // whole and drops it; false when the host went.
    bool readFrame()
    {
        for (;;) {
            const int start = m_buffer.indexOf("\x1B\x02");
            if (start >= 0 && m_buffer.size() >= start + 4) {
                const bool opening = quint8(m_buffer.at(start + 2)) == 0x1B && quint8(m_buffer.at(start + 3)) == 0xFF;
                const int length = opening ? 0 : (quint8(m_buffer.at(start + 2)) << 8) | quint8(m_buffer.at(start + 3));
                if (m_buffer.size() >= start + 4 + length) {
                    m_buffer.remove(0, start + 4 + length);
                    return true;
                }
            }
            char chunk[65536];
            const ssize_t n = ::recv(m_client, chunk, sizeof chunk, 0);
            if (n <= 0 || m_stop)
                return false;
            m_buffer.append(chunk, int(n));
        }
    }

    void run()
    {
        m_client = ::accept(m_listener, nullptr, nullptr);
        if (m_client < 0)
            return;
        const QByteArray small = frame({{"DevState", QJsonObject {{"state", 0}}}});
        // The opening frame and the first request, answered.
        for (int i = 0; i < 2; ++i) {
            if (!readFrame() || !sendAll(small))
                return;
        }
        if (!readFrame())
            return;
        const Clock::time_point start = Clock::now();
        while (!m_stop && secondsSince(start) < m_pushSeconds) {
            if (!sendAll(textsReply(m_pushed)))
                return;
            ++m_pushed;
        }
        m_pushEnd = Clock::now();
        m_pushOver = true;
        while (readFrame()) {
            if (m_requestAfter < 0)
                m_requestAfter = secondsSince(m_pushEnd);
            if (!sendAll(small))
                return;
        }
    }

    double m_pushSeconds;
    quint16 m_port = 0;
    int m_listener = -1;
    std::atomic<int> m_client {-1};
    QByteArray m_buffer;
    std::thread m_thread;
    std::atomic<bool> m_stop {false};
    std::atomic<bool> m_pushOver {false};
    std::atomic<int> m_pushed {0};
    std::atomic<double> m_requestAfter {-1};
    Clock::time_point m_pushEnd;
};

double residentMb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toDouble() / 1024;
    }
    return 0;
}

void pushTexts(benchmark::State &state, double pushSeconds)
{
    for (auto _ : state) {
        QTemporaryDir dir;
        if (!workIn(dir, {QStringLiteral("config/mesg")})) {
            state.SkipWithError("no working directory");
            return;
        }
        QWidget sheet;
        DevParam *hub = DevParam::instance(&sheet, nullptr, &HubAssembly::assemble);
        PushingPrinter printer(pushSeconds);
        CommUI::Config config;
        config.linkPort = printer.port();
        CommUI link(config);
        HubLink hubLink(hub, &link);
        hubLink.connectToLink();
        double answeredAfter = -1;
        QObject::connect(&link, &CommUI::hasReceivedJsonObject, &link, [&] {
            if (printer.requestAfterPush() && answeredAfter < 0)
                answeredAfter = secondsSince(printer.pushEnd());
        });
        double mostResident = 0;
        QTimer sample;
        QObject::connect(&sample, &QTimer::timeout, [&] { mostResident = qMax(mostResident, residentMb("VmRSS:")); });
        sample.start(100);

        EventLoopTurns turns;
        turns.start();
        link.connectPrinter(QStringLiteral("127.0.0.1"));
        const Clock::time_point start = Clock::now();
        while (answeredAfter < 0 && secondsSince(start) < pushSeconds + 300)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
        turns.stop();
        sample.stop();

        state.counters["longest_ms"] = turns.longestWallMs();
        state.counters["longest_cpu_ms"] = turns.longestCpuMs();
        state.counters["rss_mb"] = mostResident;
        state.counters["peak_rss_mb"] = residentMb("VmHWM:");
        state.counters["replies"] = printer.pushed();
        state.counters["request_after_s"] = printer.requestAfterSeconds();
        state.counters["answered_s"] = answeredAfter;
        link.disConnect();
        delete hub;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

int main(int argc, char **argv)
{
    offscreenByDefault();
    QApplication app(argc, argv);
    dropDebugTraces();
    benchmark::RegisterBenchmark("push/texts-15s", pushTexts, 15.0)
        ->Unit(benchmark::kSecond)
        ->UseRealTime()
        ->Iterations(1);
    return runBenchmarks(argc, argv);
}
