/*
 * Plays the printer in UDP discovery. The constructor wires readyRead to readRequests, which
 * records every datagram and sends all scripted answers only to a loopback sender of exactly
 * "GetIPAddr". Nothing arrives until bind succeeds.
 */
#include "FakeDiscoveryResponder.h"

#include <QNetworkDatagram>

FakeDiscoveryResponder::FakeDiscoveryResponder(QObject *parent)
    : QObject(parent),
      m_answers {QByteArrayLiteral("PrinterIP:127.0.0.1,KD45P")}
{
    connect(&m_socket, &QUdpSocket::readyRead, this, &FakeDiscoveryResponder::readRequests);
}

bool FakeDiscoveryResponder::bind(const QHostAddress &address, quint16 port)
{
    if (!address.isLoopback())
        return false;
    return m_socket.bind(address, port);
}

quint16 FakeDiscoveryResponder::port() const
{
    return m_socket.localPort();
}

QString FakeDiscoveryResponder::errorString() const
{
    return m_socket.errorString();
}

void FakeDiscoveryResponder::setAnswers(const QList<QByteArray> &answers)
{
    m_answers = answers;
}

QList<QByteArray> FakeDiscoveryResponder::requests() const
{
    return m_requests;
}

void FakeDiscoveryResponder::readRequests()
{
    while (m_socket.hasPendingDatagrams()) {
        const QNetworkDatagram request = m_socket.receiveDatagram();
        m_requests.append(request.data());
        emit requestReceived(request.data());
        // Recording and the signal come first, so an unanswered datagram still shows in
        // requests(). The match is on whole bytes, so "GetIPAddr\n" gets no reply.
        if (request.data() != "GetIPAddr" || !request.senderAddress().isLoopback())
            continue;
        for (const QByteArray &answer : qAsConst(m_answers))
            m_socket.writeDatagram(answer, request.senderAddress(), request.senderPort());
    }
}
