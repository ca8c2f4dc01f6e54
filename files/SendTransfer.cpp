#include "files/SendTransfer.h"

#include "files/FileSendPacing.h"

#include <QSignalBlocker>
#include <QTcpSocket>
#include <QTimer>

#include <linux/sockios.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <limits>

namespace {

// The printer's answers are dropped as they come; this bounds what one read holds.
constexpr qint64 kReadBufferBytes = 64 * 1024;

// The bytes on their way are looked at at least this many times a silence
// time: a printer that stops taking them is cut off within a tenth of a
// silence past its patience.
constexpr int kWatchesPerSilence = 10;

} // namespace

SendTransfer::SendTransfer(const QString &printerIp, const QStringList &paths, quint16 port,
                           const SendTiming &timing, QObject *parent)
    : QObject(parent),
      m_address(printerIp),
      m_paths(paths),
      m_port(port),
      m_timing(timing),
      m_socket(new QTcpSocket(this))
{
    m_silence.setSingleShot(true);
    connect(&m_silence, &QTimer::timeout, this, &SendTransfer::silenceEnded);
    connect(&m_watch, &QTimer::timeout, this, &SendTransfer::lookAtTheWay);
    m_socket->setReadBufferSize(kReadBufferBytes);
    connect(m_socket, &QTcpSocket::connected, this, &SendTransfer::socketConnected);
    connect(m_socket, &QTcpSocket::bytesWritten, this, &SendTransfer::socketWritten);
    connect(m_socket, &QTcpSocket::readyRead, this, &SendTransfer::dropReply);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &SendTransfer::connectionEnded);
    connect(m_socket, &QTcpSocket::disconnected, this, &SendTransfer::connectionEnded);
}

SendTransfer::~SendTransfer()
{
    // The socket goes with the children, after this part of the object is
    // gone: its closing signals must not reach it.
    m_socket->disconnect(this);
}

void SendTransfer::setTiming(const SendTiming &timing)
{
    m_timing = timing;
    if (m_silence.isActive())
        m_silence.start(m_state == State::Sending ? takingMs() : m_timing.silenceMs);
    if (m_watch.isActive())
        m_watch.start(watchInterval());
}

int SendTransfer::takingMs() const
{
    return int(std::min<qint64>(qint64(m_timing.silenceMs) * SendTiming::TakingSilences,
                                std::numeric_limits<int>::max()));
}

int SendTransfer::watchInterval() const
{
    return std::max(1, std::min(m_timing.lookMs, m_timing.silenceMs / kWatchesPerSilence));
}

qint64 SendTransfer::bytesOnTheirWay() const
{
    // The program's own buffer, and what the system holds that the printer
    // has not taken yet: written to the socket, not acknowledged.
    // Once the connection is ending, the descriptor it names may be closed
    // already.
    if (m_socket->state() != QAbstractSocket::ConnectedState)
        return -1;
    int unacknowledged = 0;
    const qintptr descriptor = m_socket->socketDescriptor();
    if (descriptor < 0 || ::ioctl(int(descriptor), SIOCOUTQ, &unacknowledged) != 0)
        return -1;
    return m_socket->bytesToWrite() + std::max(unacknowledged, 0);
}

void SendTransfer::waitForTaking()
{
    m_silence.start(takingMs());
    m_onTheirWay = std::max<qint64>(bytesOnTheirWay(), 0);
    if (!m_watch.isActive())
        m_watch.start(watchInterval());
}

void SendTransfer::stopWaiting()
{
    m_silence.stop();
    m_watch.stop();
}

void SendTransfer::lookAtTheWay()
{
    if (m_state != State::Sending || m_going == Going::No)
        return;
    const qint64 now = bytesOnTheirWay();
    if (now < 0)
        return; // nothing known is nothing taken
    // The socket is written to only as it takes what was written before,
    // which the system lets it do only once a good part of its buffer is
    // free again: a printer that takes a few kilobytes a second frees that
    // in longer than the silence, though it takes bytes all along. Every
    // byte it takes counts.
    if (now < m_onTheirWay)
        m_silence.start(takingMs());
    m_onTheirWay = now;

    // Nothing of the files before is on its way (each ends only once it is
    // taken), so what is comes of this file: its header first, then its
    // content in order.
    const qint64 took = std::max<qint64>(m_contentWritten - now, 0);
    if (took > m_taken) {
        m_taken = took;
        const int chunks = FileSendPacing::chunksWhole(m_taken, m_fileSize);
        if (chunks != m_chunksTaken) {
            m_chunksTaken = chunks;
            emit taken(m_chunksTaken);
        }
    }
    if (m_going == Going::Waiting && now == 0)
        fileTaken();
}

