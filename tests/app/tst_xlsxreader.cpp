/*
 * Loads .xlsx packages with an XlsxReader and compares what it reports: row count, column count
 * and cell text. Some workbooks come from the fixture's writer, others from zip entries built
 * here, and two helpers patch the zip headers of a written file in place. Every failing case
 * checks the same things: load returns false, errorString starts with or contains the reason, and
 * rowCount and columnCount are 0. A refused workbook therefore leaves no partial sheet behind.
 */
#include "TestMain.h"
#include "WorkbookFixture.h"
#include "extern_xlsx/XlsxReader.h"

#include <QFile>
#include <QtEndian>

using WorkbookFixture::Entries;
using WorkbookFixture::Sheet;

// Registered so these fixture types can serve as QTest::addColumn columns in the data-driven slots
// below.
Q_DECLARE_METATYPE(WorkbookFixture::Strings)
Q_DECLARE_METATYPE(WorkbookFixture::Entries)
Q_DECLARE_METATYPE(WorkbookFixture::Sheet)

namespace {

// Namespace URIs written into every generated part. The relationship Type values below are built
// on RelNs.
const QByteArray MainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const QByteArray RelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
// The tests tell worksheets from chart sheets only by this Type attribute. A chartsheet
// relationship may even target a worksheets/ path, as the no-worksheet failure shows.
const QByteArray WorksheetType = RelNs + "/worksheet";
const QByteArray ChartsheetType = RelNs + "/chartsheet";
const QByteArray SharedStringsType = RelNs + "/sharedStrings";

// Wraps the given sheet elements in a workbook root that declares the r: prefix, which the r:id
// attribute of sheetElement needs.
QByteArray workbookXml(const QByteArray &sheets)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook xmlns=\"" + MainNs + "\" xmlns:r=\"" + RelNs
        + "\"><sheets>" + sheets + "</sheets></workbook>";
}

// One number sets the name, the sheetId and the relationship id, so sheetElement(2) gives name S2,
// sheetId 2 and r:id rId2. That pairs it with relationship(2, ...).
QByteArray sheetElement(int number)
{
    return "<sheet name=\"S" + QByteArray::number(number) + "\" sheetId=\"" + QByteArray::number(number)
        + "\" r:id=\"rId" + QByteArray::number(number) + "\"/>";
}

// A target without a leading slash is read relative to xl/, so worksheets/sheet1.xml names
// xl/worksheets/sheet1.xml. A leading slash starts from the package root.
QByteArray relationship(int number, const QByteArray &type, const QByteArray &target)
{
    return "<Relationship Id=\"rId" + QByteArray::number(number) + "\" Type=\"" + type + "\" Target=\"" + target
        + "\"/>";
}

QByteArray relsXml(const QByteArray &relationships)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        + relationships + "</Relationships>";
}

// sheetData is inserted as it stands. sheetXml({}) is the fixed wrapper that hostileWorkbooks
// subtracts when it fills an entry to its limit.
QByteArray sheetXml(const QByteArray &sheetData)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet xmlns=\"" + MainNs + "\"><sheetData>" + sheetData
        + "</sheetData></worksheet>";
}

// items are raw si elements, inserted unchecked, so a test can put rich-text or phonetic runs in
// them.
QByteArray sharedStringsXml(const QByteArray &items)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst xmlns=\"" + MainNs + "\">" + items + "</sst>";
}

// A workbook of one worksheet at xl/worksheets/sheet1.xml, with a shared
// string table when strings is not empty.
Entries workbook(const QByteArray &sheetData, const QByteArray &strings = QByteArray())
{
    // The worksheet is always rId1, and the string table, when present, is rId2.
    QByteArray relationships = relationship(1, WorksheetType, "worksheets/sheet1.xml");
    // workbook.xml stays first and the sheet second. parts_data relies on this order when it
    // renames absolute[1].
    Entries entries {{"xl/workbook.xml", workbookXml(sheetElement(1))},
                     {"xl/worksheets/sheet1.xml", sheetXml(sheetData)}};
    // An empty strings argument means no table part and no relationship to one. This is enough for
    // sheets without t="s" cells.
    if (!strings.isEmpty()) {
        relationships += relationship(2, SharedStringsType, "sharedStrings.xml");
        entries.append({"xl/sharedStrings.xml", sharedStringsXml(strings)});
    }
    // The relationships entry is appended last, so callers can replace or drop it through last()
    // and removeLast().
    entries.append({"xl/_rels/workbook.xml.rels", relsXml(relationships)});
    return entries;
}

