// A spreadsheet for the reader: the worksheet and the shared-string table of
// a workbook that is otherwise whole and valid, so that a mutation reaches
// the reader's XML instead of stopping at the zip's checksums (its entries
// stored, not deflated: libzip reads both alike, and deflating took most of
// an input's time). The input is
// the worksheet's XML, then, after a zero byte, the shared-string table's
// XML (no table without a zero byte). An input that is a zip file itself
// (it starts as one) is read as the workbook, so saved workbooks replay as
// they are.
//
// A sheet read is walked over the corners of its used range, where a wrong
// count or lookup shows; a refused one must say why.
#include "FuzzEnvironment.h"

#include "WorkbookFixture.h"
#include "extern_xlsx/XlsxReader.h"

#include <algorithm>
#include <cstdlib>

namespace {

const QByteArray WorkbookXml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";

QByteArray relationshipsXml(bool sharedStrings)
{
    const QByteArray type = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                     "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                     "<Relationship Id=\"rId1\" Type=\"" + type + "worksheet\" Target=\"worksheets/sheet1.xml\"/>";
    if (sharedStrings)
        xml += "<Relationship Id=\"rId2\" Type=\"" + type + "sharedStrings\" Target=\"sharedStrings.xml\"/>";
    return xml + "</Relationships>";
}

// The corners of the used range and a band along its first rows and columns.
void walk(const XlsxReader &reader)
{
    const int rows = reader.rowCount();
    const int columns = reader.columnCount();
    if (rows < 0 || columns < 0 || qint64(rows) * columns > XlsxReader::MaxDataFileBytes)
        std::abort();
    for (int row = -1; row <= std::min(rows, 16); ++row) {
        for (int column = -1; column <= std::min(columns, 16); ++column)
            reader.cell(row, column);
    }
    reader.cell(rows - 1, columns - 1);
    reader.cell(rows, columns);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzEnvironment::bytes(data, size);
    const QString path = FuzzEnvironment::path(QStringLiteral("fuzz.xlsx"));
    if (bytes.startsWith(QByteArray("PK\x03\x04", 4))) {
        FuzzEnvironment::writeFile(path, bytes);
    } else {
        const int zero = bytes.indexOf('\0');
        WorkbookFixture::Entries entries {{QStringLiteral("xl/workbook.xml"), WorkbookXml},
                                          {QStringLiteral("xl/_rels/workbook.xml.rels"), relationshipsXml(zero >= 0)},
                                          {QStringLiteral("xl/worksheets/sheet1.xml"), bytes.left(zero)}};
        if (zero >= 0)
            entries.append({QStringLiteral("xl/sharedStrings.xml"), bytes.mid(zero + 1)});
        if (!WorkbookFixture::writeZip(path, entries, WorkbookFixture::Compression::Store))
            std::abort();
    }
    XlsxReader reader;
    if (reader.load(path))
        walk(reader);
    else if (reader.errorString().isEmpty() || reader.rowCount() != 0 || reader.columnCount() != 0)
        std::abort();
    return 0;
}
