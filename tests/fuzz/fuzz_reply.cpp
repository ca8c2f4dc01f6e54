// A printer reply, as the link hands it on: the frame's text parsed as the
// link parses it, given to a fresh record hub (DevParam::fromJson), which
// hands every member to its record and the message to the open message
// (whose elements are built and drawn). Then the next request, with the
// message asked for, is built the way the link would send it.
//
// Every input starts from the defaults: the hub is built anew over the
// profile files a fresh hub writes (FuzzHub). The data folder holds the data
// files of the findings, so a reply can name them.
#include "FuzzEnvironment.h"
#include "FuzzHub.h"

#include "model/DevParam.h"
#include "model/JsonText.h"

#include <QJsonObject>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv);
    FuzzEnvironment::writeLargeDataFiles();
    FuzzHub::takeDefaults();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QJsonObject reply = parseJsonText(FuzzEnvironment::bytes(data, size)).object();
    FuzzHub::restoreDefaults();
    FuzzHub::build([&reply](DevParam &hub) {
        hub.fromJson(reply);
        hub.requestSendMesg();
        hub.toJson(false);
    });
    return 0;
}
