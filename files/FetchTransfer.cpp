#include "files/FetchTransfer.h"

#include "model/CommUI.h"
#include "model/EventLog.h"
#include "model/FileKinds.h"
#include "model/FileReason.h"

#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QSignalBlocker>
#include <QTcpSocket>

#include <cerrno>

namespace {

// Each block is written out before the next is read, so this bounds what a
// fast printer can make the program hold.
constexpr qint64 kReadBufferBytes = 64 * 1024;

// A name no folder takes is told in the event log by its first characters
// at most: a printer's list may hold names of any length.
constexpr int kLoggedNameChars = 255;

// Where the file a last fetched file replaced is kept while bytes may still
// drop that file again: beside it, under a name no kind's pattern takes.
QString keptName(const QString &path)
{
    const QFileInfo info(path);
    return info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".kept");
}

// Calls done with the future once it has finished, on context's thread.
template <class T, class Done>
void whenFinished(QObject *context, const QFuture<T> &future, Done done)
{
    auto *watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcher<T>::finished, context, [watcher, done] {
        done(watcher->future());
        watcher->deleteLater();
    });
    watcher->setFuture(future);
}

} // namespace

FetchTransfer::FetchTransfer(const QString &printerIp, const QStringList &names, bool reportMode, quint16 port,
                             const FetchTiming &timing, QObject *parent)
    : QObject(parent),
      m_address(printerIp),
      m_names(names),
      m_reportMode(reportMode),
      m_port(port),
      m_timing(timing),
      m_socket(new QTcpSocket(this))
{
    m_silence.setSingleShot(true);
    connect(&m_silence, &QTimer::timeout, this, &FetchTransfer::silenceEnded);
    m_settleTimer.setSingleShot(true);
    connect(&m_settleTimer, &QTimer::timeout, this, [this] { settle(Proof::Quiet); });

    m_socket->setReadBufferSize(kReadBufferBytes);
    connect(m_socket, &QTcpSocket::connected, this, &FetchTransfer::socketConnected);
    connect(m_socket, &QTcpSocket::readyRead, this, &FetchTransfer::newData);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &FetchTransfer::connectionEnded);
    connect(m_socket, &QTcpSocket::disconnected, this, &FetchTransfer::connectionEnded);
}

FetchTransfer::~FetchTransfer()
{
    // The socket goes with the children, after this part of the object is
    // gone: its closing signals must not reach it.
    m_socket->disconnect(this);
    discardTarget();
    OffThreadStore::discard(m_settling.file);
    // The last file's stored() will not come: the worker settles it.
    if (m_unproven.active) {
        if (m_unproven.dropped)
            OffThreadStore::restore(m_unproven.commit, m_unproven.keptAs, m_unproven.path);
        else
            OffThreadStore::forget(m_unproven.commit, m_unproven.keptAs);
    }
    // Ended before the rest was in: what it passed over is still told.
    logPassedOver();
}

void FetchTransfer::setBound(const FetchBound &bound)
{
    m_bound = bound;
}

void FetchTransfer::setListedSizes(const QList<FileEntry> &listed)
{
    m_listed.clear();
    for (const FileEntry &entry : listed)
        m_listed.insert(FileTransferProtocol::wireName(entry.name), entry.size);
}

void FetchTransfer::setTiming(const FetchTiming &timing)
{
    m_timing = timing;
    if (m_silence.isActive())
        m_silence.start(m_timing.silenceMs);
    if (m_settleTimer.isActive())
        m_settleTimer.start(m_timing.settleMs);
}

void FetchTransfer::followLink(CommUI *link)
{
    if (!link)
        return;
    setLinkUp(link->socketState() == QAbstractSocket::ConnectedState);
    connect(link, &CommUI::stateChanged, this, &FetchTransfer::linkStateChanged);
}

void FetchTransfer::setLinkUp(bool up)
{
    m_linkSeenUp = m_linkSeenUp || up;
}

