#include "files/FilesAskDialog.h"

#include "widgets/IconPushButton.h"
#include "files/TransferDialogFrame.h"
#include "model/EventLog.h"
#include "model/FileKinds.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QTcpSocket>

#include <limits>

namespace {

// Each block is written out before the next is read, so this bounds what a
// fast printer can make the program hold.
constexpr qint64 kReadBufferBytes = 64 * 1024;

} // namespace

FilesAskDialog::FilesAskDialog(const QString &printerIp, const QStringList &names, bool reportMode,
                               QWidget *parent, quint16 port)
    : QDialog(parent),
      m_names(names),
      m_socket(new QTcpSocket(this)),
      m_reportMode(reportMode),
      m_bar(new QProgressBar(this)),
      m_label(new QLabel(this))
{
    m_button = TransferDialogFrame::setUp(this, m_bar, m_label, tr("接收文件"), tr("取消"));
    connect(m_button, &QPushButton::clicked, this, &QDialog::reject);

    m_socket->setReadBufferSize(kReadBufferBytes);
    connect(m_socket, &QTcpSocket::connected, this, &FilesAskDialog::socketConnected);
    connect(m_socket, &QTcpSocket::readyRead, this, &FilesAskDialog::newData);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &FilesAskDialog::connectionEnded);
    connect(m_socket, &QTcpSocket::disconnected, this, &FilesAskDialog::connectionEnded);
    if (!TransferDialogFrame::connectTo(m_socket, printerIp, port)) {
        m_state = State::NoPrinter;
        m_label->setText(tr("未连接设备"));
    }
}

FilesAskDialog::~FilesAskDialog()
{
    // The socket goes with the dialog's children, after this part of the
    // dialog is gone: its closing signals must not reach it. A file not yet
    // whole is discarded with m_target.
    m_socket->disconnect(this);
    // Closed before the rest was in: what it passed over is still told.
    logListingRefusals();
}

void FilesAskDialog::setBound(const FetchBound &bound)
{
    m_bound = bound;
}

void FilesAskDialog::setListedSizes(const QList<FileEntry> &listed)
{
    m_listed.clear();
    for (const FileEntry &entry : listed)
        m_listed.insert(entry.name, entry.size);
}

void FilesAskDialog::socketConnected()
{
    if (m_state != State::Connecting)
        return;
    m_state = State::Running;
    requestNext();
}

void FilesAskDialog::newData()
{
    while (m_socket->bytesAvailable() > 0)
        handle(m_socket->readAll());
}

void FilesAskDialog::requestNext()
{
    // Asked for, they would only be refused by their reply's header, which
    // ends the connection and with it the names after them.
    while (!m_names.isEmpty() && refusedByListing(m_names.first()))
        m_names.removeFirst();
    if (m_names.isEmpty()) {
        m_state = State::Done;
        m_label->setText(m_refused.isEmpty() ? tr("所有文件接收完毕") : tooLargeText());
        m_button->setText(tr("完成"));
        logListingRefusals();
        return;
    }
    if (m_stored.files >= m_bound.files) {
        stopAtBound();
        return;
    }
    const QString name = FileTransferProtocol::wireName(m_names.takeFirst());
    if (FileKinds::fetchFolder(name, m_reportMode).isEmpty()) {
        stop(cannotStore(name));
        return;
    }
    m_requested = name;
    m_socket->write(FileTransferProtocol::fetchRequest(name));
}

void FilesAskDialog::handle(const QByteArray &block)
{
    if (m_state == State::Done) {
        // Nothing is asked for any more: a printer that streams on is cut
        // off; the files that came whole stay.
        m_socket->abort();
        return;
    }
    if (m_state != State::Running)
        return; // stopped: nothing more is stored
    const FetchReplyReader::Block taken = m_receive.take(block);
    if (taken.header && !startFile(taken.name, taken.size))
        return;
    if (!taken.content.isEmpty()) {
        if (!m_target.write(taken.content)) {
            stop(cannotStore(m_requested));
            return;
        }
        showProgress();
    }
    if (!taken.dropped.isEmpty()) {
        refuseUnasked(taken.overrun);
        return;
    }
    if (taken.complete) {
        // Nothing came past the announced size with the last bytes.
        if (!m_target.commit()) {
            stop(cannotStore(m_requested));
            return;
        }
        ++m_stored.files;
        m_stored.bytes += m_receive.size();
        m_requested.clear();
        requestNext();
    }
}

