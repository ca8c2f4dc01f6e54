// The memory of the large canvases: kept when an image lets go of it (a
// pixmap made from the image included), handed to the next image it fits,
// never a block much larger than asked, at most CanvasPool::MaxKeptBytes in
// all; a text element's canvas drawn in such memory is all its own.
#include "TestMain.h"

#include "message/CanvasPool.h"
#include "message/ComTextModule.h"

#include <QJsonObject>
#include <QPixmap>

#include <algorithm>
#include <thread>
#include <vector>

#include <valgrind/valgrind.h>

// The memory checks this test program runs under, told as each compiler
// tells them.
#if defined(__SANITIZE_ADDRESS__)
#define UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNDER_ASAN 1
#endif
#endif
#if defined(UNDER_ASAN) || defined(__SANITIZE_HWADDRESS__)
#define UNDER_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(hwaddress_sanitizer) || __has_feature(memory_sanitizer)
#define UNDER_SANITIZER 1
#endif
#endif
#ifdef UNDER_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace {

// A grey image of about the given megabytes, a thousand dots wide.
QSize megabytes(double mb)
{
    return QSize(1000, int(mb * 1024 * 1024 / 1000));
}

qint64 bytesOf(const QSize &size)
{
    // A thousand dots make whole 4-byte rows.
    return qint64(size.width()) * size.height();
}

} // namespace

class TestCanvasPool : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanupTestCase();
    void keptAndReused();
    void smallImagesAreOrdinary();
    void onlyABlockThatFits_data();
    void onlyABlockThatFits();
    void keptWhilePixmapLives();
    void boundKeepsTheNewest();
    void textCanvasIsWhite();
    void manyThreads();
    void regionsGoBack();
    void regionsWithinTheirBound();
    void regionsOffUnderTheChecks();
    void keptBlockClosed_data();
    void keptBlockClosed();
};

void TestCanvasPool::init()
{
    CanvasPool::release();
}

void TestCanvasPool::cleanupTestCase()
{
    CanvasPool::release();
    QCOMPARE(CanvasPool::keptBytes(), qint64(0));
}

// An image's memory is kept once the image goes, and the next image of that
// size takes it, whatever its format of the same bytes; while that one lives
// another gets new memory.
void TestCanvasPool::keptAndReused()
{
    const QSize size = megabytes(1);
    QImage first = CanvasPool::image(size, QImage::Format_Grayscale8);
    QCOMPARE(first.size(), size);
    QCOMPARE(first.format(), QImage::Format_Grayscale8);
    QCOMPARE(first.bytesPerLine(), 1000);
    const uchar *memory = first.constBits();
    QCOMPARE(CanvasPool::keptBytes(), qint64(0));
    first = QImage();
    QCOMPARE(CanvasPool::keptBlocks(), 1);
    QCOMPARE(CanvasPool::keptBytes(), bytesOf(size));

    QImage second = CanvasPool::image(QSize(250, size.height()), QImage::Format_RGB32);
    QCOMPARE(second.constBits(), memory);
    QCOMPARE(CanvasPool::keptBlocks(), 0);
    QImage third = CanvasPool::image(size, QImage::Format_Grayscale8);
    QVERIFY(third.constBits() != memory);
    // Drawn on like any image.
    third.fill(Qt::white);
    QCOMPARE(third.pixelColor(999, size.height() - 1), QColor(Qt::white));
    second = QImage();
    third = QImage();
    QCOMPARE(CanvasPool::keptBlocks(), 2);
}

// Below MinBytes an image is the image library's own: nothing is kept.
void TestCanvasPool::smallImagesAreOrdinary()
{
    QImage small = CanvasPool::image(QSize(256, 255), QImage::Format_Grayscale8);
    QVERIFY(256 * 255 < CanvasPool::MinBytes);
    QCOMPARE(small.size(), QSize(256, 255));
    small = QImage();
    QImage least = CanvasPool::image(QSize(256, 256), QImage::Format_Grayscale8);
    QCOMPARE(qint64(256 * 256), CanvasPool::MinBytes);
    least = QImage();
    QCOMPARE(CanvasPool::keptBlocks(), 1);
    QVERIFY(CanvasPool::image(QSize(), QImage::Format_Grayscale8).isNull());
    QVERIFY(CanvasPool::image(megabytes(1), QImage::Format_Invalid).isNull());
}

void TestCanvasPool::onlyABlockThatFits_data()
{
    QTest::addColumn<double>("keptMB");
    QTest::addColumn<double>("askedMB");
    QTest::addColumn<bool>("taken");

    QTest::newRow("the same size") << 2.0 << 2.0 << true;
    QTest::newRow("a quarter larger") << 2.5 << 2.0 << true;
    QTest::newRow("more than a quarter larger") << 2.6 << 2.0 << false;
    QTest::newRow("four times larger") << 8.0 << 2.0 << false;
    QTest::newRow("smaller") << 1.9 << 2.0 << false;
}

