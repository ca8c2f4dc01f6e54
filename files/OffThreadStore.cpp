#include "files/OffThreadStore.h"

#include <QtConcurrent/QtConcurrentRun>

namespace OffThreadStore {

QFuture<bool> commit(std::shared_ptr<WholeFile> file)
{
    return QtConcurrent::run([file = std::move(file)] { return file->commit(); });
}

void discard(std::shared_ptr<WholeFile> file)
{
    if (!file || !file->isOpen())
        return;
    QtConcurrent::run([file = std::move(file)] { file->discard(); });
}

} // namespace OffThreadStore
