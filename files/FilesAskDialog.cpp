#include "files/FilesAskDialog.h"

#include "widgets/IconPushButton.h"
#include "files/OffThreadStore.h"
#include "files/TransferDialogFrame.h"
#include "model/EventLog.h"
#include "model/FileKinds.h"
#include "model/JsonText.h"

#include <QDir>
#include <QFutureWatcher>
#include <QLabel>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QTcpSocket>

#include <limits>

namespace {

// The lines of the end text that fit between the bar and the button.
constexpr int kEndLines = 5;

// Each block is written out before the next is read, so this bounds what a
// fast printer can make the program hold.
constexpr qint64 kReadBufferBytes = 64 * 1024;

} // namespace

FilesAskDialog::FilesAskDialog(const QString &printerIp, const QStringList &names, bool reportMode,
                               QWidget *parent, quint16 port, const FetchTiming &timing)
    : QDialog(parent),
      m_names(names),
      m_socket(new QTcpSocket(this)),
      m_address(printerIp),
      m_port(port),
      m_timing(timing),
      m_reportMode(reportMode),
      m_bar(new QProgressBar(this)),
      m_label(new QLabel(this))
{
    m_button = TransferDialogFrame::setUp(this, m_bar, m_label, tr("接收文件"), tr("取消"));
    connect(m_button, &QPushButton::clicked, this, &QDialog::reject);

    m_silence.setSingleShot(true);
    m_silence.setInterval(m_timing.silenceMs);
    connect(&m_silence, &QTimer::timeout, this, &FilesAskDialog::silenceEnded);
    m_settleTimer.setSingleShot(true);
    m_settleTimer.setInterval(m_timing.settleMs);
    connect(&m_settleTimer, &QTimer::timeout, this, &FilesAskDialog::settle);
    m_linkTimer.setInterval(m_timing.linkCheckMs);
    connect(&m_linkTimer, &QTimer::timeout, this, &FilesAskDialog::checkLink);

    m_socket->setReadBufferSize(kReadBufferBytes);
    connect(m_socket, &QTcpSocket::connected, this, &FilesAskDialog::socketConnected);
    connect(m_socket, &QTcpSocket::readyRead, this, &FilesAskDialog::newData);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &FilesAskDialog::connectionEnded);
    connect(m_socket, &QTcpSocket::disconnected, this, &FilesAskDialog::connectionEnded);
    if (!TransferDialogFrame::connectTo(m_socket, printerIp, port)) {
        m_state = State::NoPrinter;
        m_label->setText(tr("未连接设备"));
        return;
    }
    m_silence.start();
    m_linkTimer.start();
}

FilesAskDialog::~FilesAskDialog()
{
    // The socket goes with the dialog's children, after this part of the
    // dialog is gone: its closing signals must not reach it.
    m_socket->disconnect(this);
    // A file not yet whole, or not yet shown to end where it was announced
    // to, is dropped; files being put in place go on there.
    discardTarget();
    OffThreadStore::discard(m_settling.file);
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
        m_listed.insert(FileTransferProtocol::wireName(entry.name), entry.size);
}

void FilesAskDialog::setLinkCheck(std::function<bool()> linkUp)
{
    m_linkUp = std::move(linkUp);
    m_linkSeenUp = m_linkUp && m_linkUp();
}

FetchOutcome FilesAskDialog::outcome() const
{
    FetchOutcome outcome = m_outcome;
    outcome.stored = m_storedNames.values();
    return outcome;
}

void FilesAskDialog::socketConnected()
{
    if (m_state != State::Connecting)
        return;
    m_state = State::Running;
    m_cutByUs = false;
    requestNext();
}

void FilesAskDialog::newData()
{
    while (m_socket->bytesAvailable() > 0)
        handle(m_socket->readAll());
}

void FilesAskDialog::requestNext()
{
    // Refused before they are asked for: their reply would only be cut off,
    // and with it the stream.
    while (!m_names.isEmpty()) {
        const QString name = FileTransferProtocol::wireName(m_names.first());
        if (FileKinds::fetchFolder(name, m_reportMode).isEmpty()) {
            m_names.removeFirst();
            refuse(Refusal::CannotStore, name);
        } else if (refusedByListing(name)) {
            m_names.removeFirst();
        } else {
            break;
        }
    }
    if (m_names.isEmpty()) {
        m_state = State::Finishing;
        m_silence.stop();
        finishIfDone();
        return;
    }
    if (m_outcome.files + m_heldFiles >= m_bound.files) {
        stopAtBound();
        return;
    }
    if (m_socket->state() != QAbstractSocket::ConnectedState) {
        // Cut by the dialog after a file it did not keep: the rest comes on a
        // new connection. Closed by the printer: it has ended the transfer.
        if (m_cutByUs)
            reconnect();
        else
            stop(tr("连接已断开，传输未完成"));
        return;
    }
    m_requested = FileTransferProtocol::wireName(m_names.takeFirst());
    ++m_requestCount;
    m_socket->write(FileTransferProtocol::fetchRequest(m_requested));
    m_silence.start();
}

