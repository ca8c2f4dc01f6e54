// Glyph sets for the barcode raster: 95 glyphs in one cell size, the space
// glyph blank, nothing outside 32-126; one-byte-per-pixel bitmaps.
#include "TestMain.h"

#include "message/ComBitmap.h"
#include "message/ComBitmapFonts.h"

#include <QFontMetrics>
#include <QImage>

namespace {

// Sums one byte per pixel over width times height; as glyph bytes are 0 or 1, this counts inked
// pixels, e.g. bytes 1,0,0,0,0,1 of a 3 x 2 bitmap give 2.
int inkCount(const ComBitmap *b)
{
    int n = 0;
    for (int i = 0; i < b->width() * b->height(); ++i)
        n += b->data()[i];
    return n;
}

} // namespace

class TestComBitmapFonts : public QObject
{
    Q_OBJECT
private slots:
    void glyphSet_data();
    void glyphSet();
    void codesOutsideHaveNoGlyph_data();
    void codesOutsideHaveNoGlyph();
    void quarterTurnSwapsCell();
    void emptySet();
    void bitmapFromImage_data();
    void bitmapFromImage();
};

void TestComBitmapFonts::glyphSet_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("letterSpace");

    QTest::newRow("mono 16") << "DejaVu Sans Mono" << 16 << 0;
    QTest::newRow("proportional 24") << "Liberation Sans" << 24 << 0;
    QTest::newRow("spacing 3") << "DejaVu Sans Mono" << 20 << 3;
    // A spacing of -20 pulls the advance below 5, so the cell width is held at 5 by the rule the
    // test repeats below.
    QTest::newRow("spacing -20") << "DejaVu Sans Mono" << 20 << -20;
    // The expected metrics come from glyphFont() for the same family, so the test agrees with the
    // set whatever font is used in place of a missing one.
    QTest::newRow("not installed") << "Arial-MonoBold" << 18 << 0;
}

void TestComBitmapFonts::glyphSet()
{
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(int, letterSpace);

    // The second argument is the turn: 0 here for upright, 90 in quarterTurnSwapsCell for a
    // quarter turn.
    const ComBitmapFonts set(family, 0, pixelSize, letterSpace);
    QVERIFY(set.isValid());
    QVERIFY(set.matches(family, 0, pixelSize, letterSpace));
    // matches() is sensitive to the size: one pixel larger is another set.
    QVERIFY(!set.matches(family, 0, pixelSize + 1, letterSpace));

    const QFontMetrics fm(ComBitmapFonts::glyphFont(family, pixelSize, letterSpace));
    // Cell width is the advance of "W" plus the spacing, at least 5; with an advance of 12 and
    // spacing -20 this gives max(-8, 5) = 5.
    const int cell = std::max(fm.horizontalAdvance(QStringLiteral("W")) + letterSpace, 5);
    QCOMPARE(set.glyphWidth(), cell);
    QCOMPARE(set.glyphHeight(), fm.height());
    if (letterSpace == -20)
        QCOMPARE(set.glyphWidth(), 5);

    QCOMPARE(set.glyphCount(), 95);
    for (int code = 32; code <= 126; ++code) {
        const ComBitmap *g = set.glyph(QChar(code));
        QVERIFY2(g, qPrintable(QString::number(code)));
        QCOMPARE(g->width(), cell);
        QCOMPARE(g->height(), fm.height());
        QVERIFY(g->data());
        // One byte per pixel, each 0 or 1, which inkCount relies on.
        for (int i = 0; i < cell * fm.height(); ++i)
            QVERIFY(g->data()[i] <= 1);
    }
    const ComBitmap *space = set.glyph(QLatin1Char(' '));
    QCOMPARE(inkCount(space), 0);
    // Ink is required only where the spacing cannot narrow the cell below the advance of "W".
    if (letterSpace >= 0) {
        QVERIFY(inkCount(set.glyph(QLatin1Char('W'))) > 0);
        QVERIFY(inkCount(set.glyph(QChar(126))) > 0);
    }
}

void TestComBitmapFonts::codesOutsideHaveNoGlyph_data()
{
    QTest::addColumn<int>("code");
    QTest::newRow("0") << 0;
    QTest::newRow("31") << 31;
    QTest::newRow("127") << 127;
    QTest::newRow("e acute") << 0x00E9;
    QTest::newRow("CJK") << 0x6279;
    QTest::newRow("0xFFFF") << 0xFFFF;
}

void TestComBitmapFonts::codesOutsideHaveNoGlyph()
{
    QFETCH(int, code);
    const ComBitmapFonts set(QStringLiteral("DejaVu Sans Mono"), 0, 14, 0);
    // Any code outside 32-126, 127 and non-Latin characters included, gives a null glyph rather
    // than a fallback.
    QCOMPARE(set.glyph(QChar(code)), nullptr);
}

void TestComBitmapFonts::quarterTurnSwapsCell()
{
    const ComBitmapFonts upright(QStringLiteral("DejaVu Sans Mono"), 0, 22, 1);
    const ComBitmapFonts turned(QStringLiteral("DejaVu Sans Mono"), 90, 22, 1);
    QCOMPARE(turned.glyphWidth(), upright.glyphHeight());
    QCOMPARE(turned.glyphHeight(), upright.glyphWidth());
    for (int code = 32; code <= 126; ++code) {
        const ComBitmap *g = turned.glyph(QChar(code));
        QCOMPARE(g->width(), upright.glyphHeight());
        QCOMPARE(g->height(), upright.glyphWidth());
        // A quarter turn moves pixels but neither adds nor drops any.
        QCOMPARE(inkCount(g), inkCount(upright.glyph(QChar(code))));
    }
    // Clockwise: the upright glyph's top-left pixel goes to the top right.
    const ComBitmap *l = upright.glyph(QLatin1Char('L'));
    const ComBitmap *lt = turned.glyph(QLatin1Char('L'));
    // Upright (x, y) lands at (height - 1 - y, x); with an upright height of 26, pixel (0, 0)
    // lands at (25, 0), the top right of the turned glyph, which is 26 wide.
    for (int y = 0; y < l->height(); ++y) {
        for (int x = 0; x < l->width(); ++x)
            QCOMPARE(lt->pixel(l->height() - 1 - y, x), l->pixel(x, y));
    }
}

