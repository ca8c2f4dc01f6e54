// Scaling that keeps the ink of an area: no ink pixel of a picture is left
// without an ink dot over it, and no dot is ink over an area without ink,
// scaled down, up, or down along one side and up along the other; and the
// one-bit pictures it makes and reads.
#include "TestMain.h"

#include "message/AreaInk.h"

#include <vector>

namespace {

// A picture of ink (1) and ground (0), row by row.
struct Grid
{
    int w = 0;
    int h = 0;
    std::vector<uchar> ink;
    uchar at(int x, int y) const { return ink[size_t(y) * size_t(w) + size_t(x)]; }
};

// w x h with about one pixel in `every` inked (none for 0), the same at
// every run.
Grid strewn(int w, int h, int every, quint32 seed)
{
    Grid g {w, h, std::vector<uchar>(size_t(w) * size_t(h), 0)};
    if (every == 0)
        return g;
    for (uchar &p : g.ink) {
        seed = seed * 1103515245u + 12345u;
        p = (seed >> 16) % quint32(every) == 0 ? 1 : 0;
    }
    return g;
}

// g scaled to `to`; *inOrder whether the rows came each once, from the top.
Grid scaled(const Grid &g, const QSize &to, bool *inOrder)
{
    Grid out {to.width(), to.height(), std::vector<uchar>(size_t(to.width()) * size_t(to.height()), 9)};
    int nextRow = 0;
    *inOrder = true;
    AreaInk::scale(
        QSize(g.w, g.h),
        [&g](int y, uchar *row) {
            for (int x = 0; x < g.w; ++x)
                row[x] = g.at(x, y);
        },
        to,
        [&](int y, const uchar *row) {
            *inOrder = *inOrder && y == nextRow++;
            std::copy(row, row + out.w, out.ink.begin() + qptrdiff(y) * out.w);
        });
    *inOrder = *inOrder && nextRow == to.height();
    return out;
}

// The pixels along a side of `from` that dot i of `to` covers: those that
// the stretch [i * from / to, (i + 1) * from / to) overlaps, in exact
// fractions.
bool covers(qint64 i, qint64 from, qint64 to, qint64 pixel)
{
    // Overlap of [i * from, (i + 1) * from) and [pixel * to, (pixel + 1) * to).
    return i * from < (pixel + 1) * to && pixel * to < (i + 1) * from;
}

} // namespace

class TestAreaInk : public QObject
{
    Q_OBJECT
private slots:
    void keepsInkOfEachArea_data();
    void keepsInkOfEachArea();
    void oneBitPictures_data();
    void oneBitPictures();
    void holdsIndex_data();
    void holdsIndex();
};

void TestAreaInk::keepsInkOfEachArea_data()
{
    QTest::addColumn<QSize>("from");
    QTest::addColumn<QSize>("to");
    QTest::addColumn<int>("every"); // one pixel in every so many inked

    QTest::newRow("2 x 1200 to 1 x 300") << QSize(2, 1200) << QSize(1, 300) << 50;
    QTest::newRow("100 x 100 to 7 x 7, sparse") << QSize(100, 100) << QSize(7, 7) << 997;
    QTest::newRow("100 x 100 to 33 x 33") << QSize(100, 100) << QSize(33, 33) << 40;
    QTest::newRow("7 x 5 to 23 x 11, up") << QSize(7, 5) << QSize(23, 11) << 3;
    QTest::newRow("9 x 300 to 31 x 7, up and down") << QSize(9, 300) << QSize(31, 7) << 200;
    QTest::newRow("25601 x 2 to 6400 x 1") << QSize(25601, 2) << QSize(6400, 1) << 5000;
    QTest::newRow("1 x 1 to 5 x 3") << QSize(1, 1) << QSize(5, 3) << 1;
    QTest::newRow("same size") << QSize(13, 17) << QSize(13, 17) << 4;
    QTest::newRow("nothing inked") << QSize(40, 30) << QSize(3, 2) << 0;
}

