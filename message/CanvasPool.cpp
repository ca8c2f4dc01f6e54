#include "message/CanvasPool.h"

#include <QPixelFormat>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

// The memory checks: the address, hwaddress and memory sanitizers of either
// compiler (gcc tells by macros, clang by __has_feature) and valgrind's
// memcheck, which the program can ask whether it runs under it.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_HWADDRESS__)
#define MARKHOST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(hwaddress_sanitizer) || __has_feature(memory_sanitizer)
#define MARKHOST_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define MARKHOST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MARKHOST_ASAN 1
#endif
#endif
#ifdef MARKHOST_ASAN
#include <sanitizer/asan_interface.h>
#endif
#if __has_include(<valgrind/memcheck.h>)
#include <valgrind/memcheck.h>
#else
#error "valgrind's client requests are needed (Debian: valgrind; scripts/setup.sh installs it)"
#endif

namespace {

// A block is one allocation: its header (its capacity, and the region it
// was cut from, or none when it came from the allocator), the image's bytes
// after it.
constexpr qint64 kHeader = 64;

struct Region;

struct Header
{
    qint64 capacity = 0;
    Region *region = nullptr;
};
static_assert(sizeof(Header) <= kHeader, "the header fits before the image's bytes");

Header &headerOf(void *block)
{
    return *static_cast<Header *>(block);
}

qint64 capacityOf(void *block)
{
    return headerOf(block).capacity;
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

// New memory in regions of large pages. Handed over at once, small pages
// still cost a stop at the first touch of each (on this kind of virtual
// machine some 5 us a page: the 46 MB of canvases of the largest message
// took 60 to 90 ms of the window's time, a third of drawing it); a region
// aligned to the large page and asked for as large pages costs one stop
// every 2 MB (the same 48 MB in about 10 ms). Blocks are cut from a region
// one after the other; a region goes back to the system once every block
// cut from it has, and a block of more than half a region has one of its
// own.
constexpr qint64 kLargePage = 2 * 1024 * 1024;
constexpr qint64 kRegionBytes = 4 * kLargePage;
// Under the memory checks every block comes from the allocator, which they
// watch: a canvas written past its end is caught there, where inside a
// region it would land in the next block unseen.
#ifdef MARKHOST_SANITIZED
constexpr bool kRegionsBuilt = false;
#else
constexpr bool kRegionsBuilt = true;
#endif

bool underMemcheck()
{
    static const bool under = RUNNING_ON_VALGRIND != 0;
    return under;
}

std::atomic<bool> g_regionsWanted {true};

bool regionsOn()
{
    return kRegionsBuilt && g_regionsWanted && !underMemcheck();
}

// A kept block is no image's: the checks report any touch of it until an
// image takes it, and then every touch past that image's bytes.
void closeBytes(uchar *data, qint64 bytes)
{
#ifdef MARKHOST_ASAN
    ASAN_POISON_MEMORY_REGION(data, size_t(bytes));
#endif
    VALGRIND_MAKE_MEM_NOACCESS(data, size_t(bytes));
}

// The image's bytes opened to it, undefined as new memory is.
void openBytes(uchar *data, qint64 bytes)
{
#ifdef MARKHOST_ASAN
    ASAN_UNPOISON_MEMORY_REGION(data, size_t(bytes));
#endif
    VALGRIND_MAKE_MEM_UNDEFINED(data, size_t(bytes));
}

struct Region
{
    Region(uchar *base, qint64 bytes)
        : base(base)
        , bytes(bytes)
    {
    }
    ~Region() { munmap(base, size_t(bytes)); }
    Q_DISABLE_COPY(Region)

    uchar *const base;
    const qint64 bytes;
    qint64 used = 0;
    int blocks = 0; // cut from it and not yet let go
};

qint64 roundUp(qint64 bytes, qint64 to)
{
    return (bytes + to - 1) / to * to;
}

// Memory of bytes (a multiple of kLargePage) at a large page's start, its
// pages handed over; null when the system has none.
uchar *mapLarge(qint64 bytes)
{
    const size_t asked = size_t(bytes + kLargePage);
    void *mapped = mmap(nullptr, asked, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    auto *start = static_cast<uchar *>(mapped);
    auto *aligned = reinterpret_cast<uchar *>(roundUp(qint64(quintptr(start)), kLargePage));
    // What lies before and after the aligned part goes back at once.
    if (aligned > start)
        munmap(start, size_t(aligned - start));
    const size_t after = asked - size_t(aligned - start) - size_t(bytes);
    if (after > 0)
        munmap(aligned + bytes, after);
#ifdef MADV_HUGEPAGE
    madvise(aligned, size_t(bytes), MADV_HUGEPAGE);
#endif
    populate(aligned, bytes);
    return aligned;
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
        letGo(takeAll());
        // Images that outlive the pool at the very end of the process keep
        // their memory.
        for (std::unique_ptr<Region> &region : m_regions) {
            if (region->blocks > 0)
                (void)region.release();
        }
    }

    // A block of new memory for bytes of image; null when memory fails.
    void *newBlock(qint64 bytes)
    {
        const qint64 needed = roundUp(kHeader + bytes, kHeader);
        void *block = nullptr;
        Region *region = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            region = regionFor(needed);
            if (region) {
                block = region->base + region->used;
                region->used += needed;
                ++region->blocks;
            }
        }
        if (block) {
            openBytes(dataOf(block), bytes); // a region's memory may be cut again
        } else {
            // Past the regions' bound, or no large pages to be had.
            block = std::malloc(size_t(kHeader + bytes));
            if (!block)
                return nullptr;
            populate(dataOf(block), bytes);
        }
        headerOf(block) = Header {bytes, region};
        return block;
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
            closeBytes(dataOf(block), capacityOf(block));
            m_kept.push_back(block);
            m_keptBytes += capacityOf(block);
            while (m_keptBytes > CanvasPool::MaxKeptBytes) {
                dropped.push_back(m_kept.front());
                m_keptBytes -= capacityOf(m_kept.front());
                m_kept.erase(m_kept.begin());
            }
        }
        letGo(dropped);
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

    qint64 regionBytes()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_regionBytes;
    }

