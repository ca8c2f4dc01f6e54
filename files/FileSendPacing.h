#ifndef FILESENDPACING_H
#define FILESENDPACING_H

#include <QString>
#include <QStringList>

class QFile;
class QIODevice;

// How a send connection is paced, apart from the dialog that shows it: one
// file at a time, its header in one write, then one chunk of at most 10240
// bytes per written-notification of the connection, so that the socket holds
// about one chunk whatever the file's size. The caller waits the pause
// (FileTransferProtocol::kPauseMs) after a file ended before it starts the
// next one.
//
// A notification that arrives while no file is open (during the pause, after
// the last file, after a refusal) is ignored, so each finished file starts
// exactly one next file however many notifications the connection reports.
namespace FileSendPacing {

enum class Start {
    Started,     // the file is open and its header written
    AllSent,     // no path was left
    NameTooLong, // the name does not fit the header; the file was not opened
    TooLarge,    // 4 GiB or more; the file was not opened
    CannotOpen,
};

// Takes the first path off paths (it leaves the list for good) and, unless
// it is refused, opens it into file (unbuffered: each chunk is read straight
// into the caller's buffer) and writes its header to out. path gets the
// path taken.
Start startNext(QStringList &paths, QFile &file, QIODevice &out, QString &path);

enum class Written {
    Ignored,   // no file open
    Chunk,     // one more chunk written, chunks counts it
    FileEnded, // the file had nothing left and is closed: time for the pause
};

// One written-notification of out: the next chunk is read into buffer,
// which keeps its storage from chunk to chunk, and written from there.
Written written(QFile &file, QIODevice &out, int &chunks, QByteArray &buffer);

// The progress maximum of a file: one more than its whole chunks.
int chunkMaximum(qint64 size);

// Of a file of size whose first bytes have arrived: the chunks wholly among
// them, and every chunk, the short last one too, once they are the whole
// file. A progress count that is never past what arrived and ends where a
// count of the chunks written ends.
int chunksWhole(qint64 bytes, qint64 size);

} // namespace FileSendPacing

#endif // FILESENDPACING_H
