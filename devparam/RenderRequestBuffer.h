#ifndef RENDERREQUESTBUFFER_H
#define RENDERREQUESTBUFFER_H

#include <QByteArray>
#include <QList>

// Cuts the byte stream of one render client into requests. A request is
//
//   offset 0, 2 bytes: not examined, any value
//   offset 2, 1 byte:  request id, copied into the reply
//   offset 3, 2 bytes: L, length of the JSON text, unsigned big-endian
//   offset 5, L bytes: the JSON text (UTF-8), one element object
//
// TCP keeps no write boundaries, so the bytes are collected across reads: a
// request is complete once its 5 + L bytes are in, whatever reads brought
// them, and bytes after it start the next request. The text is exactly the L
// bytes; a length that does not match the text sent shifts every later
// request of the connection.
class RenderRequestBuffer
{
public:
    struct Request
    {
        quint8 id = 0;
        QByteArray json;
    };

    static constexpr int HeaderSize = 5;
    static constexpr int MaxTextSize = 0xFFFF;
    static constexpr int MaxRequestSize = HeaderSize + MaxTextSize;

    // The bytes the request being collected still lacks: first up to the end
    // of its header, then up to the end of its text. Always at least 1, so a
    // reader that takes no more than this from its socket holds at most one
    // request here.
    int missing() const;
    // Appends bytes and returns the requests they complete, in order; what
    // follows the last complete request is kept for the next call.
    QList<Request> append(const QByteArray &bytes);
    // Bytes held of the request being collected.
    int size() const { return m_bytes.size(); }
    void clear() { m_bytes.clear(); }

private:
    // Length of the request starting at offset, or 0 while its header is not in.
    int requestSize(int offset) const;

    QByteArray m_bytes;
};

#endif // RENDERREQUESTBUFFER_H
