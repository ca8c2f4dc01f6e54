#ifndef RENDERCONNECTION_H
#define RENDERCONNECTION_H

#include "devparam/ElementRenderer.h"
#include "devparam/RenderRequestBuffer.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

class QTcpSocket;
class RenderDrawer;

// Serves the requests of one render client on its connection: cuts the byte
// stream into requests (RenderRequestBuffer), has each drawn (RenderDrawer)
// and writes the reply, in order.
//
// One request at a time, the next read only once the reply to the last is
// written: the costly elements are drawn on the drawing thread, so however
// costly a request, the window's thread only reads it, takes what it shows
// from the program's state and writes its reply (it draws a small text
// itself, RenderDrawer); timers, input and painting run meanwhile.
//
// Replies that the client does not take wait in the socket. While more than
// MaxPendingBytes of them wait, nothing more is read: the socket keeps at
// most one whole request (its read buffer is set to that), so a client that
// sends and never reads fills its own side of the connection, not the
// host's memory. Serving goes on as the replies drain.
//
// A request that the client has begun and leaves incomplete for the
// creator's time limit (from when the service first waits for the rest of
// it) ends the connection: a faulty client cannot hold the service, which
// serves one client at a time, for good.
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
    // Time a request may stay incomplete, in ms, unless the creator says.
    static constexpr int DefaultIncompleteMs = 10000;

    // Takes the connected socket's bytes from now on; the drawer is not
    // owned and must outlive the socket. A request incomplete for
    // incompleteMs ms ends the connection.
    RenderConnection(QTcpSocket *socket, RenderDrawer *drawer, int incompleteMs = DefaultIncompleteMs);

    // Bytes held of the request being collected (at most one request).
    int heldBytes() const { return m_requests.size(); }
    // A request of this client is being drawn on the drawing thread;
    // nothing more is read meanwhile.
    bool isDrawing() const { return m_drawing; }

private:
    // Asks for serveOne() in the next turn of the event loop, once.
    void serveLater();
    // Reads the next complete request and has it drawn, if there is one,
    // no request is being drawn, and the client has taken enough of the
    // replies so far.
    void serveOne();
    void replyDrawn(const QByteArray &reply);
    void incompleteTimedOut();
    bool tooMuchPending() const;

    QPointer<QTcpSocket> m_socket;
    RenderDrawer *m_drawer = nullptr;
    RenderRequestBuffer m_requests;
    // Runs while a request is begun and the service waits for its rest.
    QTimer m_incomplete;
    bool m_serveQueued = false;
    bool m_drawing = false;
    // Reading stopped while too many replies wait; bytesWritten() resumes it.
    bool m_heldByReplies = false;

    Q_DISABLE_COPY(RenderConnection)
};

#endif // RENDERCONNECTION_H
