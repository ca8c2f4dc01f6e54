#include "XlsxBinding.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace {

const QString LibraryFileName = QStringLiteral("extern_xlsx.so");

using InstanceFunction = void (*)();
using SetFileNameFunction = int (*)(QString);
using CountFunction = int (*)();
using CellFunction = QString (*)(int, int);

// The one handle of the process. It is constructed without a file name and
// only ever given an absolute path, so that QLibrary never searches.
QLibrary xlsxLibrary;

// The directory of the running executable. The library may be loaded
// before the application object exists, so this cannot ask the application
// (applicationDirPath()); the proc filesystem's link to the executable
// answers without it.
QString programDirectory()
{
    const QString executable = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    if (executable.isEmpty())
        return QString();
    return QFileInfo(executable).absolutePath();
}

bool hasPath()
{
    if (xlsxLibrary.fileName().isEmpty()) {
        const QString directory = programDirectory();
        if (directory.isEmpty())
            return false;
        xlsxLibrary.setFileName(QDir(directory).filePath(LibraryFileName));
    }
    return true;
}

bool loadLibrary()
{
    if (xlsxLibrary.isLoaded())
        return true;
    if (!hasPath())
        return false;
    // QLibrary falls back to "lib" + name in the same directory when the file
    // itself is missing: load the one file or nothing.
    if (!QFileInfo(xlsxLibrary.fileName()).isFile())
        return false;
    return xlsxLibrary.load();
}

template <typename Function>
Function resolve(const char *symbol)
{
    if (!loadLibrary())
        return nullptr;
    return reinterpret_cast<Function>(xlsxLibrary.resolve(symbol));
}

} // namespace

bool xlsx_load()
{
    if (!loadLibrary())
        return false;
    if (const auto instance = resolve<InstanceFunction>("extern_instance"))
        instance();
    return true;
}

bool xlsx_isLoaded()
{
    return xlsxLibrary.isLoaded();
}

int xlsx_setFileName(const QString &fileName)
{
    const auto setFileName = resolve<SetFileNameFunction>("extern_setFileName");
    return setFileName ? setFileName(fileName) : 0;
}

int xlsx_rowCount()
{
    const auto rowCount = resolve<CountFunction>("extern_getRowCount");
    return rowCount ? rowCount() : 0;
}

int xlsx_columnCount()
{
    const auto columnCount = resolve<CountFunction>("extern_getColumnCount");
    return columnCount ? columnCount() : 0;
}

QString xlsx_cell(int row, int column)
{
    const auto cell = resolve<CellFunction>("extern_getCell");
    return cell ? cell(row, column) : QString();
}

QString xlsx_libraryPath()
{
    return hasPath() ? xlsxLibrary.fileName() : QString();
}

bool xlsx_setLibraryPath(const QString &absolutePath)
{
    if (xlsxLibrary.isLoaded() || !QFileInfo(absolutePath).isAbsolute())
        return false;
    xlsxLibrary.setFileName(QDir::cleanPath(absolutePath));
    return true;
}
