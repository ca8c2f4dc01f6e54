#ifndef FETCHTRANSFER_H
#define FETCHTRANSFER_H

#include "files/FetchReplyReader.h"
#include "files/FetchTiming.h"
#include "files/FileTransferProtocol.h"
#include "files/OffThreadStore.h"
#include "model/FileFetcher.h"
#include "model/WholeFile.h"

#include <QAbstractSocket>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <memory>

class CommUI;
class QTcpSocket;

// Fetches named files from the printer over a file-transfer connection of
// its own, one after the other, and stores each in the folder of its kind
// (FileKinds), or every one in the report folder in report mode. It holds
// the connection, its timers and what it stored and refused, and tells it
// by its signals and its outcome(); whoever shows it (FilesAskDialog) only
// shows it. Built with the printer's address, set up (bound, listed sizes,
// the printer link), then start()ed; close() ends it where it is.
//
// Only what was asked for is stored: before a name is requested it must
// pass FileKinds::fetchFolder, and a reply is taken only when it carries
// exactly the name just requested. A file appears only when whole: it is
// written beside its target and put in place (WholeFile, on a worker thread:
// OffThreadStore) once the announced number of bytes has arrived and the
// stream has shown that nothing follows them. Bytes that arrive after a file
// and before the next file's header are the file's own, however late: a
// file followed by a next request is put in place only once the answer to
// that request begins (or the printer closes the connection, or the request
// is given up for silence); the last file once it has been followed by
// nothing for the settle time (FetchTiming), and bytes that still follow it
// while the connection is open drop it again, putting back the older file it
// replaced (kept beside it meanwhile, OffThreadStore::commitKeeping). Where
// nothing of the older file could be kept (no second name, no room for a
// copy), the new file is not dropped: it is the one file of its name
// (StoredDespiteSurplus), and the event log says so. A stop, a lost
// connection, a full disk or close() leaves any older file of that name as
// it was.
//
// A file that is not stored ends that file only: the fetch goes on with the
// next name, on a new connection where the printer's stream had to be cut
// (after bytes past a file, the name asked for after it is asked for again
// there), and once through it names what it stored and what it did not,
// and why (FetchedFile, in the order given):
// - refused before it is asked for: a name the storing rule refuses
//   (CannotStore), or one whose listed size (setListedSizes(), in KiB) is
//   beyond what a fetch stores of its kind (FileKinds::fetchBound; TooLarge);
// - refused by its reply's header, before a byte of it is stored: another
//   name than the one asked for (CannotStore), more than a fetch stores of
//   its kind (TooLarge) or more than the printer lists for it
//   (SizeMismatch);
// - followed by more than it announced, in the same read or a later one
//   (SizeMismatch), or bytes that answer no request (CannotStore);
// - a file that cannot be written (CannotStore);
// - nothing from the printer for the silence time while a request is
//   awaited or its file is coming (NoAnswer).
// Each refusal gets a line in the event log as it happens, but those refused
// before they were asked for, which are told together when the fetch ends
// (those listed too large, each with its own listed size and its own kind's
// bound; the names no folder takes): each list in a line that starts with
// their count and names the first of them, and at most
// kPassedOverLines - 1 more lines naming the next, none longer than
// kPassedOverLineChars, the rest counted: however many names the printer
// lists, the log (eventLogMaxLines) keeps its last lines for other events
// too.
//
// What stops the whole transfer (stopReason()): a connection that cannot be
// made (also within the silence time), one that the printer closes before
// the last file is in, the printer link going down (followLink()), the bound
// and close(). Every stop closes the connection.
//
// A bound (setBound(), before start()) limits the files and bytes it
// stores: before it requests a name beyond the number of files, or takes a
// file whose announced size would carry the bytes beyond it, it stops.
//
// Each name's fate is told by itself (resultChanged()), so that whoever
// shows the names does work in proportion to what changed: a printer may
// list thousands of names, each refused in one step.
class FetchTransfer : public QObject
{
    Q_OBJECT
public:
    // The event-log lines that tell the names passed over (see above).
    static constexpr int kPassedOverLines = 3;
    static constexpr int kPassedOverLineChars = 2000;

    enum class State {
        Idle,       // not started
        Connecting,
        Running,    // a name requested, or its file being received
        Finishing,  // every name done with; the last file still settling or being stored
        Done,       // every name done with, every file stored
        Stopped,    // see stopReason()
        NoPrinter,  // no address: nothing attempted
    };
    enum class Stop {
        None,
        CannotConnect,  // no connection, or none within the silence time
        ConnectionLost, // the printer closed it, or the printer link went down
        Bound,          // the bound: the rest was not asked for
        Closed,         // close() before the end
    };

    FetchTransfer(const QString &printerIp, const QStringList &names, bool reportMode,
                  quint16 port = kFileTransferPort, const FetchTiming &timing = FetchTiming(),
                  QObject *parent = nullptr);
    // As close(), without a word: files being put in place go on there.
    ~FetchTransfer() override;

    // Unbounded until set.
    void setBound(const FetchBound &bound);
    // The sizes the printer's file list gives the names (FileEntry: in KiB);
    // a name not among them is held to the bound of its kind only.
    void setListedSizes(const QList<FileEntry> &listed);
    // How long it waits from now on: a silence or settle time running now
    // starts again with its new length.
    void setTiming(const FetchTiming &timing);
    // Follows the printer link's state (CommUI::stateChanged): once the link
    // has been up, its going down stops the transfer while it connects or
    // receives.
    void followLink(CommUI *link);
    // Whether the link is up now, for a link followed through
    // linkStateChanged() by whoever holds it.
    void setLinkUp(bool up);

