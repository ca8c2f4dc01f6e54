#ifndef WORKBOOKFIXTURE_H
#define WORKBOOKFIXTURE_H

#include <QByteArray>
#include <QMap>
#include <QPair>
#include <QString>
#include <QVector>

#include <functional>

// Workbooks for the spreadsheet reader's tests, written by an independent
// writer (libxlsxwriter), and plain zip files (libzip) for the cases that
// writer never produces.
namespace WorkbookFixture {

// How the writer stores text: in the shared-string table, or inline in each
// cell (its constant-memory mode).
enum class Strings { Shared, Inline };

struct Sheet
{
    int rows = 0;
    int columns = 0;
    QMap<QPair<int, int>, QString> cells; // (row, column) from 0 -> text
};

// The sample: text, Chinese text, numbers, booleans, a formula result, a
// rich-text cell, spaces kept, a gap (A1 and C1 filled), a formatted blank
// cell past the data, and a second sheet that must be ignored.
bool writeSample(const QString &path, Strings strings);
// What the reader must give for the sample.
Sheet sample();

// Empty when a sheet of rows x columns read through cell() matches expected
// in every cell of the used range and one past it on each side; otherwise
// what differs.
QString differences(int rows, int columns, const std::function<QString(int, int)> &cell,
                    const Sheet &expected);

// A workbook whose only cell holds text at (row, column).
bool writeSingleCell(const QString &path, int row, int column, const QString &text);

using Entries = QVector<QPair<QString, QByteArray>>;
// How writeZip() stores the entries: deflated, as workbooks are, or as they
// are (libzip reads both the same way; deflating takes a fresh quarter of a
// megabyte per entry, which the fuzz target's allocator made costly).
enum class Compression { Deflate, Store };
// A zip file holding exactly these entries.
bool writeZip(const QString &path, const Entries &entries, Compression compression = Compression::Deflate);

} // namespace WorkbookFixture

#endif // WORKBOOKFIXTURE_H
