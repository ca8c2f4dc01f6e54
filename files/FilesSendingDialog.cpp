#include "files/FilesSendingDialog.h"

#include "widgets/IconPushButton.h"
#include "widgets/MessageBox.h"
#include "files/FileSendPacing.h"
#include "files/TransferDialogFrame.h"

#include <QLabel>
#include <QProgressBar>
#include <QTcpSocket>
#include <QTimer>

namespace {

// The printer's answers are dropped as they come; this bounds what one read holds.
constexpr qint64 kReadBufferBytes = 64 * 1024;

} // namespace

FilesSendingDialog::FilesSendingDialog(const QString &printerIp, const QStringList &paths, quint16 port)
    : QDialog(nullptr),
      m_paths(paths),
      m_socket(new QTcpSocket(this)),
      m_bar(new QProgressBar(this)),
      m_label(new QLabel(this))
{
    IconPushButton *cancel = TransferDialogFrame::setUp(this, m_bar, m_label, tr("发送文件"), tr("取消"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    m_progressTimer.setSingleShot(true);
    // Precise: the bar's last change of a file comes before the pause after
    // it ends, whose timer is started later and runs as long.
    m_progressTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_progressTimer, &QTimer::timeout, this, &FilesSendingDialog::showProgress);

    m_socket->setReadBufferSize(kReadBufferBytes);
    connect(m_socket, &QTcpSocket::connected, this, &FilesSendingDialog::socketConnected);
    connect(m_socket, &QTcpSocket::bytesWritten, this, &FilesSendingDialog::socketWritten);
    connect(m_socket, &QTcpSocket::readyRead, this, &FilesSendingDialog::dropReply);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &FilesSendingDialog::connectionEnded);
    connect(m_socket, &QTcpSocket::disconnected, this, &FilesSendingDialog::connectionEnded);
    if (!TransferDialogFrame::connectTo(m_socket, printerIp, port)) {
        m_state = State::NoPrinter;
        m_label->setText(tr("未连接设备"));
    }
}

FilesSendingDialog::~FilesSendingDialog()
{
    // The socket goes with the dialog's children, after this part of the
    // dialog is gone: its closing signals must not reach it.
    m_socket->disconnect(this);
}

void FilesSendingDialog::socketConnected()
{
    if (m_state != State::Connecting)
        return;
    m_state = State::Sending;
    startNextFile();
}

void FilesSendingDialog::socketWritten(qint64 bytes)
{
    Q_UNUSED(bytes) // one chunk per notification, however many bytes it reports
    if (m_state != State::Sending)
        return;
    switch (FileSendPacing::written(m_file, *m_socket, m_chunks, m_chunkBuffer)) {
    case FileSendPacing::Written::Ignored:
        break;
    case FileSendPacing::Written::Chunk:
        // A repaint per chunk would cost more than the chunk itself.
        progressChanged();
        break;
    case FileSendPacing::Written::FileEnded:
        // Bound to the dialog: a dialog destroyed during the pause starts nothing.
        QTimer::singleShot(FileTransferProtocol::kPauseMs, this, &FilesSendingDialog::startNextFile);
        break;
    }
}

void FilesSendingDialog::startNextFile()
{
    if (m_state != State::Sending)
        return;
    QString path;
    switch (FileSendPacing::startNext(m_paths, m_file, *m_socket, path)) {
    case FileSendPacing::Start::AllSent:
        m_state = State::Done;
        m_label->setText(tr("所有文件发送完毕\n字体文件重启机器生效"));
        break;
    case FileSendPacing::Start::Started:
        m_chunks = 0;
        m_chunkMaximum = FileSendPacing::chunkMaximum(m_file.size());
        progressChanged();
        m_label->setText(tr("发送文件中") + QLatin1Char(':') + FileTransferProtocol::wireName(path));
        break;
    case FileSendPacing::Start::CannotOpen:
        refuse(tr("打开文件失败") + QLatin1Char(':') + path);
        break;
    case FileSendPacing::Start::TooLarge:
        refuse(tr("文件过大") + QLatin1Char(':') + path);
        break;
    case FileSendPacing::Start::NameTooLong:
        refuse(tr("文件名过长") + QLatin1Char(':') + path);
        break;
    }
}

void FilesSendingDialog::refuse(const QString &text)
{
    // Stopped before the box: what the connection reports while the box is
    // up changes nothing.
    m_state = State::Stopped;
    MessageBox::warning(this, QString(), text, QDialogButtonBox::Ok, QDialogButtonBox::Ok);
}

void FilesSendingDialog::connectionEnded()
{
    if (m_state == State::Connecting)
        m_label->setText(tr("无法连接喷码机"));
    else if (m_state == State::Sending)
        m_label->setText(tr("连接已断开，传输未完成"));
    else
        return;
    m_state = State::Stopped;
    m_file.close();
}

void FilesSendingDialog::dropReply()
{
    m_socket->readAll();
}

void FilesSendingDialog::progressChanged()
{
    if (m_progressTimer.isActive())
        return; // the coming change shows the count as it is then
    const qint64 since = m_shown.isValid() ? m_shown.elapsed() : kProgressMs;
    if (since >= kProgressMs)
        showProgress();
    else
        m_progressTimer.start(int(kProgressMs - since));
}

void FilesSendingDialog::showProgress()
{
    m_progressTimer.stop();
    if (m_bar->maximum() != m_chunkMaximum)
        m_bar->setMaximum(m_chunkMaximum);
    m_bar->setValue(m_chunks);
    // Timed from when the bar has changed: a busy machine may hold the
    // program between the clock and the change, which must not shorten the
    // wait before the next one.
    m_shown.start();
}