// Cells are keyed by zero-based (row, column), so {1, 1} is B2. rows and columns are the extent of
// the used range, counted from A1.
Sheet sheet(int rows, int columns, const QMap<QPair<int, int>, QString> &cells)
{
    Sheet s;
    s.rows = rows;
    s.columns = columns;
    s.cells = cells;
    return s;
}

// Adapts the reader to the fixture's comparison, which takes the two counts and a cell accessor.
// The lambda holds the reader by reference and is used only during the call.
QString differences(const XlsxReader &reader, const Sheet &expected)
{
    return WorkbookFixture::differences(
        reader.rowCount(), reader.columnCount(),
        [&reader](int row, int column) { return reader.cell(row, column); }, expected);
}

// A sheet of `cells` numeric cells in one column, several zip chunks long.
QByteArray longSheetData(int cells)
{
    // A row is 36 bytes plus three times the number of digits. With 5000 rows that sums to 236679
    // bytes, past the three 64 KiB blocks that entryLimit asserts.
    QByteArray data;
    for (int i = 1; i <= cells; ++i)
        data += "<row r=\"" + QByteArray::number(i) + "\"><c r=\"A" + QByteArray::number(i) + "\"><v>" + QByteArray::number(i)
            + "</v></c></row>";
    return data;
}

// Rewrites a 32-bit field that both zip headers of entryName hold (at
// centralOffset in its central directory entry, at localOffset in its local
// header), leaving the data as it is.
bool rewriteHeaders(const QString &path, const QByteArray &entryName, int centralOffset, int localOffset,
                    quint32 value)
{
    // The whole file is read into memory and written back from offset 0 at the same length, so the
    // file's size never changes.
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray zip = file.readAll();
    // Searches for the end-of-central-directory signature from the back, because that record comes
    // last. Offset 10 holds the total entry count and offset 16 holds the start of the central
    // directory.
    const int end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0)
        return false;
    const auto entries = qFromLittleEndian<quint16>(zip.constData() + end + 10);
    int at = int(qFromLittleEndian<quint32>(zip.constData() + end + 16));
    bool found = false;
    // Each central directory entry has 46 fixed bytes, followed by the name, the extra field and
    // the comment. Their lengths sit at offsets 28, 30 and 32, and the next entry starts after all
    // four.
    for (int i = 0; i < entries; ++i) {
        const auto nameLength = qFromLittleEndian<quint16>(zip.constData() + at + 28);
        const auto extraLength = qFromLittleEndian<quint16>(zip.constData() + at + 30);
        const auto commentLength = qFromLittleEndian<quint16>(zip.constData() + at + 32);
        // Offset 42 holds the start of this entry's local header, where the same field is patched
        // at localOffset. Every entry with a matching name is patched, not only the first.
        if (zip.mid(at + 46, nameLength) == entryName) {
            const auto local = qFromLittleEndian<quint32>(zip.constData() + at + 42);
            qToLittleEndian<quint32>(value, zip.data() + at + centralOffset);
            qToLittleEndian<quint32>(value, zip.data() + local + localOffset);
            found = true;
        }
        at += 46 + nameLength + extraLength + commentLength;
    }
    // If no entry matched, found short-circuits the write and the file is left as it was, yet the
    // function still returns false.
    file.seek(0);
    return found && file.write(zip) == zip.size();
}

// The unpacked size the headers claim for entryName.
bool claimSize(const QString &path, const QByteArray &entryName, quint32 size)
{
    // In the zip format, 24 and 22 are the uncompressed-size fields of the central and local
    // headers. Only the announced size changes; the data and checksum stay as they were.
    return rewriteHeaders(path, entryName, 24, 22, size);
}

// A checksum that the unpacked bytes of entryName do not have: reading the
// entry to its end fails.
bool spoilChecksum(const QString &path, const QByteArray &entryName)
{
    // In the zip format, 16 and 14 are the CRC-32 fields of the central and local headers.
    return rewriteHeaders(path, entryName, 16, 14, 0x12345678);
}

