// A byte stream from the printer, fed to the link's frame reader through a
// real loopback connection: whatever the stream holds (split, joined or
// broken frames, garbage, huge lengths), the link must keep reading. After
// the input the stream carries enough filler to complete any frame the
// input left open, then one frame of its own; the link must announce that
// frame, or it has lost its place in the stream.
#include "FuzzEnvironment.h"
#include "Patience.h"

#include "model/CommUI.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

CommUI *link = nullptr;
QTcpSocket *printer = nullptr;
int lastEnd = 0; // the number in the last end frame announced

const QString EndKey = QStringLiteral("end of fuzz input");

QByteArray frame(const QByteArray &text)
{
    return QByteArray("\x1B\x02", 2) + char((text.size() >> 8) & 0xFF) + char(text.size() & 0xFF) + text;
}

bool waitFor(const std::function<bool()> &done)
{
    const QDeadlineTimer deadline(kPatienceMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv);
    static QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost))
        qFatal("cannot listen on the loopback address");
    CommUI::Config config;
    config.discoveryAddress = QHostAddress(QHostAddress::LocalHost);
    config.linkPort = server.serverPort();
    // Nothing falls due and nothing times out during a run: what the link
    // announces depends on the bytes alone.
    config.replyWaitMs = 24 * 3600 * 1000;
    config.replyTimeoutMs = 24 * 3600 * 1000;
    config.partialFrameMs = 24 * 3600 * 1000;
    link = new CommUI(config);
    QObject::connect(link, &CommUI::hasReceivedJsonObject, [](const QJsonObject &obj) {
        const QJsonValue end = obj.value(EndKey);
        if (end.isDouble())
            lastEnd = end.toInt();
    });
    if (!link->connectPrinter(QStringLiteral("127.0.0.1"))
        || !waitFor([] { return server.hasPendingConnections(); }))
        qFatal("the link does not connect");
    printer = server.nextPendingConnection();
    // The opening frame and every request go unread into the void.
    QObject::connect(printer, &QTcpSocket::readyRead, [] { printer->readAll(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int count = 0;
    const int end = ++count;
    // Zero bytes start no frame: they complete whatever frame the input left
    // open (at most a header short of its 65535 bytes) and are then dropped.
    const QByteArray filler(CommUI::HeaderSize + CommUI::MaxFrameText + CommUI::HeaderSize, '\0');
    printer->write(reinterpret_cast<const char *>(data), qint64(size));
    printer->write(filler);
    printer->write(frame("{\"" + EndKey.toUtf8() + "\":" + QByteArray::number(end) + "}"));
    if (!waitFor([end] { return lastEnd == end; })) {
        std::fprintf(stderr, "the link never announced the frame after the input\n");
        std::abort();
    }
    return 0;
}
