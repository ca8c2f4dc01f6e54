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
// What the printer took is what its system acknowledged: the bytes written
// less those still on their way (the socket's own buffer and what the
// system holds unacknowledged). Handing a file to the system is not sending
// it: the system takes megabytes at once, which a slow printer needs
// minutes for. So a file goes out until the printer has taken it whole;
// only then does the pause before the next file begin, and the send is Done
// when the printer has taken the last file: the printer sends no
// acknowledgement of its own, and nothing more is waited for.
//
// A file that cannot be opened, is 4 GiB or larger, or whose name is longer
// than 255 bytes of UTF-8 stops the transfer before any of it goes out, as
// does a connection that cannot be made or is lost while files are still
// going out (stopReason(), and the path refused). A connection not made, or
// a printer that takes none of the bytes on their way, for the silence time
// (SendTiming) stops it too, and the connection is cut; while a file goes
// out, the wait for the printer's takes is longer
// (SendTiming::TakingSilences). Every byte the system sees taken counts, not
// only the program's writes into the socket, which the system allows only
// once a good part of its buffer is free again: a printer that takes a few
// kilobytes a second is waited for. Whatever the printer writes back is
// read and dropped.
class SendTransfer : public QObject
{
    Q_OBJECT
public:
    enum class State {
        Idle,       // not started
        Connecting,
        Sending,    // from the connection until the printer took the last file, pauses included
        Done,       // the printer took every file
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
    // Of the file going out: its content bytes that the printer took, as
    // last looked at, and the chunks wholly among them
    // (FileSendPacing::chunksWhole), which end where chunks() ends.
    qint64 bytesTaken() const { return m_taken; }
    int chunksTaken() const { return m_chunksTaken; }
    // The file going out is written whole and waits for the printer to
    // take the rest.
    bool waitsForPrinter() const { return m_going == Going::Waiting; }

signals:
    // The file's header went out: its name and chunk maximum.
    void fileStarted(const QString &name, int chunkMaximum);
    // One more chunk of the current file went out.
    void chunkWritten(int chunks);
    // The printer took more of the current file: chunksTaken() changed.
    void taken(int chunksTaken);
    // The current file is written whole; the printer has yet to take the
    // rest (waitsForPrinter()). Not for a file it had already taken.
    void waitingForPrinter();
    // Done, or stopped (once).
    void ended();

private:
    // Where the file going out is.
    enum class Going {
        No,      // none: before the first, in a pause, after the last
        Writing, // its header and chunks are being written
        Waiting, // written whole, on its way to the printer
    };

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
    // silence afresh; what the printer took of the file is counted, and a
    // file it has taken whole ends.
    void lookAtTheWay();
    // The file is written whole: it waits for the printer, or ends.
    void fileWritten();
    // The printer took the file whole: the pause before the next.
    void fileTaken();
    // The program's own buffer and what the system holds unacknowledged;
    // -1 when the system cannot tell.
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
    Going m_going = Going::No;
    qint64 m_fileSize = 0;       // as its header announced it
    qint64 m_contentWritten = 0; // of the file going out, handed to the socket
    qint64 m_taken = 0;          // of those, taken by the printer
    int m_chunks = 0;
    int m_chunksTaken = 0;
    int m_chunkMaximum = 1;
    QByteArray m_chunkBuffer; // each chunk passes through it on its way out
    State m_state = State::Idle;
    Stop m_stop = Stop::None;
    QString m_stoppedAt;

    Q_DISABLE_COPY(SendTransfer)
};

#endif // SENDTRANSFER_H
