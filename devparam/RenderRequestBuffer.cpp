/*
 * Holds the bytes of one connection that have not been consumed yet. append() cuts complete
 * requests off the front by reading each length field in place and keeps the partial tail.
 */
#include "devparam/RenderRequestBuffer.h"

int RenderRequestBuffer::requestSize(int offset) const
{
    if (m_bytes.size() - offset < HeaderSize)
        return 0;
    const auto *d = reinterpret_cast<const uchar *>(m_bytes.constData()) + offset;
    // Bytes 0x01 0x02 at offsets 3 and 4 give 5 + 258 = 263.
    return HeaderSize + ((d[3] << 8) | d[4]);
}

int RenderRequestBuffer::missing() const
{
    const int whole = requestSize(0);
    // With 3 bytes held, the header is not complete: 5 - 3 = 2 bytes are missing.
    return (whole ? whole : HeaderSize) - m_bytes.size();
}

QList<RenderRequestBuffer::Request> RenderRequestBuffer::append(const QByteArray &bytes)
{
    m_bytes.append(bytes);
    QList<Request> out;
    int offset = 0;
    for (int whole = requestSize(offset); whole && m_bytes.size() - offset >= whole;
         whole = requestSize(offset)) {
        Request r;
        r.id = static_cast<quint8>(m_bytes.at(offset + 2));
        r.json = m_bytes.mid(offset + HeaderSize, whole - HeaderSize);
        out.append(r);
        offset += whole;
    }
    m_bytes.remove(0, offset);
    return out;
}
