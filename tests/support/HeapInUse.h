#ifndef HEAPINUSE_H
#define HEAPINUSE_H

#include <QtGlobal>

#if defined(__SANITIZE_ADDRESS__)
#define MARKHOST_HEAP_FROM_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MARKHOST_HEAP_FROM_ASAN 1
#endif
#endif

// ThreadSanitizer too brings an allocator of its own, which glibc's
// figures do not see.
#if defined(MARKHOST_HEAP_FROM_ASAN) || defined(__SANITIZE_THREAD__)
#define MARKHOST_HEAP_FROM_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define MARKHOST_HEAP_FROM_SANITIZER 1
#endif
#endif

#ifdef MARKHOST_HEAP_FROM_SANITIZER
// From the sanitizer's runtime (sanitizer/allocator_interface.h, which not
// every compiler installs).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

// Bytes the process holds on the heap right now: exact, unlike the resident
// size, so a test can tell a structure that grows with its input from one
// that does not. glibc serves blocks above its mmap threshold (128 KB at
// first) outside its arenas: those count apart (hblkhd), and are the ones a
// large structure takes.
inline qint64 heapInUse()
{
#ifdef MARKHOST_HEAP_FROM_SANITIZER
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
#endif
}

#endif // HEAPINUSE_H
