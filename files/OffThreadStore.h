#ifndef OFFTHREADSTORE_H
#define OFFTHREADSTORE_H

#include "model/FileIdentity.h"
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
//
// Every piece of work runs on one worker, in the order it was handed over:
// a file put back or let go by one fetch is done with before a later fetch
// of the same name keeps its own older file.
namespace OffThreadStore {

// What commitKeeping() did with the file its new one replaced.
enum class Kept {
    Failed,     // the commit failed: the target is as it was, nothing kept
    NoOlder,    // in place; no file had the name before
    SecondName, // in place; the older file lives on under keptAs, a second name of it
    Copy,       // in place; the older file could get no second name, its bytes were copied to keptAs
    Nothing,    // in place over an older file of which nothing could be kept (why)
};

struct Keeping
{
    Kept kept = Kept::Failed;
    QString why;    // Nothing: why no copy of the older file could be made
    FileIdentity placed; // the new file at the target, once in place
    FileIdentity keptAt; // SecondName, Copy: the file at keptAs
};

// WholeFile::commit(); the future holds its result, the file's
// errorString() the reason once it has finished.
QFuture<bool> commit(std::shared_ptr<WholeFile> file);
// The same, keeping the file it replaces at keptAs, so that the new file can
// still be dropped again and the old one put back (restore()), or the old
// one let go (forget()): under a second name of the same file (nothing is
// copied), or, where the file system makes none (no hard links, such as
// vfat, exFAT or a network share; a file at its link limit), as a copy.
// Whatever is at keptAs before is replaced. Where neither can be made (the
// disk is full, keptAs is taken by a folder), the new file still takes the
// old one's place: restore() then leaves it there, as the one file of the
// name.
QFuture<Keeping> commitKeeping(std::shared_ptr<WholeFile> file, const QString &keptAs);
// Once committed has finished: when it put its file in place at target and
// kept the older one, the older file goes back there; when there was no
// older file, the new one is removed; when nothing of the older file could
// be kept, the new one stays. Only what this commit made is touched: a
// target or keptAs that another file has taken since is left as it is.
// The future finishes once it is done.
QFuture<void> restore(const QFuture<Keeping> &committed, const QString &keptAs, const QString &target);
// Once committed has finished: the file it kept at keptAs is removed.
void forget(const QFuture<Keeping> &committed, const QString &keptAs);
// WholeFile::discard(); an empty pointer is ignored.
void discard(std::shared_ptr<WholeFile> file);

// Refusals commitKeeping() meets as a file system gives them, made on any
// file system: a second name refused (no hard links, a file at its link
// limit) and a copy refused (a full disk), each by the errno value the
// system would set; 0, the default: none made, the file system decides.
// Whoever sets them (a test) sets them back to 0 once done; what a
// commitKeeping() already running meets is not defined.
struct Refusals
{
    int secondName = 0;
    int copy = 0;
};
void setRefusals(const Refusals &refusals);

} // namespace OffThreadStore

#endif // OFFTHREADSTORE_H
