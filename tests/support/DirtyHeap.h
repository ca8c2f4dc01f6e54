#ifndef DIRTYHEAP_H
#define DIRTYHEAP_H

#include "HeapInUse.h"

// Has the allocator fill every block it hands out with a byte that is not
// 0, so that bytes no code writes (the padding of an image's rows, pixels a
// short file never sets) read as that byte rather than as whatever an
// earlier block left there, often zeros: a test that wants them 0 then
// fails every run, not now and then. glibc's allocator does it from now on
// (its M_PERTURB setting); under AddressSanitizer its own allocator fills
// the first 4 KiB of each block with 0xbe all the time, and this does
// nothing.
#ifndef MARKHOST_HEAP_FROM_ASAN
#include <malloc.h>
#endif

inline void dirtyHeap()
{
#ifndef MARKHOST_HEAP_FROM_ASAN
    // Blocks come filled with 0x5a ^ 0xff = 0xa5: like 0xbe, a light grey
    // as a grey level, and both colours as one-bit pixels.
    mallopt(M_PERTURB, 0x5a);
#endif
}

#endif // DIRTYHEAP_H
