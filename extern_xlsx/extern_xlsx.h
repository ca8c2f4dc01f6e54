#ifndef EXTERN_XLSX_H
#define EXTERN_XLSX_H

#include <QString>

// The spreadsheet reader library (file "extern_xlsx.so"), loaded by the
// program at run time and looked up by these names. It holds one workbook's
// first worksheet at a time (see XlsxReader for what is read).

#define EXTERN_XLSX_EXPORT __attribute__((visibility("default")))

extern "C" {

// Forgets the sheet held so far.
EXTERN_XLSX_EXPORT void extern_instance();
// Reads the workbook's first worksheet: 1 when it was read, 0 otherwise
// (then the sheet held is empty).
EXTERN_XLSX_EXPORT int extern_setFileName(QString fileName);
// The used range: the highest row / column holding a cell, plus one.
EXTERN_XLSX_EXPORT int extern_getRowCount();
EXTERN_XLSX_EXPORT int extern_getColumnCount();
// Row 0 is the sheet's row 1, column 0 its column A; "" outside the used
// range and for a cell that holds nothing.
EXTERN_XLSX_EXPORT QString extern_getCell(int row, int column);

}

#endif // EXTERN_XLSX_H
