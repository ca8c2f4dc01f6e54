#include "devparam/RenderConnection.h"

#include "devparam/RenderDrawer.h"

#include <QDebug>
#include <QHostAddress>
#include <QTcpSocket>

RenderConnection::RenderConnection(QTcpSocket *socket, RenderDrawer *drawer, int incompleteMs)
    : QObject(socket),
      m_socket(socket),
      m_drawer(drawer)
{
    // At most one whole request waits in the socket; this takes from it only
    // what the request being collected still lacks.
    socket->setReadBufferSize(RenderRequestBuffer::MaxRequestSize);
    connect(socket, &QTcpSocket::readyRead, this, &RenderConnection::serveLater);
    connect(socket, &QTcpSocket::bytesWritten, this, [this] {
        if (m_heldByReplies && !tooMuchPending()) {
            m_heldByReplies = false;
            serveLater();
        }
    });
    // Never early: a coarse timer may fire a twentieth before its time.
    m_incomplete.setTimerType(Qt::PreciseTimer);
    m_incomplete.setSingleShot(true);
    m_incomplete.setInterval(incompleteMs);
    connect(&m_incomplete, &QTimer::timeout, this, &RenderConnection::incompleteTimedOut);
    // Bytes that came with the connection are served too.
    serveLater();
}

void RenderConnection::serveLater()
{
    if (m_serveQueued)
        return;
    m_serveQueued = true;
    QMetaObject::invokeMethod(this, &RenderConnection::serveOne, Qt::QueuedConnection);
}

bool RenderConnection::tooMuchPending() const
{
    return m_socket && m_socket->bytesToWrite() > MaxPendingBytes;
}

void RenderConnection::serveOne()
{
    m_serveQueued = false;
    // Being drawn: replyDrawn() brings this back. Waiting replies:
    // bytesWritten() brings this back once they drain.
    if (!m_socket || m_drawing)
        return;
    if (tooMuchPending()) {
        m_heldByReplies = true;
        return;
    }
    for (;;) {
        const QByteArray bytes = m_socket->read(m_requests.missing());
        if (bytes.isEmpty()) {
            // All read: readyRead() brings this back. A request begun now
            // waits for the client alone.
            if (m_requests.size() > 0 && !m_incomplete.isActive())
                m_incomplete.start();
            return;
        }
        // Reading no more than missing() completes at most one request.
        const QList<RenderRequestBuffer::Request> complete = m_requests.append(bytes);
        if (complete.isEmpty())
            continue;
        m_incomplete.stop();
        const RenderRequestBuffer::Request &request = complete.first();
        QByteArray reply;
        switch (m_drawer->draw(request.id, request.json, this,
                               [this](const QByteArray &drawn) { replyDrawn(drawn); }, &reply)) {
        case RenderDrawer::Outcome::Handed:
            m_drawing = true;
            break;
        case RenderDrawer::Outcome::Drawn:
            replyDrawn(reply);
            break;
        case RenderDrawer::Outcome::NoReply:
            // The next request, if any, in the next turn.
            serveLater();
            break;
        }
        return;
    }
}

void RenderConnection::replyDrawn(const QByteArray &reply)
{
    m_drawing = false;
    // Ended meanwhile (the service switched off, the client refused), and
    // only deleted later: no reply to write.
    if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState)
        return;
    m_socket->write(reply);
    // The next request in the next turn when it has begun to come; else
    // readyRead() brings it.
    if (m_socket->bytesAvailable() > 0 || m_requests.size() > 0)
        serveLater();
}

void RenderConnection::incompleteTimedOut()
{
    // The rest may have come meanwhile while the client's replies held the
    // reading up: then the client is not the one waited for.
    if (!m_socket || m_requests.size() == 0 || m_socket->bytesAvailable() >= m_requests.missing())
        return;
    qDebug().noquote() << QStringLiteral("Render client dropped, request incomplete for %1 ms: %2")
                              .arg(m_incomplete.interval())
                              .arg(m_socket->peerAddress().toString());
    // The page sees the client go and listens again.
    m_socket->abort();
}
