// A profile file: the input stands as the profile file of every record whose
// member it holds, and a record hub is built, so each of them reads its
// member from it at start-up, as the program does (the open message its
// working copy), and the hub's whole state is written out.
//
// A record whose member the input does not hold (as the records read it,
// parseJsonText()) would find none there and replace the file with its
// defaults, whatever else the input holds: it finds its profile file as a
// fresh hub writes it instead (FuzzHub), except "Misc", the first record
// built, which reads every input, so a text that is no JSON object, or a
// foreign one, is still read and replaced. Every record parsing every input
// took almost all of an input's time.
//
// The other records find their member alone in their file, as the program
// writes them: what they take from it is the same, and the text around it,
// parsed again by each of them, took two fifths of the time of an input
// naming a dozen records (Misc still reads it all).
#include "FuzzEnvironment.h"
#include "FuzzHub.h"

#include "model/ComJsonFile.h"
#include "model/DevParam.h"
#include "model/JsonText.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The profile files the records read at start-up.
const char *const ProfileNames[] = {
    "Misc", "PrintMode", "Encoder", "PrintCount", "PrintMap", "DateTimeCode", "EL2U", "EU2L", "NumCtrl",
    "NumIndex", "DataBase", "CustomBaseList", "FileList", "DevState", "ProtocolM", "ProtocolP", "SerialPort",
    "InkBox_0", "InkBox_1", "Tag_0", "Tag_1", "Mesg",
};
// The record that reads every input.
const QLatin1String ReadsAll("Misc");

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv);
    FuzzEnvironment::writeLargeDataFiles();
    FuzzHub::takeDefaults();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzEnvironment::bytes(data, size);
    const QJsonObject members = parseJsonText(bytes).object();
    FuzzHub::restoreDefaults();
    for (const char *name : ProfileNames) {
        const QLatin1String record(name);
        const QString path = ComJsonFile::profileDir() + QLatin1Char('/') + record + QStringLiteral(".json");
        if (record == ReadsAll) {
            FuzzEnvironment::writeFile(path, bytes);
        } else if (members.contains(record)) {
            const QJsonObject alone {{record, members.value(record)}};
            FuzzEnvironment::writeFile(path, QJsonDocument(alone).toJson(QJsonDocument::Compact));
        }
    }
    FuzzHub::build([](DevParam &hub) { hub.toJson(true); });
    return 0;
}