bool FilesAskDialog::startFile(const QString &name, quint32 size)
{
    // The printer's answer must not choose another file than the one asked
    // for: it would pick the folder and overwrite whatever lies there.
    if (name != m_requested) {
        stop(cannotStore(m_requested));
        return false;
    }
    const qint64 largest = FileKinds::fetchBound(name, m_reportMode);
    if (qint64(size) > largest) {
        refuseTooLarge(name, size, largest);
        return false;
    }
    // Refused before a byte of it is stored.
    if (qint64(size) > m_bound.bytes - m_stored.bytes) {
        stopAtBound();
        return false;
    }
    m_barShift = size > quint32(std::numeric_limits<int>::max()) ? 10 : 0;
    m_bar->setMaximum(int(qint64(size) >> m_barShift));
    m_bar->setValue(0);
    m_label->setText(tr("接收文件中") + QLatin1Char(':') + name);

    const QString folder = FileKinds::fetchFolder(name, m_reportMode);
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        stop(cannotStore(name));
        return false;
    }
    m_target.setFileName(folder + QLatin1Char('/') + name);
    if (!m_target.open()) {
        stop(cannotStore(name));
        return false;
    }
    return true;
}

void FilesAskDialog::showProgress()
{
    m_bar->setValue(int(m_receive.received() >> m_barShift));
}

void FilesAskDialog::stop(const QString &text)
{
    m_state = State::Stopped;
    m_label->setText(text);
    m_receive.reset();
    // Discards the file beside the target; an older file stays.
    m_target.discard();
    logListingRefusals();
    // Nothing more is taken: a printer that goes on sending (a file without
    // end) is cut off, not read and dropped for as long as the dialog shows.
    m_socket->abort();
}

void FilesAskDialog::stopAtBound()
{
    m_stored.boundReached = true;
    stop(tr("已达自动接收上限") + QLatin1Char('\n') + tr("其余文件未接收"));
}

void FilesAskDialog::refuseTooLarge(const QString &name, qint64 size, qint64 largest)
{
    appendEventLog(QStringLiteral("File fetch refused %1: %2 bytes announced, more than the %3 bytes the program "
                                  "reads of such a file")
                       .arg(name)
                       .arg(size)
                       .arg(largest));
    m_stored.refusedForSize.append(name);
    stop(tr("文件过大，未接收") + QLatin1Char(':') + name);
}

void FilesAskDialog::refuseUnasked(bool overrun)
{
    if (overrun) {
        appendEventLog(QStringLiteral("File fetch stopped at %1: the printer sent more than the %2 bytes it announced")
                           .arg(m_requested)
                           .arg(m_receive.size()));
        m_stored.refusedForSize.append(m_requested);
        stop(tr("文件大小不符") + QLatin1Char(':') + m_requested);
        return;
    }
    appendEventLog(QStringLiteral("File fetch stopped at %1: the printer sent bytes that answer no request")
                       .arg(m_requested));
    stop(cannotStore(m_requested));
}

bool FilesAskDialog::refusedByListing(const QString &name)
{
    const auto listed = m_listed.constFind(name);
    if (listed == m_listed.cend())
        return false;
    const qint64 largest = FileKinds::fetchBound(FileTransferProtocol::wireName(name), m_reportMode);
    if (listed.value() <= largest)
        return false;
    if (m_refused.isEmpty()) {
        m_firstRefusedSize = listed.value();
        m_firstRefusedBound = largest;
    }
    m_refused.append(name);
    m_stored.refusedForSize.append(name);
    return true;
}

QString FilesAskDialog::tooLargeText() const
{
    QString text = tr("文件过大，未接收") + QLatin1Char(':') + m_refused.first();
    if (m_refused.size() > 1)
        text += tr(" 等%1个文件").arg(m_refused.size());
    return text;
}

void FilesAskDialog::logListingRefusals()
{
    if (m_refused.isEmpty() || m_refusalsLogged)
        return;
    m_refusalsLogged = true;
    QString names = m_refused.first();
    if (m_refused.size() > 1)
        names += QStringLiteral(" and %1 more").arg(m_refused.size() - 1);
    appendEventLog(QStringLiteral("File fetch refused %1: listed at %2 bytes, more than the %3 bytes the program "
                                  "reads of such a file")
                       .arg(names)
                       .arg(m_firstRefusedSize)
                       .arg(m_firstRefusedBound));
}

QString FilesAskDialog::cannotStore(const QString &name) const
{
    return tr("文件无法保存") + QLatin1Char(':') + name;
}

void FilesAskDialog::connectionEnded()
{
    // The last bytes of a reply may come with the close.
    if (m_state == State::Running)
        newData();
    if (m_state == State::Connecting)
        stop(tr("无法连接喷码机"));
    else if (m_state == State::Running)
        stop(tr("连接已断开，传输未完成"));
}
