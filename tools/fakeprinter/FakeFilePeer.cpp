#include "FakeFilePeer.h"

#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

#include <sys/socket.h>

namespace {

const char kEscape = '\x1B';
const char kSend = '\x02';
const char kFetch = '\x06';
const qint64 kHeldBufferBytes = 4096;
// An endless answer writes its filler in pieces of this size, the next once
// the connection holds less than one piece unwritten.
const int kEndlessPieceBytes = 64 * 1024;
// A connection that reads at a rate takes its bytes at these ticks.
const int kPaceTickMs = 50;

// What the socket of a connection reading at the rate holds at most: a
// tenth of a second's bytes.
qint64 paceBufferBytes(qint64 bytesPerSecond)
{
    return std::max<qint64>(bytesPerSecond / 10, 1);
}

QByteArray replyHeader(const QString &name, quint32 size)
{
    const QByteArray utf8 = name.toUtf8();
    QByteArray header;
    header.append(kEscape);
    header.append(kSend);
    for (int shift = 24; shift >= 0; shift -= 8)
        header.append(char(quint8(size >> shift)));
    header.append(char(quint8(utf8.size())));
    return header + utf8;
}

} // namespace

// One connection of the peer: parses what the host writes, records it in
// the peer, and writes the peer's answers in order, each after its delay.
class FakeFileConnection : public QObject
{
public:
    FakeFileConnection(FakeFilePeer *peer, QTcpSocket *socket, int rawIndex)
        : QObject(peer),
          m_peer(peer),
          m_socket(socket),
          m_rawIndex(rawIndex)
    {
        m_socket->setParent(this);
        m_stepTimer.setSingleShot(true);
        connect(m_socket, &QTcpSocket::readyRead, this, [this] { read(); });
        connect(m_socket, &QTcpSocket::disconnected, this, [this] { m_peer->dropConnection(this); });
        connect(m_socket, &QTcpSocket::bytesWritten, this, [this] { pump(); });
        connect(&m_stepTimer, &QTimer::timeout, this, [this] { pump(); });
        connect(&m_paceTimer, &QTimer::timeout, this, [this] { read(true); });
    }

    ~FakeFileConnection() override { m_socket->disconnect(this); }

    void send(const FakeReply &reply, bool endless = false)
    {
        m_outbox.append(reply.steps);
        m_endless = m_endless || endless;
        pump();
    }

    void writeRaw(const QByteArray &bytes) { m_socket->write(bytes); }

    void holdReading(bool hold)
    {
        // A full read buffer stops the socket reading from the system.
        m_socket->setReadBufferSize(hold ? kHeldBufferBytes : 0);
        if (!hold)
            read();
    }
    qint64 bytesToWrite() const { return m_socket->bytesToWrite(); }

    void readAt(qint64 bytesPerSecond)
    {
        m_rate = bytesPerSecond;
        // The socket holds a tenth of a second's bytes at most: the rest
        // waits in the system's buffers, as a slow printer leaves it there.
        m_socket->setReadBufferSize(bytesPerSecond > 0 ? paceBufferBytes(bytesPerSecond) : 0);
        if (bytesPerSecond > 0) {
            m_rateClock.start();
            m_taken = 0;
            m_paceTimer.start(kPaceTickMs);
        } else {
            m_paceTimer.stop();
            read();
        }
    }

private:
    // tick: the pace's timer; otherwise the socket has bytes.
    void read(bool tick = false)
    {
        if (m_peer->m_holdReading || (m_rate > 0 && !tick))
            return;
        QByteArray bytes;
        if (m_rate > 0) {
            // What the rate allows since it was set, less what was taken.
            const qint64 due = m_rate * m_rateClock.elapsed() / 1000 - m_taken;
            if (due <= 0)
                return;
            bytes = m_socket->read(due);
            m_taken += bytes.size();
        } else {
            bytes = m_socket->readAll();
        }
        m_peer->m_raw[m_rawIndex].append(bytes);
        m_buffer.append(bytes);
        while (!m_buffer.isEmpty() && m_socket->state() == QAbstractSocket::ConnectedState) {
            if (!takeOne())
                return;
        }
    }

