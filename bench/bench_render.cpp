// The render service beside a bare echo server of the same framing, both on
// 127.0.0.1 in this process: a client sends one request, waits for the
// whole reply and sends the next, as a controller that asks for one element
// at a time does. The client, the servers and the event loop share one
// thread, as the service shares the window's.
//
// Cases:
//   echo                 a server that cuts the same requests
//                        (RenderRequestBuffer) and answers each at once with
//                        a reply of the same header, the request's text as
//                        its rows: the price of the loopback, the event loop
//                        and the framing alone;
//   render/text          the render service's connection (RenderConnection,
//                        ElementRenderer) asked again and again for a small
//                        text element; the side file keeps its bitmap;
//   render/text-changing the same, two texts in turn, so that every request
//                        writes the side file anew.
// The "per_echo" counter of a render case is its requests per second over
// those of the echo case of the same run (the echo case runs first); the
// "side_file_writes" counter says how often the side file was replaced.
#include "BenchSupport.h"
#include "devparam/ElementRenderer.h"
#include "devparam/RenderConnection.h"
#include "devparam/RenderRequestBuffer.h"
#include "editor/HubAssembly.h"
#include "model/DevParam.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QWidget>

#include <sys/stat.h>

#include <memory>

namespace {

const QString kSideFile = QStringLiteral("./output2.bmp");

// Requests per second of the echo case in this run; 0 until it has run.
double g_echoRate = 0;

QByteArray request(quint8 id, const QString &text)
{
    const QByteArray json =
        QJsonDocument(QJsonObject{{"mtype", 0}, {"text", text}}).toJson(QJsonDocument::Compact);
    QByteArray out("\x1B\x00", 2);
    out.append(static_cast<char>(id));
    out.append(static_cast<char>(json.size() >> 8));
    out.append(static_cast<char>(json.size() & 0xFF));
    return out + json;
}

// Answers every request at once: 1B 03 id, W = 8, H = the text's length,
// then the text, one byte a row.
class EchoConnection : public QObject
{
public:
    explicit EchoConnection(QTcpSocket *socket)
        : QObject(socket),
          m_socket(socket)
    {
        connect(socket, &QTcpSocket::readyRead, this, [this] {
            for (const RenderRequestBuffer::Request &r : m_requests.append(m_socket->readAll())) {
                const int h = r.json.size();
                const char head[] = {'\x1B', '\x03', char(r.id), 0, 8, char(h >> 8), char(h & 0xFF)};
                m_socket->write(QByteArray(head, 7) + r.json);
            }
        });
    }

private:
    QTcpSocket *m_socket;
    RenderRequestBuffer m_requests;
};

// A server on 127.0.0.1 handing each connection to make(socket), and one
// client connected to it.
class Loop
{
public:
    template<typename Make>
    explicit Loop(Make make)
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this, make] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                make(socket);
        });
        if (!m_server.listen(QHostAddress::LocalHost, 0))
            return;
        m_client.connectToHost(QHostAddress::LocalHost, m_server.serverPort());
        m_ready = m_client.waitForConnected(5000);
        // The server side takes the connection in the event loop.
        while (m_ready && !m_server.findChild<QTcpSocket *>())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    bool ready() const { return m_ready; }

    // Sends the request and returns once its whole reply is in; false when
    // the reply does not start as one.
    bool ask(const QByteArray &bytes)
    {
        m_client.write(bytes);
        for (;;) {
            m_reply.append(m_client.readAll());
            if (m_reply.size() >= 7) {
                if (m_reply.at(0) != '\x1B' || m_reply.at(1) != '\x03')
                    return false;
                const auto *d = reinterpret_cast<const uchar *>(m_reply.constData());
                const int w = (d[3] << 8) | d[4];
                const int h = (d[5] << 8) | d[6];
                const int size = 7 + h * ((w + 7) / 8);
                if (m_reply.size() >= size) {
                    m_reply.remove(0, size);
                    return true;
                }
            }
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    }

private:
    QTcpServer m_server;
    QTcpSocket m_client;
    QByteArray m_reply;
    bool m_ready = false;
};

// The side file's inode and modification time in ns: a file replaced
// through a rename, or rewritten, changes it.
std::pair<qint64, qint64> sideFileStamp()
{
    struct stat st {};
    if (::stat(QFile::encodeName(kSideFile).constData(), &st) != 0)
        return {0, 0};
    return {qint64(st.st_ino), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

// Runs the requests in turn for the state's iterations; the rate in
// requests per second.
double run(benchmark::State &state, Loop &loop, const QList<QByteArray> &requests, int *sideFileWrites = nullptr)
{
    if (!loop.ready()) {
        state.SkipWithError("no connection on loopback");
        return 0;
    }
    // Once before timing: fonts, the side file and the buffers are set up.
    for (const QByteArray &r : requests)
        loop.ask(r);
    auto stamp = sideFileStamp();
    int writes = 0;
    int turn = 0;
    QElapsedTimer clock;
    clock.start();
    for (auto _ : state) {
        if (!loop.ask(requests.at(turn))) {
            state.SkipWithError("not a reply");
            return 0;
        }
        turn = (turn + 1) % requests.size();
        if (sideFileWrites) {
            const auto now = sideFileStamp();
            writes += now != stamp ? 1 : 0;
            stamp = now;
        }
    }
    const double rate = double(state.iterations()) * 1e9 / double(clock.nsecsElapsed());
    state.SetItemsProcessed(state.iterations());
    if (sideFileWrites)
        *sideFileWrites = writes;
    return rate;
}

void echo(benchmark::State &state)
{
    Loop loop([](QTcpSocket *socket) { new EchoConnection(socket); });
    g_echoRate = run(state, loop, {request(1, QStringLiteral("A"))});
}

void render(benchmark::State &state, const QStringList &texts)
{
    ElementRenderer renderer(kSideFile);
    Loop loop([&renderer](QTcpSocket *socket) { new RenderConnection(socket, &renderer); });
    QList<QByteArray> requests;
    for (const QString &text : texts)
        requests << request(quint8(requests.size() + 1), text);
    int writes = 0;
    const double rate = run(state, loop, requests, &writes);
    state.counters["side_file_writes"] = writes;
    if (g_echoRate > 0)
        state.counters["per_echo"] = rate / g_echoRate;
}

} // namespace

int main(int argc, char **argv)
{
    offscreenByDefault();
    QApplication app(argc, argv);
    dropDebugTraces();

    QTemporaryDir workDir;
    if (!workDir.isValid() || !QDir::setCurrent(workDir.path()))
        return 2;
    // The program renders with its hub in place.
    QWidget sheet;
    DevParam::instance(&sheet, nullptr, &HubAssembly::assemble);

    // Real time: the client waits for the loopback as much as it works.
    benchmark::RegisterBenchmark("echo", echo)->UseRealTime();
    benchmark::RegisterBenchmark("render/text", render, QStringList{QStringLiteral("A")})->UseRealTime();
    benchmark::RegisterBenchmark("render/text-changing", render,
                                 QStringList{QStringLiteral("A"), QStringLiteral("B")})
        ->UseRealTime();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    delete DevParam::instance();
    return 0;
}
