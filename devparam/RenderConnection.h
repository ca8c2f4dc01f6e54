#ifndef RENDERCONNECTION_H
#define RENDERCONNECTION_H

#include "devparam/ElementRenderer.h"
#include "devparam/RenderRequestBuffer.h"

#include <QObject>
#include <QPointer>

class QTcpSocket;

// Serves the requests of one render client on its connection: cuts the byte
// stream into requests (RenderRequestBuffer), has each answered by the
// renderer and writes the reply, in order.
//
// One request per turn of the event loop: the window's thread draws the
// elements, so a client that sends many requests at once must not hold it
// for all of them; timers, input and painting run between two requests.
//
// Replies that the client does not take wait in the socket. While more than
// MaxPendingBytes of them wait, nothing more is read: the socket keeps at
// most one whole request (its read buffer is set to that), so a client that
// sends and never reads fills its own side of the connection, not the
// host's memory. Serving goes on as the replies drain.
//
// The connection lives as the socket's child, and does nothing once the
// socket is gone.
class RenderConnection : public QObject
{
    Q_OBJECT
public:
    // A few of the largest replies: enough that a client reading as fast as
    // it asks never waits for this limit.
    static constexpr qint64 MaxPendingBytes = 3 * ElementRenderer::MaxReplySize;

    // Takes the connected socket's bytes from now on; the renderer is not
    // owned and must outlive the socket.
    RenderConnection(QTcpSocket *socket, ElementRenderer *renderer);

    // Bytes held of the request being collected (at most one request).
    int heldBytes() const { return m_requests.size(); }

private:
    // Asks for serveOne() in the next turn of the event loop, once.
    void serveLater();
    // Answers the next complete request, if there is one and the client has
    // taken enough of the replies so far.
    void serveOne();
    bool tooMuchPending() const;

    QPointer<QTcpSocket> m_socket;
    ElementRenderer *m_renderer = nullptr;
    RenderRequestBuffer m_requests;
    bool m_serveQueued = false;

    Q_DISABLE_COPY(RenderConnection)
};

#endif // RENDERCONNECTION_H
