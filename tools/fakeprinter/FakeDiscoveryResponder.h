#ifndef FAKEDISCOVERYRESPONDER_H
#define FAKEDISCOVERYRESPONDER_H

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QUdpSocket>

// The printer's side of discovery: a UDP socket on a loopback address that
// answers every "GetIPAddr" datagram with the scripted answers, in order, to
// the sender. It answers loopback senders only.
class FakeDiscoveryResponder : public QObject
{
    Q_OBJECT
public:
    explicit FakeDiscoveryResponder(QObject *parent = nullptr);

    // Binds to a loopback address only; port 0 picks a free port.
    bool bind(const QHostAddress &address, quint16 port = 0);
    quint16 port() const;
    QString errorString() const;

    // Datagrams sent for each request; initially one "PrinterIP:127.0.0.1,KD45P".
    // Any bytes may be scripted, including texts no printer would send.
    void setAnswers(const QList<QByteArray> &answers);
    // Every datagram received, in order, whether or not it was answered.
    QList<QByteArray> requests() const;

signals:
    void requestReceived(QByteArray datagram);

private:
    void readRequests();

    QUdpSocket m_socket;
    QList<QByteArray> m_answers;
    QList<QByteArray> m_requests;

    Q_DISABLE_COPY(FakeDiscoveryResponder)
};

#endif // FAKEDISCOVERYRESPONDER_H
