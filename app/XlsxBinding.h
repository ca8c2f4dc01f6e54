#ifndef XLSXBINDING_H
#define XLSXBINDING_H

#include <QString>

// The spreadsheet reader: a separate library, "extern_xlsx.so", loaded at run
// time and never linked. It is loaded only from the directory of the running
// program (or from the path a test gives): never from the working
// directory, PATH or the library search path, where anyone could put a file
// of that name. Each wrapper looks its function up anew on every call, and
// loads the library on demand; a missing library or function gives the
// neutral result (false, 0 or ""), silently.

// Loads the library and calls its extern_instance when it has one; whether
// the library loaded. The program calls it once at start-up, while the start
// logo shows and before the main window is built, and ignores the result.
bool xlsx_load();
bool xlsx_isLoaded();
// extern_setFileName(fileName): 1 when the workbook's first sheet was read.
int xlsx_setFileName(const QString &fileName);
// extern_getRowCount() / extern_getColumnCount(): the sheet's used range.
int xlsx_rowCount();
int xlsx_columnCount();
// extern_getCell(row, column), both from 0.
QString xlsx_cell(int row, int column);

// The absolute path the library is (or will be) loaded from: "extern_xlsx.so"
// beside the running program unless a test chose another; empty when the
// program's directory cannot be found (then nothing is ever loaded).
QString xlsx_libraryPath();
// Loads the library from absolutePath instead; for tests. Refused (false)
// for a relative path and once the library is loaded.
bool xlsx_setLibraryPath(const QString &absolutePath);

#endif // XLSXBINDING_H
