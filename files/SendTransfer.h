#ifndef SENDTRANSFER_H
#define SENDTRANSFER_H

#include "files/FileTransferProtocol.h"
#include "files/SendTiming.h"

#include <QFile>
#include <QObject>
#include <QStringList>
#include <QTimer>

class QTcpSocket;

// Sends local files to the printer over a file-transfer connection of its
// own, one after the other (FileSendPacing: a header, then one chunk per
// written-notification, a pause after each file), and tells how far it is
// by its signals; whoever shows it (FilesSendingDialog) only shows it. Built
// with the printer's address and full local paths ("/" as separator), then
// start()ed; destroying it ends the connection.
//
// When the last file is written it is Done and waits for nothing more: the
// printer sends no acknowledgement. A file that cannot be opened, is 4 GiB
// or larger, or whose name is longer than 255 bytes of UTF-8 stops the
// transfer before any of it goes out, as does a connection that cannot be
// made or is lost while files are still going out (stopReason(), and the
// path refused). A connection not made, or a printer that takes none of the
// bytes written to it, for the silence time (SendTiming) stops it too, and
// the connection is cut; while a file goes out, the wait for the printer's
// takes is longer (SendTiming::TakingSilences). The bytes the printer takes
// are counted as the system sees them taken, not as the program writes more
// into the socket: a printer that takes a few kilobytes a second is waited
// for. Whatever the printer writes back is read and
// dropped.
class SendTransfer : public QObject
{
    Q_OBJECT
public:
    enum class State {
        Idle,       // not started
        Connecting,
        Sending,    // from the connection to the last file, pauses included
        Done,       // every file written
        Stopped,    // see stopReason()
        NoPrinter,  // no address: nothing attempted
    };
    enum class Stop {
        None,
        CannotConnect, // refused, or not made within the silence time
        ConnectionLost,
        NoAnswer,      // the printer took nothing for the silence time
        CannotOpen,  // stoppedAt() could not be opened
        TooLarge,    // stoppedAt() is 4 GiB or larger
        NameTooLong, // stoppedAt()'s name does not fit the header
    };

    SendTransfer(const QString &printerIp, const QStringList &paths, quint16 port = kFileTransferPort,
                 const SendTiming &timing = SendTiming(), QObject *parent = nullptr);
    ~SendTransfer() override;

    // How long it waits from now on: a silence running now starts again
    // with its new length.
    void setTiming(const SendTiming &timing);

    // Starts connecting (without an address: NoPrinter, and ended()).
    void start();

    State state() const { return m_state; }
    Stop stopReason() const { return m_stop; }
    // The path that stopped it, for the refusals of a file.
    QString stoppedAt() const { return m_stoppedAt; }
    // Of the file going out: chunks written, and one more than its whole
    // chunks (FileSendPacing::chunkMaximum).
    int chunks() const { return m_chunks; }
    int chunkMaximum() const { return m_chunkMaximum; }

signals:
    // The file's header went out: its name and chunk maximum.
    void fileStarted(const QString &name, int chunkMaximum);
    // One more chunk of the current file went out.
    void chunkWritten(int chunks);
    // Done, or stopped (once).
    void ended();

private:
    void socketConnected();
    void socketWritten();
    void startNextFile();
    void stop(Stop reason);
    void connectionEnded();
    void dropReply();
    void silenceEnded();
    // The silence starts afresh, the bytes on their way counted from now.
    void waitForTaking();
    void stopWaiting();
    // Any of the bytes on their way taken since the last look starts the
    // silence afresh.
    void watchTaken();
    qint64 bytesOnTheirWay() const;
    int watchInterval() const;
    // How long a file going out waits for the printer to take any of the
    // bytes on their way (SendTiming::TakingSilences).
    int takingMs() const;

    QString m_address;
    QStringList m_paths;
    quint16 m_port = kFileTransferPort;
    SendTiming m_timing;
    QTcpSocket *m_socket = nullptr;
    // Runs while the connection is awaited or written bytes wait for the
    // printer to take them.
    QTimer m_silence;
    // Looks at the bytes on their way while a file goes out.
    QTimer m_watch;
    qint64 m_onTheirWay = 0; // as the last look found them
    QFile m_file;
    int m_chunks = 0;
    int m_chunkMaximum = 1;
    QByteArray m_chunkBuffer; // each chunk passes through it on its way out
    State m_state = State::Idle;
    Stop m_stop = Stop::None;
    QString m_stoppedAt;

    Q_DISABLE_COPY(SendTransfer)
};

#endif // SENDTRANSFER_H