void TestComBitmapFonts::emptySet()
{
    // A default-constructed set has no glyphs, a null lookup and a zero cell width.
    const ComBitmapFonts set;
    QVERIFY(!set.isValid());
    QCOMPARE(set.glyphCount(), 0);
    QCOMPARE(set.glyph(QLatin1Char('A')), nullptr);
    QCOMPARE(set.glyphWidth(), 0);
}

void TestComBitmapFonts::bitmapFromImage_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<QByteArray>("bytes"); // expected data, row-major; empty = empty bitmap

    QTest::newRow("null image") << QImage() << QByteArray();

    QImage rgb(3, 2, QImage::Format_RGB32);
    rgb.fill(qRgb(255, 255, 255));
    rgb.setPixel(0, 0, qRgb(0, 0, 0));
    rgb.setPixel(2, 1, qRgb(0, 0, 0));
    // Only exact black is ink, so row 0 reads 1,0,0 and row 1 reads 0,0,1.
    rgb.setPixel(1, 0, qRgb(1, 0, 0)); // almost black is not black
    QTest::newRow("rgb") << rgb << QByteArray::fromHex("010000000001");

    QImage grey(2, 2, QImage::Format_Grayscale8);
    // A grey of 30 is still not black, so no pixel is inked.
    grey.fill(qRgb(30, 30, 30));
    QTest::newRow("dark grey") << grey << QByteArray::fromHex("00000000");

    QImage argb(2, 1, QImage::Format_ARGB32);
    argb.setPixel(0, 0, qRgba(0, 0, 0, 255));
    // Alpha counts too: black at alpha 128 is not ink.
    argb.setPixel(1, 0, qRgba(0, 0, 0, 128)); // half-transparent black is not opaque black
    QTest::newRow("alpha") << argb << QByteArray::fromHex("0100");

    QImage mono(9, 1, QImage::Format_MonoLSB);
    mono.setColorTable({ qRgb(255, 255, 255), qRgb(0, 0, 0) });
    mono.fill(0);
    // Pixel 8 sits in the second byte of the line, so the ninth output byte alone is 1.
    mono.setPixel(8, 0, 1);
    QTest::newRow("mono") << mono << QByteArray::fromHex("000000000000000001");

    // Read eight pixels a byte: the bit order of each format, the colour
    // table either way round, a line's last byte partly used.
    QImage msb(10, 2, QImage::Format_Mono);
    // With black at index 0, fill(1) makes the image white and setPixel(..., 0) inks a pixel; row
    // 0 inks pixels 0 and 7 and row 1 inks pixel 9.
    msb.setColorTable({ qRgb(0, 0, 0), qRgb(255, 255, 255) }); // bit 0 is black
    msb.fill(1);
    msb.setPixel(0, 0, 0);
    msb.setPixel(7, 0, 0);
    msb.setPixel(9, 1, 0);
    QTest::newRow("mono, msb first, black first")
        << msb << QByteArray::fromHex("0100000000000001000000000000000000000001");
    QImage lsb(17, 1, QImage::Format_MonoLSB);
    lsb.setColorTable({ qRgb(255, 255, 255), qRgb(0, 0, 0) });
    lsb.fill(0);
    // Pixels 1, 8, 15 and 16 fall in all three bytes of the 17-pixel line, the last byte holding
    // one used bit.
    for (const int x : {1, 8, 15, 16})
        lsb.setPixel(x, 0, 1);
    QTest::newRow("mono, three bytes a line") << lsb << QByteArray::fromHex("0001000000000000010000000000000101");
    QImage oneColour(3, 1, QImage::Format_MonoLSB);
    oneColour.setColorTable({ qRgb(0, 0, 0) }); // a set bit has no colour
    oneColour.fill(0);
    oneColour.setPixel(1, 0, 1);
    // Index 0 is black and inked, and index 1 has no table entry and stays blank, giving 1,0,1.
    QTest::newRow("mono, one colour") << oneColour << QByteArray::fromHex("010001");
}

void TestComBitmapFonts::bitmapFromImage()
{
    QFETCH(QImage, image);
    QFETCH(QByteArray, bytes);

    const ComBitmap b(image);
    // An empty expectation means an empty bitmap: null data and a 0 x 0 size.
    if (bytes.isEmpty()) {
        QVERIFY(b.isEmpty());
        QCOMPARE(b.data(), nullptr);
        QCOMPARE(QSize(b.width(), b.height()), QSize(0, 0));
        return;
    }
    QCOMPARE(QSize(b.width(), b.height()), image.size());
    // Bitmap bytes are compared row-major over width times height.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(b.data()), b.width() * b.height()), bytes);

    ComBitmap reused(image);
    // Loading a null image into a bitmap that already holds pixels leaves it empty.
    reused.fromImage(QImage());
    QVERIFY(reused.isEmpty());
}

MARKHOST_TEST_MAIN(TestComBitmapFonts)
#include "tst_combitmapfonts.moc"
