// A printer reply, as the link hands it on: the frame's text parsed as the
// link parses it, given to a fresh record hub (DevParam::fromJson), which
// hands every member to its record and the message to the open message
// (whose elements are built and drawn). Then the next request, with the
// message asked for, is built the way the link would send it.
//
// Every input starts from the defaults: the profile folder is emptied and
// the hub built anew. The data folder holds the two data files of the
// findings, so a reply can name them.
#include "FuzzEnvironment.h"

#include "editor/HubAssembly.h"
#include "model/ComJsonFile.h"
#include "model/DevParam.h"
#include "model/JsonText.h"

#include <QJsonObject>
#include <QWidget>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv);
    FuzzEnvironment::writeLargeDataFiles();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzEnvironment::clearFolder(ComJsonFile::profileDir());
    const QJsonObject reply = parseJsonText(FuzzEnvironment::bytes(data, size)).object();
    {
        QWidget sheet;
        DevParam *hub = DevParam::instance(&sheet, nullptr, &HubAssembly::assemble);
        hub->fromJson(reply);
        hub->requestSendMesg();
        hub->toJson(false);
        delete hub;
    }
    FuzzEnvironment::flushDeletes();
    return 0;
}
