#include "files/OffThreadStore.h"

#include <QtConcurrent/QtConcurrentRun>

#include <mutex>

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

void discard(std::shared_ptr<WholeFile> file)
{
    if (!file || !file->isOpen())
        return;
    runHandedOver([file = std::move(file)] { file->discard(); });
}

} // namespace OffThreadStore
