#include "message/DecodedPictures.h"

#include <QHash>
#include <QPair>

#include <mutex>

namespace {

using Key = QPair<int, QString>;

struct Kept
{
    DecodedPictures::Decoded decoded;
    qint64 bytes = 0;
    quint64 used = 0; // when last asked for: higher is later
};

class Store
{
public:
    bool find(const Key &key, DecodedPictures::Decoded *decoded)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_kept.find(key);
        if (it == m_kept.end())
            return false;
        it->used = ++m_clock;
        *decoded = it->decoded;
        return true;
    }

    void keep(const Key &key, const DecodedPictures::Decoded &decoded)
    {
        Kept kept {decoded, 0, 0};
        // The text written is mostly the text read (the program wrote it):
        // then it is kept as the one string.
        const bool writtenIsRead = decoded.written == key.second;
        if (writtenIsRead && !decoded.written.isNull())
            kept.decoded.written = key.second;
        kept.bytes = 2 * qint64(key.second.size()) + (writtenIsRead ? 0 : 2 * qint64(decoded.written.size()))
                     + decoded.image.sizeInBytes();
        if (kept.bytes > DecodedPictures::MaxEntryBytes)
            return;
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_kept.find(key);
        if (it != m_kept.end())
            m_bytes -= it->bytes;
        kept.used = ++m_clock;
        m_kept.insert(key, kept);
        m_bytes += kept.bytes;
        while (m_bytes > DecodedPictures::MaxBytes) {
            auto oldest = m_kept.begin();
            for (auto candidate = m_kept.begin(); candidate != m_kept.end(); ++candidate) {
                if (candidate->used < oldest->used)
                    oldest = candidate;
            }
            m_bytes -= oldest->bytes;
            m_kept.erase(oldest);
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
        return m_kept.size();
    }

    void clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_kept.clear();
        m_bytes = 0;
    }

private:
    std::mutex m_mutex;
    QHash<Key, Kept> m_kept;
    qint64 m_bytes = 0;
    quint64 m_clock = 0;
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