    // Takes one piece of the stream off the buffer; false when more bytes
    // are needed.
    bool takeOne()
    {
        if (m_file >= 0)
            return takeContent();
        if (m_buffer.size() < 2)
            return false;
        if (m_buffer.at(0) != kEscape || (m_buffer.at(1) != kSend && m_buffer.at(1) != kFetch)) {
            m_buffer.clear(); // starts nothing: kept in the raw stream only
            return false;
        }
        const bool sending = m_buffer.at(1) == kSend;
        const int fixed = sending ? 7 : 3;
        if (m_buffer.size() < fixed)
            return false;
        const int nameBytes = quint8(m_buffer.at(fixed - 1));
        if (m_buffer.size() < fixed + nameBytes)
            return false;
        const QString name = QString::fromUtf8(m_buffer.mid(fixed, nameBytes));
        quint32 size = 0;
        for (int i = 2; sending && i < 6; ++i)
            size = (size << 8) | quint8(m_buffer.at(i));
        m_buffer.remove(0, fixed + nameBytes);
        if (sending) {
            m_file = m_peer->startSentFile(name, size);
            return takeContent();
        }
        m_peer->m_requests.append(name);
        emit m_peer->requestReceived(name);
        bool endless = false;
        const FakeReply reply = m_peer->answer(name, &endless);
        send(reply, endless);
        return true;
    }

    bool takeContent()
    {
        FakeSentFile &file = m_peer->sentFile(m_file);
        const qint64 missing = qint64(file.size) - file.bytes.size();
        const QByteArray piece = m_buffer.left(int(qMin<qint64>(missing, m_buffer.size())));
        m_buffer.remove(0, piece.size());
        file.bytes.append(piece);
        const qint64 limit = m_peer->m_closeAfterContent;
        if (limit >= 0 && file.bytes.size() >= limit && !file.complete && file.bytes.size() < qint64(file.size)) {
            m_socket->abort();
            return false;
        }
        if (file.bytes.size() < qint64(file.size))
            return false;
        file.complete = true;
        m_file = -1;
        emit m_peer->fileReceived(file);
        return true;
    }

    void pump()
    {
        while (!m_outbox.isEmpty() && !m_stepTimer.isActive()) {
            FakeReply::Step &next = m_outbox.first();
            if (next.delayMs > 0) {
                m_stepTimer.start(next.delayMs);
                next.delayMs = 0;
                return;
            }
            const FakeReply::Step step = m_outbox.takeFirst();
            if (step.close) {
                m_outbox.clear();
                m_socket->disconnectFromHost();
                return;
            }
            m_socket->write(step.bytes);
            m_socket->flush();
        }
        // Once the reply is out, an endless answer keeps one piece waiting.
        if (m_endless && m_outbox.isEmpty() && !m_stepTimer.isActive()
            && m_socket->state() == QAbstractSocket::ConnectedState && m_socket->bytesToWrite() < kEndlessPieceBytes) {
            m_socket->write(QByteArray(kEndlessPieceBytes, 'Z'));
            m_peer->m_endlessBytes += kEndlessPieceBytes;
        }
    }

    FakeFilePeer *m_peer;
    QTcpSocket *m_socket;
    int m_rawIndex;
    QByteArray m_buffer;
    int m_file = -1; // index of the sent file whose content is coming
    QList<FakeReply::Step> m_outbox;
    QTimer m_stepTimer;
    QTimer m_paceTimer;
    qint64 m_rate = 0;      // bytes a second taken at the ticks of m_paceTimer; 0: all as it comes
    QElapsedTimer m_rateClock; // since the rate was set
    qint64 m_taken = 0;     // since then
    bool m_endless = false; // filler follows the outbox until the host closes
};

FakeFilePeer::FakeFilePeer(QObject *parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &FakeFilePeer::acceptClients);
}

FakeFilePeer::~FakeFilePeer()
{
    for (FakeFileConnection *connection : qAsConst(m_connections))
        delete connection;
}

bool FakeFilePeer::listen(const QHostAddress &address, quint16 port)
{
    if (!address.isLoopback())
        return false;
    return m_server.listen(address, port);
}

quint16 FakeFilePeer::port() const
{
    return m_server.serverPort();
}

QString FakeFilePeer::errorString() const
{
    return m_server.errorString();
}

void FakeFilePeer::setFile(const QString &name, const QByteArray &bytes)
{
    m_files.insert(name, bytes);
}

void FakeFilePeer::setFileSource(std::function<std::optional<QByteArray>(const QString &)> source)
{
    m_source = std::move(source);
}

void FakeFilePeer::queueAnswer(const FakeFileAnswer &answer)
{
    m_answers.append(answer);
}

void FakeFilePeer::setDefaultAnswer(const FakeFileAnswer &answer)
{
    m_defaultAnswer = answer;
}

void FakeFilePeer::setCloseAfterContent(qint64 bytes)
{
    m_closeAfterContent = bytes;
}

