#ifndef OFFTHREADSTORE_H
#define OFFTHREADSTORE_H

#include "model/WholeFile.h"

#include <QFuture>
#include <QString>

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
// The same, keeping the file it replaces under the name keptAs (a second
// name of the same file on the disk: nothing is copied), so that the new
// file can still be dropped again and the old one put back (restore()), or
// the old one let go (forget()). A keptAs already there is replaced; where
// the old file cannot be kept (no old file, a file system without second
// names) nothing is, and restore() then only removes the new file.
QFuture<bool> commitKeeping(std::shared_ptr<WholeFile> file, const QString &keptAs);
// Once committed has finished: when it put its file in place at target,
// that file is removed and the file kept as keptAs goes back there; when it
// failed, the target is as it was and keptAs is removed.
void restore(const QFuture<bool> &committed, const QString &keptAs, const QString &target);
// Once committed has finished: the file kept as keptAs is removed.
void forget(const QFuture<bool> &committed, const QString &keptAs);
// WholeFile::discard(); an empty pointer is ignored.
void discard(std::shared_ptr<WholeFile> file);

} // namespace OffThreadStore

#endif // OFFTHREADSTORE_H
