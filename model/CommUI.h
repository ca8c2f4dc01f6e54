#ifndef COMMUI_H
#define COMMUI_H

#include "model/ReplyQueue.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QHostAddress>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QTcpSocket;
class QUdpSocket;

// The link to the printer: UDP discovery, and one TCP connection that runs the
// request/reply cycle. Every message in either direction is one frame:
//
//   0x1B 0x02 <length, 16-bit big-endian> <length bytes of compact JSON>
//
// The only exception is the opening frame 1B 02 1B FF, sent once per
// connection. The link knows nothing of the records: it announces every
// received object (hasReceivedJsonObject) and every moment a request is due
// (sendJsonObject); whoever holds it answers the latter with write().
//
// A printer may send faster than the window can apply what it sends (one
// that pushes replies without waiting for requests). The link therefore
// keeps reading what arrives apart from announcing it: every whole frame
// read is a reply that has arrived (it answers the request and restarts the
// wait for the next one), and it waits in a queue until its turn; each turn
// of the event loop reads at most a bounded part of what arrived and
// announces one reply. Replies that wait may be taken together by the
// rules of whoever applies them (setReplyRules(): a reply superseded by a
// newer one need not be applied). What waits is bounded (Config); while
// the queue is full the link takes nothing more from the socket, whose own
// buffer is bounded too, so the printer's sends wait in the network until
// the window has caught up. The next request goes out only once every
// reply that arrived before it has been announced.
class CommUI : public QObject
{
    Q_OBJECT
public:
    // Addresses, ports and intervals chosen by whoever creates the link.
    // The defaults are those of the printer and of the program.
    struct Config
    {
        QHostAddress discoveryAddress {QHostAddress::Broadcast}; // where "GetIPAddr" goes
        quint16 discoveryPort = 5000;
        quint16 linkPort = 6000;     // TCP port of the printer
        int replyWaitMs = 1000;      // from a reply to the next request
        int replyTimeoutMs = 5000;   // for an answer to the opening frame or a request
        int partialFrameMs = 200;    // an incomplete frame is dropped this long after its last bytes
        qint64 maxWaitingBytes = 1 << 20; // replies that wait to be announced, as compact JSON text
    };

    // Longest JSON text a frame can carry (16-bit length).
    static constexpr int MaxFrameText = 0xFFFF;
    static constexpr int HeaderSize = 4;

    explicit CommUI(QObject *parent = nullptr);
    explicit CommUI(const Config &config, QObject *parent = nullptr);

    QAbstractSocket::SocketState socketState() const;
    // How replies that wait may be taken together; without rules each is
    // announced as it came.
    void setReplyRules(ReplyQueue::Rules rules);
    // What waits to be announced: replies, and their compact JSON text.
    int waitingReplies() const { return m_waiting.count(); }
    qint64 waitingBytes() const { return m_waiting.bytes(); }
    // Writes bytes that are already framed; false when not connected.
    bool writeFrame(const QByteArray &bytes);

signals:
    void hasSearchedPrinter(QString listIp);
    void stateChanged(QAbstractSocket::SocketState state);
    void hasReceivedJsonObject(QJsonObject obj);
    // The printer did not answer the opening frame; the link is closed.
    void replyTimeout_init(QString ip);
    // The printer did not answer a request; the link is closed.
    void replyTimeout_general(QString ip);
    void sendJsonObject();

public slots:
    void searchPrinters();
    // Starts connecting; true only says that connecting was started (the
    // outcome arrives through stateChanged). False for an address that does
    // not make a host with the link port.
    bool connectPrinter(QString printerIp);
    void disConnect();
    // Sends obj as one frame; false when not connected or when its compact
    // text exceeds MaxFrameText (then nothing is sent).
    bool write(QJsonObject obj);
    bool init_write();
    // The link socket is one per process (the most recently created link);
    // pages ask these without holding the link object.
    static QString hostIp();
    static bool isConnected();

private slots:
    // The link's own handlers of its sockets and timers.
    void stateChanged_slot(QAbstractSocket::SocketState state);
    void on_udpSocket_receivedData();
    void on_tcpSocket_receivedData();
    void on_receiveDataTimer_timeout();
    void commTimer_timeout();
    void takeTurn();

private:
    enum class Phase {
        Idle,          // no connection has been made yet
        InitSent,      // opening frame sent, no reply yet
        RequestSent,   // request due and announced, no reply yet
        ReplyReceived, // reply received, next request not yet due
    };

    // Reads from the socket, at most readBudget bytes, while the queue has
    // room, and takes every whole frame read; true when bytes were read.
    bool takeBytes(qint64 readBudget);
    // Takes every whole frame at the front of m_receiveBuffer into the queue
    // while it has room, and drops what cannot start a frame.
    void takeFrames();
    void frameTaken(const QByteArray &text);
    // Announces the reply waiting first, unless one is being announced
    // (a listener's own event loop); then the request that waited for it.
    void announceWaiting();
    // Replies wait to be announced, or bytes that arrived to be read.
    bool repliesWait() const;
    // The request that is due, once nothing that arrived before it waits.
    void sendDueRequest();
    void sendRequest();
    void scheduleTurn();
    // The link leaves the connected state: what arrived before is announced.
    void announceRest();
    QString peerIp() const;
    void closeAfterTimeout(void (CommUI::*timeoutSignal)(QString));

    Config m_config;
    QUdpSocket *m_udpSocket = nullptr;
    QTcpSocket *m_tcpSocket = nullptr;
    QByteArray m_receiveBuffer;
    QTimer m_receiveDataTimer;
    QTimer m_commTimer;
    QTimer m_turnTimer; // one turn of reading and announcing, 0 ms
    Phase m_phase = Phase::Idle;
    ReplyQueue m_waiting;
    bool m_requestDue = false;  // the wait for the next request is over; replies still wait
    bool m_announcing = false;  // inside hasReceivedJsonObject: the next reply waits
    bool m_leaving = false;     // announcing what arrived before the link went

    static QPointer<QTcpSocket> s_tcpSocket;

    Q_DISABLE_COPY(CommUI)
};

#endif // COMMUI_H
