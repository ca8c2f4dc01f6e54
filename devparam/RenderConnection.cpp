#include "devparam/RenderConnection.h"

#include <QTcpSocket>

RenderConnection::RenderConnection(QTcpSocket *socket, ElementRenderer *renderer)
    : QObject(socket),
      m_socket(socket),
      m_renderer(renderer)
{
    // At most one whole request waits in the socket; this takes from it only
    // what the request being collected still lacks.
    socket->setReadBufferSize(RenderRequestBuffer::MaxRequestSize);
    connect(socket, &QTcpSocket::readyRead, this, &RenderConnection::serveLater);
    connect(socket, &QTcpSocket::bytesWritten, this, [this] {
        if (!tooMuchPending())
            serveLater();
    });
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
    // Waiting replies: bytesWritten() brings this back once they drain.
    if (!m_socket || tooMuchPending())
        return;
    for (;;) {
        const QByteArray bytes = m_socket->read(m_requests.missing());
        // All read: readyRead() brings this back.
        if (bytes.isEmpty())
            return;
        // Reading no more than missing() completes at most one request.
        const QList<RenderRequestBuffer::Request> complete = m_requests.append(bytes);
        if (complete.isEmpty())
            continue;
        const RenderRequestBuffer::Request &request = complete.first();
        QByteArray reply;
        if (m_renderer->reply(request.id, request.json, reply))
            m_socket->write(reply);
        // The next request, if any, in the next turn.
        serveLater();
        return;
    }
}