void FilesAskDialog::handle(const QByteArray &block)
{
    if (m_state == State::Done || (m_state == State::Finishing && !m_settling.file)) {
        // Nothing is asked for any more: a printer that streams on is cut
        // off; the files that came whole stay.
        cutConnection();
        return;
    }
    if (m_state != State::Running && m_state != State::Finishing)
        return; // stopped, or a connection cut: nothing more is stored
    m_silence.start();
    const FetchReplyReader::Block taken = m_receive.take(block);
    if (m_settling.file) {
        // The first bytes after a file: the answer to the next request shows
        // that the file ended where it was announced to; anything else is
        // more of it.
        if (m_state == State::Running && taken.header && taken.name == m_requested) {
            settle();
        } else if (m_state == State::Finishing || taken.header || !taken.dropped.isEmpty()) {
            pastItsSize(m_settling);
            return;
        } else {
            return; // the start of a header
        }
    }
    if (taken.header && !startFile(taken.name, taken.size))
        return;
    if (!taken.content.isEmpty()) {
        if (!m_target->write(taken.content)) {
            giveUp(Refusal::CannotStore, m_requested);
            return;
        }
        showProgress();
    }
    if (!taken.dropped.isEmpty()) {
        if (taken.overrun) {
            appendEventLog(
                QStringLiteral("File fetch refused %1: the printer sent more than the %2 bytes it announced")
                    .arg(m_requested)
                    .arg(m_receive.size()));
            giveUp(Refusal::SizeMismatch, m_requested);
        } else {
            appendEventLog(QStringLiteral("File fetch gave up %1: the printer sent bytes that answer no request")
                               .arg(m_requested));
            giveUp(Refusal::CannotStore, m_requested);
        }
        return;
    }
    if (taken.complete)
        fileComplete();
}

bool FilesAskDialog::startFile(const QString &name, quint32 size)
{
    // The printer's answer must not choose another file than the one asked
    // for: it would pick the folder and overwrite whatever lies there.
    if (name != m_requested) {
        giveUp(Refusal::CannotStore, m_requested);
        return false;
    }
    const qint64 largest = FileKinds::fetchBound(name, m_reportMode);
    if (qint64(size) > largest) {
        appendEventLog(QStringLiteral("File fetch refused %1: %2 bytes announced, more than the %3 bytes a fetch "
                                      "stores of such a file")
                           .arg(name)
                           .arg(size)
                           .arg(largest));
        giveUp(Refusal::TooLarge, name);
        return false;
    }
    const auto listed = m_listed.constFind(name);
    if (listed != m_listed.cend() && qint64(size) > listedBytesAtMost(listed.value())) {
        appendEventLog(QStringLiteral("File fetch refused %1: %2 bytes announced, more than the %3 KiB the printer "
                                      "lists for it")
                           .arg(name)
                           .arg(size)
                           .arg(listed.value()));
        giveUp(Refusal::SizeMismatch, name);
        return false;
    }
    // Refused before a byte of it is stored.
    if (qint64(size) > m_bound.bytes - m_outcome.bytes - m_heldBytes) {
        stopAtBound();
        return false;
    }
    // Within the bound of its kind, far below 2 GiB: the bar counts bytes.
    static_assert(FileKinds::kMaxFontBytes <= std::numeric_limits<int>::max()
                      && FileKinds::kMaxReportBytes <= std::numeric_limits<int>::max()
                      && MaxJsonFileSize <= std::numeric_limits<int>::max(),
                  "a file within its bound fits the bar");
    m_bar->setMaximum(int(size));
    m_bar->setValue(0);
    m_label->setText(tr("接收文件中") + QLatin1Char(':') + name);

    const QString folder = FileKinds::fetchFolder(name, m_reportMode);
    m_target = std::make_shared<WholeFile>(folder + QLatin1Char('/') + name);
    if (folder.isEmpty() || !QDir().mkpath(folder) || !m_target->open()) {
        giveUp(Refusal::CannotStore, name);
        return false;
    }
    return true;
}

