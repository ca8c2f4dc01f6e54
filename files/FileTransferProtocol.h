#ifndef FILETRANSFERPROTOCOL_H
#define FILETRANSFERPROTOCOL_H

#include "model/FileTransferPort.h"

#include <QByteArray>
#include <QString>

// The bytes of the file-transfer connection, apart from any socket.
//
// Sending, for each file: the send header
//     1B 02, size (unsigned 32-bit, big-endian), N (one byte), name (N bytes of UTF-8)
// followed by exactly `size` bytes of content, then the next file's header.
// Fetching, for each file: the request
//     1B 06, N (one byte), name (N bytes of UTF-8)
// answered by the printer with a header laid out like the send header and
// then the content (FetchReplyReader reads it).
//
// Only the part of a path after its last "/" travels. A name whose UTF-8
// form is longer than 255 bytes, or a size that does not fit in 32 bits,
// cannot be described: it is refused, never shortened, so that the length
// byte cannot wrap and throw the printer's stream out of step.
namespace FileTransferProtocol {

// Content goes out in writes of at most this many bytes.
constexpr int kChunkBytes = 10240;
// The pause between the last content byte of a file and the next header.
constexpr int kPauseMs = 50;
// The largest file the 32-bit size can announce.
constexpr qint64 kMaxFileBytes = 0xFFFFFFFFLL;
// A send header without its name.
constexpr int kHeaderBytes = 7;

// The part of path after its last "/", the whole path when it holds none.
QString wireName(const QString &path);
// Whether the name fits the one-byte length.
bool nameFits(const QString &name);
// Whether the size fits the 32-bit size field.
bool sizeFits(qint64 size);

// The send header for the file at path; empty when the name or the size
// does not fit.
QByteArray sendHeader(const QString &path, qint64 size);
// The request for the file name (its part after the last "/"); empty when
// the name does not fit.
QByteArray fetchRequest(const QString &name);

} // namespace FileTransferProtocol

#endif // FILETRANSFERPROTOCOL_H
