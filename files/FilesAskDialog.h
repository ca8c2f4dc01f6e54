#ifndef FILESASKDIALOG_H
#define FILESASKDIALOG_H

#include "files/FetchReplyReader.h"
#include "files/FileTransferProtocol.h"
#include "model/FileFetcher.h"
#include "model/WholeFile.h"

#include <QDialog>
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
class FilesAskDialog : public QDialog
{
    Q_OBJECT
public:
    FilesAskDialog(const QString &printerIp, const QStringList &names, bool reportMode, QWidget *parent,
                   quint16 port = kFileTransferPort);
    ~FilesAskDialog() override;

    // Unbounded until set.
    void setBound(const FetchBound &bound);
    // What it stored so far, and whether the bound stopped it.
    FetchOutcome outcome() const { return m_stored; }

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
    Q_DISABLE_COPY(FilesAskDialog)
};

#endif // FILESASKDIALOG_H
