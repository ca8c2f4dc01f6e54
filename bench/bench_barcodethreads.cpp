// The window's thread encoding a small barcode while the render service's
// drawing thread encodes large ones: the editor or the sheet draws a barcode
// element while a render client asks for the largest QR Codes. The small
// one is the default barcode element (Code 128 "000000" at dot size 5 with
// its 30-pixel human-readable line); the large one a QR Code of 2000 letters
// at dot size 20, as bench_render's qr-2000-dotsize20 asks the render
// service for. Both are encoded and drawn whole (ComMZint::render()).
//
// The window encodes now and then, not back to back: each small barcode
// comes at a moment of its own, a random pause (up to a millisecond, not
// timed) after the one before, so that it finds the other thread anywhere
// in its work.
//
// Cases:
//   small/alone            the small barcode, nothing beside it;
//   small/beside_large_qr  the same while another thread encodes and draws
//                          the large one again and again.
// The time column is the mean wall time of one small barcode; the counters
// "median_us", "p99_us" and "max_us" the same in microseconds. Wall time,
// not CPU time: a thread that waits for another's lock spends no CPU, and
// that wait is what is measured. "large_per_s" is the large barcodes the
// other thread finished per second meanwhile (0 alone): it kept encoding
// throughout. On a busy machine the figures beside stretch with the load
// as well; read them against the alone case of the same run.
#include "BenchSupport.h"

#include "message/ComMZint.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QJsonObject>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

QJsonObject largeQrCode()
{
    return QJsonObject{{"symbol", 58}, {"text", QString(2000, QLatin1Char('X'))}, {"dotsize", 20}};
}

double percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, size_t(fraction * double(values.size())));
    return values[at];
}

void smallBarcode(benchmark::State &state, bool besideLarge)
{
    ComMZint small;
    if (small.render() != 0) { // warm-up, untimed
        state.SkipWithError("the small barcode is refused");
        return;
    }

    std::atomic<bool> stop {false};
    std::atomic<bool> refused {false};
    std::atomic<long> largeDone {0};
    std::thread drawing;
    if (besideLarge) {
        drawing = std::thread([&stop, &refused, &largeDone] {
            ComMZint large;
            large.fromJson(largeQrCode());
            while (!stop.load(std::memory_order_relaxed)) {
                if (large.render() != 0) {
                    refused = true;
                    return;
                }
                largeDone.fetch_add(1, std::memory_order_relaxed);
            }
        });
        // Measured once the other thread is well under way.
        while (largeDone.load() == 0 && !refused.load())
            std::this_thread::yield();
    }

    std::vector<double> micros;
    const long largeBefore = largeDone.load();
    const Clock::time_point begin = Clock::now();
    std::mt19937 random(42);
    std::uniform_int_distribution<int> pauseMicros(0, 1000);
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(small.render());
        const std::chrono::duration<double> took = Clock::now() - start;
        state.SetIterationTime(took.count());
        micros.push_back(took.count() * 1e6);
        std::this_thread::sleep_for(std::chrono::microseconds(pauseMicros(random)));
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    const long largeCount = largeDone.load() - largeBefore;
    stop = true;
    if (drawing.joinable())
        drawing.join();
    if (refused.load()) {
        state.SkipWithError("the large barcode is refused");
        return;
    }

    state.counters["median_us"] = percentile(micros, 0.5);
    state.counters["p99_us"] = percentile(micros, 0.99);
    state.counters["max_us"] = micros.empty() ? 0 : *std::max_element(micros.begin(), micros.end());
    state.counters["large_per_s"] = seconds > 0 ? double(largeCount) / seconds : 0;
}

} // namespace

// A fixed count: with the pauses, an adaptive one would run for minutes.
BENCHMARK_CAPTURE(smallBarcode, alone, false)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(smallBarcode, beside_large_qr, true)
    ->UseManualTime()
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    offscreenByDefault();
    // The glyph sets of the human-readable lines are drawn with fonts.
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