    // Starts connecting (without an address: NoPrinter, and ended()).
    void start();
    // Ends it where it is (the user closed it): a file not yet whole, or not
    // yet shown to end where it was announced to, is dropped, the connection
    // is closed; what was stored stays.
    void close();

    State state() const { return m_state; }
    Stop stopReason() const { return m_stop; }
    bool hasEnded() const;
    // Ended, and nothing of it is being put in place or put back on the
    // worker any more: the outcome is final (but for bytes that may still
    // drop the last file while the connection is open), and every file it
    // names as stored is in its place.
    bool isSettled() const;
    // The file being received: its name and announced size.
    QString currentName() const { return m_requested; }
    qint64 currentSize() const { return m_receive.size(); }
    // What it stored so far, whether the bound stopped it, and what became
    // of each name.
    FetchOutcome outcome() const;
    // What became of the name at index among those given (its result()
    // once resultChanged(index) was told).
    FetchedFile result(int index) const { return m_results.value(index); }
    // The indexes of the names whose fate was told, in order.
    QList<int> resultIndexes() const { return m_results.keys(); }

public slots:
    void linkStateChanged(QAbstractSocket::SocketState state);

signals:
    // A reply for name was taken: its size bytes come.
    void fileStarted(const QString &name, qint64 size);
    // Bytes of the current file so far.
    void received(qint64 bytes);
    // A name was stored or refused, or a stored file dropped again.
    void outcomeChanged();
    // The same for the name at index among those given, just before
    // outcomeChanged().
    void resultChanged(int index);
    // Every name done with, or stopped (once). A file being put in place
    // may still join the outcome later, and the last one may be dropped
    // again (outcomeChanged()).
    void ended();
    // isSettled() has become true: once it has ended, and again after an
    // older file put back later.
    void settled();

private:
    // How a complete file was shown to end where it was announced to.
    enum class Proof {
        NextHeader, // the answer to the next request began
        Ended,      // nothing more is read: a stop, the printer's close, a silence
        Quiet,      // nothing for the settle time, the connection still open
    };

    // A file whose bytes are all in, not yet shown to be followed by nothing.
    struct Settling
    {
        std::shared_ptr<WholeFile> file;
        QString name;
        qint64 size = 0;
        int index = -1; // among the names given
    };
    // The last file, put in place on quiet while the connection is open:
    // bytes that still follow it drop it again.
    struct Unproven
    {
        bool active = false;
        QString name;
        QString path;
        QString keptAs; // the older file it replaced, kept until the connection ends
        qint64 size = 0;
        int index = -1;
        QFuture<OffThreadStore::Keeping> commit;
        bool placed = false;       // committed
        bool dropped = false;      // bytes followed it: put back the older file
        bool windowClosed = false; // the connection ended while it was being committed
    };

    void socketConnected();
    void newData();
    void requestNext();
    void handle(const QByteArray &block);
    bool startFile(const QString &name, quint32 size);
    void fileComplete();
    void settle(Proof proof);
    void stored(const Settling &file, bool ok, const QString &reason, bool unproven);
    void pastItsSize();
    void lateBytes();
    // The last file, in place, followed by bytes: put back what it replaced,
    // or keep it where nothing of that was kept.
    void dropUnproven();
    void closeUnproven();
    // Ends the current file unstored and goes on with the next name; the
    // printer's stream is cut.
    void giveUp(FetchedFile::Result why, qint64 bound = 0);
    void setResult(int index, const QString &name, FetchedFile::Result why, qint64 bound = 0);
    void stop(Stop reason);
    void cutConnection();
    void discardTarget();
    void reconnect();
    // Whether the name's listed size is beyond the bound of its kind; notes it.
    bool refusedByListing(int index, const QString &name);
    void logPassedOver();
    void silenceEnded();
    void connectionEnded();
    void finishIfDone();
    void markEnded();
    void settleIfDone();
    void logNames(const QString &what, const QStringList &entries, const QString &separator);

    QString m_address;
    QStringList m_names;
    bool m_reportMode = false;
    quint16 m_port = kFileTransferPort;
    FetchTiming m_timing;
    QTcpSocket *m_socket = nullptr;
    FetchReplyReader m_receive;
    std::shared_ptr<WholeFile> m_target; // the file being received
    State m_state = State::Idle;
    Stop m_stop = Stop::None;
    int m_next = 0;           // the next name to take
    QString m_requested;      // the name the outstanding request carried
    int m_requestedIndex = -1;
    bool m_cutByUs = false;   // the connection was cut here, not by the printer
    Settling m_settling;
    Unproven m_unproven;
    int m_storing = 0;        // files being put in place
    int m_puttingBack = 0;    // older files being put back
    int m_heldFiles = 0;      // files settling or being put in place, counted against the bound
    qint64 m_heldBytes = 0;
    QTimer m_silence;
    QTimer m_settleTimer;
    bool m_linkSeenUp = false;
    FetchBound m_bound;
    FetchOutcome m_outcome;                // counts and the bound; the rest below
    QMap<int, FetchedFile> m_results;      // by index among the names given
    QHash<QString, qint64> m_listed;       // name: size the printer's list gives it (KiB)
    // Refused before they were asked for, for the event log (written once,
    // when the fetch ends): "name: listed at ..." and names no folder takes.
    QStringList m_listingRefusals;
    QStringList m_refusedNames;
    bool m_passedOverLogged = false;
    bool m_ended = false;
    bool m_settled = false; // isSettled() when last looked at, for settled()

    Q_DISABLE_COPY(FetchTransfer)
};

#endif // FETCHTRANSFER_H
