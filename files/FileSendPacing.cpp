/*
 * Paces sending files to the printer. startNext() takes the next path off the queue, checks its
 * name and size against the transfer protocol, opens it and writes its header. Each call of
 * written() then writes the next chunk of the open file, or closes it once at its end. The caller
 * keeps the queue, file, buffer and chunk count between calls.
 */
#include "files/FileSendPacing.h"

#include "files/FileTransferProtocol.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace FileSendPacing {

Start startNext(QStringList &paths, QFile &file, QIODevice &out, QString &path)
{
    if (paths.isEmpty())
        return Start::AllSent;
    // Taken off even when a check below refuses it, so path names the refused file and the next
    // call moves on.
    path = paths.takeFirst();
    // Both checks come before the open: the name needs no file, and a file
    // too large is not read at all.
    if (!FileTransferProtocol::nameFits(FileTransferProtocol::wireName(path)))
        return Start::NameTooLong;
    if (!FileTransferProtocol::sizeFits(QFileInfo(path).size()))
        return Start::TooLarge;
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return Start::CannotOpen;
    const QByteArray header = FileTransferProtocol::sendHeader(path, file.size());
    if (header.isEmpty()) { // grew since it was looked at
        file.close();
        return Start::TooLarge;
    }
    out.write(header);
    return Start::Started;
}

Written written(QFile &file, QIODevice &out, int &chunks, QByteArray &buffer)
{
    if (!file.isOpen())
        return Written::Ignored;
    if (file.atEnd()) {
        file.close();
        return Written::FileEnded;
    }
    buffer.resize(FileTransferProtocol::kChunkBytes);
    const qint64 read = file.read(buffer.data(), buffer.size());
    // A read that returns nothing writes nothing, yet chunks still goes up.
    if (read > 0)
        out.write(buffer.constData(), read);
    ++chunks;
    return Written::Chunk;
}

int chunkMaximum(qint64 size)
{
    // This is size / chunk rounded down, plus one: size 0 gives 1, two chunks exactly give 3, two
    // and a half chunks give 3.
    return int((size + FileTransferProtocol::kChunkBytes) / FileTransferProtocol::kChunkBytes);
}

int chunksWhole(qint64 bytes, qint64 size)
{
    const qint64 chunk = FileTransferProtocol::kChunkBytes;
    // Once bytes reach size, a partial last chunk counts whole (two and a half chunks sent give
    // 3). Before that, only fully covered chunks count (1.9 chunks give 1), and a negative count
    // gives 0.
    if (bytes >= size)
        return int((size + chunk - 1) / chunk);
    return int(std::max<qint64>(bytes, 0) / chunk);
}

} // namespace FileSendPacing
