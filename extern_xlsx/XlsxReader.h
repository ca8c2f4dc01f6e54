#ifndef XLSXREADER_H
#define XLSXREADER_H

#include <QHash>
#include <QString>
#include <QStringList>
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
// hold a cell, plus one. Cells are kept sparse, so a lone cell far down the
// sheet costs one entry. Any failure (no file, not a zip, a missing or
// malformed part, an entry over the size limit, a reference outside the
// sheet's 1048576 rows and 16384 columns) leaves an empty sheet.
class XlsxReader
{
public:
    static constexpr int MaxRows = 1048576;
    static constexpr int MaxColumns = 16384;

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
    struct Sheet
    {
        QHash<quint64, QString> cells; // key: row << 32 | column
        int rowCount = 0;
        int columnCount = 0;
    };

    bool fail(const QString &reason);
    bool readSharedStrings(const QByteArray &xml, QStringList *strings);
    bool readSheet(const QByteArray &xml, const QStringList &sharedStrings, Sheet *sheet);
    bool readCell(QXmlStreamReader &xml, const QStringList &sharedStrings, int row, int *column,
                  Sheet *sheet);

    Sheet m_sheet;
    qint64 m_entrySizeLimit = XlsxPackage::DefaultEntrySizeLimit;
    QString m_errorString;
};

#endif // XLSXREADER_H