// A block is handed to an image that needs all of it, or nearly: a small
// canvas does not hold on to a large block.
void TestCanvasPool::onlyABlockThatFits()
{
    QFETCH(double, keptMB);
    QFETCH(double, askedMB);
    QFETCH(bool, taken);

    QImage kept = CanvasPool::image(megabytes(keptMB), QImage::Format_Grayscale8);
    const uchar *memory = kept.constBits();
    kept = QImage();
    const QImage asked = CanvasPool::image(megabytes(askedMB), QImage::Format_Grayscale8);
    QCOMPARE(asked.constBits() == memory, taken);
    QCOMPARE(CanvasPool::keptBlocks(), taken ? 0 : 1);
}

// The sheet shows each element as a pixmap made from its image, which on
// the raster platform shares the image's memory: kept only once the pixmap
// goes too.
void TestCanvasPool::keptWhilePixmapLives()
{
    QImage image = CanvasPool::image(megabytes(1), QImage::Format_Grayscale8);
    image.fill(Qt::black);
    const uchar *memory = image.constBits();
    QPixmap pixmap = QPixmap::fromImage(std::move(image), Qt::NoFormatConversion);
    QCOMPARE(pixmap.size(), megabytes(1));
    QCOMPARE(CanvasPool::keptBlocks(), 0);
    QCOMPARE(pixmap.toImage().constBits(), memory);
    pixmap = QPixmap();
    QCOMPARE(CanvasPool::keptBlocks(), 1);
}

// Beyond MaxKeptBytes the blocks kept longest are let go: what stays is the
// newest, up to the bound.
void TestCanvasPool::boundKeepsTheNewest()
{
    const QSize size = megabytes(double(CanvasPool::MaxKeptBytes) / 3 / 1024 / 1024);
    std::vector<QImage> images;
    std::vector<const uchar *> memory;
    for (int i = 0; i < 4; ++i) {
        images.push_back(CanvasPool::image(size, QImage::Format_Grayscale8));
        QVERIFY(!images.back().isNull());
        memory.push_back(images.back().constBits());
    }
    for (QImage &image : images)
        image = QImage();
    QCOMPARE(CanvasPool::keptBlocks(), 3);
    QCOMPARE(CanvasPool::keptBytes(), 3 * bytesOf(size));
    QVERIFY(CanvasPool::keptBytes() <= CanvasPool::MaxKeptBytes);
    std::vector<const uchar *> taken;
    for (int i = 0; i < 3; ++i) {
        images[size_t(i)] = CanvasPool::image(size, QImage::Format_Grayscale8);
        taken.push_back(images[size_t(i)].constBits());
    }
    for (int i = 1; i < 4; ++i)
        QVERIFY(std::find(taken.begin(), taken.end(), memory[size_t(i)]) != taken.end());
}

// A text element draws in memory another image left as it was: its canvas
// is white before the text goes on it, so the image is the one drawn in new
// memory.
void TestCanvasPool::textCanvasIsWhite()
{
    ComTextModule text;
    text.fromJson(QJsonObject{{"text", "WiWi"}, {"pixelSize", 400}});
    QImage drawn = text.image();
    QVERIFY(qint64(drawn.bytesPerLine()) * drawn.height() >= CanvasPool::MinBytes);
    const QImage expected = drawn.copy();
    const uchar *memory = drawn.constBits();
    const QSize size = drawn.size();
    drawn = QImage();

    QImage dirty = CanvasPool::image(size, QImage::Format_Grayscale8);
    QCOMPARE(dirty.constBits(), memory);
    dirty.fill(0);
    dirty = QImage();
    drawn = text.image();
    QCOMPARE(drawn.constBits(), memory);
    QCOMPARE(drawn, expected);
}