// The workbooks that cost the reader most, as they were found, or smaller
// where that shows the same; each holds a part the count refuses.
Entries hostileWorkbook(const QString &name)
{
    // Used only by "many cells". It holds 16000 values per row, and 140 rows make 2,240,000
    // values. Each value counts one plus its one character, which gives 4,480,000, past 4 MiB.
    const QByteArray cellsRow = "<row>" + QByteArray("<c><v>1</v></c>").repeated(16000) + "</row>";
    // 5 MiB of text in one cell is above the 4 MiB a data file may hold.
    if (name == QLatin1String("huge cell")) // 60 MiB as found
        return workbook(R"(<row r="1"><c r="A1" t="str"><v>)" + QByteArray(5 * 1024 * 1024, 'A') + "</v></c></row>");
    // Formula text is not cell text, but it is one stretch of text longer than a data file, so
    // that rule refuses it.
    if (name == QLatin1String("huge formula"))
        return workbook(R"(<row r="1"><c r="A1"><f>)" + QByteArray(5 * 1024 * 1024, 'A') + "</f><v>1</v></c></row>");
    // Each string counts its one character plus one for itself. 2.2 million strings come to 4.4
    // million, past 4 MiB.
    if (name == QLatin1String("many shared strings")) // 3.7 million of one character as found
        return workbook(R"(<row r="1"><c r="A1" t="s"><v>3</v></c></row>)",
                        QByteArray("<si><t>x</t></si>").repeated(2200000));
    if (name == QLatin1String("many cells")) // 4.2 million as found
        return workbook(cellsRow.repeated(140));
    // The 2000 nested x elements go far past the 64-deep bound.
    if (name == QLatin1String("deep nesting")) // 2 million deep as found: read whole
        return workbook(R"(<row r="1"><c r="A1" t="inlineStr"><is>)" + QByteArray("<x>").repeated(2000)
                        + "<t>deep</t>" + QByteArray("</x>").repeated(2000) + "</is></c></row>");
    // Unknown names give no entries. The caller only asks for the names listed.
    return Entries();
}

} // namespace

class TestXlsxReader : public QObject
{
    Q_OBJECT

private slots:
    void sample_data()
    {
        QTest::addColumn<WorkbookFixture::Strings>("strings");
        QTest::newRow("shared strings") << WorkbookFixture::Strings::Shared;
        QTest::newRow("inline strings") << WorkbookFixture::Strings::Inline;
    }

    // The writer's workbook, every cell of the used range and around it.
    void sample()
    {
        // Both string modes must give the same sample sheet.
        QFETCH(WorkbookFixture::Strings, strings);
        QVERIFY(WorkbookFixture::writeSample("sample.xlsx", strings));
        XlsxReader reader;
        QVERIFY2(reader.load("sample.xlsx"), qPrintable(reader.errorString()));
        const QString diff = differences(reader, WorkbookFixture::sample());
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    // A sheet is read to become a data file, and may hold no more than one
    // (4 MiB): its used range as separated cells plus the text of its cells.
    // A far cell is refused at once: it reported a range of 17 billion
    // cells.
    void dataFileBound_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("length"); // of the one cell's text
        QTest::addColumn<bool>("loads");

        // 4096 rows x 1023 columns + 4096 characters: exactly 4 MiB.
        QTest::newRow("at the bound") << 4095 << 1022 << 4096 << true;
        QTest::newRow("one character past") << 4095 << 1022 << 4097 << false;
        // 4096 by 1024 is already 4 MiB, so one more character goes one over.
        QTest::newRow("one column past") << 4095 << 1023 << 1 << false;
        QTest::newRow("the last cell of the sheet") << XlsxReader::MaxRows - 1 << XlsxReader::MaxColumns - 1 << 3
                                                    << false;
    }

