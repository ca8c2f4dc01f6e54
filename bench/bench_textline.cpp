// One line of large text drawn on its element's grey canvas by
// TextLinePainter, alone: what a text element's image costs beyond filling
// its canvas white and letting go of the tiles the process keeps (which
// each iteration does untimed: the line drawn first). Lines:
//   40-W-600-dots          forty "W" at 600 dots (23,730 dots), at four
//                          fractions of a dot by turns;
//   42-W-600-dots-mono     42 "W" at 600 dots in Noto Sans Mono (15,120
//                          dots), what an element's family stands in for
//                          here: 359.984375 dots a letter, each W at a
//                          fraction of a dot of its own, nothing comes back;
//   largest-W-100-dots     as many "W" at 100 dots as an element may hold
//                          (131,000 dots), as bench_reply's
//                          mesg/largest-area/100-dots draws three: eight
//                          fractions of a dot by turns;
//   600-H-100-dots         600 "H" at 100 dots (45,113 dots), the widest
//                          text the fuzzer found black past dot 32,767: the
//                          same 16 placements of H again and again;
//   2000-i-80-dots         2,000 "i" at 80 dots (44,438 dots), narrow
//                          letters several to an em;
//   400-different-100-dots 400 different ideographs at 100 dots (40,000
//                          dots): no group comes back.
// The "dots" counter is the canvas's dots drawn a second; "tiles" and
// "kept_KB" what the process keeps after a line (CoverageTiles).
//
// And a message's texts, each line on a canvas of its own (filled white
// untimed):
//   100x56-W-100-dots/cold a hundred texts of 56 "W" at 100 dots in the
//                          elements' default family ("Arial-MonoBold",
//                          drawn here in DejaVu Sans Mono: 60 13/64 dots a
//                          letter, each W of a line at a fraction of a dot
//                          no other W of it has), as the message of
//                          worst-message's text/latinW/100: nothing kept
//                          before the first line (a fresh process);
//   100x56-W-100-dots/warm the same again, with what the last time kept (a
//                          printer's reply carrying the message).
#include "BenchSupport.h"
#include "message/ComParentTextModule.h"
#include "message/CoverageTiles.h"
#include "message/ElementLimits.h"
#include "message/TextLinePainter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>

#include <cstring>
#include <vector>

namespace {

QString ideographs(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QChar(0x4E00 + i * 7);
    return text;
}

void drawLine(benchmark::State &state, const QString &family, const QString &text, int pixelSize)
{
    const QFont font = ComParentTextModule::font(family, pixelSize, 0);
    const QFontMetrics metrics(font);
    QImage canvas(metrics.horizontalAdvance(text), metrics.height(), QImage::Format_Grayscale8);
    for (auto _ : state) {
        state.PauseTiming();
        std::memset(canvas.bits(), 255, size_t(canvas.sizeInBytes()));
        CoverageTiles::release();
        state.ResumeTiming();
        TextLinePainter::drawAcross(canvas, font, Qt::AlignLeft, text);
        benchmark::DoNotOptimize(canvas.constBits());
    }
    state.counters["width"] = canvas.width();
    state.counters["kept_KB"] = double(CoverageTiles::keptBytes()) / 1024;
    state.counters["tiles"] = CoverageTiles::keptTiles();
    state.counters["dots"] = benchmark::Counter(double(canvas.width()) * canvas.height() * double(state.iterations()),
                                                benchmark::Counter::kIsRate);
}

void drawLines(benchmark::State &state, const QString &family, const QString &text, int pixelSize, int count,
               bool cold)
{
    const QFont font = ComParentTextModule::font(family, pixelSize, 0);
    const QFontMetrics metrics(font);
    std::vector<QImage> canvases(size_t(count),
                                 QImage(metrics.horizontalAdvance(text), metrics.height(), QImage::Format_Grayscale8));
    for (auto _ : state) {
        state.PauseTiming();
        for (QImage &canvas : canvases)
            std::memset(canvas.bits(), 255, size_t(canvas.sizeInBytes()));
        if (cold)
            CoverageTiles::release();
        state.ResumeTiming();
        for (QImage &canvas : canvases)
            TextLinePainter::drawAcross(canvas, font, Qt::AlignLeft, text);
        benchmark::DoNotOptimize(canvases.back().constBits());
    }
    state.counters["kept_KB"] = double(CoverageTiles::keptBytes()) / 1024;
    state.counters["tiles"] = CoverageTiles::keptTiles();
    state.counters["dots"] = benchmark::Counter(double(canvases.front().width()) * canvases.front().height() * count
                                                    * double(state.iterations()),
                                                benchmark::Counter::kIsRate);
}

// As many "W" at pixelSize dots as an element's image may hold.
QString largestLine(int pixelSize)
{
    const QFontMetrics metrics(ComParentTextModule::font(QStringLiteral("DejaVu Sans"), pixelSize, 0));
    QString text(QStringLiteral("W"));
    while (ElementLimits::imageFits(QSize(metrics.horizontalAdvance(text + 'W'), metrics.height()), 0))
        text += 'W';
    return text;
}

} // namespace

int main(int argc, char **argv)
{
    offscreenByDefault();
    QApplication app(argc, argv);

    struct Line
    {
        const char *name;
        QString family;
        QString text;
        int pixelSize;
    };
    const QString sans = QStringLiteral("DejaVu Sans");
    const Line lines[] = {
        {"40-W-600-dots", sans, QString(40, QLatin1Char('W')), 600},
        {"42-W-600-dots-mono", QStringLiteral("Noto Sans Mono"), QString(42, QLatin1Char('W')), 600},
        {"largest-W-100-dots", sans, largestLine(100), 100},
        {"600-H-100-dots", sans, QString(600, QLatin1Char('H')), 100},
        {"2000-i-80-dots", sans, QString(2000, QLatin1Char('i')), 80},
        {"400-different-100-dots", sans, ideographs(400), 100},
    };
    for (const Line &line : lines) {
        benchmark::RegisterBenchmark((std::string("line/") + line.name).c_str(), drawLine, line.family, line.text,
                                     line.pixelSize)
            ->Unit(benchmark::kMillisecond);
    }
    const QString defaultFamily = QStringLiteral("Arial-MonoBold");
    for (const bool cold : {true, false}) {
        benchmark::RegisterBenchmark(cold ? "lines/100x56-W-100-dots/cold" : "lines/100x56-W-100-dots/warm", drawLines,
                                     defaultFamily, QString(56, QLatin1Char('W')), 100, 100, cold)
            ->Unit(benchmark::kMillisecond);
    }
    return runBenchmarks(argc, argv);
}
