#include "RenderClient.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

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
    // Noted as it happens: the service may close the connection before the
    // waiting loop looks at the state again.
    connect(m_socket, &QTcpSocket::connected, this, [this] { m_wasOpen = true; });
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
    if (!m_source.isLoopback())
        return Outcome::Failed;
    if (!m_socket->bind(m_source, 0))
        return Outcome::Failed;
    m_socket->connectToHost(QHostAddress(QHostAddress::LocalHost), m_port);
    const bool settled = QTest::qWaitFor([this] {
        return m_wasOpen || m_socket->state() == QAbstractSocket::UnconnectedState;
    }, timeoutMs);
    if (m_wasOpen)
        return Outcome::Open;
    if (settled && m_socket->error() == QAbstractSocket::ConnectionRefusedError)
        return Outcome::Refused;
    return Outcome::Failed;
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
