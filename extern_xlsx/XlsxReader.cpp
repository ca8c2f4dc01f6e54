/*
 * Reads the first worksheet of an .xlsx workbook into a compact store of text cells. load opens
 * the package and takes the parts in turn: the workbook, its relationships, the shared-string
 * table if there is one, then the sheet. Each part is first counted by XlsxPartScan as it is
 * unpacked, and only then read whole into one buffer, which each parse step uses up before the
 * next part overwrites it. readSheet and readCell append each cell and its text to a local Sheet,
 * checking the data-file bound on every cell. settle then sorts the cells and drops duplicates
 * before the Sheet replaces m_sheet; any failure goes through fail, which empties the sheet and
 * records the reason.
 */
#include "XlsxReader.h"

#include "XlsxPartScan.h"

#include <QByteArray>
#include <QDir>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

const QString WorkbookPart = QStringLiteral("xl/workbook.xml");
const QString WorkbookRelationships = QStringLiteral("xl/_rels/workbook.xml.rels");
// Relative relationship targets are resolved against this folder, e.g. "worksheets/sheet1.xml"
// becomes "xl/worksheets/sheet1.xml".
const QString WorkbookFolder = QStringLiteral("xl");

// One <Relationship> of a rels part; missing attributes leave empty strings.
struct Relationship
{
    QString id;
    QString type;
    QString target;
    bool external = false;
};

quint64 cellKey(int row, int column)
{
    // The row sits in the high 32 bits, so keys compare by row first, then column: row 2, column 3
    // gives 0x0000000200000003.
    return quint64(quint32(row)) << 32 | quint32(column);
}

QString tooLarge(const char *what)
{
    // Gives the reader's own refusals the same wording and bound as the scan's.
    return XlsxPartScan::tooLarge(QLatin1String(what), XlsxReader::MaxDataFileBytes);
}

// "A1" .. "XFD1048576", letters in either case, into 0-based indices.
bool parseCellReference(const QStringRef &reference, int *row, int *column)
{
    // Trace of "AB12": A gives col 1, B gives 1*26+2 = 28, digits give 12, so row 11 and column
    // 27. "XFD" reaches exactly 16384, MaxColumns. Only three ASCII letters are taken; a fourth is
    // left in digits and fails the digit test.
    int i = 0;
    int col = 0;
    while (i < reference.size() && i < 3 && reference.at(i).isLetter() && reference.at(i).unicode() < 128) {
        col = col * 26 + (reference.at(i).toUpper().unicode() - 'A' + 1);
        ++i;
    }
    if (i == 0 || col > XlsxReader::MaxColumns)
        return false;
    const QStringRef digits = reference.mid(i);
    // Seven digits at most keep r within int before the MaxRows check.
    if (digits.isEmpty() || digits.size() > 7)
        return false;
    int r = 0;
    for (const QChar ch : digits) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
        r = r * 10 + (ch.unicode() - '0');
    }
    if (r < 1 || r > XlsxReader::MaxRows)
        return false;
    *row = r - 1;
    *column = col - 1;
    return true;
}

// A relationship id ("r:id"): the attribute named id in any namespace, so
// that strict-format workbooks are read too.
QString relationshipId(const QXmlStreamAttributes &attributes)
{
    for (const QXmlStreamAttribute &attribute : attributes) {
        // A bare "id" with no namespace is passed over; no match yields an empty id.
        if (attribute.name() == QLatin1String("id") && !attribute.namespaceUri().isEmpty())
            return attribute.value().toString();
    }
    return QString();
}

// The text of an <si> or <is> the reader stands on: its <t>, or its runs'
// <t> joined, without phonetic runs. Leaves the reader on the closing tag.
QString readRichText(QXmlStreamReader &xml)
{
    QString text;
    // depth counts elements open below the start element. readElementText consumes the end tag of
    // <t> and skipCurrentElement consumes the phonetic element, so neither changes depth. On a
    // parse error atEnd ends the loop, and the caller's hasError reports it.
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("t"))
                text += xml.readElementText();
            else if (xml.name() == QLatin1String("rPh") || xml.name() == QLatin1String("phoneticPr"))
                xml.skipCurrentElement();
            else
                ++depth;
        } else if (xml.isEndElement()) {
            --depth;
        }
    }
    return text;
}

