#ifndef FAKELINKSERVER_H
#define FAKELINKSERVER_H

#include "FakeReply.h"

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QTcpServer>
#include <QTimer>

class QTcpSocket;

// One frame as the fake printer received it from the host.
struct FakeFrame
{
    enum class Kind {
        Opening, // exactly 1B 02 1B FF
        Json,    // 1B 02 <length> <text>
        Junk,    // bytes that start no frame; kept whole so a test sees them
    };
    Kind kind = Kind::Junk;
    QByteArray raw;     // every byte of the frame, header included
    QByteArray text;    // the JSON text of a Json frame
    QJsonObject object; // its object; empty when the text is no JSON object
};

// The printer's side of the JSON link: accepts one connection at a time on a
// loopback address, answers every frame it receives with one scripted reply,
// and records all frames.
//
// Replies: for each received frame, frameReceived() is emitted first (a
// listener may still queue the answer), then the next queued reply is taken,
// or the default reply when the queue is empty. Replies and pushed bytes go
// out strictly in order; a delayed step holds back everything after it.
class FakeLinkServer : public QObject
{
    Q_OBJECT
public:
    explicit FakeLinkServer(QObject *parent = nullptr);
    ~FakeLinkServer() override;

    // Listens on a loopback address only; port 0 picks a free port.
    bool listen(const QHostAddress &address, quint16 port = 0);
    quint16 port() const;
    QString errorString() const;

    // The answer to every frame while no queued reply is left. Initially an
    // empty object, {}.
    void setDefaultReply(const FakeReply &reply);
    void queueReply(const FakeReply &reply);
    // Writes now (after whatever is still going out), not as an answer.
    void send(const FakeReply &reply);
    // Drops the connection at once.
    void closeClient();

    bool hasClient() const;
    // While held, what the host writes stays unread in the socket: no frame
    // is recorded or answered until the hold ends, when everything that
    // arrived meanwhile is read. A test holds it to act at a moment the
    // host has a request on its way.
    void holdReading(bool hold);
    // What the host has written that has arrived and is not yet read.
    QByteArray unread() const;
    // Every frame received, unless keeping them was switched off (a printer
    // that runs for hours keeps none).
    QList<FakeFrame> frames() const;
    void setKeepFrames(bool keep);
    int connectionCount() const;

signals:
    void clientConnected();
    void clientDisconnected();
    void frameReceived(QByteArray raw);

private:
    void acceptClient();
    void readClient();
    void dropClient();
    void record(FakeFrame::Kind kind, int size);
    void enqueue(const FakeReply &reply);
    void pump();

    QTcpServer m_server;
    QPointer<QTcpSocket> m_client;
    QByteArray m_buffer;
    QList<FakeFrame> m_frames;
    QQueue<FakeReply> m_replies;
    FakeReply m_defaultReply;
    QList<FakeReply::Step> m_outbox;
    QTimer m_stepTimer;
    int m_connections = 0;
    bool m_keepFrames = true;
    bool m_holdReading = false;

    Q_DISABLE_COPY(FakeLinkServer)
};

#endif // FAKELINKSERVER_H
