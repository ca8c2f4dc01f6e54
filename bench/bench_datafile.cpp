// The data file under the elements that show it: the largest accepted file,
// its first line nothing but commas (four million empty fields), and twenty
// data-file elements, one per column.
//   load      a reply names the file: it is read and its lines kept;
//   show-row  the printer's row moves (0 and 1 in turns) and every element
//             is drawn three times, as the sheet and the home page redraw:
//             the row's fields are split once, up to the last column asked
//             for (one split of the whole line per element per draw once
//             took 25 s for the four rows of a test).
// Cells of characters that show nothing, which widen no element:
//   load/selectors      a 4 MB file whose first cell is one letter under
//                       1,390,000 variation selectors, refused (20 elements
//                       drawing it once held the window 10 s a message);
//   show-row/fullest    twenty elements in one piece, each drawing a cell
//                       about as long as a text may be (TextMarks::MaxLength)
//                       of letters under variation selectors, the first
//                       with as many isolates as a text may hold nested 30
//                       deep, the costliest characters to lay out, on one
//                       row, and without them on the other;
//   show-row/letters    the same with cells of as many letters.
// The record lives in a temporary working directory.
#include "BenchSupport.h"
#include "message/ComDataBaseModule.h"
#include "message/ComDatabase.h"
#include "model/TextMarks.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace {

const QString kFileName = QStringLiteral("commas.csv");
const QString kSelectorsName = QStringLiteral("selectors.csv");
const QString kFullestName = QStringLiteral("fullest.csv");
const QString kLettersName = QStringLiteral("letters.csv");
constexpr int kElements = 20;

bool writeFile(const QString &name, const QByteArray &content)
{
    if (!QDir().mkpath(ComDatabase::dataDir()))
        return false;
    QFile file(ComDatabase::dataDir() + QLatin1Char('/') + name);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

bool writeCommas()
{
    const QByteArray commas(int(ComDatabase::MaxFileSize) - 16, ',');
    return writeFile(kFileName, commas + "\nsecond,line\n");
}

bool writeSelectors()
{
    return writeFile(kSelectorsName, (QStringLiteral("a") + QString(1390000, QChar(0xFE00)) + ",x\nsecond,y\n").toUtf8());
}

// Two lines of kElements cells, each about as long as a text may be: `lead`
// and then `unit` over and over on the first line, `unit` alone on the
// second.
bool writeCells(const QString &name, const QString &lead, const QString &unit)
{
    QStringList lines;
    for (const QString &start : {lead, QString()}) {
        const QString cell = start + unit.repeated((TextMarks::MaxLength - start.size()) / unit.size());
        QStringList cells;
        for (int column = 0; column < kElements; ++column)
            cells << cell;
        lines << cells.join(QLatin1Char(','));
    }
    return writeFile(name, (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

// As many isolates as a text may hold, nested as deep as a character may
// carry them, and letters each under as many variation selectors as it may
// carry.
bool writeFullest()
{
    const int depth = TextMarks::MaxCarried / 2;
    const QString isolates = QString(depth, QChar(0x2067)) + QStringLiteral("abc") + QString(depth, QChar(0x2069));
    return writeCells(kFullestName, isolates.repeated(TextMarks::MaxBidi / 2 / depth),
                      QStringLiteral("a") + QString(TextMarks::MaxCarried, QChar(0xFE00)));
}

// A fresh record each time: a record that already holds the file's name
// would not read it again. `expected` is what loadFile() makes of the file.
void load(benchmark::State &state, const QString &name, int expected)
{
    if (std::unique_ptr<ComDatabase>(ComDatabase::instance())->loadFile(name) != expected) {
        state.SkipWithError("the file was not read as expected");
        return;
    }
    for (auto _ : state) {
        std::unique_ptr<ComDatabase> db {ComDatabase::instance()};
        if (!db->fromJson(QJsonObject {{"fileName", name}})) {
            state.SkipWithError("the file was not taken");
            return;
        }
        state.PauseTiming();
        db.reset();
        state.ResumeTiming();
    }
}

// charSet 1: each element draws its cell in one piece, as a line.
void showRow(benchmark::State &state, const QString &name, int charSet)
{
    std::unique_ptr<ComDatabase> db {ComDatabase::instance()};
    if (!db->fromJson(QJsonObject {{"fileName", name}}) || db->loadFile(name) != ComDatabase::FileOk) {
        state.SkipWithError("the file was not taken");
        return;
    }
    std::vector<std::unique_ptr<ComDataBaseModule>> elements;
    for (int column = 0; column < kElements; ++column) {
        elements.push_back(std::make_unique<ComDataBaseModule>());
        elements.back()->fromJson(QJsonObject {{"column", column}, {"length", 8}, {"charSet", charSet}});
    }
    int row = 0;
    for (auto _ : state) {
        row = 1 - row;
        db->setCurrentRow(row);
        for (int draw = 0; draw < 3; ++draw) {
            for (const auto &element : elements)
                benchmark::DoNotOptimize(element->image());
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    offscreenByDefault();
    QApplication app(argc, argv);
    dropDebugTraces();
    useProgramLook();

    QTemporaryDir workDir;
    if (!workIn(workDir) || !writeCommas() || !writeSelectors()
        || !writeFullest() || !writeCells(kLettersName, QString(), QStringLiteral("a")))
        return 2;

    benchmark::RegisterBenchmark("load", load, kFileName, int(ComDatabase::FileOk))->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("show-row", showRow, kFileName, 0)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("load/selectors", load, kSelectorsName, int(ComDatabase::TextRefused))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("show-row/fullest", showRow, kFullestName, 1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("show-row/letters", showRow, kLettersName, 1)->Unit(benchmark::kMillisecond);
    return runBenchmarks(argc, argv);
}
