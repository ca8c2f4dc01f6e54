#ifndef FILESSENDINGDIALOG_H
#define FILESSENDINGDIALOG_H

#include "files/FileTransferProtocol.h"

#include <QDialog>
#include <QFile>
#include <QStringList>

class QLabel;
class QProgressBar;
class QTcpSocket;

// Sends local files to the printer over a file-transfer connection of its
// own, one after the other, showing the file being sent and a bar of its
// chunks. Built on the stack with the printer's address and full local paths
// ("/" as separator), run with exec() and destroyed afterwards; it never
// accepts, so exec() ends rejected when the user closes it.
//
// It connects as soon as it is built. When the last file is written it says
// so and waits for the user. A file that cannot be opened, is 4 GiB or
// larger, or whose name is longer than 255 bytes of UTF-8 stops the transfer
// with a box; a connection that cannot be made or is lost while files are
// still going out stops it with a line in the label. Whatever the printer
// writes back is read and dropped.
class FilesSendingDialog : public QDialog
{
    Q_OBJECT
public:
    FilesSendingDialog(const QString &printerIp, const QStringList &paths, quint16 port = kFileTransferPort);
    ~FilesSendingDialog() override;

public slots:
    void socketConnected();
    void socketWritten(qint64 bytes);

private:
    enum class State {
        Connecting,
        Sending,   // from the connection to the final text, pauses included
        Stopped,   // refused file, failed or lost connection
        Done,      // every file written
        NoPrinter, // no address: nothing attempted
    };

    void startNextFile();
    void refuse(const QString &text);
    void connectionEnded();
    void dropReply();

    QStringList m_paths;
    QTcpSocket *m_socket = nullptr;
    QFile m_file;
    int m_chunks = 0;
    QProgressBar *m_bar = nullptr;
    QLabel *m_label = nullptr;
    State m_state = State::Connecting;

    Q_DISABLE_COPY(FilesSendingDialog)
};

#endif // FILESSENDINGDIALOG_H
