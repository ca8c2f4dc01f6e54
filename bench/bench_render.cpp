// The render service of the server-mode page beside a bare echo server of
// the same framing, both on 127.0.0.1 in this process: a client sends one
// request, waits for the whole reply and sends the next, as a controller
// that asks for one element at a time does. The client runs on a thread of
// its own, as a client is a program of its own; the page (DevParamWPWidget,
// switched on as the operator does) and the echo server serve on this
// thread, as the page serves on the window's, and the page draws what it
// hands over on its drawing thread (RenderDrawer).
//
// Cases:
//   echo                 a server that cuts the same requests
//                        (RenderRequestBuffer) and answers each at once with
//                        a reply of the same header, the request's text as
//                        its rows: the price of the loopback, the event loop
//                        and the framing alone;
//   render/text          the page asked again and again for a small text
//                        element; the side file keeps its bitmap;
//   render/text-changing the same, two texts in turn, so that every request
//                        writes the side file anew;
//   hold/...             one costly request at a time (the largest elements
//                        a hostile client can ask for: huge texts, fields,
//                        symbols, turned by 45 degrees, as the fuzz
//                        findings' render client sends them, and the
//                        largest picture at its largest size, turned), each
//                        answered whole before the next, while a
//                        zero-interval timer samples the event loop.
// The "per_echo" counter of a render case is its requests per second over
// those of the echo case of the same run (the echo case runs first); the
// "side_file_writes" counter says how often the side file was replaced; the
// CPU column is this thread's time, the window's thread's share of a
// request. The "hold_ms" counter of a hold case is the longest time the
// event loop went without a turn while the page answered (the median over
// the requests; "hold_max_ms" the longest of them): how long one request
// holds the window. "hold_cpu_ms" is the longest stretch of this thread's
// CPU time without a turn (the median over the requests), which a busy
// machine does not stretch: the window's own work in one go. "first_hold_ms"
// and "first_hold_cpu_ms" are those of the case's first request, which is
// not timed: the first with a new font draws its glyph set.
#include "BenchSupport.h"
#include "RenderServiceClient.h"
#include "devparam/RenderRequestBuffer.h"
#include "editor/HubAssembly.h"
#include "message/ComPictureModule.h"
#include "model/DevParam.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

const QString kSideFile = QStringLiteral("./output2.bmp");

// Requests per second of the echo case in this run; 0 until it has run.
double g_echoRate = 0;

QByteArray request(quint8 id, const QJsonObject &element)
{
    return renderRequest(id, element);
}

QByteArray request(quint8 id, const QString &text)
{
    return request(id, QJsonObject{{"mtype", 0}, {"text", text}});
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

// A bare server of the same framing at a free port of 127.0.0.1, and its client.
class Echo
{
public:
    Echo()
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                new EchoConnection(socket);
        });
        if (m_server.listen(QHostAddress::LocalHost, 0))
            client = std::make_unique<RenderServiceClient>(m_server.serverPort());
    }

    std::unique_ptr<RenderServiceClient> client;