void FakeFilePeer::writeBack(const QByteArray &bytes)
{
    // A copy: a connection that closes meanwhile leaves the list.
    const QList<FakeFileConnection *> connections = m_connections;
    for (FakeFileConnection *connection : connections)
        connection->writeRaw(bytes);
}

void FakeFilePeer::closeConnections()
{
    const QList<FakeFileConnection *> connections = m_connections;
    for (FakeFileConnection *connection : connections)
        connection->send(FakeReply::closing());
}

void FakeFilePeer::holdReading(bool hold)
{
    m_holdReading = hold;
    const QList<FakeFileConnection *> connections = m_connections;
    for (FakeFileConnection *connection : connections)
        connection->holdReading(hold);
}

void FakeFilePeer::setReadRate(qint64 bytesPerSecond)
{
    m_readRate = std::max<qint64>(bytesPerSecond, 0);
    const QList<FakeFileConnection *> connections = m_connections;
    for (FakeFileConnection *connection : connections)
        connection->readAt(m_readRate);
}

bool FakeFilePeer::setReceiveBufferSize(int bytes)
{
    // An accepted connection starts with the listener's buffer, and the
    // window it announces in its first answer is sized from it.
    const qintptr listener = m_server.socketDescriptor();
    return listener >= 0 && bytes > 0
        && ::setsockopt(int(listener), SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes) == 0;
}

qint64 FakeFilePeer::mostUnread() const
{
    int system = 0;
    socklen_t length = sizeof system;
    const qintptr listener = m_server.socketDescriptor();
    if (listener < 0 || ::getsockopt(int(listener), SOL_SOCKET, SO_RCVBUF, &system, &length) != 0)
        return -1;
    const qint64 own = m_holdReading ? kHeldBufferBytes : m_readRate > 0 ? paceBufferBytes(m_readRate) : 0;
    return qint64(system) + own;
}

qint64 FakeFilePeer::bytesWaiting() const
{
    qint64 waiting = 0;
    for (const FakeFileConnection *connection : m_connections)
        waiting += connection->bytesToWrite();
    return waiting;
}

QList<FakeSentFile> FakeFilePeer::sentFiles() const
{
    return m_sent;
}

QStringList FakeFilePeer::requests() const
{
    return m_requests;
}

QList<QByteArray> FakeFilePeer::rawStreams() const
{
    return m_raw;
}

int FakeFilePeer::connectionCount() const
{
    return m_accepted;
}

int FakeFilePeer::openConnections() const
{
    return m_connections.size();
}

void FakeFilePeer::acceptClients()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        m_raw.append(QByteArray());
        ++m_accepted;
        auto *connection = new FakeFileConnection(this, socket, m_raw.size() - 1);
        m_connections.append(connection);
        if (m_holdReading)
            connection->holdReading(true);
        if (m_readRate > 0)
            connection->readAt(m_readRate);
        emit clientConnected();
    }
}

FakeSentFile &FakeFilePeer::sentFile(int index)
{
    return m_sent[index];
}

int FakeFilePeer::startSentFile(const QString &name, quint32 size)
{
    FakeSentFile file;
    file.name = name;
    file.size = size;
    m_sent.append(file);
    return m_sent.size() - 1;
}

FakeReply FakeFilePeer::answer(const QString &name, bool *endless)
{
    const FakeFileAnswer shape = m_answers.isEmpty() ? m_defaultAnswer : m_answers.takeFirst();
    *endless = false;
    std::optional<QByteArray> content;
    if (m_files.contains(name))
        content = m_files.value(name);
    else if (m_source)
        content = m_source(name);
    if (shape.silent || !content)
        return FakeReply::silence();

    const QByteArray header = replyHeader(shape.name.value_or(name), shape.size.value_or(quint32(content->size())));
    if (shape.closeAfterContent >= 0) {
        FakeReply reply = FakeReply::split(header + content->left(int(shape.closeAfterContent)), shape.cuts,
                                           shape.gapMs);
        return reply.then(FakeReply::closing());
    }
    if (shape.stallAfterContent >= 0)
        return FakeReply::split(header + content->left(int(shape.stallAfterContent)), shape.cuts, shape.gapMs);
    // The filler begins in the write that ends the content, so that the host
    // finds it with the file's last bytes.
    *endless = shape.endless;
    QByteArray filler;
    if (shape.endless) {
        filler = QByteArray(kEndlessPieceBytes, 'Z');
        m_endlessBytes += filler.size();
    }
    return FakeReply::split(header + *content + shape.surplus + filler, shape.cuts, shape.gapMs);
}

void FakeFilePeer::dropConnection(FakeFileConnection *connection)
{
    m_connections.removeOne(connection);
    connection->deleteLater();
    emit clientDisconnected();
}