// The relationship ids of the workbook's <sheet> elements, in sheet order.
QStringList readSheetIds(const QByteArray &bytes)
{
    QStringList ids;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        // Any element named sheet counts, wherever it sits; one without an id adds an empty entry.
        if (xml.isStartElement() && xml.name() == QLatin1String("sheet"))
            ids.append(relationshipId(xml.attributes()));
    }
    // A parse error yields no ids, which load then reports as a workbook with no worksheet.
    if (xml.hasError())
        return QStringList();
    return ids;
}

bool readRelationships(const QByteArray &bytes, QVector<Relationship> *relationships)
{
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("Relationship")) {
            const QXmlStreamAttributes attributes = xml.attributes();
            Relationship relationship;
            relationship.id = attributes.value(QLatin1String("Id")).toString();
            relationship.type = attributes.value(QLatin1String("Type")).toString();
            relationship.target = attributes.value(QLatin1String("Target")).toString();
            // TargetMode is matched without regard to case.
            relationship.external =
                attributes.value(QLatin1String("TargetMode")).compare(QLatin1String("External"), Qt::CaseInsensitive) == 0;
            relationships->append(relationship);
        }
    }
    return !xml.hasError();
}

// The part a workbook relationship points to, as a zip entry name; empty
// for a target outside the package (an external link).
QString resolveTarget(const Relationship &relationship)
{
    if (relationship.external || relationship.target.isEmpty())
        return QString();
    // "/xl/worksheets/sheet1.xml" loses its slash; "../x.xml" becomes "xl/../x.xml", which
    // cleanPath turns into "x.xml".
    const QString path = relationship.target.startsWith(QLatin1Char('/'))
        ? relationship.target.mid(1)
        : WorkbookFolder + QLatin1Char('/') + relationship.target;
    return QDir::cleanPath(path);
}

bool hasType(const Relationship &relationship, const char *kind)
{
    // Only the last segment of the type URI is compared, case-sensitively, so
    // "…/relationships/worksheet" matches "worksheet".
    return relationship.type.endsWith(QLatin1Char('/') + QLatin1String(kind));
}

} // namespace

bool XlsxReader::load(const QString &fileName)
{
    clear();
    XlsxPackage package;
    if (!package.open(fileName))
        return fail(package.errorString());
    // Each part is counted as it is unpacked (XlsxPartScan) and, when the
    // count passes it, unpacked again to be held whole and parsed: a part
    // refused costs no memory of its size.
    QByteArray bytes;
    // Every call overwrites bytes. The entry limit is the smaller of the reader's limit and the
    // part's own. fail runs only when counting or reading fails, and takes its reason from
    // package.errorString().
    const auto readPart = [this, &package, &bytes](const QString &name, XlsxPartScan::Part kind, const char *what,
                                                   qint64 sizeLimit) {
        package.setEntrySizeLimit(qMin(m_entrySizeLimit, sizeLimit));
        XlsxPartScan scan(kind, QLatin1String(what), MaxDataFileBytes);
        // Returning true keeps the unpacking going; on refusal the scan's reason is handed back
        // and unpacking stops.
        const bool counted = package.inspect(name, [&scan](const QByteArray &chunk, QString *reason) {
            if (scan.scan(chunk))
                return true;
            *reason = scan.errorString();
            return false;
        });
        return (counted && package.read(name, &bytes)) || fail(package.errorString());
    };

    if (!readPart(WorkbookPart, XlsxPartScan::Part::Other, "workbook", MaxWorkbookPartBytes))
        return false;
    // The ids must be taken now, before the next readPart reuses bytes.
    const QStringList sheetIds = readSheetIds(bytes);

    QVector<Relationship> relationships;
    if (!readPart(WorkbookRelationships, XlsxPartScan::Part::Other, "workbook's relationships", MaxWorkbookPartBytes))
        return false;
    if (!readRelationships(bytes, &relationships))
        return fail(QStringLiteral("The workbook's relationships cannot be read"));

    QString sheetPart;
    // Ids are tried in workbook order, so the first sheet whose relationship is a worksheet wins.
    // An id with no matching relationship, or one of another type, moves on to the next.
    for (const QString &id : sheetIds) {
        for (const Relationship &relationship : relationships) {
            if (relationship.id == id && hasType(relationship, "worksheet")) {
                sheetPart = resolveTarget(relationship);
                break;
            }
        }
        if (!sheetPart.isEmpty())
            break;
    }
    if (sheetPart.isEmpty())
        return fail(QStringLiteral("The workbook has no worksheet"));

    SharedStrings sharedStrings;
    // Only the first shared-strings relationship is read. With none, the table stays empty and any
    // t="s" cell fails in readCell.
    for (const Relationship &relationship : relationships) {
        if (!hasType(relationship, "sharedStrings"))
            continue;
        const QString part = resolveTarget(relationship);
        if (part.isEmpty())
            return fail(QStringLiteral("The shared strings are not in the workbook"));
        if (!readPart(part, XlsxPartScan::Part::SharedStrings, "shared-string table", m_entrySizeLimit))
            return false;
        if (!readSharedStrings(bytes, &sharedStrings))
            return false;
        break;
    }

    if (!readPart(sheetPart, XlsxPartScan::Part::Worksheet, "sheet", m_entrySizeLimit))
        return false;
    // The sheet is built locally and replaces m_sheet only after every step has succeeded.
    Sheet sheet;
    if (!readSheet(bytes, sharedStrings, &sheet))
        return false;
    settle(&sheet);
    m_sheet = std::move(sheet);
    m_errorString.clear();
    return true;
}