void SendTransfer::fileWritten()
{
    m_going = Going::Waiting;
    lookAtTheWay();
    if (m_going == Going::Waiting)
        emit waitingForPrinter();
}

void SendTransfer::fileTaken()
{
    m_going = Going::No;
    // Nothing is on its way during the pause.
    stopWaiting();
    // Bound to this object: one destroyed during the pause starts nothing.
    QTimer::singleShot(FileTransferProtocol::kPauseMs, this, &SendTransfer::startNextFile);
}

void SendTransfer::start()
{
    if (m_state != State::Idle)
        return;
    if (m_address.isEmpty()) {
        // The printer link is down: nothing to connect to.
        m_state = State::NoPrinter;
        emit ended();
        return;
    }
    m_state = State::Connecting;
    m_socket->connectToHost(m_address, m_port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
    m_silence.start(m_timing.silenceMs);
}

void SendTransfer::socketConnected()
{
    if (m_state != State::Connecting)
        return;
    m_state = State::Sending;
    startNextFile();
}

void SendTransfer::socketWritten()
{
    // One chunk per notification, however many bytes it reports.
    if (m_state != State::Sending)
        return;
    switch (FileSendPacing::written(m_file, *m_socket, m_chunks, m_chunkBuffer)) {
    case FileSendPacing::Written::Ignored:
        break;
    case FileSendPacing::Written::Chunk:
        // The printer took bytes: the wait for the next starts afresh.
        m_contentWritten = m_file.pos();
        waitForTaking();
        emit chunkWritten(m_chunks);
        break;
    case FileSendPacing::Written::FileEnded:
        fileWritten();
        break;
    }
}

void SendTransfer::startNextFile()
{
    if (m_state != State::Sending)
        return;
    QString path;
    switch (FileSendPacing::startNext(m_paths, m_file, *m_socket, path)) {
    case FileSendPacing::Start::AllSent:
        stopWaiting();
        m_state = State::Done;
        emit ended();
        break;
    case FileSendPacing::Start::Started:
        m_going = Going::Writing;
        m_fileSize = m_file.size();
        m_contentWritten = 0;
        m_taken = 0;
        m_chunks = 0;
        m_chunksTaken = 0;
        m_chunkMaximum = FileSendPacing::chunkMaximum(m_fileSize);
        waitForTaking();
        emit fileStarted(FileTransferProtocol::wireName(path), m_chunkMaximum);
        break;
    case FileSendPacing::Start::CannotOpen:
        m_stoppedAt = path;
        stop(Stop::CannotOpen);
        break;
    case FileSendPacing::Start::TooLarge:
        m_stoppedAt = path;
        stop(Stop::TooLarge);
        break;
    case FileSendPacing::Start::NameTooLong:
        m_stoppedAt = path;
        stop(Stop::NameTooLong);
        break;
    }
}

void SendTransfer::stop(Stop reason)
{
    // Stopped before anyone is told: what the connection reports while the
    // refusal is shown changes nothing.
    m_state = State::Stopped;
    m_stop = reason;
    m_going = Going::No;
    stopWaiting();
    m_file.close();
    emit ended();
}

void SendTransfer::connectionEnded()
{
    if (m_state == State::Connecting)
        stop(Stop::CannotConnect);
    else if (m_state == State::Sending)
        stop(Stop::ConnectionLost);
}

void SendTransfer::dropReply()
{
    m_socket->readAll();
}

void SendTransfer::silenceEnded()
{
    if (m_state != State::Connecting && m_state != State::Sending)
        return;
    const Stop reason = m_state == State::Connecting ? Stop::CannotConnect : Stop::NoAnswer;
    // What is still written waits for nobody: the connection goes now.
    {
        const QSignalBlocker quiet(m_socket);
        m_socket->abort();
    }
    stop(reason);
}
