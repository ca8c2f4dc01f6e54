#include "message/DecodedPictures.h"

#include <QHash>
#include <QPair>
#include <QVector>

#include <list>
#include <mutex>

namespace {

using Key = QPair<int, QString>;

// Bytes the allocator sets aside for a request of n: glibc's malloc heads
// each block with 8 bytes and hands out multiples of 16, at least 32; a
// request from its mmap threshold up (128 KiB at first) is mapped whole
// pages, with a 16-byte head.
qint64 allocated(qint64 n)
{
    if (n <= 0)
        return 0;
    if (n >= 128 * 1024)
        return (n + 16 + 4095) / 4096 * 4096;
    return qMax<qint64>(32, (n + 8 + 15) / 16 * 16);
}

// A string's block: its head and capacity, the terminating zero included.
// The shared empty and null strings own none.
qint64 stringBytes(const QString &text)
{
    if (text.isEmpty())
        return 0;
    return allocated(qint64(sizeof(QArrayData)) + 2 * (qint64(qMax(text.size(), text.capacity())) + 1));
}

// Qt 5.15's image head (QImageData, 152 bytes on a 64-bit system, a block
// of its own), the pixels' block and the colour table's; a null image owns
// none.
constexpr qint64 kImageHeadBytes = 152;

qint64 imageBytes(const QImage &image)
{
    if (image.isNull())
        return 0;
    const QVector<QRgb> table = image.colorTable();
    const qint64 tableBytes =
        table.capacity() > 0 ? allocated(qint64(sizeof(QArrayData)) + qint64(sizeof(QRgb)) * table.capacity()) : 0;
    return allocated(kImageHeadBytes) + allocated(image.sizeInBytes()) + tableBytes;
}

struct Kept
{
    Key key;
    DecodedPictures::Decoded decoded;
    qint64 bytes = 0; // what keeping it costs: Store::cost()
};

using Order = std::list<Kept>;

// The entries in the order they were last asked for, the latest first, and
// an index of them by key: finding, refreshing and letting go of an entry
// each take the same time however many are kept.
class Store
{
public:
    bool find(const Key &key, DecodedPictures::Decoded *decoded)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_index.constFind(key);
        if (it == m_index.constEnd())
            return false;
        m_order.splice(m_order.begin(), m_order, it.value());
        *decoded = it.value()->decoded;
        return true;
    }

    void keep(const Key &key, const DecodedPictures::Decoded &decoded)
    {
        Kept kept {key, decoded, 0};
        // The text written is mostly the text read (the program wrote it):
        // then it is kept as the one string.
        const bool writtenIsRead = !decoded.written.isNull() && decoded.written == key.second;
        if (writtenIsRead)
            kept.decoded.written = key.second;
        kept.bytes = cost(kept, writtenIsRead);
        if (kept.bytes > DecodedPictures::MaxEntryBytes)
            return;
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_index.find(key);
        if (it != m_index.end()) {
            m_bytes -= it.value()->bytes;
            m_order.erase(it.value());
            m_index.erase(it);
        }
        m_order.push_front(std::move(kept));
        m_index.insert(m_order.front().key, m_order.begin());
        m_bytes += m_order.front().bytes;
        while (m_bytes + indexBytes() > DecodedPictures::MaxBytes && !m_order.empty()) {
            m_bytes -= m_order.back().bytes;
            m_index.remove(m_order.back().key);
            m_order.pop_back();
        }
    }

    qint64 bytes()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_bytes + indexBytes();
    }

    int count()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_index.size();
    }

    void clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_index.clear();
        m_order.clear();
        m_bytes = 0;
    }

private:
    using Index = QHash<Key, Order::iterator>;

    // An entry's own blocks: its place in the order (two links and the
    // entry), its node in the index, its text (shared by both), the text
    // written unless it is the text read, and the picture.
    static qint64 cost(const Kept &kept, bool writtenIsRead)
    {
        const qint64 orderNode = allocated(qint64(2 * sizeof(void *) + sizeof(Kept)));
        const qint64 indexNode = allocated(qint64(sizeof(QHashNode<Key, Order::iterator>)));
        return orderNode + indexNode + stringBytes(kept.key.second)
               + (writtenIsRead ? 0 : stringBytes(kept.decoded.written)) + imageBytes(kept.decoded.image);
    }

    // The index's table of buckets, one pointer a bucket.
    qint64 indexBytes() const
    {
        return m_index.capacity() > 0 ? allocated(qint64(sizeof(void *)) * m_index.capacity()) : 0;
    }

    std::mutex m_mutex;
    Order m_order;
    Index m_index;
    qint64 m_bytes = 0; // the entries' costs; the index's table apart
};

Store &store()
{
    static Store kept;
    return kept;
}

} // namespace

DecodedPictures::Decoded DecodedPictures::decoded(Kind kind, const QString &text,
                                                  const std::function<Decoded(const QString &)> &decode)
{
    const Key key(int(kind), text);
    Decoded result;
    if (store().find(key, &result))
        return result;
    result = decode(text);
    store().keep(key, result);
    return result;
}

qint64 DecodedPictures::keptBytes()
{
    return store().bytes();
}

int DecodedPictures::keptCount()
{
    return store().count();
}

void DecodedPictures::clear()
{
    store().clear();
}