void XlsxReader::clear()
{
    m_sheet = Sheet();
}

QString XlsxReader::cell(int row, int column) const
{
    if (row < 0 || column < 0 || row >= m_sheet.rowCount || column >= m_sheet.columnCount)
        return QString();
    const quint64 key = cellKey(row, column);
    // The binary search relies on settle having left the keys sorted and unique.
    const auto found = std::lower_bound(m_sheet.cells.cbegin(), m_sheet.cells.cend(), key,
                                        [](const Cell &cell, quint64 k) { return cell.key < k; });
    if (found == m_sheet.cells.cend() || found->key != key)
        return QString();
    return m_sheet.text.mid(found->begin, found->size);
}

void XlsxReader::settle(Sheet *sheet)
{
    QVector<Cell> &cells = sheet->cells;
    const auto byKey = [](const Cell &a, const Cell &b) { return a.key < b.key; };
    // Written in order by every writer seen; sorted only when not.
    if (!std::is_sorted(cells.cbegin(), cells.cend(), byKey))
        std::stable_sort(cells.begin(), cells.end(), byKey);
    // Of a run of cells at one place the last read is the one kept.
    int kept = 0;
    // Trace with keys [5,5,7]: index 0 is skipped because the next key equals it, and indices 1
    // and 2 are kept. The stable sort preserves read order within a key, so the last cell read for
    // a place survives.
    for (int i = 0; i < cells.size(); ++i) {
        if (i + 1 < cells.size() && cells.at(i + 1).key == cells.at(i).key)
            continue;
        cells[kept++] = cells.at(i);
    }
    cells.resize(kept);
    // Releases spare capacity, since a sheet may hold millions of cells.
    cells.squeeze();
    sheet->text.squeeze();
}

bool XlsxReader::fail(const QString &reason)
{
    clear();
    m_errorString = reason;
    return false;
}

bool XlsxReader::readSharedStrings(const QByteArray &bytes, SharedStrings *strings)
{
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        // An <si> is matched anywhere in the part. ends records the running end of the text after
        // each string.
        if (xml.isStartElement() && xml.name() == QLatin1String("si")) {
            strings->text += readRichText(xml);
            strings->ends.append(strings->text.size());
            // The bound counts characters plus one per string, as the scan does: 4194300
            // characters in 5 strings pass it.
            if (strings->text.size() + qint64(strings->ends.size()) > MaxDataFileBytes)
                return fail(tooLarge("shared-string table"));
        }
    }
    if (xml.hasError())
        return fail(QStringLiteral("The shared strings cannot be read: %1").arg(xml.errorString()));
    return true;
}

