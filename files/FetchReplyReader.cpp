/*
 * take() gathers header bytes across socket blocks until the name is whole, then records the
 * announced size and switches to receiving. From then on, takeContent() counts that size down
 * block by block, completing the file and returning any surplus as dropped.
 */
#include "files/FetchReplyReader.h"

#include "files/FileTransferProtocol.h"

namespace {

const QByteArray kReplyStart("\x1B\x02", 2);
const char kEscape = '\x1B';

} // namespace

FetchReplyReader::Block FetchReplyReader::take(const QByteArray &bytes)
{
    Block block;
    if (m_receiving) {
        takeContent(bytes, block);
        return block;
    }

    m_gathered.append(bytes);
    if (m_gathered.size() == 1 && m_gathered.at(0) == kEscape)
        return block; // a header may begin: the next byte tells
    if (!m_gathered.startsWith(kReplyStart)) {
        block.dropped = m_gathered;
        m_gathered.clear();
        return block;
    }
    const int fixed = FileTransferProtocol::kHeaderBytes;
    if (m_gathered.size() < fixed)
        return block;
    // The last fixed header byte holds the name length N; with N = 5, take() waits until fixed + 5
    // bytes are gathered.
    const int nameBytes = quint8(m_gathered.at(fixed - 1));
    if (m_gathered.size() < fixed + nameBytes)
        return block;

    quint32 size = 0;
    // Bytes 2 to 5 hold the size, most significant first: 00 00 01 00 gives 256.
    for (int i = 2; i < 6; ++i)
        size = (size << 8) | quint8(m_gathered.at(i));
    QByteArray name = m_gathered.mid(fixed, nameBytes);
    const int zero = name.indexOf('\0');
    if (zero >= 0)
        name.truncate(zero);
    const QByteArray rest = m_gathered.mid(fixed + nameBytes);
    m_gathered.clear();

    block.header = true;
    block.name = QString::fromUtf8(name);
    block.size = size;
    m_receiving = true;
    m_size = size;
    m_remaining = size;
    takeContent(rest, block);
    return block;
}

void FetchReplyReader::reset()
{
    m_gathered.clear();
    m_receiving = false;
    m_size = 0;
    m_remaining = 0;
}

void FetchReplyReader::takeContent(const QByteArray &bytes, Block &block)
{
    const qint64 taken = qMin<qint64>(m_remaining, bytes.size());
    block.content = bytes.left(int(taken));
    m_remaining -= taken;
    if (m_remaining > 0)
        return;
    block.complete = true;
    // With 10 bytes remaining, a 14-byte block gives 10 content bytes and 4 dropped bytes, and the
    // block is flagged as an overrun.
    block.dropped = bytes.mid(int(taken));
    block.overrun = !block.dropped.isEmpty();
    m_receiving = false;
}
