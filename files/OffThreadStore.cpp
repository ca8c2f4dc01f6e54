#include "files/OffThreadStore.h"

#include <QFile>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <mutex>
#include <unistd.h>

namespace OffThreadStore {

namespace {

// Qt's thread pool hands a task to its thread under a lock of Qt's own,
// which ThreadSanitizer does not see. The task, and the file it holds, are
// made under this lock, and the task takes it before it touches either:
// an order that it sees.
std::mutex &handOver()
{
    static std::mutex lock;
    return lock;
}

template <class Work>
auto runHandedOver(Work work)
{
    std::lock_guard<std::mutex> made(handOver());
    return QtConcurrent::run([work = std::move(work)]() mutable {
        {
            std::lock_guard<std::mutex> taken(handOver());
        }
        return work();
    });
}

} // namespace

QFuture<bool> commit(std::shared_ptr<WholeFile> file)
{
    return runHandedOver([file = std::move(file)] { return file->commit(); });
}

QFuture<bool> commitKeeping(std::shared_ptr<WholeFile> file, const QString &keptAs)
{
    return runHandedOver([file = std::move(file), keptAs] {
        const QString target = file->fileName();
        QFile::remove(keptAs);
        // A second name of the old file: the rename below replaces the
        // target's name only, and the old file lives on under this one.
        if (QFileInfo::exists(target))
            ::link(QFile::encodeName(target).constData(), QFile::encodeName(keptAs).constData());
        const bool committed = file->commit();
        if (!committed)
            QFile::remove(keptAs);
        return committed;
    });
}

void restore(const QFuture<bool> &committed, const QString &keptAs, const QString &target)
{
    runHandedOver([committed, keptAs, target] {
        QFuture<bool> done = committed;
        done.waitForFinished();
        if (!done.result()) {
            QFile::remove(keptAs);
        } else if (QFileInfo::exists(keptAs)) {
            WholeFile::moveOver(keptAs, target);
        } else {
            QFile::remove(target);
        }
    });
}

void forget(const QFuture<bool> &committed, const QString &keptAs)
{
    runHandedOver([committed, keptAs] {
        QFuture<bool> done = committed;
        done.waitForFinished();
        QFile::remove(keptAs);
    });
}

void discard(std::shared_ptr<WholeFile> file)
{
    if (!file || !file->isOpen())
        return;
    runHandedOver([file = std::move(file)] { file->discard(); });
}

} // namespace OffThreadStore