void FilesAskDialog::fileComplete()
{
    m_settling = Settling {std::move(m_target), m_requested, m_receive.size(), m_requestCount};
    m_target.reset();
    ++m_heldFiles;
    m_heldBytes += m_settling.size;
    m_requested.clear();
    m_settleTimer.start();
    requestNext();
}

void FilesAskDialog::settle()
{
    m_settleTimer.stop();
    if (!m_settling.file)
        return;
    const Settling file = m_settling;
    m_settling = Settling();
    ++m_storing;
    auto *watcher = new QFutureWatcher<bool>(this);
    connect(watcher, &QFutureWatcher<bool>::finished, this, [this, watcher, file] {
        stored(file, watcher->result());
        watcher->deleteLater();
    });
    watcher->setFuture(OffThreadStore::commit(file.file));
}

void FilesAskDialog::stored(const Settling &file, bool ok)
{
    --m_storing;
    --m_heldFiles;
    m_heldBytes -= file.size;
    if (ok) {
        ++m_outcome.files;
        m_outcome.bytes += file.size;
        m_storedNames.insert(file.order, file.name);
    } else {
        refuse(Refusal::CannotStore, file.name);
    }
    finishIfDone();
}

void FilesAskDialog::pastItsSize(const Settling &file)
{
    appendEventLog(QStringLiteral("File fetch refused %1: the printer sent more than the %2 bytes it announced")
                       .arg(file.name)
                       .arg(file.size));
    refuse(Refusal::SizeMismatch, file.name);
    OffThreadStore::discard(file.file);
    m_settling = Settling();
    m_settleTimer.stop();
    --m_heldFiles;
    m_heldBytes -= file.size;
    // The name asked for after it is asked for again, on a new connection.
    if (!m_requested.isEmpty()) {
        m_names.prepend(m_requested);
        m_requested.clear();
        --m_requestCount;
    }
    cutConnection();
    requestNext();
}

void FilesAskDialog::showProgress()
{
    m_bar->setValue(int(m_receive.received()));
}

void FilesAskDialog::giveUp(Refusal why, const QString &name)
{
    // Whole before the stream went wrong.
    settle();
    refuse(why, name);
    discardTarget();
    m_requested.clear();
    cutConnection();
    requestNext();
}

void FilesAskDialog::refuse(Refusal why, const QString &name)
{
    m_refusals.append({why, name});
    if (why == Refusal::TooLarge || why == Refusal::SizeMismatch)
        m_outcome.refusedForSize.append(name);
}

void FilesAskDialog::stop(const QString &text)
{
    m_state = State::Stopped;
    m_stopText = text;
    m_silence.stop();
    m_linkTimer.stop();
    // No more bytes are taken: a file whose bytes are all in is kept.
    settle();
    discardTarget();
    m_requested.clear();
    logListingRefusals();
    // A printer that goes on sending (a file without end) is cut off, not
    // read and dropped for as long as the dialog shows.
    cutConnection();
    showEnd();
}

void FilesAskDialog::stopAtBound()
{
    m_outcome.boundReached = true;
    stop(tr("已达自动接收上限") + QLatin1Char('\n') + tr("其余文件未接收"));
}

void FilesAskDialog::cutConnection()
{
    m_receive.reset();
    m_cutByUs = true;
    // Its closing signals are the dialog's own doing.
    const QSignalBlocker quiet(m_socket);
    m_socket->abort();
}

void FilesAskDialog::discardTarget()
{
    OffThreadStore::discard(std::move(m_target));
    m_target.reset();
}

void FilesAskDialog::reconnect()
{
    m_state = State::Connecting;
    m_receive.reset();
    TransferDialogFrame::connectTo(m_socket, m_address, m_port);
    m_silence.start();
}

bool FilesAskDialog::refusedByListing(const QString &name)
{
    const auto listed = m_listed.constFind(name);
    if (listed == m_listed.cend())
        return false;
    const qint64 largest = FileKinds::fetchBound(name, m_reportMode);
    if (listedBytesAtLeast(listed.value()) <= largest)
        return false;
    if (m_refusedByListing.isEmpty()) {
        m_firstRefusedSize = listed.value();
        m_firstRefusedBound = largest;
    }
    m_refusedByListing.append(name);
    refuse(Refusal::TooLarge, name);
    return true;
}

