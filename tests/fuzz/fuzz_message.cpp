// A message file, read by both holders of a message: the message document
// (ComMesg) and the open message of the editor (EditMesg), each from the
// working copy at start-up and then from the message file, with every
// element drawn and the message written back.
//
// The data-file record has the 4 MiB data file of empty lines loaded, so
// data-file elements read millions of rows.
#include "FuzzEnvironment.h"

#include "editor/EditMesg.h"
#include "message/ComDatabase.h"
#include "message/ComMesg.h"
#include "message/ComParentModule.h"
#include "model/ComJsonFile.h"

#include <QWidget>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv);
    FuzzEnvironment::writeLargeDataFiles();
    // The record stays for the whole run, as it does in the program.
    ComDatabase::instance()->loadFile(QStringLiteral("lines.csv"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzEnvironment::bytes(data, size);
    // The same bytes as the working copy and as a message file.
    FuzzEnvironment::writeFile(ComJsonFile::profileDir() + QStringLiteral("/Mesg.json"), bytes);
    FuzzEnvironment::writeFile(ComMesg::mesgDir() + QStringLiteral("/fuzz.msg"), bytes);
    {
        ComMesg doc;
        doc.load(QStringLiteral("fuzz"));
        for (ComParentModule *element : doc.modules()) {
            element->image();
            element->contentText();
        }
        doc.saveAs(QStringLiteral("document"));
    }
    FuzzEnvironment::flushDeletes();
    FuzzEnvironment::writeFile(ComJsonFile::profileDir() + QStringLiteral("/Mesg.json"), bytes);
    {
        // Elements are drawn as they are placed on the sheet.
        QWidget sheet;
        EditMesg open(&sheet);
        open.loadMesg(QStringLiteral("fuzz"));
        open.inkDots();
        open.mesgLength();
        open.saveAs(QStringLiteral("open"));
    }
    FuzzEnvironment::flushDeletes();
    return 0;
}
