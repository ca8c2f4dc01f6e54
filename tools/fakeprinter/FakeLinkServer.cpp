/*
 * Plays the printer on the JSON link over TCP. acceptClient keeps only the newest connection, and
 * readClient splits its bytes into opening, JSON and junk frames. record answers each non-junk
 * frame by adding a reply's steps to the outbox. pump writes those steps in order, and a delayed
 * step parks the whole outbox on the single-shot step timer. A dropped or replaced client clears
 * the buffer and the outbox.
 */
#include "FakeLinkServer.h"

#include <QJsonDocument>
#include <QTcpSocket>

namespace {

// The opening frame is tested before the length-prefixed form: read as a JSON frame, its bytes 1B
// FF would announce 7167 bytes of text.
const QByteArray OpeningFrame("\x1B\x02\x1B\xFF", 4);
const QByteArray FrameStart("\x1B\x02", 2);

} // namespace

FakeLinkServer::FakeLinkServer(QObject *parent)
    : QObject(parent),
      m_defaultReply(FakeReply::frame(QJsonObject()))
{
    m_stepTimer.setSingleShot(true);
    connect(&m_server, &QTcpServer::newConnection, this, &FakeLinkServer::acceptClient);
    connect(&m_stepTimer, &QTimer::timeout, this, &FakeLinkServer::pump);
}

FakeLinkServer::~FakeLinkServer()
{
    // The server deletes the client socket after our members are gone; its
    // last signals must not reach us.
    if (m_client)
        m_client->disconnect(this);
}

bool FakeLinkServer::listen(const QHostAddress &address, quint16 port)
{
    if (!address.isLoopback())
        return false;
    return m_server.listen(address, port);
}

quint16 FakeLinkServer::port() const
{
    return m_server.serverPort();
}

QString FakeLinkServer::errorString() const
{
    return m_server.errorString();
}

void FakeLinkServer::setDefaultReply(const FakeReply &reply)
{
    m_defaultReply = reply;
}

void FakeLinkServer::queueReply(const FakeReply &reply)
{
    m_replies.enqueue(reply);
}

void FakeLinkServer::send(const FakeReply &reply)
{
    enqueue(reply);
}

void FakeLinkServer::closeClient()
{
    if (m_client)
        m_client->abort();
}

bool FakeLinkServer::hasClient() const
{
    return m_client && m_client->state() == QAbstractSocket::ConnectedState;
}

void FakeLinkServer::holdReading(bool hold)
{
    m_holdReading = hold;
    // What arrived meanwhile signals nothing more: read it now.
    if (!hold)
        readClient();
}

QByteArray FakeLinkServer::unread() const
{
    // peek leaves the bytes in the socket, so ending a hold still reads and answers them.
    return m_client ? m_client->peek(m_client->bytesAvailable()) : QByteArray();
}

QList<FakeFrame> FakeLinkServer::frames() const
{
    return m_frames;
}

void FakeLinkServer::setKeepFrames(bool keep)
{
    m_keepFrames = keep;
    if (!keep)
        m_frames.clear();
}

int FakeLinkServer::connectionCount() const
{
    return m_connections;
}

void FakeLinkServer::acceptClient()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        // One host at a time, like the printer: a newer connection wins.
        if (m_client) {
            // The old socket is detached before the abort, so its disconnected signal neither runs
            // dropClient nor emits clientDisconnected for the replaced connection.
            m_client->disconnect(this);
            m_client->abort();
            m_client->deleteLater();
        }
        m_client = socket;
        m_buffer.clear();
        m_outbox.clear();
        m_stepTimer.stop();
        ++m_connections;
        connect(socket, &QTcpSocket::readyRead, this, &FakeLinkServer::readClient);
        connect(socket, &QTcpSocket::disconnected, this, &FakeLinkServer::dropClient);
        emit clientConnected();
    }
}

void FakeLinkServer::dropClient()
{
    m_outbox.clear();
    m_stepTimer.stop();
    if (m_client) {
        m_client->disconnect(this);
        m_client->deleteLater();
        m_client = nullptr;
    }
    emit clientDisconnected();
}

void FakeLinkServer::readClient()
{
    if (!m_client || m_holdReading)
        return;
    m_buffer.append(m_client->readAll());
    // The host writes whole, well-formed frames; anything else is recorded
    // as junk (the rest of the buffer) so that a test can see it.
    while (!m_buffer.isEmpty()) {
        if (m_buffer.startsWith(OpeningFrame)) {
            record(FakeFrame::Kind::Opening, OpeningFrame.size());
        } else if (m_buffer.size() < 4 && FrameStart.startsWith(m_buffer.left(2))) {
            return; // a header still on its way
        } else if (m_buffer.startsWith(FrameStart)) {
            // The length is two big-endian bytes: 00 05 means five bytes of text, so the frame is
            // complete at nine bytes.
            const int length = (quint8(m_buffer.at(2)) << 8) | quint8(m_buffer.at(3));
            if (m_buffer.size() < 4 + length)
                return;
            record(FakeFrame::Kind::Json, 4 + length);
        } else {
            // Junk takes the whole rest of the buffer, including any valid frame that follows it
            // in the same read.
            record(FakeFrame::Kind::Junk, m_buffer.size());
        }
    }
}

void FakeLinkServer::record(FakeFrame::Kind kind, int size)
{
    FakeFrame frame;
    frame.kind = kind;
    frame.raw = m_buffer.left(size);
    m_buffer.remove(0, size);
    if (kind == FakeFrame::Kind::Json) {
        frame.text = frame.raw.mid(4);
        // Text that is not JSON, or is a JSON array, leaves object empty.
        frame.object = QJsonDocument::fromJson(frame.text).object();
    }
    if (m_keepFrames)
        m_frames.append(frame);
    emit frameReceived(frame.raw);
    // Junk is recorded but never answered, so queued replies pair only with real frames.
    if (kind != FakeFrame::Kind::Junk)
        enqueue(m_replies.isEmpty() ? m_defaultReply : m_replies.dequeue());
}

void FakeLinkServer::enqueue(const FakeReply &reply)
{
    m_outbox.append(reply.steps);
    pump();
}

void FakeLinkServer::pump()
{
    while (!m_outbox.isEmpty() && !m_stepTimer.isActive()) {
        FakeReply::Step &next = m_outbox.first();
        if (next.delayMs > 0) {
            m_stepTimer.start(next.delayMs);
            // Zeroing the delay lets the timer's pump write this step at once instead of waiting
            // again.
            next.delayMs = 0;
            return;
        }
        const FakeReply::Step step = m_outbox.takeFirst();
        // With no client, the step is dropped rather than kept for a later connection.
        if (!m_client)
            continue;
        if (step.close) {
            // Later steps stay in the outbox until disconnected runs dropClient, which clears
            // them.
            m_client->disconnectFromHost();
            return;
        }
        m_client->write(step.bytes);
        m_client->flush();
    }
}
