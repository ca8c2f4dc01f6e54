// What the decoded-picture cache (DecodedPictures) costs when a printer
// sends a new picture text in every element of every reply: each reply is
// 100 picture elements read as a reply's are (ComPictureModule::fromJson),
// each with an "img" text never seen before, so that each is decoded and
// kept, and once the cache is full, each lets an older one go.
//   new/tiny-2          a million texts of two CJK characters (which do not
//                       decode: a failed decoding is kept too), from an
//                       empty cache: 10,000 replies
//   full/tiny-2         replies of 100 such texts, the cache full first
//   full/tiny-64        replies of 100 texts of 64 characters, the cache
//                       full first (which once took 28-34 ms a text)
//   full/picture-32x8   replies of 100 valid pictures of 32 x 8 dots, each
//                       of other pixels, the cache full first
// The time is a reply's; "worst_reply_ms" the longest reply. "kept" counts
// the entries kept after the case, "counted_MB" the bytes the cache counts
// for them, "heap_MB" the heap the process holds beyond what it held before
// the case began (exact: the allocator's own count), "peak_rss_MB" its
// resident peak during the case (set back before each; run a case alone,
// --benchmark_filter, for a figure of its own), "fill_texts" how many texts
// filled the cache before the timed replies.
#include "BenchSupport.h"
#include "HeapInUse.h"
#include "message/ComPictureModule.h"
#include "message/DecodedPictures.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonObject>

#include <malloc.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kReply = 100;

// The k-th text of each kind, never the same for two k.
using TextOf = std::function<QString(qint64)>;

QString tiny2(qint64 k)
{
    return QString(QChar(0x4E00 + int(k % 20000))) + QChar(0x4E00 + int(k / 20000 % 20000));
}

QString tiny64(qint64 k)
{
    return QString::number(k).rightJustified(64, QLatin1Char('x'));
}

// A valid picture of 32 x 8 dots whose first row holds the bits of k.
QString picture32x8(qint64 k)
{
    QImage image(32, 8, QImage::Format_MonoLSB);
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    image.fill(0);
    for (int x = 0; x < 32; ++x)
        image.setPixel(x, 0, uint(k >> x) & 1);
    image.setPixel(0, 7, 1);
    return ComPictureModule::encodeImg(image);
}

// What the case starts from: nothing kept, the heap given back.
qint64 startAfresh()
{
    DecodedPictures::clear();
    malloc_trim(0);
    restartPeak();
    return heapInUse();
}

void readOne(ComPictureModule &element, const QString &text)
{
    element.fromJson(QJsonObject {{"mtype", 3}, {"img", text}, {"sWidth", 0}, {"sHeight", 0}});
}

// Times replies of 100 new texts, from next on; the texts are made before
// each reply's clock starts.
void timeReplies(benchmark::State &state, ComPictureModule &element, const TextOf &textOf, qint64 next)
{
    std::vector<QString> texts(kReply);
    qint64 worst = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (QString &text : texts)
            text = textOf(next++);
        QElapsedTimer reply;
        state.ResumeTiming();
        reply.start();
        for (const QString &text : texts)
            readOne(element, text);
        worst = qMax(worst, reply.nsecsElapsed());
    }
    state.counters["worst_reply_ms"] = double(worst) / 1e6;
}

void report(benchmark::State &state, qint64 heapBefore)
{
    state.counters["kept"] = DecodedPictures::keptCount();
    state.counters["counted_MB"] = double(DecodedPictures::keptBytes()) / 1e6;
    state.counters["heap_MB"] = double(heapInUse() - heapBefore) / 1e6;
    state.counters["peak_rss_MB"] = peakMB();
}

void newTexts(benchmark::State &state, const TextOf &textOf)
{
    const qint64 heapBefore = startAfresh();
    ComPictureModule element;
    timeReplies(state, element, textOf, 0);
    report(state, heapBefore);
}

// New texts until one more no longer adds an entry (the cache is full:
// each new one lets an older one go), then the timed replies.
void full(benchmark::State &state, const TextOf &textOf)
{
    const qint64 heapBefore = startAfresh();
    ComPictureModule element;
    qint64 next = 0;
    for (int kept = -1; DecodedPictures::keptCount() > kept;) {
        kept = DecodedPictures::keptCount();
        readOne(element, textOf(next++));
    }
    state.counters["fill_texts"] = double(next);
    timeReplies(state, element, textOf, next);
    report(state, heapBefore);
}

} // namespace

int main(int argc, char **argv)
{
    offscreenByDefault();
    QApplication app(argc, argv);
    dropDebugTraces();

    benchmark::RegisterBenchmark("new/tiny-2", newTexts, TextOf(tiny2))
        ->Iterations(1000000 / kReply)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("full/tiny-2", full, TextOf(tiny2))->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("full/tiny-64", full, TextOf(tiny64))->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("full/picture-32x8", full, TextOf(picture32x8))->Unit(benchmark::kMillisecond);
    return runBenchmarks(argc, argv);
}
