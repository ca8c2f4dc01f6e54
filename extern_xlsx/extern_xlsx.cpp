/*
 * Forwards every exported call to one XlsxReader that is built on first use and kept for the
 * program's life, so a loaded sheet stays between calls.
 */
#include "extern_xlsx.h"

#include "XlsxReader.h"

namespace {

XlsxReader &reader()
{
    static XlsxReader instance;
    return instance;
}

} // namespace

void extern_instance()
{
    reader().clear();
}

int extern_setFileName(QString fileName)
{
    return reader().load(fileName) ? 1 : 0;
}

int extern_getRowCount()
{
    return reader().rowCount();
}

int extern_getColumnCount()
{
    return reader().columnCount();
}

QString extern_getCell(int row, int column)
{
    return reader().cell(row, column);
}
