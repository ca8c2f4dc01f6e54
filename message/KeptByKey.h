#ifndef KEPTBYKEY_H
#define KEPTBYKEY_H

#include <QHash>
#include <QtGlobal>

#include <list>
#include <mutex>

// What drawing keeps for the whole process by key (a decoded picture by its
// text, a glyph's coverage, a group of glyphs' tile), within a bound of
// the memory it holds: the entry used longest ago let go first, and
// finding, refreshing and letting go of an entry each in the same time
// however many are kept. An entry counts what it costs as the allocator
// holds it: the key's and the value's own blocks (the caller's count,
// allocated() each) and the store's node and index for it, the index's
// table of buckets besides. Any thread.
//
// Value is copied out of the store: a shared pointer, or a value of Qt's
// shared data (an image), so that one let go while another thread still
// uses it stays whole.
template <typename Key, typename Value>
class KeptByKey
{
public:
    // At most maxBytes in all; an entry of more than maxEntryBytes is not
    // kept.
    explicit KeptByKey(qint64 maxBytes, qint64 maxEntryBytes = -1)
        : m_maxBytes(maxBytes)
        , m_maxEntryBytes(maxEntryBytes < 0 ? maxBytes : maxEntryBytes)
    {
    }
    Q_DISABLE_COPY(KeptByKey)

    // Bytes the allocator sets aside for a request of n: glibc's malloc
    // heads each block with 8 bytes and hands out multiples of 16, at least
    // 32; a request from its mmap threshold up (128 KiB at first) is mapped
    // whole pages, with a 16-byte head.
    static qint64 allocated(qint64 n)
    {
        if (n <= 0)
            return 0;
        if (n >= 128 * 1024)
            return (n + 16 + 4095) / 4096 * 4096;
        return qMax<qint64>(32, (n + 8 + 15) / 16 * 16);
    }

    // The value kept under key, in *value, now the most recently used;
    // false when none is.
    bool find(const Key &key, Value *value)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_index.constFind(key);
        if (it == m_index.constEnd())
            return false;
        m_order.splice(m_order.begin(), m_order, it.value());
        *value = it.value()->value;
        return true;
    }

    // Keeps value under key in place of what was kept there, ownBytes
    // being what the key and the value hold of their own (allocated()),
    // letting go of the entries used longest ago while the store holds too
    // much.
    void keep(const Key &key, const Value &value, qint64 ownBytes)
    {
        Entry entry {key, value, ownBytes + nodeBytes()};
        if (entry.bytes > m_maxEntryBytes)
            return;
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_index.find(key);
        if (it != m_index.end()) {
            m_bytes -= it.value()->bytes;
            m_order.erase(it.value());
            m_index.erase(it);
        }
        m_order.push_front(std::move(entry));
        m_index.insert(m_order.front().key, m_order.begin());
        m_bytes += m_order.front().bytes;
        while (m_bytes + indexBytes() > m_maxBytes && !m_order.empty()) {
            m_bytes -= m_order.back().bytes;
            m_index.remove(m_order.back().key);
            m_order.pop_back();
        }
    }

    // What the entries kept hold, the index's table included.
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

    // Lets go of everything kept.
    void clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_index.clear();
        m_order.clear();
        m_bytes = 0;
    }

private:
    struct Entry
    {
        Key key;
        Value value;
        qint64 bytes = 0; // what keeping it costs
    };
    using Order = std::list<Entry>; // the most recently used first
    using Index = QHash<Key, typename Order::iterator>;

    // An entry's place in the order (two links and the entry) and its node
    // in the index.
    static qint64 nodeBytes()
    {
        return allocated(qint64(2 * sizeof(void *) + sizeof(Entry)))
            + allocated(qint64(sizeof(QHashNode<Key, typename Order::iterator>)));
    }

    // The index's table of buckets, one pointer a bucket.
    qint64 indexBytes() const
    {
        return m_index.capacity() > 0 ? allocated(qint64(sizeof(void *)) * m_index.capacity()) : 0;
    }

    const qint64 m_maxBytes;
    const qint64 m_maxEntryBytes;
    // Not a QMutex: the thread sanitizer the threads' tests run under
    // cannot see Qt's own locking.
    std::mutex m_mutex;
    Order m_order;
    Index m_index;
    qint64 m_bytes = 0; // the entries' costs; the index's table apart
};

#endif // KEPTBYKEY_H
