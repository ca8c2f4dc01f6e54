/*
 * Writes the xlsx workbooks the reader's tests open, through libxlsxwriter, and plain zip archives
 * through libzip, and holds the reading the sample must give along with a comparer for it.
 * writeSample() and sample() must change together: each cell written on the "Data" sheet has its
 * text in sample(), and the formatted blank and the "Other" sheet have none. differences() checks
 * a reader's result, handed over as a cell callback, against such a Sheet. The writers report
 * false at the first failing call, and the workbook or archive is written only when it is closed.
 */
#include "WorkbookFixture.h"

#include <QFile>
#include <QStringList>

#include <xlsxwriter.h>
#include <zip.h>

namespace WorkbookFixture {

bool writeSample(const QString &path, Strings strings)
{
    lxw_workbook_options options = {};
    // Constant-memory mode is what makes the writer put text inline in each cell; it also requires
    // rows to be written in order, which the calls below keep.
    options.constant_memory = strings == Strings::Inline ? LXW_TRUE : LXW_FALSE;
    // QFile::encodeName turns the path into the local file-system encoding that the C library
    // expects.
    lxw_workbook *workbook = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    if (!workbook)
        return false;
    lxw_format *bold = workbook_add_format(workbook);
    format_set_bold(bold);

    // In constant-memory mode rows must be written top to bottom.
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, "Data");
    worksheet_write_string(sheet, 0, 0, "Batch 7", nullptr);                 // A1
    // The writer takes UTF-8, so this literal relies on the source file being saved as UTF-8.
    worksheet_write_string(sheet, 0, 2, "中文批号", nullptr);                // C1, B1 left empty
    worksheet_write_number(sheet, 1, 0, 42, nullptr);                        // A2
    worksheet_write_number(sheet, 1, 1, 3.25, nullptr);                      // B2
    worksheet_write_boolean(sheet, 1, 2, 1, nullptr);                        // C2
    worksheet_write_boolean(sheet, 1, 3, 0, nullptr);                        // D2
    // The tuple's string field is a non-const char pointer, hence the casts; a null format leaves
    // the "A-12" run plain.
    lxw_rich_string_tuple lot = {bold, const_cast<char *>("Lot ")};
    lxw_rich_string_tuple code = {nullptr, const_cast<char *>("A-12")};
    // The run list ends with a null pointer, so only the first two entries are read.
    lxw_rich_string_tuple *runs[] = {&lot, &code, nullptr};
    worksheet_write_rich_string(sheet, 2, 0, runs, nullptr);                 // A3
    // The cached result 42 is what a reader that takes stored values sees, matching (3, 1) = "42"
    // in sample().
    worksheet_write_formula_num(sheet, 3, 1, "=6*7", nullptr, 42);           // B4
    worksheet_write_string(sheet, 5, 4, "  spaced  ", nullptr);              // E6
    worksheet_write_blank(sheet, 6, 5, bold);                                // F7: format only

    lxw_worksheet *other = workbook_add_worksheet(workbook, "Other");
    worksheet_write_string(other, 0, 0, "ignored", nullptr);
    // A far cell at row 200, column Z: a reader that took this sheet would report a size of 200 x
    // 26 instead of 6 x 5.
    worksheet_write_string(other, 199, 25, "far", nullptr);
    return workbook_close(workbook) == LXW_NO_ERROR;
}

Sheet sample()
{
    Sheet sheet;
    // A count, not an index: the lowest filled row is index 5, so there are 6 rows.
    sheet.rows = 6;    // E6 is the lowest cell; the blank F7 holds nothing
    sheet.columns = 5; // column E
    sheet.cells[{0, 0}] = QStringLiteral("Batch 7");
    sheet.cells[{0, 2}] = QStringLiteral("中文批号");
    // Numbers are expected as their shortest text and booleans as "1" and "0".
    sheet.cells[{1, 0}] = QStringLiteral("42");
    sheet.cells[{1, 1}] = QStringLiteral("3.25");
    sheet.cells[{1, 2}] = QStringLiteral("1");
    sheet.cells[{1, 3}] = QStringLiteral("0");
    // The reader must join the rich-text runs "Lot " and "A-12" with no formatting between them.
    sheet.cells[{2, 0}] = QStringLiteral("Lot A-12");
    sheet.cells[{3, 1}] = QStringLiteral("42");
    sheet.cells[{5, 4}] = QStringLiteral("  spaced  ");
    return sheet;
}

// Probes every cell from -1 to rows and from -1 to columns inclusive, so the sample's 6 x 5 takes
// 8 x 7 = 56 calls; QMap::value gives an empty string for any missing key, so every cell out of
// range must read as empty. A size mismatch is reported, and the cells are still compared.
QString differences(int rows, int columns, const std::function<QString(int, int)> &cell,
                    const Sheet &expected)
{
    QStringList found;
    if (rows != expected.rows || columns != expected.columns)
        found << QStringLiteral("size %1 x %2, expected %3 x %4").arg(rows).arg(columns).arg(expected.rows).arg(expected.columns);
    for (int row = -1; row <= expected.rows; ++row) {
        for (int column = -1; column <= expected.columns; ++column) {
            const QString text = cell(row, column);
            const QString want = expected.cells.value({row, column});
            if (text != want)
                found << QStringLiteral("(%1, %2) \"%3\", expected \"%4\"").arg(row).arg(column).arg(text, want);
        }
    }
    return found.join(QStringLiteral("; "));
}

bool writeSingleCell(const QString &path, int row, int column, const QString &text)
{
    lxw_workbook *workbook = workbook_new(QFile::encodeName(path).constData());
    if (!workbook)
        return false;
    // A null name makes the writer use its default sheet name.
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, nullptr);
    worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(column), text.toUtf8().constData(), nullptr);
    return workbook_close(workbook) == LXW_NO_ERROR;
}

bool writeZip(const QString &path, const Entries &entries, Compression compression)
{
    int code = 0;
    // ZIP_TRUNCATE replaces any archive already at the path.
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive)
        return false;
    for (const auto &entry : entries) {
        // libzip reads the buffers when the archive is closed, below, while
        // entries still holds them.
        zip_source_t *source = zip_source_buffer(archive, entry.second.constData(),
                                                 zip_uint64_t(entry.second.size()), 0);
        // Discarding drops the whole archive, so nothing is left at the path.
        if (!source) {
            zip_discard(archive);
            return false;
        }
        const zip_int64_t index = zip_file_add(archive, entry.first.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // The source is freed here because libzip takes ownership of it only when zip_file_add
            // succeeds.
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
        // Compression is set per entry; by now the source belongs to the archive, so discarding
        // the archive is enough.
        if (compression == Compression::Store
            && zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0) != 0) {
            zip_discard(archive);
            return false;
        }
    }
    return zip_close(archive) == 0;
}

} // namespace WorkbookFixture
