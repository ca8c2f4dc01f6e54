#ifndef KEPTBYKEY_H
#define KEPTBYKEY_H

#include <QByteArray>
#include <QHashFunctions>
#include <QtGlobal>

#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>

// What the drawing of text keeps for the whole process by key (a glyph's
// coverage, a group of glyphs' tile), within a bound of bytes: the longest
// unused let go first, in constant time. A value is handed out shared, so
// one let go while another thread still lays it stays whole. An entry
// counts what it costs: the value's own bytes (the caller's count) and what
// keeping it takes besides (its key, a list node and a map node, each with
// the heap's own header). Any thread.
template <typename Value>
class KeptByKey
{
public:
    using Shared = std::shared_ptr<const Value>;

    explicit KeptByKey(qint64 maxBytes)
        : m_maxBytes(maxBytes)
    {
    }
    Q_DISABLE_COPY(KeptByKey)

    // The value kept under key, now the most recently used; null when none is.
    Shared find(const QByteArray &key)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_index.find(key);
        if (it == m_index.end())
            return nullptr;
        m_used.splice(m_used.begin(), m_used, it->second);
        return it->second->value;
    }

    // Keeps value under key, valueBytes being what it holds of its own,
    // letting go of the longest unused while the store holds too much.
    // Nothing is kept when another thread kept a value under key first, nor
    // a value larger than the whole bound, which would only empty the store.
    void keep(const QByteArray &key, const Shared &value, qint64 valueBytes)
    {
        const qint64 bytes = valueBytes + entryBytes(key);
        if (bytes > m_maxBytes)
            return;
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_index.count(key))
            return;
        m_used.push_front(Entry {key, value, bytes});
        m_index.emplace(key, m_used.begin());
        m_bytes += bytes;
        while (m_bytes > m_maxBytes) {
            m_bytes -= m_used.back().bytes;
            m_index.erase(m_used.back().key);
            m_used.pop_back();
        }
    }

    qint64 bytes()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_bytes;
    }

    int count()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return int(m_index.size());
    }

    // Lets go of everything kept.
    void release()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_index.clear();
        m_used.clear();
        m_bytes = 0;
    }

    // What a block of the heap costs besides what it holds.
    static constexpr qint64 HeapHeader = 2 * sizeof(void *);

private:
    struct Entry
    {
        QByteArray key;
        Shared value;
        qint64 bytes = 0;
    };
    using Used = std::list<Entry>; // the most recently used first
    struct KeyHash
    {
        size_t operator()(const QByteArray &key) const { return qHash(key); }
    };
    using Index = std::unordered_map<QByteArray, typename Used::iterator, KeyHash>;

    // The key (shared by the list and the map), a list node and a map node
    // with its hash and its bucket.
    static qint64 entryBytes(const QByteArray &key)
    {
        constexpr qint64 ListNode = 2 * sizeof(void *) + sizeof(Entry) + HeapHeader;
        constexpr qint64 MapNode =
            sizeof(void *) + sizeof(typename Index::value_type) + sizeof(size_t) + HeapHeader + sizeof(void *);
        return ListNode + MapNode + qint64(sizeof(QByteArrayData)) + key.capacity() + 1 + HeapHeader;
    }

    const qint64 m_maxBytes;
    // Not a QMutex: the thread sanitizer the threads' tests run under
    // cannot see Qt's own locking.
    std::mutex m_mutex;
    Index m_index;
    Used m_used;
    qint64 m_bytes = 0;
};

#endif // KEPTBYKEY_H
