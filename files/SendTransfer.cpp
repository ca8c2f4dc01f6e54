#include "files/SendTransfer.h"

#include "files/FileSendPacing.h"

#include <QSignalBlocker>
#include <QTcpSocket>
#include <QTimer>

namespace {

// The printer's answers are dropped as they come; this bounds what one read holds.
constexpr qint64 kReadBufferBytes = 64 * 1024;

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
        m_silence.start(m_timing.silenceMs);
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
        m_silence.start(m_timing.silenceMs);
        emit chunkWritten(m_chunks);
        break;
    case FileSendPacing::Written::FileEnded:
        // Nothing waits to go out during the pause.
        m_silence.stop();
        // Bound to this object: one destroyed during the pause starts nothing.
        QTimer::singleShot(FileTransferProtocol::kPauseMs, this, &SendTransfer::startNextFile);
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
        m_silence.stop();
        m_state = State::Done;
        emit ended();
        break;
    case FileSendPacing::Start::Started:
        m_silence.start(m_timing.silenceMs);
        m_chunks = 0;
        m_chunkMaximum = FileSendPacing::chunkMaximum(m_file.size());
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
    m_silence.stop();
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
