// The data file under the elements that show it: the largest accepted file,
// its first line nothing but commas (four million empty fields), and twenty
// data-file elements, one per column.
//   load      a reply names the file: it is read and its lines kept;
//   show-row  the printer's row moves (0 and 1 in turns) and every element
//             is drawn three times, as the sheet and the home page redraw:
//             the row's fields are split once, up to the last column asked
//             for (one split of the whole line per element per draw once
//             took 25 s for the four rows of a test).
// The record lives in a temporary working directory.
#include "BenchSupport.h"
#include "message/ComDataBaseModule.h"
#include "message/ComDatabase.h"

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
constexpr int kElements = 20;

bool writeCommas()
{
    if (!QDir().mkpath(ComDatabase::dataDir()))
        return false;
    QFile file(ComDatabase::dataDir() + QLatin1Char('/') + kFileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray commas(int(ComDatabase::MaxFileSize) - 16, ',');
    return file.write(commas + "\nsecond,line\n") == commas.size() + 13;
}

// A fresh record each time: a record that already holds the file's name
// would not read it again.
void load(benchmark::State &state)
{
    for (auto _ : state) {
        std::unique_ptr<ComDatabase> db {ComDatabase::instance()};
        if (!db->fromJson(QJsonObject {{"fileName", kFileName}})) {
            state.SkipWithError("the file was not taken");
            return;
        }
        state.PauseTiming();
        db.reset();
        state.ResumeTiming();
    }
}

void showRow(benchmark::State &state)
{
    std::unique_ptr<ComDatabase> db {ComDatabase::instance()};
    if (!db->fromJson(QJsonObject {{"fileName", kFileName}})) {
        state.SkipWithError("the file was not taken");
        return;
    }
    std::vector<std::unique_ptr<ComDataBaseModule>> elements;
    for (int column = 0; column < kElements; ++column) {
        elements.push_back(std::make_unique<ComDataBaseModule>());
        elements.back()->fromJson(QJsonObject {{"column", column}, {"length", 8}});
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
    if (!workDir.isValid() || !QDir::setCurrent(workDir.path()) || !writeCommas())
        return 2;

    benchmark::RegisterBenchmark("load", load)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("show-row", showRow)->Unit(benchmark::kMillisecond);
    return runBenchmarks(argc, argv);
}
