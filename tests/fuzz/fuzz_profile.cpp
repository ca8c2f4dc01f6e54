// A profile file: the input stands as the profile file of every record, and
// a record hub is built, so every record reads its member from it at
// start-up, as the program does (the open message its working copy).
#include "FuzzEnvironment.h"

#include "editor/HubAssembly.h"
#include "model/ComJsonFile.h"
#include "model/DevParam.h"

#include <QDir>
#include <QWidget>

namespace {

// The profile files the records read at start-up.
const char *const ProfileNames[] = {
    "Misc", "PrintMode", "Encoder", "PrintCount", "PrintMap", "DateTimeCode", "EL2U", "EU2L", "NumCtrl",
    "NumIndex", "DataBase", "CustomBaseList", "FileList", "DevState", "ProtocolM", "ProtocolP", "SerialPort",
    "InkBox_0", "InkBox_1", "Tag_0", "Tag_1", "Mesg",
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv);
    FuzzEnvironment::writeLargeDataFiles();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzEnvironment::bytes(data, size);
    FuzzEnvironment::clearFolder(ComJsonFile::profileDir());
    for (const char *name : ProfileNames)
        FuzzEnvironment::writeFile(ComJsonFile::profileDir() + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".json"), bytes);
    {
        QWidget sheet;
        DevParam *hub = DevParam::instance(&sheet, nullptr, &HubAssembly::assemble);
        hub->toJson(true);
        delete hub;
    }
    FuzzEnvironment::flushDeletes();
    return 0;
}
