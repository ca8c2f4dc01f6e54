// A message file, read by both holders of a message: the message document
// (ComMesg) and the open message of the editor (EditMesg), each over a
// working copy of one element, with the message written back; the open
// message draws every element as it places it on its sheet.
//
// Each element is drawn once: the document's elements are the same
// elements, drawn by the same code, and every drawing of a message near its
// bound (three of the largest sheets) took a tenth of a second. Neither
// reads the input as its working copy, which is read as the message file
// is: the profile target gives the open message every message as its
// working copy, the reply target as a printer's. (The document reading it
// as its working copy, drawing its elements, and counting the open
// message's ink dots, which draws them all again and which the program
// never asks for, made an input cost twice as much.)
//
// The data-file record has a data file loaded whose cells hold every kind
// of text a data-file element draws, in more columns than a message has
// elements. (It had the 4 MiB file of empty lines loaded: its millions of
// rows took seconds to read at every start of a fuzzing job, and every
// element drew an empty cell. The reply target still reads it, by name.)
#include "FuzzEnvironment.h"

#include "editor/EditMesg.h"
#include "message/ComDatabase.h"
#include "message/ComMesg.h"
#include "message/ComParentModule.h"
#include "model/ComJsonFile.h"

#include <QStringList>
#include <QWidget>

namespace {

// The working copy both holders start from: one small text, which the
// message file then replaces.
const QByteArray WorkingCopy =
    R"({"Mesg": {"fileName": "start.msg", "modules": [{"mtype": 0, "x": 10, "y": 4, "pixelSize": 24, "text": "A1"}]}})";

// Four rows of 24 cells; each column holds, row by row, a different kind of
// cell: letters and digits, Chinese, an empty cell, a letter under combining
// marks, a long cell.
QByteArray cellsFile()
{
    const QStringList kinds {
        QStringLiteral("A%1"),
        QStringLiteral("批次%1"),
        QString(),
        QStringLiteral("e\u0301\u0323\u0308%1"),
        QStringLiteral("%1").repeated(40),
        QStringLiteral("0%1-2024"),
    };
    QStringList lines;
    for (int row = 0; row < 4; ++row) {
        QStringList cells;
        for (int column = 0; column < 24; ++column) {
            const QString &kind = kinds.at((row + column) % kinds.size());
            cells.append(kind.isEmpty() ? kind : kind.arg(column));
        }
        lines.append(cells.join(QLatin1Char(',')));
    }
    return lines.join(QLatin1Char('\n')).toUtf8() + '\n';
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv);
    // The record stays for the whole run, as it does in the program.
    const QString name = QStringLiteral("cells.csv");
    if (!FuzzEnvironment::writeFile(ComDatabase::dataDir() + QLatin1Char('/') + name, cellsFile())
        || ComDatabase::instance()->loadFile(name) != ComDatabase::FileOk)
        qFatal("cannot load the data file");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzEnvironment::writeFile(ComJsonFile::profileDir() + QStringLiteral("/Mesg.json"), WorkingCopy);
    FuzzEnvironment::writeFile(ComMesg::mesgDir() + QStringLiteral("/fuzz.msg"), FuzzEnvironment::bytes(data, size));
    {
        ComMesg doc;
        doc.load(QStringLiteral("fuzz"));
        for (ComParentModule *element : doc.modules())
            element->contentText();
        doc.saveAs(QStringLiteral("document"));
    }
    FuzzEnvironment::flushDeletes();
    {
        // Elements are drawn as they are placed on the sheet.
        QWidget sheet;
        EditMesg open(&sheet);
        open.loadMesg(QStringLiteral("fuzz"));
        open.mesgLength();
        open.saveAs(QStringLiteral("open"));
    }
    FuzzEnvironment::flushDeletes();
    return 0;
}
