#ifndef LINKCLIENT_H
#define LINKCLIENT_H

#include "Patience.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QTcpSocket>

// The host's side of the printer link written anew for the tests, apart from
// the program's own link: connects to 127.0.0.1, sends the opening frame and
// requests as frames (1B 02, 16-bit big-endian length, compact JSON), and
// collects every reply frame.
class LinkClient : public QObject
{
    Q_OBJECT
public:
    explicit LinkClient(QObject *parent = nullptr);

    // Connects and sends the opening frame; false when no connection came.
    bool open(quint16 port, int timeoutMs = kPatienceMs);
    bool isConnected() const;
    // Sends a request and waits for the reply frame that answers it; an
    // empty object when none came in time.
    QJsonObject exchange(const QJsonObject &request, int timeoutMs = kPatienceMs);
    // Sends a request without waiting.
    void send(const QJsonObject &request);
    // Every reply received, in order, the answer to the opening frame first.
    QList<QJsonObject> replies() const { return m_replies; }
    bool waitForReplies(int count, int timeoutMs = kPatienceMs);
    // Waits until the printer has closed the connection.
    bool waitForClose(int timeoutMs = kPatienceMs);

    // Requests until a reply satisfies the test or the time is up; the
    // replies are collected as usual. True when one did.
    template <typename Test>
    bool pollUntil(Test test, int timeoutMs = kPatienceMs);

private:
    void read();

    QTcpSocket m_socket;
    QByteArray m_buffer;
    QList<QJsonObject> m_replies;

    Q_DISABLE_COPY(LinkClient)
};

template <typename Test>
bool LinkClient::pollUntil(Test test, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        if (test(exchange(QJsonObject(), timeoutMs)))
            return true;
    }
    return false;
}

#endif // LINKCLIENT_H