// Images made and let go on several threads at once, as the sheet and the
// render service's drawing thread do.
void TestCanvasPool::manyThreads()
{
    const auto work = [](int seed) {
        for (int i = 0; i < 40; ++i) {
            QImage image = CanvasPool::image(megabytes(0.3 + 0.1 * ((seed + i) % 5)), QImage::Format_Grayscale8);
            image.fill(uint(i));
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(work, t);
    for (std::thread &thread : threads)
        thread.join();
    QVERIFY(CanvasPool::keptBlocks() > 0);
    QVERIFY(CanvasPool::keptBytes() <= CanvasPool::MaxKeptBytes);
}

// New memory comes in regions of large pages, blocks cut one after the
// other and a large block in a region of its own; each region goes back to
// the system once its blocks have.
void TestCanvasPool::regionsGoBack()
{
    if (!CanvasPool::inRegions())
        QSKIP("under the memory checks new memory comes from the allocator");
    QCOMPARE(CanvasPool::regionBytes(), qint64(0));
    {
        std::vector<QImage> images;
        for (int i = 0; i < 12; ++i) {
            images.push_back(CanvasPool::filled(megabytes(1), QImage::Format_Grayscale8, uchar(i)));
            QVERIFY(!images.back().isNull());
        }
        const qint64 cut = CanvasPool::regionBytes();
        QVERIFY(cut >= 12 * bytesOf(megabytes(1)));
        QVERIFY(cut <= 16 * 1024 * 1024);
        images.push_back(CanvasPool::filled(megabytes(10), QImage::Format_Grayscale8, 255));
        QVERIFY(CanvasPool::regionBytes() >= cut + bytesOf(megabytes(10)));
        // Each image its own memory, whole.
        for (int i = 0; i < 12; ++i) {
            const QImage &image = images.at(size_t(i));
            QCOMPARE(image.constScanLine(0)[0], uchar(i));
            QCOMPARE(image.constScanLine(image.height() - 1)[image.width() - 1], uchar(i));
        }
    }
    // Kept, the regions with them.
    QVERIFY(CanvasPool::keptBlocks() > 0);
    QVERIFY(CanvasPool::regionBytes() > 0);
    CanvasPool::release();
    QCOMPARE(CanvasPool::regionBytes(), qint64(0));
}

// Never more regions than MaxRegionBytes: past it, images come from the
// allocator all the same.
void TestCanvasPool::regionsWithinTheirBound()
{
    if (!CanvasPool::inRegions())
        QSKIP("under the memory checks new memory comes from the allocator");
    std::vector<QImage> images;
    const QSize size = megabytes(5);
    while (qint64(images.size()) * bytesOf(size) <= CanvasPool::MaxRegionBytes + bytesOf(size)) {
        images.push_back(CanvasPool::filled(size, QImage::Format_Grayscale8, 255));
        QVERIFY(!images.back().isNull());
        QVERIFY(CanvasPool::regionBytes() <= CanvasPool::MaxRegionBytes);
    }
    QVERIFY(CanvasPool::regionBytes() > CanvasPool::MaxRegionBytes / 2);
    images.clear();
    CanvasPool::release();
    QCOMPARE(CanvasPool::regionBytes(), qint64(0));
}

// Under a sanitizer of either compiler, or valgrind's memcheck, every block
// comes from the allocator they watch: a canvas written past its end is
// caught. Elsewhere the regions can be turned off and on again.
void TestCanvasPool::regionsOffUnderTheChecks()
{
#ifdef UNDER_SANITIZER
    const bool checked = true;
#else
    const bool checked = RUNNING_ON_VALGRIND != 0;
#endif
    QCOMPARE(CanvasPool::inRegions(), !checked);

    CanvasPool::setInRegions(false);
    QVERIFY(!CanvasPool::inRegions());
    const QImage image = CanvasPool::filled(megabytes(1), QImage::Format_Grayscale8, 255);
    QVERIFY(!image.isNull());
    QCOMPARE(CanvasPool::regionBytes(), qint64(0));
    CanvasPool::setInRegions(true);
    QCOMPARE(CanvasPool::inRegions(), !checked);
}

void TestCanvasPool::keptBlockClosed_data()
{
    QTest::addColumn<double>("askedMB");

    QTest::newRow("kept: closed whole") << 0.0;
    QTest::newRow("taken by an image of its size: open whole") << 1.0;
    QTest::newRow("taken by a smaller image: closed past its bytes") << 0.85;
}

// While the pool keeps a block, no image owns it: the address sanitizer
// reports any touch of it, and of the part past the bytes of the image that
// takes it next.
void TestCanvasPool::keptBlockClosed()
{
#ifndef UNDER_ASAN
    QSKIP("only the address sanitizer can be asked what it reports");
#else
    QFETCH(double, askedMB);

    const QSize keptSize = megabytes(1);
    QImage first = CanvasPool::image(keptSize, QImage::Format_Grayscale8);
    const uchar *memory = first.constBits();
    const qint64 keptBytes = bytesOf(keptSize);
    first = QImage();
    QCOMPARE(CanvasPool::keptBlocks(), 1);
    if (askedMB == 0) {
        QVERIFY(__asan_address_is_poisoned(memory));
        QVERIFY(__asan_address_is_poisoned(memory + keptBytes / 2));
        QVERIFY(__asan_address_is_poisoned(memory + keptBytes - 1));
        return;
    }
    const QImage taken = CanvasPool::image(megabytes(askedMB), QImage::Format_Grayscale8);
    QCOMPARE(taken.constBits(), memory);
    const qint64 takenBytes = taken.sizeInBytes();
    QVERIFY(!__asan_region_is_poisoned(const_cast<uchar *>(memory), size_t(takenBytes)));
    if (takenBytes < keptBytes) {
        QVERIFY(__asan_address_is_poisoned(memory + takenBytes));
        QVERIFY(__asan_address_is_poisoned(memory + keptBytes - 1));
    }
#endif
}

MARKHOST_TEST_MAIN(TestCanvasPool)
#include "tst_canvaspool.moc"
