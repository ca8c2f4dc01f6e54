/*
 * Builds the record hub on a throwaway sheet per use, and keeps the profile files a hub writes
 * into an empty folder so each input starts from them.
 */
#include "FuzzHub.h"

#include "FolderSnapshot.h"
#include "FuzzEnvironment.h"

#include "editor/HubAssembly.h"
#include "model/ComJsonFile.h"
#include "model/DevParam.h"

#include <QWidget>

namespace {

FolderSnapshot &defaults()
{
    static FolderSnapshot files;
    return files;
}

} // namespace

void FuzzHub::takeDefaults()
{
    FuzzEnvironment::clearFolder(ComJsonFile::profileDir());
    build([](DevParam &) {});
    defaults() = FolderSnapshot(ComJsonFile::profileDir());
}

void FuzzHub::restoreDefaults()
{
    defaults().restore();
}

void FuzzHub::build(const std::function<void(DevParam &hub)> &use)
{
    {
        QWidget sheet;
        DevParam *hub = DevParam::instance(&sheet, nullptr, &HubAssembly::assemble);
        use(*hub);
        delete hub;
    }
    // After the sheet is gone, so the deletions and timers its destruction queued are cleared
    // before the next input.
    FuzzEnvironment::flushDeletes();
    FuzzEnvironment::dropPendingSingleShots();
}