private:
    QTcpServer m_server;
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
double run(benchmark::State &state, RenderServiceClient *client, const QList<QByteArray> &requests,
           int *sideFileWrites = nullptr)
{
    if (!client || !client->ready()) {
        state.SkipWithError("no connection on loopback");
        return 0;
    }
    // Once before timing: fonts, the side file and the buffers are set up.
    for (const QByteArray &r : requests)
        client->ask(r);
    auto stamp = sideFileStamp();
    int writes = 0;
    int turn = 0;
    QElapsedTimer clock;
    clock.start();
    for (auto _ : state) {
        if (!client->ask(requests.at(turn))) {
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
    Echo echo;
    g_echoRate = run(state, echo.client.get(), {request(1, QStringLiteral("A"))});
}

void render(benchmark::State &state, const QStringList &texts)
{
    RenderServicePage page;
    QList<QByteArray> requests;
    for (const QString &text : texts)
        requests << request(quint8(requests.size() + 1), text);
    int writes = 0;
    const double rate = run(state, page.client.get(), requests, &writes);
    state.counters["side_file_writes"] = writes;
    if (g_echoRate > 0)
        state.counters["per_echo"] = rate / g_echoRate;
}

// Asks, and measures the event loop's turns until the reply is in; false
// as ask().
bool askTimed(EventLoopTurns &turns, RenderServiceClient &client, const QByteArray &bytes)
{
    turns.start();
    const bool ok = client.ask(bytes);
    turns.stop();
    return ok;
}

// One costly request after another, the longest turns of the event loop
// measured by EventLoopTurns.
void hold(benchmark::State &state, const QJsonObject &element)
{
    RenderServicePage page;
    const QByteArray bytes = request(1, element);
    if (!page.client || !page.client->ready()) {
        state.SkipWithError("no connection on loopback");
        return;
    }
    EventLoopTurns turns;
    // Once before timing, measured apart: the fonts are loaded, the glyph
    // set of a new font drawn.
    askTimed(turns, *page.client, bytes);
    state.counters["first_hold_ms"] = turns.longestWallMs();
    state.counters["first_hold_cpu_ms"] = turns.longestCpuMs();
    std::vector<double> holds;
    std::vector<double> cpuHolds;
    for (auto _ : state) {
        if (!askTimed(turns, *page.client, bytes)) {
            state.SkipWithError("not a reply");
            return;
        }
        holds.push_back(turns.longestWallMs());
        cpuHolds.push_back(turns.longestCpuMs());
    }
    state.counters["hold_ms"] = median(holds);
    state.counters["hold_max_ms"] = *std::max_element(holds.begin(), holds.end());
    state.counters["hold_cpu_ms"] = median(cpuHolds);
    // What was drawn: 0 x 0 for an element beyond the limits.
    state.counters["reply_w"] = page.client->lastSize().width();
    state.counters["reply_h"] = page.client->lastSize().height();
}

// The costly requests a hostile client sends (the fuzz findings' render
// client, scenario "expensive"), by name.
QList<QPair<QString, QJsonObject>> costlyRequests()
{
    const auto text = [](int letters, int pixelSize, int direc) {
        return QJsonObject{{"mtype", 0}, {"text", QString(letters, QLatin1Char('W'))}, {"pixelSize", pixelSize},
                           {"direc", direc}};
    };
    const auto field = [](int direc) {
        return QJsonObject{{"mtype", 6}, {"length", 5120}, {"direc", direc}, {"pixelSize", 700}};
    };
    // The human-readable line is drawn whole: at a font size whose line
    // would be wider than an element may grow, the element is refused and
    // nothing is drawn, so the symbols here keep a line that fits.
    const auto symbol = [](int symbology, int scale, int letters, QLatin1Char letter, int direc, int codeHeight) {
        QJsonObject settings{{"symbol", symbology}, {"fontsize", 100}, {"scale", scale}};
        if (codeHeight)
            settings.insert(QStringLiteral("codeHeight"), codeHeight);
        const QJsonObject part{{"type", 0}, {"index", 1001}, {"marker", ""}, {"text", QString(letters, letter)}};
        return QJsonObject{{"mtype", 5}, {"direc", direc}, {"BarCode", settings}, {"part", QJsonArray{part}}};
    };
    const auto sized = [](QJsonObject element, double dotsize) {
        QJsonObject settings = element.value(QStringLiteral("BarCode")).toObject();
        settings.insert(QStringLiteral("dotsize"), dotsize);
        element.insert(QStringLiteral("BarCode"), settings);
        return element;
    };
    // The largest picture (1280 x 960, stripes so that it packs small)
    // shown at twice its size and turned by 45 degrees.
    QImage stripes(1280, 960, QImage::Format_Mono);
    stripes.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    for (int y = 0; y < stripes.height(); ++y)
        std::fill_n(stripes.scanLine(y), stripes.bytesPerLine(), uchar((y / 4) % 2 ? 0x0F : 0xF0));
    const QJsonObject picture{{"mtype", 3},
                              {"img", ComPictureModule::encodeImg(stripes)},
                              {"sWidth", 2560},
                              {"sHeight", 1920},
                              {"direc", 45}};
    return {
        {QStringLiteral("picture-1280x960-2560x1920-45deg"), picture},
        {QStringLiteral("text-40W-600px"), text(40, 600, 0)},
        {QStringLiteral("text-300W-700px"), text(300, 700, 0)},
        {QStringLiteral("text-40W-700px-45deg"), text(40, 700, 45)},
        {QStringLiteral("text-5000W-700px"), text(5000, 700, 0)},
        {QStringLiteral("text-30000W-5px"), text(30000, 5, 0)},
        {QStringLiteral("field-5120-700px-45deg"), field(45)},
        {QStringLiteral("field-5120-700px"), field(0)},
        {QStringLiteral("qr-2000-scale100"), symbol(58, 100, 2000, QLatin1Char('X'), 0, 0)},
        {QStringLiteral("code128-80-scale100"), symbol(20, 100, 80, QLatin1Char('1'), 0, 600)},
        {QStringLiteral("qr-1000-scale20-45deg"), symbol(58, 20, 1000, QLatin1Char('X'), 45, 0)},
        // "scale" above is no member of a barcode; "dotsize" is: symbols
        // drawn as large as the largest sheet's dots allow.
        {QStringLiteral("code128-80-dotsize20"), sized(symbol(20, 100, 80, QLatin1Char('1'), 0, 600), 20)},
        {QStringLiteral("qr-2000-dotsize20"), sized(symbol(58, 100, 2000, QLatin1Char('X'), 0, 0), 20)},
    };
}

} // namespace

int main(int argc, char **argv)
{
    offscreenByDefault();
    QApplication app(argc, argv);
    dropDebugTraces();

    QTemporaryDir workDir;
    if (!workIn(workDir))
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
    for (const auto &costly : costlyRequests()) {
        benchmark::RegisterBenchmark(("hold/" + costly.first).toStdString().c_str(), hold, costly.second)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    delete DevParam::instance();
    return 0;
}
