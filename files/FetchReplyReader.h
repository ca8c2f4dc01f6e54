#ifndef FETCHREPLYREADER_H
#define FETCHREPLYREADER_H

#include <QByteArray>
#include <QString>

// The receive state of a fetch connection: reads the printer's replies
//     1B 02, size (unsigned 32-bit, big-endian), N (one byte), name (N bytes), content (size bytes)
// from the blocks the socket delivers, however they are cut.
//
// Not receiving, bytes are gathered until the header is whole (7 bytes, then
// 7 + N, so at most 262). Gathered bytes that do not begin with 1B 02 are
// dropped whole, except a lone 1B, which is kept until the next byte shows
// whether a header begins. The bytes after a whole header belong to the file.
//
// Receiving, a block's bytes are the file's until the announced size has
// arrived; the rest of the block that completes the file belongs to no file
// and is dropped, and the block says that the printer sent past the size it
// announced (overrun). The size is counted in 64 bits, so every size the
// header can announce (up to 4 GiB - 1) completes, and a size of 0 completes
// with its header.
//
// Whether a header is welcome (the name that was asked for, a file that
// could be opened) is the caller's to decide; a caller that refuses one
// calls reset().
class FetchReplyReader
{
public:
    // What one block brought.
    struct Block
    {
        bool header = false;   // a whole header was read
        QString name;          // its name: UTF-8, cut at the first zero byte
        quint32 size = 0;      // its announced size
        QByteArray content;    // the current file's bytes in this block
        bool complete = false; // the current file has all its bytes
        bool overrun = false;  // more bytes came with its last ones: they are in dropped
        QByteArray dropped;    // bytes that belong to no file
    };

    Block take(const QByteArray &bytes);

    // Back to not receiving; gathered bytes are forgotten.
    void reset();

    bool isReceiving() const { return m_receiving; }
    // Of the current file: the announced size, and the bytes taken so far.
    qint64 size() const { return m_size; }
    qint64 received() const { return m_size - m_remaining; }

private:
    void takeContent(const QByteArray &bytes, Block &block);

    QByteArray m_gathered; // the start of a header, while not receiving
    bool m_receiving = false;
    qint64 m_size = 0;
    qint64 m_remaining = 0; // never below zero
};

#endif // FETCHREPLYREADER_H
