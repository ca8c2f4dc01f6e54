#ifndef FILESASKDIALOG_H
#define FILESASKDIALOG_H

#include "files/FetchReplyReader.h"
#include "files/FileTransferProtocol.h"
#include "model/FileFetcher.h"
#include "model/WholeFile.h"

#include <QDialog>
#include <QHash>
#include <QStringList>

class IconPushButton;
class QLabel;
class QProgressBar;
class QTcpSocket;

// Fetches named files from the printer over a file-transfer connection of
// its own, one after the other, and stores each in the folder of its kind
// (FileKinds), or every one in the report folder in report mode. Shows the
// file being received and a bar of its bytes. Built on the stack with the
// printer's address, run with exec() and destroyed afterwards; it never
// accepts, so exec() ends rejected when the user closes it ("完成" once
// every file is in, "取消" before).
//
// Only what was asked for is stored: before a name is requested it must
// pass FileKinds::fetchFolder, and a reply is taken only when it carries
// exactly the name just requested. A file appears only when whole: it is
// written beside its target and put in place (WholeFile) once the announced
// number of bytes has arrived and reached the disk; a stop, a lost
// connection, a full disk or closing the dialog leaves any older file of
// that name as it was. A name that is refused or a file
// that cannot be stored stops the transfer (the rest is not requested) and
// every byte that arrives afterwards is dropped. A connection that cannot
// be made or is lost before the last file is in stops it too, with a line in
// the label.
//
// A bound (setBound(), before exec()) limits the files and bytes the dialog
// stores: before it requests a name beyond the number of files, or takes a
// file whose announced size would carry the bytes beyond it, it stops and
// says that the bound was reached and the rest was not received.
//
// No file larger than the program reads of its kind (FileKinds::fetchBound)
// is stored. A name whose listed size (setListedSizes()) is beyond that is
// not requested: the dialog goes on with the next and, once the rest is in,
// names it ("文件过大，未接收"). A reply that announces such a size is refused
// by its header: the dialog stops, names the file and closes the connection,
// which is all that ends the printer's stream. A printer that sends more
// than it announced, or bytes that answer nothing asked for, is cut off the
// same way, and the file those bytes came with is not kept ("文件大小不符"):
// the stream has no end the dialog could trust. Bytes after the last file
// close the connection without a word; the files stay. Each refusal also
// gets a line in the event log. Every stop closes the connection.
class FilesAskDialog : public QDialog
{
    Q_OBJECT
public:
    FilesAskDialog(const QString &printerIp, const QStringList &names, bool reportMode, QWidget *parent,
                   quint16 port = kFileTransferPort);
    ~FilesAskDialog() override;

    // Unbounded until set.
    void setBound(const FetchBound &bound);
    // The sizes the printer's file list gives the names (by the names as
    // given to the constructor), before exec(); a name not among them is
    // checked by the size its reply announces only.
    void setListedSizes(const QList<FileEntry> &listed);
    // What it stored so far, whether the bound stopped it and the names it
    // refused for their size.
    FetchOutcome outcome() const { return m_stored; }
    // The names it did not request for their listed size, in order.
    QStringList refusedNames() const { return m_refused; }

public slots:
    void socketConnected();
    void newData();

private:
    enum class State {
        Connecting,
        Running,   // a name requested, or its file being received
        Stopped,   // refused name, unstorable file, failed or lost connection
        Done,      // every file in
        NoPrinter, // no address: nothing attempted
    };

    void requestNext();
    void handle(const QByteArray &block);
    bool startFile(const QString &name, quint32 size);
    void showProgress();
    void stop(const QString &text);
    void stopAtBound();
    // Stops at a reply announcing more than the program reads of its kind.
    void refuseTooLarge(const QString &name, qint64 size, qint64 largest);
    // Stops at bytes that answer nothing: past the size the file being
    // received announced (overrun), or no reply at all.
    void refuseUnasked(bool overrun);
    // Whether the name's listed size is beyond the program's read bound; notes it.
    bool refusedByListing(const QString &name);
    // The label for the names not requested for their listed size.
    QString tooLargeText() const;
    void logListingRefusals();
    QString cannotStore(const QString &name) const;
    void connectionEnded();

    QStringList m_names;
    QTcpSocket *m_socket = nullptr;
    WholeFile m_target;
    bool m_reportMode = false;
    QProgressBar *m_bar = nullptr;
    QLabel *m_label = nullptr;
    IconPushButton *m_button = nullptr;
    FetchReplyReader m_receive;
    State m_state = State::Connecting;
    QString m_requested; // the name the outstanding request carried
    int m_barShift = 0;  // 10 when the bar counts KiB: sizes beyond int
    FetchBound m_bound;
    FetchOutcome m_stored;
    QHash<QString, qint64> m_listed; // name: size the printer's list gives it
    // Not requested for their listed size, in order; with the first one's
    // size and bound, for the event log (written once, when the dialog ends).
    QStringList m_refused;
    qint64 m_firstRefusedSize = 0;
    qint64 m_firstRefusedBound = 0;
    bool m_refusalsLogged = false;
    Q_DISABLE_COPY(FilesAskDialog)
};

#endif // FILESASKDIALOG_H
