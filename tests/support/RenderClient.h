#ifndef RENDERCLIENT_H
#define RENDERCLIENT_H

#include "Patience.h"

#include <QByteArray>
#include <QHostAddress>
#include <QJsonObject>
#include <QList>
#include <QObject>

class QTcpSocket;

// A client of the render service for tests, on loopback only: it connects to
// 127.0.0.1 at a given port, from 127.0.0.1 or another loopback source
// address (127.0.0.2, ...); any other source is refused and nothing is
// opened. It writes requests whole, split in two writes with a gap between
// them, or several in one write, and collects the replies parsed.
//
// A request that gets no reply shows as a following request whose reply
// arrives first and alone: the service answers in order.
class RenderClient : public QObject
{
    Q_OBJECT
public:
    // One reply: 1B 03 id W H, then H rows of (W + 7) / 8 bytes.
    struct Reply
    {
        quint8 id = 0;
        int width = 0;
        int height = 0;
        QByteArray rows;
        QByteArray raw; // every byte, header included

        int bytesPerRow() const { return (width + 7) / 8; }
        // Pixel x of row y: bit x % 8 of byte x / 8.
        bool bit(int x, int y) const;
        // Bit b (0 = least significant) of the row's byte i, padding included.
        bool rawBit(int byte, int b, int y) const;
    };

    enum class Outcome {
        Open,    // connected
        Refused, // the system refused the connection: nothing listens there
        Failed,  // anything else, or no outcome in time
    };

    explicit RenderClient(quint16 port, const QHostAddress &source = QHostAddress(QHostAddress::LocalHost),
                          QObject *parent = nullptr);
    ~RenderClient() override;

    // Connects, waiting for the system to make the connection or refuse it.
    // Open once the connection was made, even when the service has closed it
    // again meanwhile (that shows as closedByService() once the event loop
    // has run).
    Outcome open(int timeoutMs = kPatienceMs);
    // Waits until the service has closed an open connection; true when it did.
    bool waitForClosedByService(int timeoutMs = kPatienceMs);
    // True once the service (not this client) ended an open connection.
    bool closedByService() const { return m_closedByService; }
    bool isOpen() const;
    // Ends the connection from this side and waits until it is down.
    void close();
    quint16 localPort() const;

    bool write(const QByteArray &bytes);
    // Each part in a write of its own, with a gap of gapMs between two
    // writes during which the event loop runs, so the service reads the
    // parts separately.
    bool writeParts(const QList<QByteArray> &parts, int gapMs = 50);
    // The first `at` bytes, then the rest after the gap.
    bool writeSplit(const QByteArray &bytes, int at, int gapMs = 50);

    // While held, the client takes no more than a few KB from its socket, so
    // the service's replies back up as behind a client that never reads.
    // Released, it takes and parses everything again.
    void holdReading(bool hold);

    // Waits until at least count replies have arrived in all.
    bool waitForReplies(int count, int timeoutMs = kPatienceMs);
    QList<Reply> replies() const { return m_replies; }
    // Received bytes that make no whole reply (yet), or that start none.
    QByteArray unparsed() const { return m_buffer; }

    // Request bytes: head (bytes 0 and 1, not examined by the service), id,
    // the text's length, big-endian, then the text. lengthField < 0 writes
    // the text's own length.
    static QByteArray request(quint8 id, const QByteArray &json, int lengthField = -1,
                              const QByteArray &head = QByteArray("\x1B\x00", 2));
    // The compact JSON text of an element object as a request.
    static QByteArray request(quint8 id, const QJsonObject &element);

private:
    void readReplies();

    quint16 m_port = 0;
    QHostAddress m_source;
    QTcpSocket *m_socket = nullptr;
    QByteArray m_buffer;
    QList<Reply> m_replies;
    bool m_wasOpen = false;
    bool m_closing = false;
    bool m_closedByService = false;
    bool m_holdReading = false;

    Q_DISABLE_COPY(RenderClient)
};

#endif // RENDERCLIENT_H