bool XlsxReader::readSheet(const QByteArray &bytes, const SharedStrings &sharedStrings, Sheet *sheet)
{
    QXmlStreamReader xml(bytes);
    bool inSheetData = false;
    // The row and column start at -1, so a <row> without r becomes row 0 and a <c> without r
    // becomes column 0.
    int row = -1;
    int column = -1;
    while (!xml.atEnd()) {
        xml.readNext();
        // Parsing stops at </sheetData>; whatever follows is never parsed, so errors there go
        // unreported.
        if (xml.isEndElement() && xml.name() == QLatin1String("sheetData"))
            break;
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("sheetData")) {
            inSheetData = true;
        } else if (inSheetData && xml.name() == QLatin1String("row")) {
            const QXmlStreamAttributes attributes = xml.attributes();
            const QStringRef number = attributes.value(QLatin1String("r"));
            if (number.isEmpty()) {
                ++row;
            } else {
                bool ok = false;
                // r="0" or a non-numeric r leaves row at -1, which the check below refuses.
                row = number.toInt(&ok) - 1;
                if (!ok)
                    row = -1;
            }
            if (row < 0 || row >= MaxRows)
                return fail(QStringLiteral("A row lies outside the sheet"));
            // Resetting the column lets a row's first unreferenced cell land in column 0.
            column = -1;
        } else if (inSheetData && xml.name() == QLatin1String("c")) {
            // A <c> outside sheetData is ignored; only one inside sheetData but before any row
            // fails.
            if (row < 0)
                return fail(QStringLiteral("A cell lies outside any row"));
            if (!readCell(xml, sharedStrings, row, &column, sheet))
                return false;
        }
    }
    if (xml.hasError())
        return fail(QStringLiteral("The worksheet cannot be read: %1").arg(xml.errorString()));
    return true;
}

bool XlsxReader::readCell(QXmlStreamReader &xml, const SharedStrings &sharedStrings, int row, int *column,
                          Sheet *sheet)
{
    const QXmlStreamAttributes attributes = xml.attributes();
    const QStringRef reference = attributes.value(QLatin1String("r"));
    int cellRow = row;
    // Without an r, the cell follows the previous one in the row.
    int cellColumn = *column + 1;
    if (!reference.isEmpty() && !parseCellReference(reference, &cellRow, &cellColumn))
        return fail(QStringLiteral("Bad cell reference %1").arg(reference.toString()));
    // A parsed reference is at most 16383, so this catches a cell without r that follows one in
    // column XFD.
    if (cellColumn >= MaxColumns)
        return fail(QStringLiteral("A cell lies outside the sheet"));
    *column = cellColumn;
    // Only exactly "s" marks a shared string; every other type keeps the stored text.
    const bool shared = attributes.value(QLatin1String("t")) == QLatin1String("s");

    QString value;
    QString inlineText;
    bool hasValue = false;
    bool hasInline = false;
    // readNextStartElement returns false at </c>. A later <v> or <is> overwrites an earlier one.
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("v")) {
            value = xml.readElementText();
            hasValue = true;
        } else if (xml.name() == QLatin1String("is")) {
            inlineText = readRichText(xml);
            hasInline = true;
        } else {
            xml.skipCurrentElement();
        }
    }
    if (xml.hasError())
        return fail(QStringLiteral("The worksheet cannot be read: %1").arg(xml.errorString()));

    QStringRef text;
    if (shared) {
        if (!hasValue)
            return true;
        bool ok = false;
        const int index = value.trimmed().toInt(&ok);
        if (!ok || index < 0 || index >= sharedStrings.ends.size())
            return fail(QStringLiteral("Cell %1 names a shared string that does not exist").arg(reference.toString()));
        // With ends [3,5], index 1 gives begin 3 and size 2.
        const int begin = index == 0 ? 0 : sharedStrings.ends.at(index - 1);
        text = sharedStrings.text.midRef(begin, sharedStrings.ends.at(index) - begin);
    } else if (hasInline) {
        text = QStringRef(&inlineText);
    } else if (hasValue) {
        text = QStringRef(&value);
    } else {
        return true;
    }

    const int rows = qMax(sheet->rowCount, cellRow + 1);
    const int columns = qMax(sheet->columnCount, cellColumn + 1);
    // The multiplication is done in qint64 to avoid int overflow. A lone cell at row 1048575,
    // column 16383 gives about 1.7e10, far over the bound, and is refused before anything is
    // appended.
    if (qint64(rows) * columns + sheet->text.size() + text.size() > MaxDataFileBytes)
        return fail(tooLarge("sheet"));
    // begin is the text's size before this cell's text is added.
    sheet->cells.append({cellKey(cellRow, cellColumn), sheet->text.size(), text.size()});
    sheet->text += text;
    sheet->rowCount = rows;
    sheet->columnCount = columns;
    return true;
}
