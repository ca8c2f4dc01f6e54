#include "model/CommUI.h"

#include "model/JsonText.h"

#include <QJsonDocument>
#include <QNetworkDatagram>
#include <QTcpSocket>
#include <QUdpSocket>
#include <QUrl>

namespace {

const QByteArray FrameStart("\x1B\x02", 2);
const QByteArray OpeningFrame("\x1B\x02\x1B\xFF", 4);
const QByteArray DiscoveryRequest("GetIPAddr");
const QByteArray DiscoveryAnswerPrefix("PrinterIP:");

// What one turn of the event loop reads from the socket at most, and what
// the socket itself holds unread at most: four of the longest frames. A turn
// parses what it reads, a few milliseconds for this much JSON text.
constexpr qint64 ReadPerTurn = 4 * (CommUI::HeaderSize + CommUI::MaxFrameText);

// Printer models whose discovery answers are taken (exact, case-sensitive).
bool isKnownModel(const QByteArray &model)
{
    return model == "KD45P" || model == "KD35P" || model == "RV1P" || model == "RV2P";
}

} // namespace

QPointer<QTcpSocket> CommUI::s_tcpSocket;

CommUI::CommUI(QObject *parent)
    : CommUI(Config(), parent)
{
}

CommUI::CommUI(const Config &config, QObject *parent)
    : QObject(parent),
      m_config(config),
      m_udpSocket(new QUdpSocket(this)),
      m_tcpSocket(new QTcpSocket(this)),
      m_waiting(config.maxWaitingBytes, MaxFrameText)
{
    s_tcpSocket = m_tcpSocket;
    // Unbounded, the socket would take whatever the printer sends into
    // memory while the queue is full.
    m_tcpSocket->setReadBufferSize(ReadPerTurn);
    m_turnTimer.setSingleShot(true);
    m_turnTimer.setInterval(0);

    connect(m_udpSocket, &QUdpSocket::readyRead, this, &CommUI::on_udpSocket_receivedData);
    // Unlike readyRead(), which the socket withholds while a listener of it
    // runs an event loop of its own (a box opened for a reply), this comes
    // for every read: the link keeps reading whatever its listeners do.
    connect(m_tcpSocket, &QTcpSocket::channelReadyRead, this, &CommUI::on_tcpSocket_receivedData);
    // The slot relays the state first, so that listeners see the new state
    // before the link reacts to it (on connected: before the opening frame
    // is written).
    connect(m_tcpSocket, &QTcpSocket::stateChanged, this, &CommUI::stateChanged_slot);
    connect(&m_receiveDataTimer, &QTimer::timeout, this, &CommUI::on_receiveDataTimer_timeout);
    connect(&m_commTimer, &QTimer::timeout, this, &CommUI::commTimer_timeout);
    connect(&m_turnTimer, &QTimer::timeout, this, &CommUI::takeTurn);
}

QAbstractSocket::SocketState CommUI::socketState() const
{
    return m_tcpSocket->state();
}

void CommUI::setReplyRules(ReplyQueue::Rules rules)
{
    m_waiting.setRules(std::move(rules));
}

bool CommUI::writeFrame(const QByteArray &bytes)
{
    if (m_tcpSocket->state() != QAbstractSocket::ConnectedState)
        return false;
    m_tcpSocket->write(bytes);
    return true;
}

void CommUI::searchPrinters()
{
    // The socket is not bound beforehand: the system picks a free port at the
    // first datagram, and the printers answer to that port.
    m_udpSocket->writeDatagram(DiscoveryRequest, m_config.discoveryAddress, m_config.discoveryPort);
}

bool CommUI::connectPrinter(QString printerIp)
{
    const quint16 port = m_config.linkPort;
    const QUrl url = QUrl::fromUserInput(printerIp + QLatin1Char(':') + QString::number(port));
    // A text that is no plain host (empty, a path, a bare IPv6 address) reads
    // as a URL without that host and port; connecting there would reach
    // another machine or port than the one asked for.
    if (!url.isValid() || url.host().isEmpty() || url.port() != port)
        return false;
    m_tcpSocket->connectToHost(url.host(), port, QIODevice::ReadWrite,
                             QAbstractSocket::AnyIPProtocol);
    return true;
}

