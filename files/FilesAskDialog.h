#ifndef FILESASKDIALOG_H
#define FILESASKDIALOG_H

#include "files/FetchReplyReader.h"
#include "files/FetchTiming.h"
#include "files/FileTransferProtocol.h"
#include "model/FileFetcher.h"
#include "model/WholeFile.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

class IconPushButton;
class QLabel;
class QProgressBar;
class QTcpSocket;

// Fetches named files from the printer over a file-transfer connection of
// its own, one after the other, and stores each in the folder of its kind
// (FileKinds), or every one in the report folder in report mode. Shows the
// file being received and a bar of its bytes. Built on the stack with the
// printer's address, run with exec() and destroyed afterwards; it never
// accepts, so exec() ends rejected when the user closes it ("完成" once it
// has gone through every name, "取消" before).
//
// Only what was asked for is stored: before a name is requested it must
// pass FileKinds::fetchFolder, and a reply is taken only when it carries
// exactly the name just requested. A file appears only when whole: it is
// written beside its target and put in place (WholeFile, on a worker thread:
// OffThreadStore) once the announced number of bytes has arrived and the
// stream has shown that nothing follows them: the answer to the next request
// begins, the printer closes the connection, or it stays quiet for the
// settle time (FetchTiming). A stop, a lost connection, a full disk or
// closing the dialog leaves any older file of that name as it was.
//
// A file that is not stored ends that file only: the dialog goes on with the
// next name, on a new connection where the printer's stream had to be cut,
// and once through names what it stored and what it did not, and why:
// - refused before it is asked for: a name the storing rule refuses
//   ("文件无法保存"), or one whose listed size (setListedSizes(), in KiB) is
//   beyond what a fetch stores of its kind (FileKinds::fetchBound;
//   "文件过大，未接收");
// - refused by its reply's header, before a byte of it is stored: another
//   name than the one asked for ("文件无法保存"), more than a fetch stores of
//   its kind ("文件过大，未接收") or more than the printer lists for it
//   ("文件大小不符");
// - sent past its announced size, in the same read or a later one
//   ("文件大小不符"), or bytes that answer no request ("文件无法保存");
// - a file that cannot be written ("文件无法保存");
// - nothing from the printer for the silence time while a request is
//   awaited or its file is coming ("喷码机无响应，未接收").
// Each refusal for size, and each silence, gets a line in the event log.
//
// What stops the whole transfer: a connection that cannot be made (also
// within the silence time), one that the printer closes before the last
// file is in, the printer link going down (setLinkCheck()), and the bound.
// The label then says so before what was stored and refused. Every stop
// closes the connection.
//
// A bound (setBound(), before exec()) limits the files and bytes the dialog
// stores: before it requests a name beyond the number of files, or takes a
// file whose announced size would carry the bytes beyond it, it stops and
// says that the bound was reached and the rest was not received.
class FilesAskDialog : public QDialog
{
    Q_OBJECT
public:
    FilesAskDialog(const QString &printerIp, const QStringList &names, bool reportMode, QWidget *parent,
                   quint16 port = kFileTransferPort, const FetchTiming &timing = FetchTiming());
    ~FilesAskDialog() override;

    // Unbounded until set.
    void setBound(const FetchBound &bound);
    // The sizes the printer's file list gives the names (FileEntry: in KiB),
    // before exec(); a name not among them is held to the bound of its kind
    // only.
    void setListedSizes(const QList<FileEntry> &listed);
    // Whether the printer link is up, asked every FetchTiming::linkCheckMs
    // while the transfer runs: once it has said yes, a no stops the
    // transfer. None by default.
    void setLinkCheck(std::function<bool()> linkUp);
    // What it stored so far, whether the bound stopped it and the names it
    // refused for their size.
    FetchOutcome outcome() const;

public slots:
    void socketConnected();
    void newData();

private:
    enum class State {
        Connecting,
        Running,   // a name requested, or its file being received
        Finishing, // every name done with; the last file still settling or being stored
        Done,      // every name done with, every file stored
        Stopped,   // the bound, no connection, a lost connection or link
        NoPrinter, // no address: nothing attempted
    };
    // Why a file was not stored, in the order of the lines that say so.
    enum class Refusal { TooLarge, SizeMismatch, CannotStore, NoAnswer };

    // A file whose bytes are all in, not yet shown to be followed by nothing.
    struct Settling
    {
        std::shared_ptr<WholeFile> file;
        QString name;
        qint64 size = 0;
        int order = 0; // among the files asked for
    };

    void requestNext();
    void handle(const QByteArray &block);
    bool startFile(const QString &name, quint32 size);
    void fileComplete();
    void settle();
    void stored(const Settling &file, bool ok);
    void pastItsSize(const Settling &file);
    void showProgress();
    // Ends the current file unstored and goes on with the next name; the
    // printer's stream is cut.
    void giveUp(Refusal why, const QString &name);
    void refuse(Refusal why, const QString &name);
    void stop(const QString &text);
    void stopAtBound();
    void cutConnection();
    void discardTarget();
    void reconnect();
    // Whether the name's listed size is beyond the bound of its kind; notes it.
    bool refusedByListing(const QString &name);
    void logListingRefusals();
    void silenceEnded();
    void checkLink();
    void connectionEnded();
    void finishIfDone();
    // The label once the transfer has ended: the stop, what was stored, what
    // was refused and why.
    void showEnd();
    // "text:" and the first name, with the count of the names when there
    // are more; on two lines when they do not fit on one.
    QStringList namedLines(const QString &text, const QStringList &names) const;

    QStringList m_names;
    QTcpSocket *m_socket = nullptr;
    QString m_address;
    quint16 m_port = kFileTransferPort;
    FetchTiming m_timing;
    std::shared_ptr<WholeFile> m_target; // the file being received
    bool m_reportMode = false;
    QProgressBar *m_bar = nullptr;
    QLabel *m_label = nullptr;
    IconPushButton *m_button = nullptr;
    FetchReplyReader m_receive;
    State m_state = State::Connecting;
    QString m_stopText;
    QString m_requested; // the name the outstanding request carried
    int m_requestCount = 0;
    bool m_cutByUs = false; // the connection was cut by the dialog, not the printer
    Settling m_settling;
    int m_storing = 0;   // files being put in place
    int m_heldFiles = 0; // files settling or being put in place, counted against the bound
    qint64 m_heldBytes = 0;
    QTimer m_silence;
    QTimer m_settleTimer;
    QTimer m_linkTimer;
    std::function<bool()> m_linkUp;
    bool m_linkSeenUp = false;
    FetchBound m_bound;
    FetchOutcome m_outcome;                  // without the stored names: m_storedNames
    QMap<int, QString> m_storedNames;        // by the order they were asked for
    QList<QPair<Refusal, QString>> m_refusals; // in the order told
    QHash<QString, qint64> m_listed;         // name: size the printer's list gives it (KiB)
    // Not requested for their listed size; with the first one's size and
    // bound, for the event log (written once, when the dialog ends).
    QStringList m_refusedByListing;
    qint64 m_firstRefusedSize = 0;
    qint64 m_firstRefusedBound = 0;
    bool m_refusalsLogged = false;
    Q_DISABLE_COPY(FilesAskDialog)
};

#endif // FILESASKDIALOG_H
