#ifndef FAKEFILEPEER_H
#define FAKEFILEPEER_H

#include "FakeReply.h"

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QTcpServer>

#include <functional>
#include <optional>

class FakeFileConnection;

// One file as the host sent it: what its header announced and the content
// that followed, as far as it came.
struct FakeSentFile
{
    QString name;          // the header's name, UTF-8
    quint32 size = 0;      // the announced size
    QByteArray bytes;      // the content received so far
    bool complete = false; // all announced bytes arrived
};

// How the fake printer answers one fetch request. By default the whole reply
// (header and content) goes out in one write.
struct FakeFileAnswer
{
    // Offsets into the reply (header, content, surplus) at which a write
    // ends; the next piece follows gapMs later, so the host reads the reply
    // in several blocks.
    QList<int> cuts;
    int gapMs = 20;
    // Written right after the content, in the same write.
    QByteArray surplus;
    // The name the header carries instead of the one requested.
    std::optional<QString> name;
    // The size the header announces instead of the content's.
    std::optional<quint32> size;
    // Writes only this many content bytes, then closes the connection.
    qint64 closeAfterContent = -1;
    // Writes only this many content bytes, then nothing more while the
    // connection stays open: a printer whose cable was pulled.
    qint64 stallAfterContent = -1;
    // After the reply (and its surplus), filler bytes without end, a piece
    // at a time as the host takes them, until the host closes the
    // connection: a file that never ends.
    bool endless = false;
    // No answer at all.
    bool silent = false;
};

Q_DECLARE_METATYPE(FakeFileAnswer)

// The printer's side of file transfer: listens on a loopback address only
// and takes several connections at once (a fetch can open while another
// transfer is running). On each it reads the host's stream:
//   send header 1B 02, size (32-bit big-endian), N, name, then the content;
//   fetch request 1B 06, N, name.
// Sent files are recorded whole and the raw stream of every connection is
// kept. A request is answered from the files the peer holds, shaped by the
// next queued answer (FakeFileAnswer): header 1B 02, size, N, name, content.
// A name the peer does not hold gets no answer.
class FakeFilePeer : public QObject
{
    Q_OBJECT
public:
    explicit FakeFilePeer(QObject *parent = nullptr);
    ~FakeFilePeer() override;

    // Listens on a loopback address only; port 0 picks a free port.
    bool listen(const QHostAddress &address, quint16 port = 0);
    quint16 port() const;
    QString errorString() const;

    // The files served by name.
    void setFile(const QString &name, const QByteArray &bytes);
    // Asked for a name that setFile() did not give: the bytes to serve, or
    // nothing (no answer).
    void setFileSource(std::function<std::optional<QByteArray>(const QString &name)> source);
    // Answers for the next requests, in the order they arrive on any connection.
    void queueAnswer(const FakeFileAnswer &answer);
    // How a request is answered when no queued answer is left; by default
    // the whole reply at once.
    void setDefaultAnswer(const FakeFileAnswer &answer);

    // Closes a sending connection as soon as it has received this many
    // content bytes of one file (-1: never).
    void setCloseAfterContent(qint64 bytes);
    // Writes the bytes to every open connection.
    void writeBack(const QByteArray &bytes);
    // Closes every open connection once what it still has to write is written.
    void closeConnections();
    // While held, the connections read nothing more, so the host's writes
    // back up once the socket buffers are full.
    void holdReading(bool hold);
    // A printer that takes what it is sent slowly: each connection takes
    // bytesPerSecond from the system, a little every tick of 50 ms (a tick
    // held back is made up for at the next), so the host's writes back up
    // in the socket buffers while every byte still arrives. 0: everything
    // as it comes.
    void setReadRate(qint64 bytesPerSecond);
    // The system's receive buffer of the connections accepted from now on,
    // in bytes as asked of the system (which keeps about twice that for its
    // own bookkeeping). By default the system's buffer grows to megabytes
    // and takes a whole file at once whatever the peer reads; a small one
    // takes from the host only a little more than the peer has read. Set
    // after listen() and before the host connects; false when the system
    // refuses it.
    bool setReceiveBufferSize(int bytes);
    // The most a connection may hold that it took from the host and has not
    // read yet, while it reads at a rate or is held: its system's receive
    // buffer as the system tells it, and its socket's own buffer.
    qint64 mostUnread() const;
    // Bytes written back that the connections still hold (not yet taken by
    // the host's side).
    qint64 bytesWaiting() const;
    // Filler bytes the endless answers have handed to their connections.
    qint64 endlessBytes() const { return m_endlessBytes; }

    // Every file sent, in the order its header arrived.
    QList<FakeSentFile> sentFiles() const;
    // Every name requested, in order.
    QStringList requests() const;
    // What each connection received, in the order they were accepted.
    QList<QByteArray> rawStreams() const;
    int connectionCount() const;
    int openConnections() const;

signals:
    void clientConnected();
    void clientDisconnected();
    void fileReceived(const FakeSentFile &file);
    void requestReceived(const QString &name);

private:
    friend class FakeFileConnection;

    void acceptClients();
    FakeSentFile &sentFile(int index);
    int startSentFile(const QString &name, quint32 size);
    // The reply to a request for the name; *endless: filler follows it.
    FakeReply answer(const QString &name, bool *endless);
    void dropConnection(FakeFileConnection *connection);

    QTcpServer m_server;
    QList<FakeFileConnection *> m_connections; // open ones, owned
    QHash<QString, QByteArray> m_files;
    std::function<std::optional<QByteArray>(const QString &)> m_source;
    QList<FakeFileAnswer> m_answers;
    FakeFileAnswer m_defaultAnswer;
    qint64 m_closeAfterContent = -1;
    bool m_holdReading = false;
    qint64 m_readRate = 0;
    QList<FakeSentFile> m_sent;
    QStringList m_requests;
    QList<QByteArray> m_raw;
    int m_accepted = 0;
    qint64 m_endlessBytes = 0;

    Q_DISABLE_COPY(FakeFilePeer)
};

#endif // FAKEFILEPEER_H
