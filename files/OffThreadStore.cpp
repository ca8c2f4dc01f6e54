#include "files/OffThreadStore.h"

#include "model/FileReason.h"

#include <QFile>
#include <QFileInfo>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <unistd.h>

namespace OffThreadStore {

namespace {

// A copy of an older file is read and written in blocks of this size.
constexpr qint64 kCopyBlockBytes = 1024 * 1024;

// Qt's thread pool hands a task to its thread under a lock of Qt's own,
// which ThreadSanitizer does not see. The task, and the file it holds, are
// made under this lock, and the task takes it before it touches either:
// an order that it sees.
std::mutex &handOver()
{
    static std::mutex lock;
    return lock;
}

// One thread: the work runs in the order it was handed over, so that
// putting back or letting go one fetch's older file never crosses a later
// fetch keeping the same name. Its destructor, as the program ends, waits
// for what is left.
QThreadPool &worker()
{
    static QThreadPool pool;
    static const bool single = [] {
        pool.setMaxThreadCount(1);
        return true;
    }();
    Q_UNUSED(single)
    return pool;
}

template <class Work>
auto runHandedOver(Work work)
{
    std::lock_guard<std::mutex> made(handOver());
    return QtConcurrent::run(&worker(), [work = std::move(work)]() mutable {
        {
            std::lock_guard<std::mutex> taken(handOver());
        }
        return work();
    });
}

// setRefusals(): read on the worker, set by whoever tries the refusals.
std::atomic<int> refusedSecondName {0};
std::atomic<int> refusedCopy {0};

// A second name of target at keptAs, as link() makes it.
bool secondNameOf(const QString &target, const QString &keptAs)
{
    if (refusedSecondName.load() != 0) {
        errno = refusedSecondName.load();
        return false;
    }
    return ::link(QFile::encodeName(target).constData(), QFile::encodeName(keptAs).constData()) == 0;
}

// A whole copy of from at to, or none; why it failed.
bool copyOf(const QString &from, const QString &to, QString *why)
{
    if (const int code = refusedCopy.load()) {
        *why = FileReason::ofCode(code);
        return false;
    }
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        *why = FileReason::of(source, errno);
        return false;
    }
    WholeFile copy(to);
    if (!copy.open()) {
        *why = copy.systemError();
        return false;
    }
    QByteArray block(int(kCopyBlockBytes), Qt::Uninitialized);
    for (;;) {
        const qint64 got = source.read(block.data(), block.size());
        if (got < 0) {
            *why = FileReason::of(source, errno);
            return false; // the copy is dropped with its object
        }
        if (got == 0)
            break;
        if (!copy.write(block.constData(), got)) {
            *why = copy.systemError();
            return false;
        }
    }
    if (!copy.commit()) {
        *why = copy.systemError();
        return false;
    }
    return true;
}

bool keptSomething(const Keeping &keeping)
{
    return keeping.kept == Kept::SecondName || keeping.kept == Kept::Copy;
}

} // namespace

QFuture<bool> commit(std::shared_ptr<WholeFile> file)
{
    return runHandedOver([file = std::move(file)] { return file->commit(); });
}

QFuture<Keeping> commitKeeping(std::shared_ptr<WholeFile> file, const QString &keptAs)
{
    return runHandedOver([file = std::move(file), keptAs] {
        const QString target = file->fileName();
        Keeping keeping;
        if (!QFileInfo::exists(target)) {
            keeping.kept = Kept::NoOlder;
        } else {
            // A second name of the old file: the rename below replaces the
            // target's name only, and the old file lives on under this one.
            // Whatever was left at keptAs (a crash's, an earlier fetch's)
            // goes first.
            QFile::remove(keptAs);
            if (secondNameOf(target, keptAs))
                keeping.kept = Kept::SecondName;
            else if (copyOf(target, keptAs, &keeping.why))
                keeping.kept = Kept::Copy;
            else
                keeping.kept = Kept::Nothing;
        }
        if (!file->commit()) {
            if (keptSomething(keeping))
                QFile::remove(keptAs);
            return Keeping();
        }
        keeping.placed = FileIdentity::of(target);
        if (keptSomething(keeping))
            keeping.keptAt = FileIdentity::of(keptAs);
        return keeping;
    });
}

QFuture<void> restore(const QFuture<Keeping> &committed, const QString &keptAs, const QString &target)
{
    return runHandedOver([committed, keptAs, target] {
        QFuture<Keeping> done = committed;
        done.waitForFinished();
        const Keeping keeping = done.result();
        const bool ours = FileIdentity::of(target).sameFile(keeping.placed);
        switch (keeping.kept) {
        case Kept::Failed:
        case Kept::Nothing:
            // Nothing replaced, or the new file is the one file of the name.
            return;
        case Kept::NoOlder:
            if (ours)
                QFile::remove(target);
            return;
        case Kept::SecondName:
        case Kept::Copy:
            if (!FileIdentity::of(keptAs).sameFile(keeping.keptAt))
                return; // another fetch's older file by now
            // A target that another file has taken since keeps it: the
            // older file is older than that one too. One that cannot be
            // moved back stays where it is kept.
            if (ours)
                WholeFile::moveOver(keptAs, target);
            else
                QFile::remove(keptAs);
            return;
        }
    });
}

void forget(const QFuture<Keeping> &committed, const QString &keptAs)
{
    runHandedOver([committed, keptAs] {
        QFuture<Keeping> done = committed;
        done.waitForFinished();
        const Keeping keeping = done.result();
        if (keptSomething(keeping) && FileIdentity::of(keptAs).sameFile(keeping.keptAt))
            QFile::remove(keptAs);
    });
}

void discard(std::shared_ptr<WholeFile> file)
{
    if (!file || !file->isOpen())
        return;
    runHandedOver([file = std::move(file)] { file->discard(); });
}

void setRefusals(const Refusals &refusals)
{
    refusedSecondName.store(refusals.secondName);
    refusedCopy.store(refusals.copy);
}

} // namespace OffThreadStore