    void dataFileBound()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, length);
        QFETCH(bool, loads);
        const QString text(length, QLatin1Char('x'));
        QVERIFY(WorkbookFixture::writeSingleCell("one.xlsx", row, column, text));
        XlsxReader reader;
        QCOMPARE(reader.load("one.xlsx"), loads);
        if (!loads) {
            QVERIFY2(reader.errorString().contains("more than a data file may"), qPrintable(reader.errorString()));
            QCOMPARE(reader.rowCount(), 0);
            QCOMPARE(reader.columnCount(), 0);
            return;
        }
        QCOMPARE(reader.rowCount(), row + 1);
        QCOMPARE(reader.columnCount(), column + 1);
        QCOMPARE(reader.cell(row, column), text);
        // The neighbours are empty: the range spans from A1, but only the one cell holds text.
        QCOMPARE(reader.cell(row, column - 1), QString());
        QCOMPARE(reader.cell(0, 0), QString());
    }

    // The workbooks that cost the reader most, as they were found.
    void hostileWorkbooks_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("reason");

        // One cell at XFD1048576.
        QTest::newRow("far cell") << QString::fromLocal8Bit(qgetenv("MARKHOST_TEST_DATA")) + "/fuzz/xlsx/found-far-cell.xlsx"
                                  << "The sheet holds more";
        // 64 MiB of one-character cells in rows of 16000, 133 KB packed: 41 s
        // and 709 MB.
        QTest::newRow("as many cells as the entry holds") << "max-cells.xlsx" << "The sheet holds more";
        // One string of a data file's size and one character more.
        QTest::newRow("shared strings") << "long-string.xlsx" << "The shared-string table holds more";
        QTest::newRow("huge cell") << "huge cell" << "The sheet holds more";
        // Text that is no cell's: read whole before.
        QTest::newRow("huge formula") << "huge formula" << "The sheet holds a text longer than a data file may be";
        QTest::newRow("many shared strings") << "many shared strings" << "The shared-string table holds more";
        QTest::newRow("deep nesting") << "deep nesting" << "The sheet nests elements more than 64 deep";
    }

    void hostileWorkbooks()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, reason);
        if (fileName == "max-cells.xlsx") {
            const QByteArray row = "<row>" + QByteArray("<c><v>1</v></c>").repeated(16000) + "</row>";
            // Fills the entry with as many whole rows as fit under the entry limit. The part is
            // therefore refused by its cell count, not by its size.
            const qint64 room = XlsxPackage::DefaultEntrySizeLimit - 200 - sheetXml({}).size();
            QVERIFY(WorkbookFixture::writeZip(fileName, workbook(row.repeated(int(room / row.size())))));
        } else if (fileName == "long-string.xlsx") {
            // A1 has no t="s", so the table is refused by its own count and not through any
            // reference to it.
            const QByteArray string = "<si><t>" + QByteArray(int(XlsxReader::MaxDataFileBytes), 'x') + "</t></si>";
            QVERIFY(WorkbookFixture::writeZip(fileName, workbook(R"(<row r="1"><c r="A1"><v>3</v></c></row>)",
                                                                 string)));
        } else if (!fileName.endsWith(".xlsx")) {
            QVERIFY(WorkbookFixture::writeZip(fileName, hostileWorkbook(fileName)));
        }
        XlsxReader reader;
        QVERIFY(!reader.load(fileName));
        QVERIFY2(reader.errorString().startsWith(reason), qPrintable(reader.errorString()));
        QCOMPARE(reader.rowCount(), 0);
        QCOMPARE(reader.columnCount(), 0);
    }

    // A part the count refuses is refused as it is unpacked, before its end:
    // there a checksum that does not match would fail the reading.
    void refusedBeforeUnpackedWhole_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("part");
        QTest::addColumn<QString>("reason");
        const QByteArray sheet = "xl/worksheets/sheet1.xml";
        QTest::newRow("huge cell") << "huge cell" << sheet << "The sheet holds more";
        QTest::newRow("huge formula") << "huge formula" << sheet << "The sheet holds a text longer";
        QTest::newRow("many shared strings") << "many shared strings" << QByteArray("xl/sharedStrings.xml")
                                             << "The shared-string table holds more";
        QTest::newRow("many cells") << "many cells" << sheet << "The sheet holds more";
        QTest::newRow("deep nesting") << "deep nesting" << sheet << "The sheet nests elements";
    }

    void refusedBeforeUnpackedWhole()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, part);
        QFETCH(QString, reason);
        QVERIFY(WorkbookFixture::writeZip("hostile.xlsx", hostileWorkbook(name)));
        // With a wrong checksum, unpacking the part to its end would fail. A reason that comes
        // from the count proves the refusal happened first.
        QVERIFY(spoilChecksum("hostile.xlsx", part));
        XlsxReader reader;
        QVERIFY(!reader.load("hostile.xlsx"));
        QVERIFY2(reader.errorString().startsWith(reason), qPrintable(reader.errorString()));
        QCOMPARE(reader.rowCount(), 0);
    }

    // The workbook part and its relationships only list sheets and parts:
    // one larger than any workbook's is refused by its announced size.
    void workbookPartsSmall_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("slack");
        QTest::addColumn<bool>("loads");
        QTest::newRow("workbook at the limit") << "xl/workbook.xml" << 0 << true;
        QTest::newRow("workbook a byte over") << "xl/workbook.xml" << 1 << false;
        QTest::newRow("relationships at the limit") << "xl/_rels/workbook.xml.rels" << 0 << true;
        QTest::newRow("relationships a byte over") << "xl/_rels/workbook.xml.rels" << 1 << false;
    }

    void workbookPartsSmall()
    {
        QFETCH(QString, entry);
        QFETCH(int, slack);
        QFETCH(bool, loads);
        Entries entries = workbook(R"(<row r="1"><c r="A1"><v>7</v></c></row>)");
        for (auto &e : entries) {
            // Padded with a comment up to the size.
            if (e.first == entry) {
                // The 7 is the length of "<!--" plus "-->", so the entry ends at exactly
                // MaxWorkbookPartBytes plus slack.
                const int pad = int(XlsxReader::MaxWorkbookPartBytes) + slack - e.second.size() - 7;
                e.second += "<!--" + QByteArray(pad, ' ') + "-->";
                QCOMPARE(e.second.size(), int(XlsxReader::MaxWorkbookPartBytes) + slack);
            }
        }
        QVERIFY(WorkbookFixture::writeZip("padded.xlsx", entries));
        XlsxReader reader;
        QCOMPARE(reader.load("padded.xlsx"), loads);
        // A1 holds 7 only when the workbook loaded; a refused one gives an empty cell.
        QCOMPARE(reader.cell(0, 0), loads ? QStringLiteral("7") : QString());
        if (!loads)
            QVERIFY2(reader.errorString().contains("larger than 1048576 bytes"), qPrintable(reader.errorString()));
    }

    // Workbooks the writer does not make, each showing one reading rule.
    void parts_data()
    {
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<Sheet>("expected");

        Entries absolute = workbook(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>abs</t></is></c></row>)");
        // Renames the sheet part, which is the second entry, and points the only relationship at
        // it with a leading slash. The part is found only if the target is taken from the package
        // root.
        absolute[1].first = "xl/data/first.xml";
        absolute.last().second = relsXml(relationship(1, WorksheetType, "/xl/data/first.xml"));
        QTest::newRow("target from the package root") << absolute << sheet(1, 1, {{{0, 0}, "abs"}});

        // rId1 is a chartsheet whose part is absent. The reader must pass over it to the worksheet
        // relationship. B2 alone gives a 2 by 2 range, because the range counts from A1.
        const Entries chartFirst {
            {"xl/workbook.xml", workbookXml(sheetElement(1) + sheetElement(2))},
            {"xl/_rels/workbook.xml.rels", relsXml(relationship(1, ChartsheetType, "chartsheets/sheet1.xml")
                                                   + relationship(2, WorksheetType, "worksheets/data.xml"))},
            {"xl/worksheets/data.xml", sheetXml(R"(<row r="2"><c r="B2"><v>7</v></c></row>)")}};
        QTest::newRow("chart sheet before the first worksheet") << chartFirst << sheet(2, 2, {{{1, 1}, "7"}});

        // The first row without r is row 1, and a cell without r takes the column after the
        // previous cell. So the cell after C2 is D2, giving 2 rows by 4 columns.
        QTest::newRow("rows and cells without r follow the one before")
            << workbook(R"(<row><c><v>1</v></c><c><v>2</v></c></row><row><c r="C2"><v>3</v></c><c><v>4</v></c></row>)")
            << sheet(2, 4, {{{0, 0}, "1"}, {{0, 1}, "2"}, {{1, 2}, "3"}, {{1, 3}, "4"}});

        // Only the t of each r run is joined. Run properties and the rPh text are dropped.
        QTest::newRow("rich-text runs joined, phonetic runs left out")
            << workbook(R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)",
                        "<si><r><rPr><b/></rPr><t>漢</t></r><r><t>字</t></r><rPh sb=\"0\" eb=\"2\"><t>かんじ</t></rPh></si>")
            << sheet(1, 1, {{{0, 0}, "漢字"}});

        // The empty string still makes b2 a cell, so the range is 2 by 2 while no cell holds text.
        // The lower-case column letter is accepted.
        QTest::newRow("empty shared string is a cell, lower-case reference")
            << workbook(R"(<row r="2"><c r="b2" t="s"><v>0</v></c></row>)", "<si><t/></si>")
            << sheet(2, 2, {});

        // An error value is kept as its text. A t="str" cell gives its stored value, "ax", not its
        // formula.
        QTest::newRow("error and formula text as stored")
            << workbook(R"(<row r="1"><c r="A1" t="e"><v>#DIV/0!</v></c><c r="B1" t="str"><f>"a"&amp;"x"</f><v>ax</v></c></row>)")
            << sheet(1, 2, {{{0, 0}, "#DIV/0!"}, {{0, 1}, "ax"}});

        // &amp; is decoded, and the leading and trailing spaces stay.
        QTest::newRow("entities and kept spaces")
            << workbook(R"(<row r="1"><c r="A1" t="inlineStr"><is><t xml:space="preserve"> a &amp; b </t></is></c></row>)")
            << sheet(1, 1, {{{0, 0}, " a & b "}});

        // Styled cells without a v do not widen the range: D1 and A9 leave it at 1 by 1.
        QTest::newRow("formatted cells without a value hold nothing")
            << workbook(R"(<row r="1"><c r="A1"><v>5</v></c><c r="D1" s="1"/></row><row r="9"><c r="A9" s="1"/></row>)")
            << sheet(1, 1, {{{0, 0}, "5"}});
    }

    void parts()
    {
        QFETCH(Entries, entries);
        QFETCH(Sheet, expected);
        QVERIFY(WorkbookFixture::writeZip("parts.xlsx", entries));
        XlsxReader reader;
        QVERIFY2(reader.load("parts.xlsx"), qPrintable(reader.errorString()));
        const QString diff = differences(reader, expected);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    // Each failure, right after a good workbook was read, leaves an empty
    // sheet and a reason.
    void failures_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("bytes"); // written as they are when not null
        QTest::addColumn<Entries>("entries");   // written as a zip otherwise

        // A null QByteArray writes nothing, so the file is missing. "empty file" passes "", which
        // is empty but not null, and so writes zero bytes.
        QTest::newRow("missing file") << "missing.xlsx" << QByteArray() << Entries();
        QTest::newRow("empty file") << "empty.xlsx" << QByteArray("") << Entries();
        QTest::newRow("not a zip") << "text.xlsx" << QByteArray("Batch,Lot\n7,A-12\n") << Entries();
        QTest::newRow("zip without a workbook") << "plain.zip" << QByteArray() << Entries {{"hello.txt", "hi"}};

        Entries noRels = workbook(R"(<row r="1"><c r="A1"><v>1</v></c></row>)");
        // Drops the relationships entry, which workbook appends last.
        noRels.removeLast();
        QTest::newRow("no relationships") << "norels.xlsx" << QByteArray() << noRels;

        Entries onlyChart = workbook(R"(<row r="1"><c r="A1"><v>1</v></c></row>)");
        // The target is the real sheet part, but its type is chartsheet. Having the part is not
        // enough; the type decides.
        onlyChart.last().second = relsXml(relationship(1, ChartsheetType, "worksheets/sheet1.xml"));
        QTest::newRow("no worksheet") << "chart.xlsx" << QByteArray() << onlyChart;

        Entries missingPart = workbook(R"(<row r="1"><c r="A1"><v>1</v></c></row>)");
        missingPart.last().second = relsXml(relationship(1, WorksheetType, "worksheets/gone.xml"));
        QTest::newRow("worksheet part missing") << "gone.xlsx" << QByteArray() << missingPart;

        // Index 1 in a table of one string, whose indices start at 0.
        QTest::newRow("shared string past the table") << "index.xlsx" << QByteArray()
            << workbook(R"(<row r="1"><c r="A1" t="s"><v>1</v></c></row>)", "<si><t>only</t></si>");
        // XFE is one column past XFD, and 1048577 is one row past the last row.
        QTest::newRow("column past XFD") << "col.xlsx" << QByteArray()
            << workbook(R"(<row r="1"><c r="XFE1"><v>1</v></c></row>)");
        QTest::newRow("row past 1048576") << "row.xlsx" << QByteArray()
            << workbook(R"(<row r="1048577"><c r="A1048577"><v>1</v></c></row>)");
        QTest::newRow("cell reference without a row") << "ref.xlsx" << QByteArray()
            << workbook(R"(<row r="1"><c r="A"><v>1</v></c></row>)");
        // The c element is never closed, so the sheet is not well-formed XML.
        QTest::newRow("malformed worksheet") << "broken.xlsx" << QByteArray()
            << workbook(R"(<row r="1"><c r="A1"><v>1</v></row>)");
    }

    void failures()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, bytes);
        QFETCH(Entries, entries);
        if (!bytes.isNull()) {
            QFile file(fileName);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(bytes), qint64(bytes.size()));
        } else if (!entries.isEmpty()) {
            QVERIFY(WorkbookFixture::writeZip(fileName, entries));
        }
        QVERIFY(WorkbookFixture::writeSample("good.xlsx", WorkbookFixture::Strings::Shared));

        XlsxReader reader;
        // A good workbook is read first. The zero counts then prove that the failed load cleared
        // the earlier sheet.
        QVERIFY(reader.load("good.xlsx"));
        QVERIFY(!reader.load(fileName));
        QVERIFY(!reader.errorString().isEmpty());
        QCOMPARE(reader.rowCount(), 0);
        QCOMPARE(reader.columnCount(), 0);
        QCOMPARE(reader.cell(0, 0), QString());
    }

    // An entry exactly at the limit is read, one byte over it is refused.
    void entryLimit_data()
    {
        QTest::addColumn<qint64>("slack");
        QTest::addColumn<bool>("loads");
        QTest::newRow("at the limit") << qint64(0) << true;
        // A limit one byte below the sheet's unpacked size.
        QTest::newRow("one byte over") << qint64(-1) << false;
    }

    void entryLimit()
    {
        QFETCH(qint64, slack);
        QFETCH(bool, loads);
        const Entries entries = workbook(longSheetData(5000));
        const qint64 sheetSize = entries.at(1).second.size();
        // Keeps the sheet longer than three 64 KiB blocks.
        QVERIFY(sheetSize > 3 * 64 * 1024); // several read chunks
        QVERIFY(WorkbookFixture::writeZip("long.xlsx", entries));

        XlsxReader reader;
        reader.setEntrySizeLimit(sheetSize + slack);
        QCOMPARE(reader.load("long.xlsx"), loads);
        QCOMPARE(reader.rowCount(), loads ? 5000 : 0);
        QCOMPARE(reader.cell(4999, 0), loads ? QStringLiteral("5000") : QString());
        if (!loads)
            QVERIFY2(reader.errorString().contains("larger than"), qPrintable(reader.errorString()));
    }

    // A header that understates the unpacked size does not get the entry past
    // the limit: reading stops once the bytes pass it.
    void entryLimitWhileReading()
    {
        const Entries entries = workbook(longSheetData(20000));
        QVERIFY(WorkbookFixture::writeZip("liar.xlsx", entries));
        // The headers claim 1000 bytes, while 20000 rows come to about a megabyte, ten times the
        // 100 KiB limit. The announced size alone would let the entry through.
        QVERIFY(claimSize("liar.xlsx", "xl/worksheets/sheet1.xml", 1000));

        XlsxReader reader;
        // 100 KiB is 102400 bytes, the number the reason quotes.
        reader.setEntrySizeLimit(100 * 1024);
        QVERIFY(!reader.load("liar.xlsx"));
        QVERIFY2(reader.errorString().contains("larger than 102400 bytes"), qPrintable(reader.errorString()));
        QCOMPARE(reader.rowCount(), 0);
    }
};

MARKHOST_TEST_MAIN(TestXlsxReader)
#include "tst_xlsxreader.moc"
