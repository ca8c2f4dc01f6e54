/*
 * Exchanges length-prefixed JSON frames with a local TCP listener for tests. open connects and
 * writes a fixed four-byte opening frame. send wraps each request in a two-byte marker and a
 * big-endian length. read runs on readyRead and moves complete frames from a buffer into the reply
 * list. exchange and the wait helpers spin the event loop through QTest::qWaitFor, which lets read
 * run, until enough replies or a closed socket appear.
 */
#include "LinkClient.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QTest>

LinkClient::LinkClient(QObject *parent)
    : QObject(parent)
{
    connect(&m_socket, &QTcpSocket::readyRead, this, &LinkClient::read);
}

bool LinkClient::open(quint16 port, int timeoutMs)
{
    m_socket.connectToHost(QHostAddress::LocalHost, port);
    if (!m_socket.waitForConnected(timeoutMs))
        return false;
    m_socket.write(QByteArray("\x1B\x02\x1B\xFF", 4));
    return true;
}

bool LinkClient::isConnected() const
{
    return m_socket.state() == QAbstractSocket::ConnectedState;
}

void LinkClient::send(const QJsonObject &request)
{
    const QByteArray text = QJsonDocument(request).toJson(QJsonDocument::Compact);
    QByteArray frame("\x1B\x02", 2);
    // The high byte comes first, then the low byte: a 300-byte text gives 0x01 then 0x2C.
    frame.append(char(quint8(text.size() >> 8)));
    frame.append(char(quint8(text.size())));
    m_socket.write(frame + text);
}

QJsonObject LinkClient::exchange(const QJsonObject &request, int timeoutMs)
{
    // Counting replies before sending means that, with one reply stored, the answer is awaited as
    // the second and read from index 1.
    const int before = m_replies.size();
    send(request);
    return waitForReplies(before + 1, timeoutMs) ? m_replies.at(before) : QJsonObject();
}

bool LinkClient::waitForReplies(int count, int timeoutMs)
{
    return QTest::qWaitFor([this, count] { return m_replies.size() >= count; }, timeoutMs);
}

bool LinkClient::waitForClose(int timeoutMs)
{
    return QTest::qWaitFor([this] { return m_socket.state() == QAbstractSocket::UnconnectedState; }, timeoutMs);
}

void LinkClient::read()
{
    m_buffer.append(m_socket.readAll());
    while (m_buffer.size() >= 4 && m_buffer.startsWith(QByteArray("\x1B\x02", 2))) {
        const int length = (quint8(m_buffer.at(2)) << 8) | quint8(m_buffer.at(3));
        // A partial frame stays buffered until later readyRead calls bring the rest.
        if (m_buffer.size() < 4 + length)
            return;
        m_replies.append(QJsonDocument::fromJson(m_buffer.mid(4, length)).object());
        m_buffer.remove(0, 4 + length);
    }
}
