#ifndef FILEKINDS_H
#define FILEKINDS_H

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The kinds of file the program keeps by their extension, each in its own
// folder of the working directory (WorkPaths), and the rules that decide
// where a file named by the printer may be stored. The file-transfer dialog
// stores fetched files by these rules and the printer's file list asks for
// no file that the dialog would refuse, so both read this one table.
namespace FileKinds {

enum class Kind { Message, Picture, Font, DataFile };

// A name travels with its UTF-8 length in one byte.
constexpr int kMaxNameBytes = 255;

// The largest data file the program reads (ComDatabase): a larger one is
// refused whole, so none is fetched either.
constexpr qint64 kMaxDataFileBytes = 4 * 1024 * 1024;
// The largest picture file the program reads (PictureFile, which says why
// it is large enough for any picture a message may hold).
constexpr qint64 kMaxPictureBytes = 16 * 1024 * 1024;
// The largest font file a fetch stores. Fonts are read whatever their size,
// so this only keeps a printer from filling the disk: the largest font files
// in use, collections of every weight of a CJK family in one file, stay well
// under half of it, and the host never sends the printer a file over 50 MiB.
constexpr qint64 kMaxFontBytes = 256 * 1024 * 1024;
// The largest report a fetch stores. Reports are stored for the operator
// and never read here: as much as a million lines (a spreadsheet's rows) of
// 256 bytes each.
constexpr qint64 kMaxReportBytes = 256 * 1024 * 1024;

// The kind's folder (WorkPaths::current()) and its extensions without the
// dot, in exact case: "msg"; "bmp"; "ttf", "ttc", "otf", "pfb", "pfm",
// "pfa", "bdf"; "txt", "csv", "xlsx".
QString folder(Kind kind);
QStringList extensions(Kind kind);
// The extensions as directory-listing patterns ("*.ttf", ...).
QStringList patterns(Kind kind);

// Where received reports go, whatever their extension.
QString reportFolder();

// The storing rule for a name as the printer sends it: the name must hold
// exactly one "." with something on either side of it, so ".csv" and "a."
// are not stored (also in report mode); in report mode every such name
// goes to the report folder, otherwise the extension, in exact case,
// chooses the kind's folder. Empty when no file of that name is stored.
// The name itself is not checked here: see fetchFolder().
QString storingFolder(const QString &name, bool reportMode);

// Whether a name that comes from the printer can be requested and stored:
// a plain file name (isPlainFileName), at most kMaxNameBytes of UTF-8, that
// the storing rule stores. Gives the folder it goes to, or empty when the
// name is refused. Creating the folder is left to whoever stores the file.
QString fetchFolder(const QString &name, bool reportMode);

// The largest file of this name that a fetch may store, by the kind the
// storing rule stores it as: the largest file the program reads of that kind
// (kMaxDataFileBytes for a data file, kMaxPictureBytes for a picture,
// MaxJsonFileSize for a message file), so that no fetch brings a file the
// program would refuse to read; kMaxFontBytes for a font and
// kMaxReportBytes for every name in report mode. 0 for a name stored nowhere
// (it is never fetched).
qint64 fetchBound(const QString &name, bool reportMode);

} // namespace FileKinds

#endif // FILEKINDS_H
