/*
 * Keeps the single process-wide path set in a function-local static, which current() reads and
 * setCurrent() overwrites.
 */
#include "model/WorkPaths.h"

namespace {
WorkPaths &currentPaths()
{
    static WorkPaths paths;
    return paths;
}
} // namespace

const WorkPaths &WorkPaths::current()
{
    return currentPaths();
}

void WorkPaths::setCurrent(const WorkPaths &paths)
{
    currentPaths() = paths;
}