void CommUI::disConnect()
{
    switch (m_tcpSocket->state()) {
    case QAbstractSocket::HostLookupState:
    case QAbstractSocket::ConnectingState:
        m_tcpSocket->abort();
        break;
    case QAbstractSocket::ConnectedState:
        m_tcpSocket->close();
        break;
    default:
        break;
    }
}

bool CommUI::write(QJsonObject obj)
{
    const QByteArray text = QJsonDocument(obj).toJson(QJsonDocument::Compact);
    if (text.size() > MaxFrameText)
        return false;
    QByteArray frame;
    frame.reserve(HeaderSize + text.size());
    frame.append(FrameStart);
    frame.append(char((text.size() >> 8) & 0xFF));
    frame.append(char(text.size() & 0xFF));
    frame.append(text);
    return writeFrame(frame);
}

bool CommUI::init_write()
{
    return writeFrame(OpeningFrame);
}

QString CommUI::hostIp()
{
    if (!s_tcpSocket)
        return QString();
    return s_tcpSocket->peerAddress().toString();
}

bool CommUI::isConnected()
{
    return s_tcpSocket && s_tcpSocket->state() == QAbstractSocket::ConnectedState;
}

void CommUI::stateChanged_slot(QAbstractSocket::SocketState state)
{
    if (state == QAbstractSocket::ClosingState || state == QAbstractSocket::UnconnectedState)
        announceRest();
    emit stateChanged(state);
    switch (state) {
    case QAbstractSocket::UnconnectedState:
        m_commTimer.stop();
        m_requestDue = false;
        break;
    case QAbstractSocket::ConnectedState:
        // Bytes and replies left over from an earlier connection are no
        // part of this one.
        m_receiveDataTimer.stop();
        m_receiveBuffer.clear();
        m_waiting.clear();
        m_requestDue = false;
        init_write();
        m_phase = Phase::InitSent;
        m_commTimer.start(m_config.replyTimeoutMs);
        break;
    default:
        break;
    }
}

void CommUI::on_udpSocket_receivedData()
{
    while (m_udpSocket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_udpSocket->receiveDatagram();
        const QByteArray data = datagram.data();
        // "PrinterIP:<anything>[,<model>[,<anything>]]"; only the model is
        // read. The printer's address is the sender's, never the text's.
        if (!data.startsWith(DiscoveryAnswerPrefix))
            continue;
        if (data.contains(',')) {
            QByteArray model = data.split(',').at(1);
            const int zero = model.indexOf('\0');
            if (zero >= 0)
                model.truncate(zero);
            if (!isKnownModel(model))
                continue;
        }
        // The socket may be dual-stack: an IPv4 sender then shows as
        // ::ffff:a.b.c.d, reported in its plain IPv4 form.
        const QHostAddress sender = datagram.senderAddress();
        bool isIpv4 = false;
        const quint32 ipv4 = sender.toIPv4Address(&isIpv4);
        emit hasSearchedPrinter(isIpv4 ? QHostAddress(ipv4).toString() : sender.toString());
    }
}

void CommUI::on_tcpSocket_receivedData()
{
    // What arrives is a turn of its own: a reply that finds nothing waiting
    // is announced as it arrives, and only what waits behind it is paced.
    takeTurn();
}

void CommUI::scheduleTurn()
{
    if (!m_turnTimer.isActive())
        m_turnTimer.start();
}

void CommUI::takeTurn()
{
    const bool read = takeBytes(ReadPerTurn);
    // The partial-frame interval counts from the last bytes the printer
    // sent: it runs only while the link has read everything that arrived,
    // not while what arrived waits for the queue or the next turn.
    const bool behind = m_waiting.isFull() || m_tcpSocket->bytesAvailable() > 0;
    if (m_receiveBuffer.isEmpty() || behind)
        m_receiveDataTimer.stop();
    else if (read)
        m_receiveDataTimer.start(m_config.partialFrameMs);
    announceWaiting();
    sendDueRequest();
    const bool moreToRead = !m_waiting.isFull() && m_tcpSocket->bytesAvailable() > 0;
    if (moreToRead || (!m_waiting.isEmpty() && !m_announcing))
        scheduleTurn();
}

