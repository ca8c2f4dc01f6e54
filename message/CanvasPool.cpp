#include "message/CanvasPool.h"

#include <QPixelFormat>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace {

// A block is one allocation: its capacity in the header, the image's bytes
// after it (aligned as the allocator aligns).
constexpr qint64 kHeader = 64;

qint64 capacityOf(void *block)
{
    return *static_cast<qint64 *>(block);
}

uchar *dataOf(void *block)
{
    return static_cast<uchar *>(block) + kHeader;
}

// Has the system hand over the pages of new memory at once, rather than
// one at a time as they are first touched: each first touch of a page
// stops the program and enters the system, which on a virtual machine
// costs several times the page's zeroing (a canvas of a million dots is 250
// pages). Where the system cannot, the pages come as they are touched.
void populate(uchar *data, qint64 bytes)
{
#ifdef MADV_POPULATE_WRITE
    static const qint64 page = sysconf(_SC_PAGESIZE);
    if (page <= 0)
        return;
    const quintptr first = (quintptr(data) + quintptr(page) - 1) / quintptr(page) * quintptr(page);
    const quintptr end = (quintptr(data) + quintptr(bytes)) / quintptr(page) * quintptr(page);
    if (end > first)
        madvise(reinterpret_cast<void *>(first), size_t(end - first), MADV_POPULATE_WRITE);
#else
    Q_UNUSED(data)
    Q_UNUSED(bytes)
#endif
}

// Set once the pool is gone at the end of the process: an image that goes
// later frees its block itself.
std::atomic<bool> g_poolGone {false};

class Pool
{
public:
    ~Pool()
    {
        g_poolGone = true;
        freeAll(takeAll());
    }

    // The smallest kept block of at least bytes and at most a quarter more,
    // taken out of the pool; null when none fits.
    void *take(qint64 bytes)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto best = m_kept.end();
        for (auto it = m_kept.begin(); it != m_kept.end(); ++it) {
            const qint64 capacity = capacityOf(*it);
            if (capacity >= bytes && capacity <= bytes + bytes / 4
                && (best == m_kept.end() || capacity < capacityOf(*best)))
                best = it;
        }
        if (best == m_kept.end())
            return nullptr;
        void *block = *best;
        m_kept.erase(best);
        m_keptBytes -= capacityOf(block);
        return block;
    }

    // Keeps the block, the newest, letting go of the oldest beyond the bound.
    void give(void *block)
    {
        std::vector<void *> dropped;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_kept.push_back(block);
            m_keptBytes += capacityOf(block);
            while (m_keptBytes > CanvasPool::MaxKeptBytes) {
                dropped.push_back(m_kept.front());
                m_keptBytes -= capacityOf(m_kept.front());
                m_kept.erase(m_kept.begin());
            }
        }
        freeAll(dropped);
    }

    std::vector<void *> takeAll()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<void *> all;
        all.swap(m_kept);
        m_keptBytes = 0;
        return all;
    }

    qint64 keptBytes()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_keptBytes;
    }

    int keptBlocks()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return int(m_kept.size());
    }

    static void freeAll(const std::vector<void *> &blocks)
    {
        for (void *block : blocks)
            std::free(block);
    }

private:
    // Not a QMutex: its locking happens in Qt's own code, where the thread
    // sanitizer the threads' tests run under cannot see it.
    std::mutex m_mutex;
    std::vector<void *> m_kept; // oldest first
    qint64 m_keptBytes = 0;
};

Pool &pool()
{
    static Pool instance;
    return instance;
}

// The image's cleanup: its block goes back to the pool.
void giveBack(void *block)
{
    if (g_poolGone)
        std::free(block);
    else
        pool().give(block);
}

} // namespace

QImage CanvasPool::image(const QSize &size, QImage::Format format)
{
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    if (size.isEmpty() || depth <= 0)
        return QImage(size, format);
    // As the image library lays out the rows of its own images.
    const qint64 bytesPerLine = (qint64(size.width()) * depth + 31) / 32 * 4;
    const qint64 bytes = bytesPerLine * size.height();
    if (bytes < MinBytes || bytesPerLine > std::numeric_limits<int>::max())
        return QImage(size, format);
    void *block = pool().take(bytes);
    if (!block) {
        block = std::malloc(size_t(kHeader + bytes));
        if (!block)
            return QImage();
        *static_cast<qint64 *>(block) = bytes;
        populate(dataOf(block), bytes);
    }
    QImage image(dataOf(block), size.width(), size.height(), int(bytesPerLine), format, giveBack, block);
    if (image.isNull())
        giveBack(block);
    return image;
}

QImage CanvasPool::filled(const QSize &size, QImage::Format format, uchar byte)
{
    QImage filled = image(size, format);
    if (!filled.isNull())
        std::memset(filled.bits(), byte, size_t(filled.sizeInBytes()));
    return filled;
}

qint64 CanvasPool::keptBytes()
{
    return pool().keptBytes();
}

int CanvasPool::keptBlocks()
{
    return pool().keptBlocks();
}

void CanvasPool::release()
{
    Pool::freeAll(pool().takeAll());
}
