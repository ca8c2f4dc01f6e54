#ifndef XLSXREADER_H
#define XLSXREADER_H

#include <QString>
#include <QVector>
#include <QtGlobal>

#include "XlsxPackage.h"

class QByteArray;
class QXmlStreamReader;

// The first worksheet of an .xlsx workbook, as text cells.
//
// What is read (SpreadsheetML, element names matched without their
// namespace):
//   xl/workbook.xml            <sheets><sheet r:id=.../>: the first sheet
//                              whose relationship is a worksheet
//   xl/_rels/workbook.xml.rels <Relationship Id Type Target/>: the sheet's
//                              part and the shared-string table, targets
//                              relative to xl/ or absolute from the root
//   shared strings             <sst><si>: plain <t> or rich-text runs
//                              <r><t>, joined; phonetic runs <rPh> left out
//   the sheet                  <sheetData><row r><c r t><v/> or <is/></c>
//
// A cell's text: t="s" the shared string its <v> indexes; t="inlineStr" the
// runs of its <is>; anything else (numbers, booleans "1"/"0", errors, formula
// results) the text of <v> as stored. A <c> without a value (formatting
// only) is no cell. A <row> or <c> without its r follows the one before.
//
// Rows and columns count from 0: row 0 is the sheet's row 1, column 0 its
// column A. The counts are the used range: the highest row and column that
// hold a cell kept, plus one.
//
// The sheet is read to become a data file, so it may hold no more than one:
// its used range as lines of separated cells (rows x columns characters at
// least, each cell its separator or its line end) plus the text of its
// cells may not pass MaxDataFileBytes, nor may the shared-string table (its
// characters plus one per string). A workbook beyond that is refused as
// soon as the cell or string that passes the bound is read, so a lone cell
// at XFD1048576 costs little. Before that, each part is counted as it is
// unpacked, chunk by chunk, without being kept (XlsxPartScan): a string
// table or sheet whose count passes the bound, an element nested deeper
// than any workbook nests, or one text or tag longer than a data file is
// refused there, at the chunk that passes it. Only a part the count passes
// is unpacked again, held whole and parsed. The workbook part and its
// relationships, which only list the sheets and parts, are held to
// MaxWorkbookPartBytes.
//
// Any failure (no file, not a zip, a missing or malformed part, an entry
// over the size limit, a part the count refuses, a reference outside the
// sheet's 1048576 rows and 16384 columns, a sheet or string table larger
// than a data file) leaves an empty sheet.
class XlsxReader
{
public:
    static constexpr int MaxRows = 1048576;
    static constexpr int MaxColumns = 16384;
    // The largest data file the program reads (4 MiB), in characters here.
    static constexpr qint64 MaxDataFileBytes = 4 * 1024 * 1024;
    // The largest workbook part and relationships part: a list of a
    // thousand sheets takes a few hundred kilobytes.
    static constexpr qint64 MaxWorkbookPartBytes = 1024 * 1024;

    // True when the workbook and its first worksheet were read; otherwise
    // the sheet is empty and errorString() says why.
    bool load(const QString &fileName);
    void clear();

    int rowCount() const { return m_sheet.rowCount; }
    int columnCount() const { return m_sheet.columnCount; }
    // "" outside the used range and for a missing cell.
    QString cell(int row, int column) const;

    // Largest unpacked size of any one part of the workbook.
    qint64 entrySizeLimit() const { return m_entrySizeLimit; }
    void setEntrySizeLimit(qint64 bytes) { m_entrySizeLimit = bytes; }

    QString errorString() const { return m_errorString; }

private:
    // One cell kept: its place and where its text lies in Sheet::text.
    struct Cell
    {
        quint64 key = 0; // row << 32 | column
        int begin = 0;
        int size = 0;
    };
    // Cells in a few flat arrays rather than a string and a hash node each:
    // a sheet at the bound holds two million one-character cells.
    struct Sheet
    {
        QVector<Cell> cells; // by key once read, each key once (the last cell read for it)
        QString text;        // the cells' texts one after another
        int rowCount = 0;
        int columnCount = 0;
    };
    // The shared-string table: string i is text[ends[i - 1], ends[i]).
    struct SharedStrings
    {
        QString text;
        QVector<int> ends;
    };

    bool fail(const QString &reason);
    bool readSharedStrings(const QByteArray &xml, SharedStrings *strings);
    bool readSheet(const QByteArray &xml, const SharedStrings &sharedStrings, Sheet *sheet);
    bool readCell(QXmlStreamReader &xml, const SharedStrings &sharedStrings, int row, int *column,
                  Sheet *sheet);
    // Sorts the cells by place; of cells read for the same place the last stays.
    static void settle(Sheet *sheet);

    Sheet m_sheet;
    qint64 m_entrySizeLimit = XlsxPackage::DefaultEntrySizeLimit;
    QString m_errorString;
};

#endif // XLSXREADER_H
