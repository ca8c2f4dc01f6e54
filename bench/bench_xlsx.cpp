// The spreadsheet reader (extern_xlsx) on the hostile workbooks that once
// held it for seconds, beside workbooks it reads. Each case is one
// XlsxReader::load() of a workbook written at start into a temporary
// folder, as the fuzzing found them (deflated at level 9):
//   normal        a data file as an operator keeps one: 2000 rows of a batch
//                 code, a date, a serial number and a product name, the texts
//                 in the shared-string table (read);
//   million-rows  1,048,576 rows of one numeric cell, 27 MB of sheet: as
//                 large as a sheet a data file may hold comes (read);
//   huge-cell     one cell of 60 MiB of text (refused);
//   sst-many      60 MB of shared strings of one character (refused);
//   deep-nesting  an inline string nested two million elements deep
//                 (refused; once read whole);
//   max-cells     as many one-character cells as fit under the 64 MiB part
//                 limit, in rows of 16000 (refused).
// The "read" counter is 1 when the workbook was read, "peak_rss_MB" the
// process's peak resident size after the case (run a case alone,
// --benchmark_filter, for its own figure).
#include "BenchSupport.h"
#include "extern_xlsx/XlsxReader.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QPair>
#include <QTemporaryDir>
#include <QVector>

#include <sys/resource.h>
#include <zip.h>

#include <functional>
#include <map>

namespace {

using Entries = QVector<QPair<QByteArray, QByteArray>>;

const QByteArray MainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const QByteArray RelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const QByteArray SheetHead = "<?xml version=\"1.0\"?><worksheet xmlns=\"" + MainNs + "\"><sheetData>";
const QByteArray SheetTail = "</sheetData></worksheet>";

// A workbook of one worksheet at xl/worksheets/sheet1.xml, with a shared
// string table when strings is not null.
Entries workbook(const QByteArray &sheet, const QByteArray &strings = QByteArray())
{
    QByteArray relationships = "<?xml version=\"1.0\"?><Relationships "
                               "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                               "<Relationship Id=\"rId1\" Type=\""
        + RelNs + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>";
    Entries entries {{"xl/workbook.xml", "<?xml version=\"1.0\"?><workbook xmlns=\"" + MainNs + "\" xmlns:r=\"" + RelNs
                                             + "\"><sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
                     {"xl/worksheets/sheet1.xml", sheet}};
    if (!strings.isNull()) {
        relationships += "<Relationship Id=\"rId2\" Type=\"" + RelNs + "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
        entries.append({"xl/sharedStrings.xml", "<?xml version=\"1.0\"?><sst xmlns=\"" + MainNs + "\">" + strings + "</sst>"});
    }
    entries.append({"xl/_rels/workbook.xml.rels", relationships + "</Relationships>"});
    return entries;
}

bool writeZip(const QString &path, const Entries &entries)
{
    int code = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive)
        return false;
    for (const auto &entry : entries) {
        // Read when the archive is closed, while entries still holds them.
        zip_source_t *source = zip_source_buffer(archive, entry.second.constData(), zip_uint64_t(entry.second.size()), 0);
        const zip_int64_t index = source ? zip_file_add(archive, entry.first.constData(), source, 0) : -1;
        if (index < 0 || zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 9) != 0) {
            if (source && index < 0)
                zip_source_free(source);
            zip_discard(archive);
            return false;
        }
    }
    return zip_close(archive) == 0;
}

Entries normal()
{
    QByteArray strings;
    QByteArray rows;
    for (int i = 0; i < 2000; ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        strings += "<si><t>L" + QByteArray::number(240000 + i) + "-A</t></si><si><t>产品 " + n + " 号</t></si>";
        rows += "<row r=\"" + n + "\"><c r=\"A" + n + "\" t=\"s\"><v>" + QByteArray::number(2 * i) + "</v></c><c r=\"B" + n
            + "\"><v>" + QByteArray::number(46000 + i / 50) + "</v></c><c r=\"C" + n + "\"><v>" + QByteArray::number(100000 + i)
            + "</v></c><c r=\"D" + n + "\" t=\"s\"><v>" + QByteArray::number(2 * i + 1) + "</v></c></row>";
    }
    return workbook(SheetHead + rows + SheetTail, strings);
}

Entries millionRows()
{
    return workbook(SheetHead + QByteArray("<row><c><v>1</v></c></row>").repeated(1048576) + SheetTail);
}

Entries hugeCell()
{
    return workbook(SheetHead + "<row r=\"1\"><c r=\"A1\" t=\"str\"><v>" + QByteArray(60 * 1024 * 1024, 'A')
                    + "</v></c></row>" + SheetTail);
}

Entries sstMany()
{
    const QByteArray string = "<si><t>x</t></si>";
    return workbook(SheetHead + "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>3</v></c></row>" + SheetTail,
                    string.repeated(60 * 1024 * 1024 / string.size()));
}

Entries deepNesting()
{
    return workbook(SheetHead + "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is>" + QByteArray("<x>").repeated(2000000)
                    + "<t>deep</t>" + QByteArray("</x>").repeated(2000000) + "</is></c></row>" + SheetTail);
}

Entries maxCells()
{
    const QByteArray row = "<row>" + QByteArray("<c><v>1</v></c>").repeated(16000) + "</row>";
    const qint64 room = 64 * 1024 * 1024 - 200 - SheetHead.size() - SheetTail.size();
    return workbook(SheetHead + row.repeated(int(room / row.size())) + SheetTail);
}

// The workbooks, written once, by case name.
class Workbooks
{
public:
    QString path(const std::string &name)
    {
        const auto found = m_paths.find(name);
        if (found != m_paths.end())
            return found->second;
        static const std::map<std::string, std::function<Entries()>> makers {
            {"normal", normal},         {"million-rows", millionRows}, {"huge-cell", hugeCell},
            {"sst-many", sstMany},      {"deep-nesting", deepNesting}, {"max-cells", maxCells}};
        const QString path = m_dir.filePath(QString::fromStdString(name) + QStringLiteral(".xlsx"));
        if (!writeZip(path, makers.at(name)()))
            return QString();
        m_paths[name] = path;
        return path;
    }

private:
    QTemporaryDir m_dir;
    std::map<std::string, QString> m_paths;
};

Workbooks &workbooks()
{
    static Workbooks instance;
    return instance;
}

double peakResidentMB()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void load(benchmark::State &state, const std::string &name)
{
    const QString path = workbooks().path(name);
    if (path.isEmpty()) {
        state.SkipWithError("the workbook could not be written");
        return;
    }
    bool read = false;
    for (auto _ : state) {
        XlsxReader reader;
        read = reader.load(path);
        benchmark::DoNotOptimize(read);
    }
    state.counters["read"] = read ? 1 : 0;
    state.counters["peak_rss_MB"] = peakResidentMB();
}

} // namespace

BENCHMARK_CAPTURE(load, normal, std::string("normal"))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(load, million_rows, std::string("million-rows"))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(load, huge_cell, std::string("huge-cell"))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(load, sst_many, std::string("sst-many"))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(load, deep_nesting, std::string("deep-nesting"))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(load, max_cells, std::string("max-cells"))->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
