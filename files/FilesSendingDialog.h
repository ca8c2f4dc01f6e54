#ifndef FILESSENDINGDIALOG_H
#define FILESSENDINGDIALOG_H

#include "files/FileTransferProtocol.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTimer>

class QLabel;
class QProgressBar;
class QTcpSocket;

// Sends local files to the printer over a file-transfer connection of its
// own, one after the other, showing the file being sent and a bar of its
// chunks. The bar follows the chunks at most once per 50 ms (kProgressMs),
// however fast they go out, and always comes to show the last count. Built on the stack with the printer's address and full local paths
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

    // The shortest time between two changes of the bar.
    static constexpr int kProgressMs = 50;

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
    // Shows the file's chunk count now, or when kProgressMs have passed
    // since the bar last changed.
    void progressChanged();
    void showProgress();

    QStringList m_paths;
    QTcpSocket *m_socket = nullptr;
    QFile m_file;
    int m_chunks = 0;
    int m_chunkMaximum = 1;
    QByteArray m_chunkBuffer; // each chunk passes through it on its way out
    QTimer m_progressTimer;   // single shot: the bar's next change
    QElapsedTimer m_shown;    // since the bar last changed; invalid before that
    QProgressBar *m_bar = nullptr;
    QLabel *m_label = nullptr;
    State m_state = State::Connecting;

    Q_DISABLE_COPY(FilesSendingDialog)
};

#endif // FILESSENDINGDIALOG_H