void FetchTransfer::start()
{
    if (m_state != State::Idle)
        return;
    if (m_address.isEmpty()) {
        // The printer link is down: nothing to connect to.
        m_state = State::NoPrinter;
        markEnded();
        return;
    }
    m_state = State::Connecting;
    m_socket->connectToHost(m_address, m_port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
    m_silence.start(m_timing.silenceMs);
}

void FetchTransfer::close()
{
    switch (m_state) {
    case State::Idle:
    case State::Connecting:
    case State::Running:
    case State::Finishing:
        m_state = State::Stopped;
        m_stop = Stop::Closed;
        m_silence.stop();
        m_settleTimer.stop();
        m_requested.clear();
        m_requestedIndex = -1;
        // Not shown to be whole, or not to end where it was announced to.
        discardTarget();
        if (m_settling.file) {
            OffThreadStore::discard(std::move(m_settling.file));
            m_settling = Settling();
            --m_heldFiles;
        }
        cutConnection();
        logPassedOver();
        markEnded();
        break;
    case State::Done:
        // Nothing more is read: the last file stays.
        cutConnection();
        break;
    case State::Stopped:
    case State::NoPrinter:
        break;
    }
}

bool FetchTransfer::hasEnded() const
{
    return m_ended;
}

bool FetchTransfer::isSettled() const
{
    return m_ended && m_storing == 0 && m_puttingBack == 0;
}

FetchOutcome FetchTransfer::outcome() const
{
    FetchOutcome outcome = m_outcome;
    outcome.results = m_results.values();
    for (const FetchedFile &file : qAsConst(outcome.results)) {
        if (file.result == FetchedFile::Result::Stored || file.result == FetchedFile::Result::StoredDespiteSurplus)
            outcome.stored.append(file.name);
        else if (file.result == FetchedFile::Result::TooLarge || file.result == FetchedFile::Result::SizeMismatch)
            outcome.refusedForSize.append(file.name);
    }
    return outcome;
}

void FetchTransfer::linkStateChanged(QAbstractSocket::SocketState state)
{
    if (state == QAbstractSocket::ConnectedState) {
        m_linkSeenUp = true;
        return;
    }
    if (!m_linkSeenUp || (m_state != State::Connecting && m_state != State::Running))
        return;
    appendEventLog(QStringLiteral("File fetch stopped: the printer link is down"));
    stop(Stop::ConnectionLost);
}

void FetchTransfer::socketConnected()
{
    if (m_state != State::Connecting)
        return;
    m_state = State::Running;
    m_cutByUs = false;
    requestNext();
}

void FetchTransfer::newData()
{
    while (m_socket->bytesAvailable() > 0)
        handle(m_socket->readAll());
}

void FetchTransfer::requestNext()
{
    // Refused before they are asked for: their reply would only be cut off,
    // and with it the stream.
    while (m_next < m_names.size()) {
        const QString name = FileTransferProtocol::wireName(m_names.at(m_next));
        if (FileKinds::fetchFolder(name, m_reportMode).isEmpty()) {
            // A name no folder takes may be of any length.
            m_refusedNames.append(name.size() > kLoggedNameChars ? name.left(kLoggedNameChars) + QStringLiteral("...")
                                                                 : name);
            setResult(m_next, name, FetchedFile::Result::CannotStore);
        } else if (!refusedByListing(m_next, name)) {
            break;
        }
        ++m_next;
    }
    if (m_next >= m_names.size()) {
        m_state = State::Finishing;
        m_silence.stop();
        // No answer to come shows where the last file ended: quiet does.
        if (m_settling.file)
            m_settleTimer.start(m_timing.settleMs);
        finishIfDone();
        return;
    }
    if (m_outcome.files + m_heldFiles >= m_bound.files) {
        m_outcome.boundReached = true;
        stop(Stop::Bound);
        return;
    }
    if (m_socket->state() != QAbstractSocket::ConnectedState) {
        // Cut here after a file not kept: the rest comes on a new
        // connection. Closed by the printer: it has ended the transfer.
        if (m_cutByUs)
            reconnect();
        else
            stop(Stop::ConnectionLost);
        return;
    }
    m_requestedIndex = m_next++;
    m_requested = FileTransferProtocol::wireName(m_names.at(m_requestedIndex));
    m_socket->write(FileTransferProtocol::fetchRequest(m_requested));
    m_silence.start(m_timing.silenceMs);
}

void FetchTransfer::handle(const QByteArray &block)
{
    if (m_state == State::Done || (m_state == State::Finishing && !m_settling.file)) {
        lateBytes();
        return;
    }
    if (m_state != State::Running && m_state != State::Finishing)
        return; // stopped, or a connection cut: nothing more is stored
    if (m_state == State::Running)
        m_silence.start(m_timing.silenceMs);
    const FetchReplyReader::Block taken = m_receive.take(block);
    if (m_settling.file) {
        // The first bytes after a file: the answer to the next request shows
        // that the file ended where it was announced to; anything else, and
        // anything once no request is left, is more of it.
        if (m_state == State::Running && taken.header && taken.name == m_requested) {
            settle(Proof::NextHeader);
        } else if (m_state == State::Finishing || taken.header || !taken.dropped.isEmpty()) {
            pastItsSize();
            return;
        } else {
            return; // the start of a header
        }
    }
    if (taken.header && !startFile(taken.name, taken.size))
        return;
    if (!taken.content.isEmpty()) {
        if (!m_target->write(taken.content)) {
            appendEventLog(
                QStringLiteral("File fetch could not store %1: %2").arg(m_requested, m_target->systemError()));
            giveUp(FetchedFile::Result::CannotStore);
            return;
        }
        emit received(m_receive.received());
    }
    if (!taken.dropped.isEmpty()) {
        if (taken.overrun) {
            appendEventLog(
                QStringLiteral("File fetch refused %1: the printer sent more than the %2 bytes it announced")
                    .arg(m_requested)
                    .arg(m_receive.size()));
            giveUp(FetchedFile::Result::SizeMismatch);
        } else {
            appendEventLog(QStringLiteral("File fetch gave up %1: the printer sent bytes that answer no request")
                               .arg(m_requested));
            giveUp(FetchedFile::Result::CannotStore);
        }
        return;
    }
    if (taken.complete)
        fileComplete();
}

bool FetchTransfer::startFile(const QString &name, quint32 size)
{
    // The printer's answer must not choose another file than the one asked
    // for: it would pick the folder and overwrite whatever lies there.
    if (name != m_requested) {
        appendEventLog(QStringLiteral("File fetch gave up %1: the printer answered with another name").arg(m_requested));
        giveUp(FetchedFile::Result::CannotStore);
        return false;
    }
    const qint64 largest = FileKinds::fetchBound(name, m_reportMode);
    if (qint64(size) > largest) {
        appendEventLog(QStringLiteral("File fetch refused %1: %2 bytes announced, more than the %3 bytes a fetch "
                                      "stores of such a file")
                           .arg(name)
                           .arg(size)
                           .arg(largest));
        giveUp(FetchedFile::Result::TooLarge, largest);
        return false;
    }
    const auto listed = m_listed.constFind(name);
    if (listed != m_listed.cend() && qint64(size) > listedBytesAtMost(listed.value())) {
        appendEventLog(QStringLiteral("File fetch refused %1: %2 bytes announced, more than the %3 KiB the printer "
                                      "lists for it")
                           .arg(name)
                           .arg(size)
                           .arg(listed.value()));
        giveUp(FetchedFile::Result::SizeMismatch);
        return false;
    }
    // Refused before a byte of it is stored.
    if (qint64(size) > m_bound.bytes - m_outcome.bytes - m_heldBytes) {
        m_outcome.boundReached = true;
        stop(Stop::Bound);
        return false;
    }
    const QString folder = FileKinds::fetchFolder(name, m_reportMode);
    m_target = std::make_shared<WholeFile>(folder + QLatin1Char('/') + name);
    emit fileStarted(name, qint64(size));
    errno = 0;
    const bool placed = !folder.isEmpty() && QDir().mkpath(folder);
    const QString noFolder = placed ? QString() : FileReason::folderNotMade(folder, FileReason::ofCode(errno));
    if (!placed || !m_target->open()) {
        // The file named once, by the name the printer lists it under.
        appendEventLog(QStringLiteral("File fetch could not store %1: %2")
                           .arg(name, placed ? m_target->systemError() : noFolder));
        giveUp(FetchedFile::Result::CannotStore);
        return false;
    }
    return true;
}

void FetchTransfer::fileComplete()
{
    m_settling = Settling {std::move(m_target), m_requested, m_receive.size(), m_requestedIndex};
    m_target.reset();
    ++m_heldFiles;
    m_heldBytes += m_settling.size;
    m_requested.clear();
    m_requestedIndex = -1;
    requestNext();
}

void FetchTransfer::settle(Proof proof)
{
    m_settleTimer.stop();
    if (!m_settling.file)
        return;
    const Settling file = m_settling;
    m_settling = Settling();
    ++m_storing;
    // Put in place on quiet while the connection is open: what replaced
    // an older file is kept beside it until nothing more can follow.
    if (proof == Proof::Quiet && m_socket->state() == QAbstractSocket::ConnectedState) {
        const QString path = file.file->fileName();
        m_unproven = Unproven();
        m_unproven.active = true;
        m_unproven.name = file.name;
        m_unproven.path = path;
        m_unproven.keptAs = keptName(path);
        m_unproven.size = file.size;
        m_unproven.index = file.index;
        m_unproven.commit = OffThreadStore::commitKeeping(file.file, m_unproven.keptAs);
        whenFinished(this, m_unproven.commit, [this, file](const QFuture<OffThreadStore::Keeping> &done) {
            stored(file, done.result().kept != OffThreadStore::Kept::Failed, file.file->systemError(), true);
        });
    } else {
        whenFinished(this, OffThreadStore::commit(file.file), [this, file](const QFuture<bool> &done) {
            stored(file, done.result(), file.file->systemError(), false);
        });
    }
}

void FetchTransfer::stored(const Settling &file, bool ok, const QString &reason, bool unproven)
{
    --m_storing;
    --m_heldFiles;
    m_heldBytes -= file.size;
    if (!ok) {
        appendEventLog(QStringLiteral("File fetch could not store %1: %2").arg(file.name, reason));
        setResult(file.index, file.name, FetchedFile::Result::CannotStore);
        if (unproven)
            m_unproven = Unproven(); // nothing was replaced, nothing kept
    } else {
        ++m_outcome.files;
        m_outcome.bytes += file.size;
        setResult(file.index, file.name, FetchedFile::Result::Stored);
        if (unproven) {
            m_unproven.placed = true;
            if (m_unproven.dropped)
                dropUnproven(); // bytes followed it while it was being put in place
            else if (m_unproven.windowClosed)
                closeUnproven();
        }
    }
    finishIfDone();
    settleIfDone();
}

void FetchTransfer::pastItsSize()
{
    const Settling file = m_settling;
    appendEventLog(QStringLiteral("File fetch refused %1: the printer sent more than the %2 bytes it announced")
                       .arg(file.name)
                       .arg(file.size));
    OffThreadStore::discard(file.file);
    m_settling = Settling();
    m_settleTimer.stop();
    --m_heldFiles;
    m_heldBytes -= file.size;
    // The name asked for after it is asked for again, on a new connection:
    // its answer has not begun.
    if (m_requestedIndex >= 0) {
        m_next = m_requestedIndex;
        m_requested.clear();
        m_requestedIndex = -1;
    }
    setResult(file.index, file.name, FetchedFile::Result::SizeMismatch);
    cutConnection();
    requestNext();
}

void FetchTransfer::lateBytes()
{
    // Nothing is asked for any more: whatever comes is more of the last file
    // put in place, which is dropped again.
    if (m_unproven.active && !m_unproven.dropped) {
        m_unproven.dropped = true;
        // Still being put in place: stored() drops it once it is.
        if (m_unproven.placed)
            dropUnproven();
    }
    // A printer that streams on is cut off.
    cutConnection();
}

void FetchTransfer::dropUnproven()
{
    const Unproven last = m_unproven;
    m_unproven = Unproven();
    const OffThreadStore::Keeping keeping = last.commit.result();
    if (keeping.kept == OffThreadStore::Kept::Nothing) {
        // Dropping it would leave no file of the name at all.
        appendEventLog(QStringLiteral("File fetch kept %1 although the printer sent more than the %2 bytes it "
                                      "announced after it had been stored: nothing of the older file it replaced "
                                      "could be kept to be put back (%3)")
                           .arg(last.name)
                           .arg(last.size)
                           .arg(keeping.why));
        setResult(last.index, last.name, FetchedFile::Result::StoredDespiteSurplus);
        return;
    }
    appendEventLog(QStringLiteral("File fetch dropped %1 again: the printer sent more than the %2 bytes it "
                                  "announced after it had been stored%3")
                       .arg(last.name)
                       .arg(last.size)
                       .arg(keeping.kept == OffThreadStore::Kept::NoOlder
                                ? QString()
                                : QStringLiteral("; the older file is put back")));
    --m_outcome.files;
    m_outcome.bytes -= last.size;
    ++m_puttingBack;
    settleIfDone();
    whenFinished(this, OffThreadStore::restore(last.commit, last.keptAs, last.path), [this](const QFuture<void> &) {
        --m_puttingBack;
        settleIfDone();
    });
    setResult(last.index, last.name, FetchedFile::Result::SizeMismatch);
}

void FetchTransfer::closeUnproven()
{
    if (!m_unproven.active || m_unproven.dropped)
        return;
    if (!m_unproven.placed) {
        m_unproven.windowClosed = true; // stored() lets the older file go
        return;
    }
    OffThreadStore::forget(m_unproven.commit, m_unproven.keptAs);
    m_unproven = Unproven();
}

void FetchTransfer::giveUp(FetchedFile::Result why, qint64 bound)
{
    // Whole before the stream went wrong.
    settle(Proof::Ended);
    setResult(m_requestedIndex, m_requested, why, bound);
    discardTarget();
    m_requested.clear();
    m_requestedIndex = -1;
    cutConnection();
    requestNext();
}

void FetchTransfer::setResult(int index, const QString &name, FetchedFile::Result why, qint64 bound)
{
    m_results.insert(index, FetchedFile {name, why, bound});
    emit resultChanged(index);
    emit outcomeChanged();
}

void FetchTransfer::stop(Stop reason)
{
    m_state = State::Stopped;
    m_stop = reason;
    m_silence.stop();
    // No more bytes are taken: a file whose bytes are all in is kept.
    settle(Proof::Ended);
    discardTarget();
    m_requested.clear();
    m_requestedIndex = -1;
    logPassedOver();
    // A printer that goes on sending (a file without end) is cut off, not
    // read and dropped for as long as the transfer lives.
    cutConnection();
    markEnded();
}

void FetchTransfer::cutConnection()
{
    m_receive.reset();
    m_cutByUs = true;
    {
        // Its closing signals are this object's own doing.
        const QSignalBlocker quiet(m_socket);
        m_socket->abort();
    }
    closeUnproven();
}

void FetchTransfer::discardTarget()
{
    OffThreadStore::discard(std::move(m_target));
    m_target.reset();
}

void FetchTransfer::reconnect()
{
    m_state = State::Connecting;
    m_receive.reset();
    m_socket->connectToHost(m_address, m_port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
    m_silence.start(m_timing.silenceMs);
}

bool FetchTransfer::refusedByListing(int index, const QString &name)
{
    const auto listed = m_listed.constFind(name);
    if (listed == m_listed.cend())
        return false;
    const qint64 largest = FileKinds::fetchBound(name, m_reportMode);
    if (listedBytesAtLeast(listed.value()) <= largest)
        return false;
    m_listingRefusals.append(QStringLiteral("%1: listed at %2 KiB, more than the %3 bytes a fetch stores of such a "
                                            "file")
                                 .arg(name)
                                 .arg(listed.value())
                                 .arg(largest));
    setResult(index, name, FetchedFile::Result::TooLarge, largest);
    return true;
}

void FetchTransfer::logPassedOver()
{
    if (m_passedOverLogged)
        return;
    m_passedOverLogged = true;
    logNames(QStringLiteral("names listed larger than a fetch stores of their kind"), m_listingRefusals,
             QStringLiteral("; "));
    logNames(QStringLiteral("names no folder takes"), m_refusedNames, QStringLiteral(", "));
}

void FetchTransfer::logNames(const QString &what, const QStringList &entries, const QString &separator)
{
    // Room for the count of those not named, at the end of the last line.
    constexpr int kTailChars = 60;
    int next = 0;
    for (int line = 0; line < kPassedOverLines && next < entries.size(); ++line) {
        const bool last = line == kPassedOverLines - 1;
        const int room = kPassedOverLineChars - (last ? kTailChars : 0);
        QString text = line == 0 ? QStringLiteral("File fetch refused %1 %2: ").arg(entries.size()).arg(what)
                                 : QStringLiteral("File fetch refused, continued: ");
        const int start = text.size();
        for (; next < entries.size(); ++next) {
            const QString &entry = entries.at(next);
            const bool first = text.size() == start;
            if (!first && text.size() + separator.size() + entry.size() > room)
                break;
            if (!first)
                text += separator;
            text += entry;
        }
        if (last && next < entries.size())
            text += QStringLiteral(" (and %1 more, not named here)").arg(entries.size() - next);
        appendEventLog(text);
    }
}

void FetchTransfer::silenceEnded()
{
    if (m_state == State::Connecting) {
        stop(Stop::CannotConnect);
        return;
    }
    if (m_state != State::Running || m_requested.isEmpty())
        return;
    appendEventLog(QStringLiteral("File fetch gave up %1: nothing from the printer for %2 ms")
                       .arg(m_requested)
                       .arg(m_timing.silenceMs));
    giveUp(FetchedFile::Result::NoAnswer);
}

void FetchTransfer::connectionEnded()
{
    // The last bytes of a reply may come with the close.
    if (m_state == State::Running || m_state == State::Finishing || m_state == State::Done)
        newData();
    switch (m_state) {
    case State::Connecting:
        stop(Stop::CannotConnect);
        break;
    case State::Running:
        stop(Stop::ConnectionLost);
        break;
    case State::Finishing:
        // Closed after the last file: nothing more can follow it.
        settle(Proof::Ended);
        closeUnproven();
        break;
    case State::Done:
        closeUnproven();
        break;
    case State::Idle:
    case State::Stopped:
    case State::NoPrinter:
        break;
    }
}

void FetchTransfer::finishIfDone()
{
    if (m_state != State::Finishing || m_settling.file || m_storing > 0)
        return;
    m_state = State::Done;
    logPassedOver();
    markEnded();
}

void FetchTransfer::markEnded()
{
    if (m_ended)
        return;
    m_ended = true;
    emit ended();
    settleIfDone();
}

void FetchTransfer::settleIfDone()
{
    const bool was = m_settled;
    m_settled = isSettled();
    if (m_settled && !was)
        emit settled();
}
