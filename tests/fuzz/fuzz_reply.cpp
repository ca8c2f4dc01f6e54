// A printer reply, as the link hands it on: the frame's text parsed as the
// link parses it, given to a fresh record hub (DevParam::fromJson), which
// hands every member to its record and the message to the open message
// (whose elements are built and drawn). Then the next request, with the
// message asked for, is built the way the link would send it.
//
// Every input starts from the defaults: the hub is built anew over a profile
// folder that holds what a hub built in an empty one writes there, the
// defaults of every record, written once at start-up. (Each record writing
// its defaults anew took half of an input's time.) The data folder holds the
// data files of the findings, so a reply can name them.
#include "FolderSnapshot.h"
#include "FuzzEnvironment.h"

#include "editor/HubAssembly.h"
#include "model/ComJsonFile.h"
#include "model/DevParam.h"
#include "model/JsonText.h"

#include <QJsonObject>
#include <QWidget>

namespace {

// The profile folder as a hub built in an empty one leaves it.
FolderSnapshot defaults;

void buildHub(const QJsonObject &reply)
{
    {
        QWidget sheet;
        DevParam *hub = DevParam::instance(&sheet, nullptr, &HubAssembly::assemble);
        hub->fromJson(reply);
        hub->requestSendMesg();
        hub->toJson(false);
        delete hub;
    }
    FuzzEnvironment::flushDeletes();
    FuzzEnvironment::dropPendingSingleShots();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv);
    FuzzEnvironment::writeLargeDataFiles();
    FuzzEnvironment::clearFolder(ComJsonFile::profileDir());
    buildHub(QJsonObject());
    defaults = FolderSnapshot(ComJsonFile::profileDir());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    defaults.restore();
    buildHub(parseJsonText(FuzzEnvironment::bytes(data, size)).object());
    return 0;
}
