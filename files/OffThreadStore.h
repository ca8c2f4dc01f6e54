#ifndef OFFTHREADSTORE_H
#define OFFTHREADSTORE_H

#include "model/WholeFile.h"

#include <QFuture>

#include <memory>

// Puts a fetched file in its place, or drops it, on a worker thread: syncing
// a large file to the disk before it is renamed, and removing one that is
// not kept (the system frees its every block), take a second or more per
// GiB, which the window must not wait for. A file handed over here is the
// worker's until the future has finished (commit) or for good (discard):
// the caller does not touch it meanwhile. The work ends even when nobody
// waits for it any more; the program waits for it as it ends.
namespace OffThreadStore {

// WholeFile::commit(); the future holds its result, the file's
// errorString() the reason once it has finished.
QFuture<bool> commit(std::shared_ptr<WholeFile> file);
// WholeFile::discard(); an empty pointer is ignored.
void discard(std::shared_ptr<WholeFile> file);

} // namespace OffThreadStore

#endif // OFFTHREADSTORE_H