void FilesAskDialog::logListingRefusals()
{
    if (m_refusedByListing.isEmpty() || m_refusalsLogged)
        return;
    m_refusalsLogged = true;
    QString names = m_refusedByListing.first();
    if (m_refusedByListing.size() > 1)
        names += QStringLiteral(" and %1 more").arg(m_refusedByListing.size() - 1);
    appendEventLog(QStringLiteral("File fetch refused %1: listed at %2 KiB, more than the %3 bytes a fetch stores "
                                  "of such a file")
                       .arg(names)
                       .arg(m_firstRefusedSize)
                       .arg(m_firstRefusedBound));
}

void FilesAskDialog::silenceEnded()
{
    if (m_state == State::Connecting) {
        stop(tr("无法连接喷码机"));
        return;
    }
    if (m_state != State::Running || m_requested.isEmpty())
        return;
    appendEventLog(QStringLiteral("File fetch gave up %1: nothing from the printer for %2 ms")
                       .arg(m_requested)
                       .arg(m_timing.silenceMs));
    giveUp(Refusal::NoAnswer, m_requested);
}

void FilesAskDialog::checkLink()
{
    if (!m_linkUp)
        return;
    if (m_linkUp()) {
        m_linkSeenUp = true;
        return;
    }
    if (!m_linkSeenUp || (m_state != State::Connecting && m_state != State::Running))
        return;
    appendEventLog(QStringLiteral("File fetch stopped: the printer link is down"));
    stop(tr("连接已断开，传输未完成"));
}

void FilesAskDialog::connectionEnded()
{
    // The last bytes of a reply may come with the close.
    if (m_state == State::Running || m_state == State::Finishing)
        newData();
    switch (m_state) {
    case State::Connecting:
        stop(tr("无法连接喷码机"));
        break;
    case State::Running:
        stop(tr("连接已断开，传输未完成"));
        break;
    case State::Finishing:
        // Closed after the last file: nothing more can follow it.
        settle();
        break;
    case State::Done:
    case State::Stopped:
    case State::NoPrinter:
        break;
    }
}

void FilesAskDialog::finishIfDone()
{
    if (m_state == State::Stopped) {
        // A file put in place after the stop joins the text.
        showEnd();
        return;
    }
    if (m_state != State::Finishing || m_settling.file || m_storing > 0)
        return;
    m_state = State::Done;
    m_linkTimer.stop();
    showEnd();
    m_button->setText(tr("完成"));
    logListingRefusals();
}

void FilesAskDialog::showEnd()
{
    if (m_state == State::Done && m_refusals.isEmpty()) {
        m_label->setText(tr("所有文件接收完毕"));
        return;
    }
    QStringList lines;
    if (!m_stopText.isEmpty())
        lines.append(m_stopText.split(QLatin1Char('\n')));
    const QStringList stored = m_storedNames.values();
    if (!stored.isEmpty())
        lines.append(namedLines(tr("已接收"), stored));
    const QList<QPair<Refusal, QString>> reasons {
        {Refusal::TooLarge, tr("文件过大，未接收")},
        {Refusal::SizeMismatch, tr("文件大小不符")},
        {Refusal::CannotStore, tr("文件无法保存")},
        {Refusal::NoAnswer, tr("喷码机无响应，未接收")},
    };
    QStringList refused;
    QStringList refusedLines;
    int groups = 0;
    for (const auto &reason : reasons) {
        QStringList names;
        for (const auto &refusal : qAsConst(m_refusals)) {
            if (refusal.first == reason.first)
                names.append(refusal.second);
        }
        if (names.isEmpty())
            continue;
        ++groups;
        refused.append(names);
        refusedLines.append(namedLines(reason.second, names));
    }
    // The label holds five lines between the bar and the button: beyond
    // them the reasons give way to one line of every file not received
    // (the event log keeps the reasons of those refused for their size or
    // silence).
    if (groups > 1 && lines.size() + refusedLines.size() > kEndLines)
        refusedLines = namedLines(tr("未接收"), refused);
    lines.append(refusedLines);
    m_label->setText(lines.join(QLatin1Char('\n')));
}

QStringList FilesAskDialog::namedLines(const QString &text, const QStringList &names) const
{
    const QString head = text + QLatin1Char(':');
    const QString first = names.first();
    const QString more = names.size() > 1 ? tr(" 等%1个").arg(names.size()) : QString();
    const QFontMetrics metrics = m_label->fontMetrics();
    const int width = m_label->maximumWidth();
    if (metrics.horizontalAdvance(head + first + more) <= width)
        return {head + first + more};
    // On a line of its own; a name still too long gives way in its middle,
    // so that the line keeps the count and stays inside the label.
    const int room = width - metrics.horizontalAdvance(more);
    return {head, metrics.elidedText(first, Qt::ElideMiddle, qMax(room, 0)) + more};
}
