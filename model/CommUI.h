#ifndef COMMUI_H
#define COMMUI_H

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
    };

    // Longest JSON text a frame can carry (16-bit length).
    static constexpr int MaxFrameText = 0xFFFF;
    static constexpr int HeaderSize = 4;

    explicit CommUI(QObject *parent = nullptr);
    explicit CommUI(const Config &config, QObject *parent = nullptr);

    QAbstractSocket::SocketState socketState() const;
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

private:
    enum class Phase {
        Idle,          // no connection has been made yet
        InitSent,      // opening frame sent, no reply yet
        RequestSent,   // request due and announced, no reply yet
        ReplyReceived, // reply received, next request not yet due
    };

    // Announces every whole frame at the front of m_receiveBuffer and drops
    // what cannot start one.
    void takeFrames();
    void announceFrame(const QByteArray &text);
    QString peerIp() const;
    void closeAfterTimeout(void (CommUI::*timeoutSignal)(QString));

    Config m_config;
    QUdpSocket *m_udpSocket = nullptr;
    QTcpSocket *m_tcpSocket = nullptr;
    QByteArray m_receiveBuffer;
    QTimer m_receiveDataTimer;
    QTimer m_commTimer;
    Phase m_phase = Phase::Idle;

    static QPointer<QTcpSocket> s_tcpSocket;

    Q_DISABLE_COPY(CommUI)
};

#endif // COMMUI_H
