#include "RenderClient.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

bool RenderClient::Reply::bit(int x, int y) const
{
    return rawBit(x / 8, x % 8, y);
}

bool RenderClient::Reply::rawBit(int byte, int b, int y) const
{
    const auto value = static_cast<uchar>(rows.at(y * bytesPerRow() + byte));
    return (value >> b) & 1;
}

RenderClient::RenderClient(quint16 port, const QHostAddress &source, QObject *parent)
    : QObject(parent),
      m_port(port),
      m_source(source),
      m_socket(new QTcpSocket(this))
{
    connect(m_socket, &QTcpSocket::readyRead, this, &RenderClient::readReplies);
    connect(m_socket, &QTcpSocket::disconnected, this, [this] {
        if (m_wasOpen && !m_closing)
            m_closedByService = true;
    });
}

RenderClient::~RenderClient()
{
    m_socket->disconnect(this);
    m_socket->abort();
}

RenderClient::Outcome RenderClient::open(int timeoutMs)
{
    // Tests talk to this machine only.
    if (!m_source.isLoopback() || m_source.protocol() != QAbstractSocket::IPv4Protocol)
        return Outcome::Failed;
    // The connection is made by the system before this returns, not found
    // made later in the event loop: the service runs on this same thread and
    // may take the connection and end it at once (a peer it refuses). Seen
    // from the event loop, on a busy machine the service could end it before
    // this socket learnt that its connect had finished, and a connection made
    // and closed read as one refused.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return Outcome::Failed;
    sockaddr_in from {};
    from.sin_family = AF_INET;
    from.sin_addr.s_addr = htonl(m_source.toIPv4Address());
    sockaddr_in to {};
    to.sin_family = AF_INET;
    to.sin_port = htons(m_port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The connect's own wait is bounded like any other wait of a test.
    const timeval patience {timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    int result = ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
    if (result == 0)
        result = ::bind(fd, reinterpret_cast<const sockaddr *>(&from), sizeof from);
    if (result == 0) {
        do
            result = ::connect(fd, reinterpret_cast<const sockaddr *>(&to), sizeof to);
        while (result != 0 && errno == EINTR);
    }
    if (result != 0) {
        const bool refused = errno == ECONNREFUSED;
        ::close(fd);
        return refused ? Outcome::Refused : Outcome::Failed;
    }
    m_wasOpen = true;
    // A reset that came meanwhile is read as the service closing the
    // connection once the event loop runs.
    if (!m_socket->setSocketDescriptor(fd)) {
        ::close(fd);
        return Outcome::Failed;
    }
    return Outcome::Open;
}

bool RenderClient::waitForClosedByService(int timeoutMs)
{
    return QTest::qWaitFor([this] { return m_closedByService; }, timeoutMs);
}

bool RenderClient::isOpen() const
{
    return m_socket->state() == QAbstractSocket::ConnectedState;
}

void RenderClient::close()
{
    m_closing = true;
    m_socket->disconnectFromHost();
    if (!QTest::qWaitFor([this] { return m_socket->state() == QAbstractSocket::UnconnectedState; }, kPatienceMs))
        m_socket->abort();
}

quint16 RenderClient::localPort() const
{
    return m_socket->localPort();
}

bool RenderClient::write(const QByteArray &bytes)
{
    if (!isOpen() || m_socket->write(bytes) != bytes.size())
        return false;
    m_socket->flush();
    return true;
}

bool RenderClient::writeParts(const QList<QByteArray> &parts, int gapMs)
{
    for (int i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            QEventLoop gap;
            QTimer::singleShot(gapMs, &gap, &QEventLoop::quit);
            gap.exec();
        }
        if (!write(parts.at(i)))
            return false;
    }
    return true;
}

bool RenderClient::writeSplit(const QByteArray &bytes, int at, int gapMs)
{
    return writeParts({bytes.left(at), bytes.mid(at)}, gapMs);
}

bool RenderClient::waitForReplies(int count, int timeoutMs)
{
    return QTest::qWaitFor([this, count] { return m_replies.size() >= count; }, timeoutMs);
}

void RenderClient::holdReading(bool hold)
{
    m_holdReading = hold;
    // The socket stops taking bytes from the system once this many wait in it.
    m_socket->setReadBufferSize(hold ? 4096 : 0);
    if (!hold)
        readReplies();
}

void RenderClient::readReplies()
{
    if (m_holdReading)
        return;
    m_buffer.append(m_socket->readAll());
    for (;;) {
        if (m_buffer.size() < 7 || m_buffer.at(0) != '\x1B' || m_buffer.at(1) != '\x03')
            return;
        const auto *d = reinterpret_cast<const uchar *>(m_buffer.constData());
        Reply r;
        r.id = d[2];
        r.width = (d[3] << 8) | d[4];
        r.height = (d[5] << 8) | d[6];
        const int size = 7 + r.height * r.bytesPerRow();
        if (m_buffer.size() < size)
            return;
        r.raw = m_buffer.left(size);
        r.rows = m_buffer.mid(7, size - 7);
        m_replies.append(r);
        m_buffer.remove(0, size);
    }
}

QByteArray RenderClient::request(quint8 id, const QByteArray &json, int lengthField, const QByteArray &head)
{
    const int length = lengthField < 0 ? json.size() : lengthField;
    QByteArray out = head.left(2);
    out.append(static_cast<char>(id));
    out.append(static_cast<char>((length >> 8) & 0xFF));
    out.append(static_cast<char>(length & 0xFF));
    out.append(json);
    return out;
}

QByteArray RenderClient::request(quint8 id, const QJsonObject &element)
{
    return request(id, QJsonDocument(element).toJson(QJsonDocument::Compact));
}