void TestAreaInk::keepsInkOfEachArea()
{
    QFETCH(QSize, from);
    QFETCH(QSize, to);
    QFETCH(int, every);

    const Grid picture = strewn(from.width(), from.height(), every, quint32(from.width() * 7 + to.height()));
    bool inOrder = false;
    const Grid out = scaled(picture, to, &inOrder);
    QVERIFY(inOrder);
    for (int y = 0; y < to.height(); ++y) {
        for (int x = 0; x < to.width(); ++x) {
            // Ink exactly where a pixel of the area the dot covers is.
            // Looked for a pixel beyond the area each side, which covers()
            // must leave out.
            bool any = false;
            const qint64 sy0 = std::max<qint64>(0, qint64(y) * from.height() / to.height() - 1);
            const qint64 sy1 = std::min<qint64>(from.height(), qint64(y + 1) * from.height() / to.height() + 2);
            const qint64 sx0 = std::max<qint64>(0, qint64(x) * from.width() / to.width() - 1);
            const qint64 sx1 = std::min<qint64>(from.width(), qint64(x + 1) * from.width() / to.width() + 2);
            for (qint64 sy = sy0; sy < sy1 && !any; ++sy) {
                if (!covers(y, from.height(), to.height(), sy))
                    continue;
                for (qint64 sx = sx0; sx < sx1 && !any; ++sx)
                    any = covers(x, from.width(), to.width(), sx) && picture.at(int(sx), int(sy));
            }
            if (out.at(x, y) != (any ? 1 : 0))
                QFAIL(qPrintable(QStringLiteral("dot %1, %2: %3").arg(x).arg(y).arg(out.at(x, y))));
        }
    }
}

void TestAreaInk::oneBitPictures_data()
{
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<int>("ink");
    QTest::newRow("Mono, ink 1") << QImage::Format_Mono << 1;
    QTest::newRow("Mono, ink 0") << QImage::Format_Mono << 0;
    QTest::newRow("MonoLSB, ink 1") << QImage::Format_MonoLSB << 1;
    QTest::newRow("MonoLSB, ink 0") << QImage::Format_MonoLSB << 0;
}

// A one-bit picture scaled keeps its format and colours; its dots take the
// ink index over inked areas and the other index elsewhere, and the bits
// past each row's last dot are 0.
void TestAreaInk::oneBitPictures()
{
    QFETCH(QImage::Format, format);
    QFETCH(int, ink);
    const QVector<QRgb> table {qRgb(10, 20, 30), qRgb(200, 100, 0)};
    QImage picture(29, 40, format);
    picture.setColorTable(table);
    picture.fill(1 - ink);
    // Column 13 inked: 29 -> 10 dots, dot 4 covers pixels 11.6 to 14.5.
    for (int y = 0; y < 40; ++y)
        picture.setPixel(13, y, uint(ink));

    const QImage out = AreaInk::scaledOneBit(picture, QSize(10, 9), ink);
    QCOMPARE(out.format(), format);
    QCOMPARE(out.size(), QSize(10, 9));
    QCOMPARE(out.colorTable(), table);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 10; ++x)
            QCOMPARE(out.pixelIndex(x, y), x == 4 ? ink : 1 - ink);
        // 10 dots: six bits of the second byte hold none.
        const uchar last = out.constScanLine(y)[1];
        QCOMPARE(int(last & (format == QImage::Format_MonoLSB ? 0xFC : 0x3F)), 0);
    }
    QVERIFY(AreaInk::scaledOneBit(QImage(), QSize(3, 3), ink).isNull());
    QVERIFY(AreaInk::scaledOneBit(picture, QSize(0, 3), ink).isNull());
}

void TestAreaInk::holdsIndex_data()
{
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<int>("width");
    QTest::newRow("Mono, 16 wide") << QImage::Format_Mono << 16;
    QTest::newRow("Mono, 13 wide") << QImage::Format_Mono << 13;
    QTest::newRow("MonoLSB, 16 wide") << QImage::Format_MonoLSB << 16;
    QTest::newRow("MonoLSB, 13 wide") << QImage::Format_MonoLSB << 13;
}

// Each index is found at every place of a row, its last pixel included;
// the bits past the last pixel do not count.
void TestAreaInk::holdsIndex()
{
    QFETCH(QImage::Format, format);
    QFETCH(int, width);
    QImage picture(width, 3, format);
    picture.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    for (int index : {0, 1}) {
        picture.fill(1 - index);
        // Every bit past the width set to the index looked for.
        for (int y = 0; y < 3; ++y) {
            uchar *line = picture.scanLine(y);
            for (int x = width; x < picture.bytesPerLine() * 8; ++x) {
                const uchar bit = format == QImage::Format_MonoLSB ? uchar(1u << (x & 7)) : uchar(0x80u >> (x & 7));
                line[x >> 3] = index ? uchar(line[x >> 3] | bit) : uchar(line[x >> 3] & ~bit);
            }
        }
        QVERIFY(!AreaInk::holdsIndex(picture, index));
        for (int x = 0; x < width; ++x) {
            picture.setPixel(x, 2, uint(index));
            QVERIFY2(AreaInk::holdsIndex(picture, index), qPrintable(QString::number(x)));
            picture.setPixel(x, 2, uint(1 - index));
        }
    }
    QVERIFY(!AreaInk::holdsIndex(QImage(), 1));
}

MARKHOST_TEST_MAIN(TestAreaInk)
#include "tst_areaink.moc"