    // Lets the region blocks are cut from go when it has none left.
    void dropCurrentIfEmpty()
    {
        std::unique_ptr<Region> empty;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_current && m_current->blocks == 0)
                empty = unlist(m_current);
        }
    }

    // Gives the blocks back: to the allocator, or to their regions, each
    // region that has none left to the system.
    void letGo(const std::vector<void *> &blocks)
    {
        std::vector<std::unique_ptr<Region>> empty;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            for (void *block : blocks) {
                Region *region = headerOf(block).region;
                if (!region || --region->blocks > 0)
                    continue;
                if (region == m_current)
                    region->used = 0; // cut again from its start
                else
                    empty.push_back(unlist(region));
            }
        }
        for (void *block : blocks) {
            if (!headerOf(block).region) {
                openBytes(dataOf(block), capacityOf(block));
                std::free(block);
            }
        }
    }

private:
    // The region to cut needed bytes from, a new one if need be; null past
    // the regions' bound or when the system has no memory to map. Under the
    // lock.
    Region *regionFor(qint64 needed)
    {
        if (!regionsOn())
            return nullptr;
        const bool alone = needed > kRegionBytes / 2;
        if (!alone && m_current && m_current->used + needed <= m_current->bytes)
            return m_current;
        const qint64 bytes = alone ? roundUp(needed, kLargePage) : kRegionBytes;
        if (m_regionBytes + bytes > CanvasPool::MaxRegionBytes)
            return nullptr;
        uchar *base = mapLarge(bytes);
        if (!base)
            return nullptr;
        m_regions.push_back(std::make_unique<Region>(base, bytes));
        m_regionBytes += bytes;
        Region *region = m_regions.back().get();
        if (!alone) {
            // The region cut from before goes once its blocks have.
            if (m_current && m_current->blocks == 0)
                unlist(m_current);
            m_current = region;
        }
        return region;
    }

    // Takes region off the list, handing it over to be let go (outside the
    // lock, where that can wait). Under the lock.
    std::unique_ptr<Region> unlist(Region *region)
    {
        const auto it = std::find_if(m_regions.begin(), m_regions.end(),
                                     [region](const std::unique_ptr<Region> &r) { return r.get() == region; });
        std::unique_ptr<Region> owned = std::move(*it);
        m_regions.erase(it);
        m_regionBytes -= owned->bytes;
        if (m_current == region)
            m_current = nullptr;
        return owned;
    }

    // Not a QMutex: its locking happens in Qt's own code, where the thread
    // sanitizer the threads' tests run under cannot see it.
    std::mutex m_mutex;
    std::vector<void *> m_kept; // oldest first
    qint64 m_keptBytes = 0;
    std::vector<std::unique_ptr<Region>> m_regions;
    Region *m_current = nullptr; // the region blocks are cut from
    qint64 m_regionBytes = 0;
};

Pool &pool()
{
    static Pool instance;
    return instance;
}

// The image's cleanup: its block goes back to the pool.
void giveBack(void *block)
{
    if (!g_poolGone)
        pool().give(block);
    else if (!headerOf(block).region)
        std::free(block);
    // A region's block at the very end of the process stays with it.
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
    if (block)
        openBytes(dataOf(block), bytes);
    else
        block = pool().newBlock(bytes);
    if (!block)
        return QImage();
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
    pool().letGo(pool().takeAll());
    pool().dropCurrentIfEmpty();
}

bool CanvasPool::inRegions()
{
    return regionsOn();
}

void CanvasPool::setInRegions(bool on)
{
    g_regionsWanted = on;
}

qint64 CanvasPool::regionBytes()
{
    return pool().regionBytes();
}