bool CommUI::takeBytes(qint64 readBudget)
{
    // Read in pieces no larger than one whole frame, so that the buffer never
    // holds more than one incomplete frame plus one piece.
    constexpr qint64 MaxRead = HeaderSize + MaxFrameText;
    bool read = false;
    takeFrames();
    while (readBudget > 0 && !m_waiting.isFull() && m_tcpSocket->bytesAvailable() > 0) {
        const QByteArray piece = m_tcpSocket->read(qMin(MaxRead, readBudget));
        readBudget -= piece.size();
        read = read || !piece.isEmpty();
        m_receiveBuffer.append(piece);
        takeFrames();
    }
    return read;
}

void CommUI::takeFrames()
{
    while (!m_waiting.isFull()) {
        const int start = m_receiveBuffer.indexOf(FrameStart);
        if (start < 0) {
            // No header: only a trailing 0x1B can still become one.
            const bool keepLast = m_receiveBuffer.endsWith('\x1B');
            m_receiveBuffer = keepLast ? QByteArray(1, '\x1B') : QByteArray();
            return;
        }
        m_receiveBuffer.remove(0, start);
        if (m_receiveBuffer.size() < HeaderSize)
            return;
        const int length = (quint8(m_receiveBuffer.at(2)) << 8) | quint8(m_receiveBuffer.at(3));
        if (m_receiveBuffer.size() < HeaderSize + length)
            return;
        const QByteArray text = m_receiveBuffer.mid(HeaderSize, length);
        m_receiveBuffer.remove(0, HeaderSize + length);
        frameTaken(text);
    }
}

void CommUI::frameTaken(const QByteArray &text)
{
    // A whole frame is the printer's answer, whenever it is announced.
    m_commTimer.stop();
    // Not JSON, or not an object at the top level: an empty object.
    m_waiting.push(parseJsonText(text).object(), text.size());
    m_phase = Phase::ReplyReceived;
    m_requestDue = false;
    m_commTimer.start(m_config.replyWaitMs);
}

void CommUI::announceWaiting()
{
    if (m_announcing || m_waiting.isEmpty())
        return;
    const QJsonObject reply = m_waiting.takeFirst();
    m_announcing = true;
    emit hasReceivedJsonObject(reply);
    m_announcing = false;
    sendDueRequest();
}

bool CommUI::repliesWait() const
{
    return !m_waiting.isEmpty() || m_tcpSocket->bytesAvailable() > 0;
}

void CommUI::sendDueRequest()
{
    // A listener that runs an event loop of its own inside an announcement
    // (a box) does not hold the cycle: the reply it is given was announced.
    if (m_requestDue && !m_leaving && !repliesWait()) {
        m_requestDue = false;
        sendRequest();
    }
}

void CommUI::announceRest()
{
    if (m_leaving)
        return;
    m_leaving = true;
    // What the socket still holds arrived before the link went, as what
    // waits did: all of it, within the bounds of both. A listener inside an
    // announcement (its own event loop) has the rest in later turns.
    for (;;) {
        takeBytes(ReadPerTurn);
        if (m_waiting.isEmpty() || m_announcing)
            break;
        announceWaiting();
    }
    m_receiveDataTimer.stop();
    m_leaving = false;
}

void CommUI::on_receiveDataTimer_timeout()
{
    m_receiveDataTimer.stop();
    m_receiveBuffer.clear();
}

void CommUI::commTimer_timeout()
{
    m_commTimer.stop();
    switch (m_phase) {
    case Phase::ReplyReceived:
        // Replies that arrived before the request is due are applied before
        // it is built; the printer answered, so no time runs meanwhile.
        m_requestDue = true;
        if (repliesWait())
            scheduleTurn();
        else
            sendDueRequest();
        break;
    case Phase::RequestSent:
        closeAfterTimeout(&CommUI::replyTimeout_general);
        break;
    case Phase::InitSent:
        closeAfterTimeout(&CommUI::replyTimeout_init);
        break;
    case Phase::Idle:
        break;
    }
}

void CommUI::sendRequest()
{
    emit sendJsonObject();
    m_phase = Phase::RequestSent;
    m_commTimer.start(m_config.replyTimeoutMs);
}

void CommUI::closeAfterTimeout(void (CommUI::*timeoutSignal)(QString))
{
    // The address is read while the socket still knows its peer.
    const QString ip = peerIp();
    disConnect();
    emit (this->*timeoutSignal)(ip);
}

QString CommUI::peerIp() const
{
    return m_tcpSocket->peerAddress().toString();
}
