// The monochrome raster: image geometry, bars, rotation, invert, the buffer
// step's refusals, separators and borders, and the text layouts of
// draw_bitmap_text, with a glyph table made by hand.
#include "TestMain.h"

#include "SymbolTestSupport.h"

#include <climits>
#include <cmath>
#include <limits>

namespace {

constexpr int kGlyphWidth = 5;

// count positions from start, advance apart.
QVector<int> steps(int start, int advance, int count)
{
    QVector<int> out;
    for (int i = 0; i < count; ++i)
        out.append(start + i * advance);
    return out;
}

// Glyphs drawn as a frame: ink in their first and last columns, every row.
std::vector<unsigned char> frameGlyphs(int width, int height)
{
    return makeGlyphTable(width, height, [width](int, int, int column) { return column == 0 || column == width - 1; });
}

// The pixel at column x, row y of the picture before it was turned by angle
// degrees clockwise; upright is w x h.
int uprightPixel(const SymbolRecord &rec, int angle, int w, int h, int x, int y)
{
    switch (angle) {
    case 90: return pixel(rec, h - 1 - y, x);
    case 180: return pixel(rec, w - 1 - x, h - 1 - y);
    case 270: return pixel(rec, y, w - 1 - x);
    default: return pixel(rec, x, y);
    }
}

// The ink columns of a row of frame glyphs at the given left edges: their
// first and last columns, one pixel each when drawn one to one, int(N + 0.5)
// from int(k N + 0.5) when widened.
QVector<bool> frameColumns(int imageWidth, const QVector<int> &lefts, int gw, int stretch, float scale)
{
    QVector<bool> ink(imageWidth, false);
    const auto mark = [&](int from, int count) {
        for (int x = from; x < from + count; ++x) {
            if (x >= 0 && x < imageWidth)
                ink[x] = true;
        }
    };
    for (int left : lefts) {
        for (int k : {0, gw - 1}) {
            if (stretch == 1)
                mark(left + k, 1);
            else
                mark(left + int(k * scale + 0.5f), int(scale + 0.5f));
        }
    }
    return ink;
}

struct Drawn
{
    std::unique_ptr<SymbolRecord> rec;
    std::vector<unsigned char> glyphs;
};

} // namespace

class TestSymbolRaster : public QObject
{
    Q_OBJECT

private slots:
    void geometry_data();
    void geometry();
    void linearBarsFromTheBottom();
    void qrModulesAtBottomLeft();
    void rotation_data();
    void rotation();
    void invertStartsFromInk();
    void refusals_data();
    void refusals();
    void separators_data();
    void separators();
    void borderAndBox_data();
    void borderAndBox();
    void textLayout_data();
    void textLayout();
    void glyphIndexAndBitOrder();
    void wideGlyphClippedAtRightEdge();
    void recordTextAsLatin1_data();
    void recordTextAsLatin1();
    void rightEndsFromTheSymbolsLeftEdge_data();
    void rightEndsFromTheSymbolsLeftEdge();
    void lineWiderThanItsSymbolWidensTheImage_data();
    void lineWiderThanItsSymbolWidensTheImage();
    void upceanDigitsGroupedOrOneLine_data();
    void upceanDigitsGroupedOrOneLine();
    void addOnDigitsStandOnTheirBars_data();
    void addOnDigitsStandOnTheirBars();
    void hugeNegativeSpacingStacksGlyphs_data();
    void hugeNegativeSpacingStacksGlyphs();
};

void TestSymbolRaster::geometry_data()
{
    QTest::addColumn<int>("symbology");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<float>("scale");
    QTest::addColumn<float>("height"); // 0: the library's default
    QTest::addColumn<int>("border");
    QTest::addColumn<int>("whitespace");
    QTest::addColumn<int>("options");
    QTest::addColumn<int>("glyphHeight");
    QTest::addColumn<bool>("showText");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("imageHeight");

    // Code 128 "A" is 46 modules wide; heights of linear symbols are pixels.
    QTest::newRow("linear 46 modules at 2.0") << 20 << QByteArray("A") << 2.0f << 100.0f << 0 << 0 << 0 << 0
                                            << false << 0 << 93 << 101;
    QTest::newRow("linear with text") << 20 << QByteArray("A") << 2.0f << 100.0f << 0 << 0 << 0 << 12 << true << 0
                                      << 93 << 113;
    QTest::newRow("linear, text hidden takes no room") << 20 << QByteArray("A") << 2.0f << 100.0f << 0 << 0 << 0
                                                       << 12 << false << 0 << 93 << 101;
    QTest::newRow("border and whitespace in pixels") << 20 << QByteArray("A") << 2.0f << 100.0f << 3 << 4
                                                     << int(BARCODE_BIND) << 0 << false << 0 << 107 << 107;
    QTest::newRow("fractional scale 2.4") << 20 << QByteArray("A") << 2.4f << 100.0f << 0 << 0 << 0 << 0 << false
                                          << 0 << 111 << 101;
    QTest::newRow("rotated 90") << 20 << QByteArray("A") << 2.0f << 100.0f << 0 << 0 << 0 << 0 << false << 90
                                << 101 << 93;
    QTest::newRow("rotated 180") << 20 << QByteArray("A") << 2.0f << 100.0f << 0 << 0 << 0 << 0 << false << 180
                                 << 93 << 101;
    QTest::newRow("rotated 270") << 20 << QByteArray("A") << 2.0f << 100.0f << 0 << 0 << 0 << 0 << false << 270
                                 << 101 << 93;
    QTest::newRow("box, default height 50") << 20 << QByteArray("A") << 1.0f << 0.0f << 2 << 0 << int(BARCODE_BOX)
                                            << 0 << false << 0 << 51 << 55;
    // 21 x 5.05 = 106.05: matrix symbols of these symbologies are sized with N + 0.05.
    QTest::newRow("QR Code 21 modules at 5.0") << 58 << QByteArray("hello") << 5.0f << 0.0f << 0 << 0 << 0 << 0
                                               << false << 0 << 107 << 107;
    QTest::newRow("QR Code at 2.5") << 58 << QByteArray("hello") << 2.5f << 0.0f << 0 << 0 << 0 << 0 << false << 0
                                    << 55 << 55;
    QTest::newRow("Data Matrix 12 at 3.0") << 71 << QByteArray("hello") << 3.0f << 0.0f << 0 << 0 << 0 << 0 << false
                                           << 0 << 38 << 38;
    QTest::newRow("Aztec: matrix, not widened") << 92 << QByteArray("hello") << 3.0f << 0.0f << 0 << 0 << 0 << 0
                                                << false << 0 << 46 << 46;
    QTest::newRow("PDF417: widened, rows in pixels") << 55 << QByteArray("hello") << 2.0f << 0.0f << 0 << 0 << 0
                                                     << 0 << false << 0 << 212 << 19;
    // The library gives Code 16K and Codablock-F a border of 1 and bind.
    QTest::newRow("Code 16K quiet zones 10 and 1") << 23 << QByteArray("hello") << 1.0f << 0.0f << 0 << 0 << 0 << 0
                                                   << false << 0 << 84 << 23;
    QTest::newRow("Codablock-F quiet zones 10 and 10")
            << 74 << QByteArray("hello world hello world hello world") << 1.0f << 0.0f << 0 << 0 << 0 << 0 << false
            << 0 << 135 << 83;
    QTest::newRow("EAN-13 quiet zones 11 and 7, text") << 13 << QByteArray("123456789012") << 2.0f << 0.0f << 0 << 0
                                                       << 0 << 10 << true << 0 << 227 << 61;
    QTest::newRow("EAN-13 hidden text: half a glyph for the guards")
            << 13 << QByteArray("123456789012") << 2.0f << 0.0f << 0 << 0 << 0 << 10 << false << 0 << 227 << 56;
    QTest::newRow("EAN-13 plain, hidden text: no room, same quiet zones")
            << 201 << QByteArray("123456789012") << 2.0f << 0.0f << 0 << 0 << 0 << 10 << false << 0 << 227 << 51;
    QTest::newRow("EAN-13 with add-on: 11 and 5") << 13 << QByteArray("123456789012+12") << 1.0f << 0.0f << 0 << 0
                                                  << 0 << 0 << false << 0 << 139 << 51;
    QTest::newRow("EAN-8: 7 and 7") << 13 << QByteArray("1234567") << 1.0f << 0.0f << 0 << 0 << 0 << 0 << false
                                    << 0 << 82 << 51;
    QTest::newRow("UPC-A: 9 and 9") << 34 << QByteArray("12345678901") << 1.0f << 0.0f << 0 << 0 << 0 << 0 << false
                                    << 0 << 114 << 51;
    QTest::newRow("UPC-A with add-on: 9 and 5") << 34 << QByteArray("12345678901+12") << 1.0f << 0.0f << 0 << 0 << 0
                                                << 0 << false << 0 << 139 << 51;
    QTest::newRow("UPC-E: 9 and 7") << 37 << QByteArray("1234567") << 1.0f << 0.0f << 0 << 0 << 0 << 0 << false
                                    << 0 << 68 << 51;
    QTest::newRow("add-on alone: 7 and 5") << 13 << QByteArray("12") << 1.0f << 0.0f << 0 << 0 << 0 << 0 << false
                                           << 0 << 33 << 51;
}

void TestSymbolRaster::geometry()
{
    QFETCH(int, symbology);
    QFETCH(QByteArray, data);
    QFETCH(float, scale);
    QFETCH(float, height);
    QFETCH(int, border);
    QFETCH(int, whitespace);
    QFETCH(int, options);
    QFETCH(int, glyphHeight);
    QFETCH(bool, showText);
    QFETCH(int, rotation);
    QFETCH(int, width);
    QFETCH(int, imageHeight);

    std::unique_ptr<SymbolRecord> rec = makeRecord(symbology, scale);
    const std::vector<unsigned char> glyphs = leftColumnGlyphs(kGlyphWidth, std::max(1, glyphHeight));
    if (glyphHeight > 0)
        useGlyphs(*rec, glyphs, kGlyphWidth, glyphHeight);
    rec->zint->show_hrt = showText ? 1 : 0;
    rec->zint->height = height;
    rec->zint->border_width = border;
    rec->zint->whitespace_width = whitespace;
    rec->zint->output_options = options;
    QCOMPARE(encode(*rec, data, rotation), 0);
    QCOMPARE(rec->bitmapWidth, width);
    QCOMPARE(rec->bitmapHeight, imageHeight);
    QVERIFY(rec->bitmap);
}

// The bars are laid from the bottom: the extra row is the top one and the
// extra column the right one; each module is two pixels at N = 2.
void TestSymbolRaster::linearBarsFromTheBottom()
{
    std::unique_ptr<SymbolRecord> rec = makeRecord(20, 2.0f);
    rec->zint->height = 100;
    QCOMPARE(encode(*rec, "A"), 0);
    QCOMPARE(rec->zint->width, 46);
    QCOMPARE(rec->bitmapWidth, 93);
    QCOMPARE(rec->bitmapHeight, 101);
    for (int x = 0; x < 93; ++x)
        QCOMPARE(pixel(*rec, x, 0), 0);
    for (int y = 0; y < 101; ++y)
        QCOMPARE(pixel(*rec, 92, y), 0);
    for (int y = 1; y <= 100; ++y) {
        for (int x = 0; x < 92; ++x)
            QCOMPARE(pixel(*rec, x, y), int(rec->moduleIsSet(0, x / 2)));
    }
}

// 21 modules at N = 5: an image of int(21 x 5.05 + 0.5) + 1 = 107 pixels a
// side, the modules 105 x 105 pixels at its bottom left.
void TestSymbolRaster::qrModulesAtBottomLeft()
{
    std::unique_ptr<SymbolRecord> rec = makeRecord(58, 5.0f);
    QCOMPARE(encode(*rec, "hello"), 0);
    QCOMPARE(rec->zint->width, 21);
    QCOMPARE(rec->bitmapWidth, 107);
    QCOMPARE(rec->bitmapHeight, 107);
    for (int y = 0; y < 107; ++y) {
        for (int x = 0; x < 107; ++x) {
            const bool inModules = y >= 2 && x <= 104;
            const int expected = inModules ? int(rec->moduleIsSet((y - 2) / 5, x / 5)) : 0;
            QCOMPARE(pixel(*rec, x, y), expected);
        }
    }
}

void TestSymbolRaster::rotation_data()
{
    QTest::addColumn<int>("angle");
    QTest::newRow("90 clockwise") << 90;
    QTest::newRow("180") << 180;
    QTest::newRow("270") << 270;
}

void TestSymbolRaster::rotation()
{
    QFETCH(int, angle);
    // Text under the bars makes the image differ top to bottom.
    const std::vector<unsigned char> glyphs = leftColumnGlyphs(kGlyphWidth, 9);
    std::unique_ptr<SymbolRecord> upright = makeRecord(20, 2.0f);
    std::unique_ptr<SymbolRecord> turned = makeRecord(20, 2.0f);
    for (SymbolRecord *rec : {upright.get(), turned.get()}) {
        useGlyphs(*rec, glyphs, kGlyphWidth, 9);
        rec->zint->show_hrt = 1;
        rec->zint->height = 30;
        rec->alignment = 1;
    }
    QCOMPARE(encode(*upright, "A!"), 0);
    QCOMPARE(encode(*turned, "A!", angle), 0);
    const int w = upright->bitmapWidth;
    const int h = upright->bitmapHeight;
    QCOMPARE(turned->bitmapWidth, angle == 180 ? w : h);
    QCOMPARE(turned->bitmapHeight, angle == 180 ? h : w);
    for (int r = 0; r < h; ++r) {
        for (int c = 0; c < w; ++c) {
            int v = 0;
            switch (angle) {
            case 90: v = pixel(*turned, h - 1 - r, c); break;  // new row c is old column c, bottom to top
            case 180: v = pixel(*turned, w - 1 - c, h - 1 - r); break;
            default: v = pixel(*turned, r, w - 1 - c); break; // new row w-1-c is old column c, top to bottom
            }
            QCOMPARE(v, pixel(*upright, c, r));
        }
    }
}

void TestSymbolRaster::invertStartsFromInk()
{
    std::unique_ptr<SymbolRecord> normal = makeRecord(58, 5.0f);
    std::unique_ptr<SymbolRecord> inverted = makeRecord(58, 5.0f);
    inverted->invert = 1;
    QCOMPARE(encode(*normal, "hello"), 0);
    QCOMPARE(encode(*inverted, "hello"), 0);
    QCOMPARE(inverted->bitmapWidth, normal->bitmapWidth);
    QCOMPARE(inverted->bitmapHeight, normal->bitmapHeight);
    for (int x = 0; x < inverted->bitmapWidth; ++x)
        QCOMPARE(pixel(*inverted, x, 0), 1);
    for (int y = 0; y < normal->bitmapHeight; ++y) {
        for (int x = 0; x < normal->bitmapWidth; ++x)
            QCOMPARE(pixel(*inverted, x, y), 1 - pixel(*normal, x, y));
    }
}

void TestSymbolRaster::refusals_data()
{
    QTest::addColumn<int>("symbology");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("options");
    QTest::addColumn<float>("scale");
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("text");

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const QString scaleText = QStringLiteral("Error 227: Scale out of range (0.01 to 100)");
    QTest::newRow("rotation 45") << 20 << QByteArray("A") << 45 << 0 << 2.0f << 0 << 8
                                 << QStringLiteral("Error 228: Invalid rotation angle");
    QTest::newRow("rotation -90") << 58 << QByteArray("A") << -90 << 0 << 2.0f << 0 << 8
                                  << QStringLiteral("Error 228: Invalid rotation angle");
    QTest::newRow("dots for a linear symbol") << 20 << QByteArray("A") << 0 << int(BARCODE_DOTTY_MODE) << 2.0f << 0
                                              << 8
                                              << QStringLiteral("Error 237: Selected symbology cannot be rendered as dots");
    QTest::newRow("dots for a matrix symbol are drawn") << 58 << QByteArray("A") << 0 << int(BARCODE_DOTTY_MODE)
                                                        << 2.0f << 0 << 0 << QString();
    QTest::newRow("module scale 0") << 20 << QByteArray("A") << 0 << 0 << 0.0f << 0 << 8 << scaleText;
    QTest::newRow("module scale negative") << 20 << QByteArray("A") << 0 << 0 << -2.0f << 0 << 8 << scaleText;
    QTest::newRow("module scale NaN") << 20 << QByteArray("A") << 0 << 0 << nan << 0 << 8 << scaleText;
    QTest::newRow("module scale 100.5") << 20 << QByteArray("A") << 0 << 0 << 100.5f << 0 << 8 << scaleText;
    QTest::newRow("module scale 100 draws") << 20 << QByteArray("A") << 0 << 0 << 100.0f << 0 << 0 << QString();
    // No symbol larger than the largest sheet (25600 x 600 dots) is drawn. A
    // QR Code of 177 modules at 22.05 pixels each is 3904 x 3904 pixels,
    // 15,241,216 dots; at 22.15, 3922 x 3922, 15,382,084 dots.
    QTest::newRow("as many dots as the largest sheet draws") << 58 << QByteArray("A") << 0 << 0 << 22.0f << 40 << 0
                                                            << QString();
    QTest::newRow("more dots than the largest sheet") << 58 << QByteArray("A") << 0 << 0 << 22.1f << 40 << 8
                                                      << QStringLiteral("Error 1021: Symbol larger than the largest sheet");
    QTest::newRow("image far too large") << 58 << QByteArray("A") << 0 << 0 << 100.0f << 40 << 8
                                         << QStringLiteral("Error 1021: Symbol larger than the largest sheet");
}

// Refusals come before anything is drawn and leave no bitmap, not even the
// one of an earlier drawing of the same record.
void TestSymbolRaster::refusals()
{
    QFETCH(int, symbology);
    QFETCH(QByteArray, data);
    QFETCH(int, rotation);
    QFETCH(int, options);
    QFETCH(float, scale);
    QFETCH(int, version);
    QFETCH(int, result);
    QFETCH(QString, text);

    std::unique_ptr<SymbolRecord> rec = makeRecord(symbology, 1.0f);
    QCOMPARE(encode(*rec, data), 0);
    QVERIFY(rec->bitmap);

    rec->moduleScale = scale;
    rec->zint->output_options = options;
    rec->zint->option_2 = version;
    QCOMPARE(encode(*rec, data, rotation), result);
    QCOMPARE(QString::fromLatin1(rec->zint->errtxt), text);
    if (result != 0) {
        QVERIFY(!rec->bitmap);
        QCOMPARE(rec->bitmapWidth, 0);
        QCOMPARE(rec->bitmapHeight, 0);
    } else {
        QVERIFY(rec->bitmap);
    }
}

void TestSymbolRaster::separators_data()
{
    QTest::addColumn<int>("symbology");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<float>("scale");
    QTest::addColumn<int>("option3");
    QTest::addColumn<QVector<int>>("bandRows");
    QTest::addColumn<int>("bandLeft");
    QTest::addColumn<int>("bandWidth");

    // Code 16K "hello": two rows of 10 pixels, image 21 rows high without a
    // border, so the boundary is 10 pixels above the bottom: pixel row 10 is
    // the first one above it. Bands are int(s x N + 0.5) thick and centred on
    // the boundary (their lower edge thickness / 2 below it).
    const QByteArray hello("hello");
    QTest::newRow("N 1, s 1: on the boundary") << 23 << hello << 1.0f << 0 << QVector<int> {10} << 10 << 70;
    QTest::newRow("N 1, s 2") << 23 << hello << 1.0f << 2 << QVector<int> {10, 11} << 10 << 70;
    QTest::newRow("N 5, s 1: 5 rows centred") << 23 << hello << 5.0f << 0 << QVector<int> {8, 9, 10, 11, 12} << 50
                                              << 350;
    QTest::newRow("N 5, s 3: 15 rows centred")
            << 23 << hello << 5.0f << 3 << QVector<int> {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17} << 50
            << 350;
    QTest::newRow("N 2.5, s 1: 3 rows") << 23 << hello << 2.5f << 0 << QVector<int> {9, 10, 11} << 25 << 175;
    QTest::newRow("N 2, s 7 out of range is 1") << 23 << hello << 2.0f << 7 << QVector<int> {10, 11} << 20 << 140;
    // Codablock-F: 8 rows of 10 pixels; the start and stop columns stay clear.
    QTest::newRow("Codablock-F between start and stop")
            << 74 << QByteArray("hello world hello world hello world") << 1.0f << 0
            << QVector<int> {10, 20, 30, 40, 50, 60, 70} << 21 << 88;
}

// Bind adds exactly the bands: the picture with bind equals the one without,
// plus ink in the band rows over the band's columns.
void TestSymbolRaster::separators()
{
    QFETCH(int, symbology);
    QFETCH(QByteArray, data);
    QFETCH(float, scale);
    QFETCH(int, option3);
    QFETCH(QVector<int>, bandRows);
    QFETCH(int, bandLeft);
    QFETCH(int, bandWidth);

    std::unique_ptr<SymbolRecord> rec = makeRecord(symbology, scale);
    QCOMPARE(encode(*rec, data), 0);
    QVERIFY(rec->zint->rows > 1);
    rec->zint->border_width = 0; // the library's default border would add its own bands
    rec->zint->option_3 = option3;
    rec->zint->output_options = 0;
    QCOMPARE(symbolBuffer(*rec, 0), 0);
    const QByteArray plain = bitmapBytes(*rec);
    const int w = rec->bitmapWidth;
    rec->zint->output_options = BARCODE_BIND;
    QCOMPARE(symbolBuffer(*rec, 0), 0);
    QCOMPARE(rec->bitmapWidth, w);
    for (int y = 0; y < rec->bitmapHeight; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool inBand = bandRows.contains(y) && x >= bandLeft && x < bandLeft + bandWidth;
            QCOMPARE(pixel(*rec, x, y), inBand ? 1 : int(plain[y * w + x]));
        }
    }
    // The bands are not drawn over bars that already fill those rows.
    QVERIFY(plain != bitmapBytes(*rec));
}

void TestSymbolRaster::borderAndBox_data()
{
    QTest::addColumn<int>("options");
    QTest::addColumn<bool>("sides");
    QTest::newRow("bind: bands above and below") << int(BARCODE_BIND) << false;
    QTest::newRow("box: bands and sides") << int(BARCODE_BOX) << true;
}

// Code 128 "A" at N = 2, 40 pixels high, border 3 and whitespace 2: offsets
// 5 and 3, image 103 x 47, border over the 102 columns left of the extra one.
void TestSymbolRaster::borderAndBox()
{
    QFETCH(int, options);
    QFETCH(bool, sides);
    std::unique_ptr<SymbolRecord> rec = makeRecord(20, 2.0f);
    rec->zint->height = 40;
    rec->zint->border_width = 3;
    rec->zint->whitespace_width = 2;
    rec->zint->output_options = options;
    QCOMPARE(encode(*rec, "A"), 0);
    QCOMPARE(rec->bitmapWidth, 103);
    QCOMPARE(rec->bitmapHeight, 47);
    for (int y = 0; y < 47; ++y) {
        for (int x = 0; x < 103; ++x) {
            const bool band = (y >= 1 && y <= 3) || y >= 44;
            const bool side = sides && y >= 1 && (x <= 2 || (x >= 99 && x <= 101));
            const bool bar = y >= 4 && y <= 43 && x >= 5 && x < 97 && rec->moduleIsSet(0, (x - 5) / 2);
            const int expected = (x <= 101 && y >= 1 && (band || side || bar)) ? 1 : 0;
            QCOMPARE(pixel(*rec, x, y), expected);
        }
    }
}

void TestSymbolRaster::textLayout_data()
{
    QTest::addColumn<int>("stretch");
    QTest::addColumn<float>("scale");
    QTest::addColumn<int>("glyphWidth");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("aligned");
    QTest::addColumn<int>("symbolModules");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("box");
    QTest::addColumn<int>("x0");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QVector<int>>("glyphX"); // left edge of every glyph drawn

    // Widened layout (stretch 0, or N <= 1): A = int(gw x N + 0.5), glyphs advance by A + g.
    QTest::newRow("centre: T = 46, start = anchor - 23")
            << 0 << 1.0f << 10 << 8 << 0 << true << 200 << 100 << 0 << 0 << QByteArray("123")
            << QVector<int> {77, 95, 113};
    QTest::newRow("centre at N 2: A = 10, T = 36") << 0 << 2.0f << 5 << 3 << 0 << true << 100 << 120 << 0 << 20
                                                   << QByteArray("123") << QVector<int> {102, 115, 128};
    QTest::newRow("left: anchor - B / 2") << 0 << 1.0f << 10 << 8 << 1 << true << 200 << 120 << 0 << 20
                                          << QByteArray("123") << QVector<int> {20, 38, 56};
    QTest::newRow("right: anchor + (B - B / 2) - T") << 0 << 1.0f << 10 << 8 << 2 << true << 200 << 120 << 0 << 20
                                                     << QByteArray("123") << QVector<int> {174, 192, 210};
    QTest::newRow("negative start becomes 0") << 0 << 1.0f << 10 << 8 << 0 << true << 200 << 10 << 0 << 0
                                              << QByteArray("12345") << QVector<int> {0, 18, 36, 54, 72};
    QTest::newRow("justified AB: spacing 80") << 0 << 1.0f << 10 << 8 << 3 << true << 100 << 50 << 0 << 0
                                              << QByteArray("AB") << QVector<int> {0, 90};
    QTest::newRow("justified three, last at x0 + B - A") << 0 << 1.0f << 10 << 8 << 3 << true << 100 << 80 << 0 << 30
                                                         << QByteArray("ABC") << QVector<int> {30, 75, 120};
    QTest::newRow("justified one byte at the right end") << 0 << 1.0f << 10 << 8 << 3 << true << 100 << 80 << 0
                                                         << 30 << QByteArray("A") << QVector<int> {120};
    QTest::newRow("stretch 1 at N 1 is widened: start clamps to 0")
            << 1 << 1.0f << 10 << 8 << 0 << true << 200 << 10 << 0 << 0 << QByteArray("12345")
            << QVector<int> {0, 18, 36, 54, 72};
    QTest::newRow("alignment 7 centres") << 0 << 1.0f << 10 << 8 << 7 << true << 200 << 100 << 0 << 0
                                         << QByteArray("123") << QVector<int> {77, 95, 113};
    QTest::newRow("group: from the box's left edge, any alignment")
            << 0 << 2.0f << 5 << 2 << 2 << false << 100 << 40 << 84 << 0 << QByteArray("123456")
            << QVector<int> {40, 52, 64, 76, 88, 100};

    // One-to-one layout (stretch 1 and N > 1): P = n (gw + g) - g, glyphs advance by gw + g.
    QTest::newRow("1:1 centre: anchor - P / 2") << 1 << 2.0f << 10 << 4 << 0 << true << 100 << 130 << 0 << 30
                                                << QByteArray("123") << QVector<int> {111, 125, 139};
    QTest::newRow("1:1 left: anchor - B / 2") << 1 << 2.0f << 10 << 4 << 1 << true << 100 << 130 << 0 << 30
                                              << QByteArray("123") << QVector<int> {30, 44, 58};
    QTest::newRow("1:1 right: x0 + B - P") << 1 << 2.0f << 10 << 4 << 2 << true << 100 << 130 << 0 << 30
                                           << QByteArray("123") << QVector<int> {192, 206, 220};
    QTest::newRow("1:1 negative start: glyphs left of 0 are not drawn")
            << 1 << 2.0f << 10 << 8 << 0 << true << 200 << 10 << 0 << 0 << QByteArray("12345")
            << QVector<int> {5, 23, 41};
    QTest::newRow("1:1 justified: last at start + B - gw") << 1 << 2.0f << 10 << 4 << 3 << true << 100 << 130 << 0
                                                           << 30 << QByteArray("123")
                                                           << QVector<int> {30, 125, 220};
    QTest::newRow("1:1 group centred in its box") << 1 << 2.0f << 5 << 1 << 0 << false << 100 << 40 << 84 << 0
                                                  << QByteArray("123456") << QVector<int> {65, 71, 77, 83, 89, 95};
    QTest::newRow("1:1 group left") << 1 << 2.0f << 5 << 1 << 1 << false << 100 << 40 << 84 << 0
                                    << QByteArray("123456") << QVector<int> {40, 46, 52, 58, 64, 70};
    QTest::newRow("1:1 group right") << 1 << 2.0f << 5 << 1 << 2 << false << 100 << 40 << 84 << 0
                                     << QByteArray("123456") << QVector<int> {89, 95, 101, 107, 113, 119};

    // A line wider than the symbol at its spacing: the spacing narrows to
    // the largest that fits, down to 0. "C128-TEST-42" is 12 bytes.
    const QByteArray label("C128-TEST-42");
    QTest::newRow("fits exactly: spacing kept") << 0 << 1.0f << 10 << 8 << 0 << true << 208 << 104 << 0 << 0
                                                << label << steps(0, 18, 12);
    QTest::newRow("one pixel too wide: spacing 7") << 0 << 1.0f << 10 << 8 << 0 << true << 207 << 104 << 0 << 0
                                                   << label << steps(6, 17, 12);
    QTest::newRow("167 pixels at N 1: spacing 4, the whole line")
            << 0 << 1.0f << 10 << 8 << 0 << true << 167 << 84 << 0 << 0 << label << steps(2, 14, 12);
    QTest::newRow("narrowed, left") << 0 << 1.0f << 10 << 8 << 1 << true << 167 << 104 << 0 << 20 << label
                                    << steps(21, 14, 12);
    QTest::newRow("narrowed, right") << 0 << 1.0f << 10 << 8 << 2 << true << 167 << 104 << 0 << 20 << label
                                     << steps(24, 14, 12);
    QTest::newRow("narrowed, widened at N 2") << 0 << 2.0f << 5 << 8 << 0 << true << 84 << 84 << 0 << 0 << label
                                              << steps(2, 14, 12);
    QTest::newRow("narrowed, 1:1 at N 2") << 1 << 2.0f << 10 << 8 << 0 << true << 84 << 104 << 0 << 20 << label
                                          << steps(22, 14, 12);

    // Glyphs wider than the symbol even without spacing (120 pixels under
    // 100): unspaced and centred on the anchor whatever the alignment, for
    // the raster widens the image to hold them. Here the symbol's left edge
    // x0 is 50, its centre 100.
    QTest::newRow("glyphs alone too wide: centred, unspaced") << 0 << 1.0f << 10 << 8 << 0 << true << 100 << 100
                                                              << 0 << 50 << label << steps(40, 10, 12);
    QTest::newRow("glyphs alone too wide, left: centred") << 0 << 1.0f << 10 << 8 << 1 << true << 100 << 100 << 0
                                                          << 50 << label << steps(40, 10, 12);
    QTest::newRow("glyphs alone too wide, right: centred") << 0 << 1.0f << 10 << 8 << 2 << true << 100 << 100 << 0
                                                           << 50 << label << steps(40, 10, 12);
    QTest::newRow("glyphs alone too wide, justified: centred, unspaced")
            << 0 << 1.0f << 10 << 8 << 3 << true << 100 << 100 << 0 << 50 << label << steps(40, 10, 12);
    QTest::newRow("glyphs alone too wide, 1:1: centred") << 1 << 2.0f << 10 << 8 << 0 << true << 50 << 100 << 0
                                                         << 50 << label << steps(40, 10, 12);
    QTest::newRow("glyphs alone too wide, 1:1 left: centred") << 1 << 2.0f << 10 << 8 << 1 << true << 50 << 100
                                                              << 0 << 50 << label << steps(40, 10, 12);
    QTest::newRow("glyphs alone too wide, 1:1 right: centred") << 1 << 2.0f << 10 << 8 << 2 << true << 50 << 100
                                                               << 0 << 50 << label << steps(40, 10, 12);
    QTest::newRow("glyphs alone too wide, 1:1 justified: centred, unspaced")
            << 1 << 2.0f << 10 << 8 << 3 << true << 50 << 100 << 0 << 50 << label << steps(40, 10, 12);
    QTest::newRow("glyphs alone too wide, widened at N 2") << 0 << 2.0f << 5 << 8 << 0 << true << 50 << 100 << 0
                                                           << 50 << label << steps(40, 10, 12);
    QTest::newRow("glyphs alone too wide at the left edge: nothing drawn left of 0")
            << 0 << 1.0f << 10 << 8 << 0 << true << 100 << 50 << 0 << 0 << label << steps(0, 10, 11);
    QTest::newRow("negative spacing is kept") << 0 << 1.0f << 10 << -2 << 1 << true << 40 << 20 << 0 << 0
                                              << QByteArray("123") << QVector<int> {0, 8, 16};
    QTest::newRow("digit group that fits its box keeps its spacing")
            << 0 << 1.0f << 5 << 8 << 0 << false << 10 << 40 << 31 << 0 << QByteArray("123")
            << QVector<int> {40, 53, 66};
    QTest::newRow("digit group wider than its box: spacing narrowed")
            << 0 << 1.0f << 5 << 8 << 0 << false << 10 << 40 << 20 << 0 << QByteArray("123")
            << QVector<int> {40, 47, 54};
    QTest::newRow("1:1 digit group narrowed, centred in its box")
            << 1 << 2.0f << 5 << 8 << 0 << false << 10 << 40 << 20 << 0 << QByteArray("123")
            << QVector<int> {41, 48, 55};
    QTest::newRow("digit group wider than its box unspaced: from its left edge")
            << 0 << 1.0f << 10 << 8 << 0 << false << 10 << 40 << 20 << 0 << QByteArray("123")
            << QVector<int> {40, 50, 60};

    // Glyphs drawn one to one (stretch 1) are gw wide below N 1 as well:
    // their cells do not overlap.
    QTest::newRow("stretch 1 at N 0.5: cells gw wide") << 1 << 0.5f << 10 << 2 << 1 << true << 200 << 60 << 0 << 10
                                                       << QByteArray("123") << QVector<int> {10, 22, 34};

    // Spacing from a message file, at the ends of int: narrowed to fit, and
    // nothing overflows on the way; positions that leave the image draw
    // nothing.
    QTest::newRow("spacing 2^31 - 1, left: narrowed to fit")
            << 0 << 1.0f << 10 << INT_MAX << 1 << true << 200 << 120 << 0 << 20 << QByteArray("123")
            << QVector<int> {20, 115, 210};
    QTest::newRow("spacing 2^31 - 1, centre: narrowed to fit")
            << 0 << 1.0f << 10 << INT_MAX << 0 << true << 200 << 120 << 0 << 20 << QByteArray("123")
            << QVector<int> {20, 115, 210};
    QTest::newRow("spacing 2^31 - 1, 1:1 right: narrowed to fit")
            << 1 << 2.0f << 10 << INT_MAX << 2 << true << 100 << 130 << 0 << 30 << QByteArray("123")
            << QVector<int> {30, 125, 220};
    QTest::newRow("spacing 2^31 - 1, group: narrowed to its box")
            << 0 << 1.0f << 10 << INT_MAX << 0 << false << 200 << 120 << 30 << 0 << QByteArray("123")
            << QVector<int> {120, 130, 140};
    QTest::newRow("spacing -2^31, left: glyphs stacked at the first")
            << 0 << 1.0f << 10 << INT_MIN << 1 << true << 200 << 120 << 0 << 20 << QByteArray("123")
            << QVector<int> {20};

    // Bytes without a glyph in the 95-glyph table draw nothing and keep their place.
    QTest::newRow("0x7F keeps its place") << 0 << 1.0f << 10 << 8 << 0 << true << 200 << 100 << 0 << 0
                                          << QByteArray("A\x7f" "B") << QVector<int> {77, 113};
    QTest::newRow("0xA1 and 0xFF keep their places") << 0 << 1.0f << 10 << 8 << 0 << true << 200 << 100 << 0 << 0
                                                     << QByteArray("A\xa1\xff" "B") << QVector<int> {68, 122};
    QTest::newRow("controls and 0x80-0xA0 keep their places") << 0 << 1.0f << 10 << 8 << 0 << true << 200 << 100
                                                              << 0 << 0 << QByteArray("\x1f" "A\x80\xa0")
                                                              << QVector<int> {86};
}

void TestSymbolRaster::textLayout()
{
    QFETCH(int, stretch);
    QFETCH(float, scale);
    QFETCH(int, glyphWidth);
    QFETCH(int, spacing);
    QFETCH(int, alignment);
    QFETCH(bool, aligned);
    QFETCH(int, symbolModules);
    QFETCH(int, anchor);
    QFETCH(int, box);
    QFETCH(int, x0);
    QFETCH(QByteArray, text);
    QFETCH(QVector<int>, glyphX);

    constexpr int kHeight = 6;
    const std::vector<unsigned char> glyphs = leftColumnGlyphs(glyphWidth, kHeight);
    std::unique_ptr<SymbolRecord> rec = SymbolRecord::create();
    useGlyphs(*rec, glyphs, glyphWidth, kHeight);
    rec->moduleScale = scale;
    rec->stretch = stretch;
    rec->letterSpacing = spacing;
    rec->alignment = alignment;
    rec->zint->width = symbolModules;

    std::vector<unsigned char> pixels(size_t(400 * kHeight), 0);
    BitmapTextParams p;
    p.pixels = pixels.data();
    p.imageWidth = 400;
    p.imageHeight = kHeight;
    p.text = reinterpret_cast<const unsigned char *>(text.constData());
    p.length = text.size();
    p.alignedToSymbol = aligned;
    p.anchor = anchor;
    p.boxWidth = box;
    p.x0 = x0;
    p.top = 0;
    p.record = rec.get();
    draw_bitmap_text(p);

    // Each glyph is a line in its first column, int(N + 0.5) pixels wide when widened.
    const int dot = stretch == 1 ? 1 : int(scale + 0.5f);
    QVector<int> starts;
    for (int x = 0; x < 400; ++x) {
        if (pixels[size_t(x)] && (x == 0 || !pixels[size_t(x - 1)]))
            starts.append(x);
    }
    QCOMPARE(starts, glyphX);
    for (int x : glyphX) {
        for (int r = 0; r < kHeight; ++r) {
            for (int k = 0; k < dot; ++k)
                QCOMPARE(int(pixels[size_t(r * 400 + x + k)]), 1);
        }
        QCOMPARE(int(pixels[size_t(x + dot)]), 0);
    }
}

// Glyph c is found at index c - 32 and read most significant bit first: a
// table whose glyph for code c has one pixel, in row (c - 32) mod 7 and column
// (c - 32) mod 11, shows that pixel where the code is drawn.
void TestSymbolRaster::glyphIndexAndBitOrder()
{
    constexpr int gw = 11; // two bytes a row
    constexpr int gh = 7;
    const std::vector<unsigned char> glyphs = makeGlyphTable(gw, gh, [](int code, int row, int column) {
        return row == (code - 32) % gh && column == (code - 32) % gw;
    });
    std::unique_ptr<SymbolRecord> rec = SymbolRecord::create();
    useGlyphs(*rec, glyphs, gw, gh);
    rec->alignment = 1;
    rec->zint->width = 400;
    const QByteArray text("!A~ 9z(J*"); // '(' 'J' '*' reach the second byte of a row
    const int advance = gw + 2;
    rec->letterSpacing = 2;

    std::vector<unsigned char> pixels(size_t(400 * gh), 0);
    BitmapTextParams p;
    p.pixels = pixels.data();
    p.imageWidth = 400;
    p.imageHeight = gh;
    p.text = reinterpret_cast<const unsigned char *>(text.constData());
    p.length = text.size();
    p.anchor = 200; // left alignment: start at anchor - 200 = 0
    p.record = rec.get();
    draw_bitmap_text(p);

    int inked = 0;
    for (int i = 0; i < text.size(); ++i) {
        const int index = uchar(text[i]) - 32;
        for (int r = 0; r < gh; ++r) {
            for (int k = 0; k < advance; ++k) {
                const bool expected = r == index % gh && k == index % gw;
                QCOMPARE(bool(pixels[size_t(r * 400 + i * advance + k)]), expected);
                inked += expected ? 1 : 0;
            }
        }
    }
    QCOMPARE(inked, text.size());
}

// A widened glyph at the right edge is cut: nothing is drawn outside the
// image and the part inside is drawn.
void TestSymbolRaster::wideGlyphClippedAtRightEdge()
{
    constexpr int gw = 8;
    constexpr int gh = 3;
    const std::vector<unsigned char> glyphs = makeGlyphTable(gw, gh, [](int, int, int) { return true; });
    std::unique_ptr<SymbolRecord> rec = SymbolRecord::create();
    useGlyphs(*rec, glyphs, gw, gh);
    rec->moduleScale = 3.0f;
    rec->alignment = 2;
    rec->zint->width = 10;

    // A guard column right of the image catches any write past its edge.
    constexpr int width = 20;
    std::vector<unsigned char> pixels(size_t((width + 1) * gh), 0);
    BitmapTextParams p;
    p.pixels = pixels.data();
    p.imageWidth = width;
    p.imageHeight = gh - 1; // the last glyph row falls below the image
    p.text = reinterpret_cast<const unsigned char *>("W");
    p.length = 1;
    p.anchor = 30; // right: 30 + (30 - 15) - 24 = 21: starts beyond the image
    p.record = rec.get();
    draw_bitmap_text(p);
    QVERIFY(std::all_of(pixels.begin(), pixels.end(), [](unsigned char v) { return v == 0; }));

    // Right: 10 + 15 - 24 = 1. Of the 24 pixels 19 are inside, room for
    // int(19 / 3 + 0.5) = 6 whole glyph columns: pixels 1 to 18.
    p.anchor = 10;
    draw_bitmap_text(p);
    for (int r = 0; r < gh; ++r) {
        for (int x = 0; x < width; ++x)
            QCOMPARE(int(pixels[size_t(r * width + x)]), (r < gh - 1 && x >= 1 && x <= 18) ? 1 : 0);
    }
    for (int x = width * (gh - 1); x < int(pixels.size()); ++x)
        QCOMPARE(int(pixels[size_t(x)]), 0);
}

void TestSymbolRaster::recordTextAsLatin1_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("drawnAs"); // a text that must give the same picture

    QTest::newRow("0xC2 at the end is dropped") << QByteArray("AB\xc2") << QByteArray("AB");
    QTest::newRow("0xC3 at the end is dropped") << QByteArray("AB\xc3") << QByteArray("AB");
    QTest::newRow("0xC3 0xA9 is one byte without a glyph") << QByteArray("A\xc3\xa9" "B") << QByteArray("A\x7f" "B");
    QTest::newRow("0xC2 b gives b") << QByteArray("A\xc2" "BC") << QByteArray("ABC");
    QTest::newRow("other bytes from 0x80 are dropped") << QByteArray("A\xe2\x82\xac" "B") << QByteArray("AB");
}

// The record's text is UTF-8; the raster draws it as Latin-1.
void TestSymbolRaster::recordTextAsLatin1()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, drawnAs);
    const std::vector<unsigned char> glyphs = leftColumnGlyphs(kGlyphWidth, 7);
    const QVector<QByteArray> rows {"1011001110001011101110110100"};
    QByteArray pictures[2];
    int i = 0;
    for (const QByteArray &t : {text, drawnAs}) {
        std::unique_ptr<SymbolRecord> rec = handMadeRecord(20, rows, 20.0f, t);
        useGlyphs(*rec, glyphs, kGlyphWidth, 7);
        rec->moduleScale = 3.0f;
        rec->letterSpacing = 2;
        QCOMPARE(plot_mono_raster(*rec, 0), 0);
        QCOMPARE(rec->bitmapHeight, 20 + 7 + 1);
        pictures[i++] = bitmapBytes(*rec);
    }
    QCOMPARE(pictures[0], pictures[1]);
}

void TestSymbolRaster::rightEndsFromTheSymbolsLeftEdge_data()
{
    QTest::addColumn<int>("stretch");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QVector<int>>("glyphX");

    // Code 128 "A" (46 modules) at N = 2 with whitespace 10: x0 = 10, B = 92.
    // Glyphs 5 wide, spacing 3, text "A".
    QTest::newRow("1:1 right ends at x0 + B") << 1 << 2 << QVector<int> {97};
    QTest::newRow("widened justified ends at x0 + B - A") << 0 << 3 << QVector<int> {92};
}

// With a quiet zone left of the symbol the right-hand layouts still end at
// the symbol's right edge.
void TestSymbolRaster::rightEndsFromTheSymbolsLeftEdge()
{
    QFETCH(int, stretch);
    QFETCH(int, alignment);
    QFETCH(QVector<int>, glyphX);
    const std::vector<unsigned char> glyphs = leftColumnGlyphs(kGlyphWidth, 8);
    std::unique_ptr<SymbolRecord> rec = makeRecord(20, 2.0f);
    useGlyphs(*rec, glyphs, kGlyphWidth, 8);
    rec->zint->show_hrt = 1;
    rec->zint->whitespace_width = 10;
    rec->zint->height = 20;
    rec->stretch = stretch;
    rec->alignment = alignment;
    rec->letterSpacing = 3;
    QCOMPARE(encode(*rec, "A"), 0);
    QCOMPARE(rec->bitmapWidth, 92 + 20 + 1);
    QCOMPARE(runStarts(*rec, rec->bitmapHeight - 1), glyphX);
}

void TestSymbolRaster::lineWiderThanItsSymbolWidensTheImage_data()
{
    QTest::addColumn<int>("stretch");
    QTest::addColumn<float>("scale");
    QTest::addColumn<int>("glyphWidth");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("whitespace");
    QTest::addColumn<int>("border");
    QTest::addColumn<int>("options");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("width");      // of the upright image
    QTest::addColumn<int>("widenLeft");  // columns added left of the symbol
    QTest::addColumn<int>("lineStart");  // the first glyph's left edge

    // A symbol of 28 modules at N 2: 56 pixels, its image 57 wide, its
    // centre at 28. "ABCDEFGH" one to one in cells of 9: 72 pixels, from
    // 28 - 36 = -8 to 64: the image gains 8 columns on the left and 7 on
    // the right, and is as wide as the line.
    QTest::newRow("1:1, centre") << 1 << 2.0f << 9 << 0 << 0 << 0 << 0 << 0 << 72 << 8 << 0;
    QTest::newRow("1:1, left: centred") << 1 << 2.0f << 9 << 1 << 0 << 0 << 0 << 0 << 72 << 8 << 0;
    QTest::newRow("1:1, right: centred") << 1 << 2.0f << 9 << 2 << 0 << 0 << 0 << 0 << 72 << 8 << 0;
    QTest::newRow("1:1, justified: centred") << 1 << 2.0f << 9 << 3 << 0 << 0 << 0 << 0 << 72 << 8 << 0;
    // Widened cells of 5 at N 2 are 10 pixels: 80, from -12 to 68.
    QTest::newRow("widened at N 2") << 0 << 2.0f << 5 << 0 << 0 << 0 << 0 << 0 << 80 << 12 << 0;
    QTest::newRow("widened, right: centred") << 0 << 2.0f << 5 << 2 << 0 << 0 << 0 << 0 << 80 << 12 << 0;
    // A quiet zone of 10 on each side: 77 wide, centre 38, the line from 2
    // to 74 fits without widening (left alignment cut it at 77 before).
    QTest::newRow("room in the quiet zone: not widened") << 1 << 2.0f << 9 << 1 << 10 << 0 << 0 << 0 << 77 << 0 << 2;
    // A border of 2 with a box: 61 wide, centre 30, the line from -6 to 66.
    QTest::newRow("box: moves with the symbol") << 1 << 2.0f << 9 << 0 << 0 << 2 << 4 << 0 << 72 << 6 << 0;
    QTest::newRow("bind: moves with the symbol") << 1 << 2.0f << 9 << 0 << 0 << 2 << 2 << 0 << 72 << 6 << 0;
    QTest::newRow("turned 90") << 1 << 2.0f << 9 << 0 << 0 << 0 << 0 << 90 << 72 << 8 << 0;
    QTest::newRow("turned 180") << 0 << 2.0f << 5 << 1 << 0 << 0 << 0 << 180 << 80 << 12 << 0;
    QTest::newRow("turned 270") << 1 << 2.0f << 9 << 2 << 0 << 2 << 4 << 270 << 72 << 6 << 0;
}

// A line aligned to the symbol whose glyphs are wider than the symbol
// widens the image just enough, on either side: the whole line is drawn,
// unspaced, with the symbol (bars, border and box) as it is drawn without
// a line, centred above it.
void TestSymbolRaster::lineWiderThanItsSymbolWidensTheImage()
{
    QFETCH(int, stretch);
    QFETCH(float, scale);
    QFETCH(int, glyphWidth);
    QFETCH(int, alignment);
    QFETCH(int, whitespace);
    QFETCH(int, border);
    QFETCH(int, options);
    QFETCH(int, rotation);
    QFETCH(int, width);
    QFETCH(int, widenLeft);
    QFETCH(int, lineStart);

    constexpr int gh = 6;
    const QByteArray text("ABCDEFGH");
    const std::vector<unsigned char> glyphs = frameGlyphs(glyphWidth, gh);
    const QVector<QByteArray> rows {"1011001110001011101110110100"};
    std::unique_ptr<SymbolRecord> bare = handMadeRecord(20, rows, 20.0f);
    std::unique_ptr<SymbolRecord> rec = handMadeRecord(20, rows, 20.0f, text);
    for (SymbolRecord *r : {bare.get(), rec.get()}) {
        useGlyphs(*r, glyphs, glyphWidth, gh);
        r->moduleScale = scale;
        r->stretch = stretch;
        r->alignment = alignment;
        r->letterSpacing = 8;
        r->zint->whitespace_width = whitespace;
        r->zint->border_width = border;
        r->zint->output_options = options;
    }
    QCOMPARE(plot_mono_raster(*bare, 0), 0);
    QCOMPARE(plot_mono_raster(*rec, rotation), 0);
    const int height = bare->bitmapHeight + gh;
    const bool turned = rotation == 90 || rotation == 270;
    QCOMPARE(rec->bitmapWidth, turned ? height : width);
    QCOMPARE(rec->bitmapHeight, turned ? width : height);

    // The symbol, moved right by what was added on its left.
    for (int y = 0; y < bare->bitmapHeight; ++y) {
        for (int x = 0; x < width; ++x) {
            const int bareX = x - widenLeft;
            const int expected = bareX >= 0 && bareX < bare->bitmapWidth ? pixel(*bare, bareX, y) : 0;
            QVERIFY2(uprightPixel(*rec, rotation, width, height, x, y) == expected,
                     qPrintable(QStringLiteral("symbol pixel %1, %2").arg(x).arg(y)));
        }
    }
    // Every glyph whole, unspaced, and nothing else.
    const int pitch = stretch == 1 ? glyphWidth : int(glyphWidth * scale + 0.5f);
    QVector<int> lefts;
    for (int i = 0; i < text.size(); ++i)
        lefts.append(lineStart + i * pitch);
    const QVector<bool> ink = frameColumns(width, lefts, glyphWidth, stretch, scale);
    QVERIFY(lefts.last() + (stretch == 1 ? glyphWidth : int(glyphWidth * scale + 0.5f)) <= width);
    for (int y = bare->bitmapHeight; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            QVERIFY2(uprightPixel(*rec, rotation, width, height, x, y) == (ink[x] ? 1 : 0),
                     qPrintable(QStringLiteral("text pixel %1, %2").arg(x).arg(y)));
        }
    }
}

void TestSymbolRaster::upceanDigitsGroupedOrOneLine_data()
{
    QTest::addColumn<int>("symbology");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("stretch");
    QTest::addColumn<float>("scale");
    QTest::addColumn<int>("glyphWidth");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("widenLeft");
    QTest::addColumn<QVector<int>>("glyphX"); // left edge of every digit, in text order
    QTest::addColumn<bool>("grouped");        // the guard bars reach into the text

    // EAN-13 widened at N 1, cells of 12: quiet zones 11 and 7, the image
    // 114 wide, x0 = 11. Six digits are 72 wide, a half's box 42: grouped,
    // each half ran over the next (the right half past the quiet zone). One
    // line instead: 13 x 12 = 156, unspaced, centred on 11 + 47 = 58, from
    // -20 to 136: 20 columns on the left, 22 on the right.
    QTest::newRow("EAN-13, halves wider than their boxes: one line")
            << 13 << QByteArray("123456789012") << 0 << 1.0f << 12 << 8 << 156 << 20 << steps(0, 12, 13) << false;
    // UPC-A one to one at N 2, cells of 20 (five are 100, a box 68): the
    // image 227 wide, x0 = 18; twelve digits, 240, centred on 18 + 94 =
    // 112, from -8 to 232.
    QTest::newRow("UPC-A, halves wider than their boxes: one line")
            << 34 << QByteArray("12345678901") << 1 << 2.0f << 20 << 8 << 240 << 8 << steps(0, 20, 12) << false;
    // EAN-13 one to one at N 2, x0 = 22. Cells of 14: six fill a half's
    // 84 pixels unspaced; the first digit centred in its box (8 wide from
    // 22 + int(-14 + 0.5) = 9) from 9 + 4 - 7 = 6, to 20, left of the start
    // guard at 22.
    QVector<int> filled {6};
    filled += steps(28, 14, 6);
    filled += steps(122, 14, 6);
    QTest::newRow("EAN-13, halves filling their boxes: grouped")
            << 13 << QByteArray("123456789012") << 1 << 2.0f << 14 << 8 << 227 << 0 << filled << true;
    // Cells of 15: six are 90. One line of 195 centred on 116: from 19.
    QTest::newRow("EAN-13, halves a pixel a digit too wide: one line")
            << 13 << QByteArray("123456789012") << 1 << 2.0f << 15 << 8 << 227 << 0 << steps(19, 15, 13) << false;
    // UPC-E at N 2, x0 = 18, the image 135 wide, cells of 14: the first
    // digit from 5 + 4 - 7 = 2 to 16, the six in their box, the check digit
    // from 18 + 104 + 6 - 7 = 121, right of the last guard bar (module 51,
    // pixel 120), to the image's right edge.
    QVector<int> upce {2};
    upce += steps(24, 14, 6);
    upce.append(121);
    QTest::newRow("UPC-E, outer digits clear of their guards: grouped")
            << 37 << QByteArray("1234567") << 1 << 2.0f << 14 << 8 << 135 << 0 << upce << true;
    // A spacing of -10 (only a message file holds one) fits cells of 22 in a
    // half's box (6 x 22 - 50 = 82), but EAN-13's first digit, centred in
    // its box from 9 + 4 - 11 = 2, reaches the start guard at 22: one line,
    // 13 x 12 + 10 = 166 wide, centred on 116 from 33, advancing by 12.
    QTest::newRow("EAN-13, first digit over the start guard: one line")
            << 13 << QByteArray("123456789012") << 1 << 2.0f << 22 << -10 << 227 << 0 << steps(33, 12, 13) << false;
}

// The digits of a UPC/EAN symbol are drawn in their groups, the guard bars
// reaching into them, where every group keeps to its room: its box between
// the guards, or for a single digit outside them, clear of its guard. Where
// one does not, they are one line centred under the symbol, the image
// widened for it as for any line, and the guard bars stop with the bars.
// Either way no digit is cut or skipped, the symbol moving right by what was
// added on its left.
void TestSymbolRaster::upceanDigitsGroupedOrOneLine()
{
    QFETCH(int, symbology);
    QFETCH(QByteArray, data);
    QFETCH(int, stretch);
    QFETCH(float, scale);
    QFETCH(int, glyphWidth);
    QFETCH(int, spacing);
    QFETCH(int, width);
    QFETCH(int, widenLeft);
    QFETCH(QVector<int>, glyphX);
    QFETCH(bool, grouped);

    constexpr int gh = 10;
    const std::vector<unsigned char> glyphs = frameGlyphs(glyphWidth, gh);
    std::unique_ptr<SymbolRecord> bare = makeRecord(symbology, scale);
    std::unique_ptr<SymbolRecord> rec = makeRecord(symbology, scale);
    for (SymbolRecord *r : {bare.get(), rec.get()}) {
        useGlyphs(*r, glyphs, glyphWidth, gh);
        r->stretch = stretch;
        r->letterSpacing = spacing;
        r->zint->height = 40;
    }
    rec->zint->show_hrt = 1;
    QCOMPARE(encode(*bare, data), 0);
    QCOMPARE(encode(*rec, data), 0);
    QCOMPARE(rec->bitmapWidth, width);
    QCOMPARE(rec->bitmapHeight, bare->bitmapHeight + gh / 2);

    // The start guard reaches into the top row of the text where grouped.
    const int quietLeft = symbology == 13 ? 11 : 9;
    const int guardX = widenLeft + int(quietLeft * scale + 0.5f);
    QCOMPARE(pixel(*rec, guardX, rec->bitmapHeight - gh), grouped ? 1 : 0);

    // The bars as without the digits.
    for (int y = 0; y < rec->bitmapHeight - gh; ++y) {
        for (int x = 0; x < width; ++x) {
            const int bareX = x - widenLeft;
            const int expected = bareX >= 0 && bareX < bare->bitmapWidth ? pixel(*bare, bareX, y) : 0;
            QVERIFY2(pixel(*rec, x, y) == expected, qPrintable(QStringLiteral("symbol pixel %1, %2").arg(x).arg(y)));
        }
    }
    // Every digit's frame in the bottom row, below the guards, and nothing else.
    const QVector<bool> ink = frameColumns(width, glyphX, glyphWidth, stretch, scale);
    const int bottom = rec->bitmapHeight - 1;
    for (int x = 0; x < width; ++x)
        QVERIFY2(pixel(*rec, x, bottom) == (ink[x] ? 1 : 0), qPrintable(QStringLiteral("digit pixel %1").arg(x)));
}

void TestSymbolRaster::addOnDigitsStandOnTheirBars_data()
{
    QTest::addColumn<int>("symbology");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("stretch");
    QTest::addColumn<float>("scale");
    QTest::addColumn<int>("glyphWidth");
    QTest::addColumn<int>("glyphHeight");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("border");
    QTest::addColumn<int>("options");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("widenLeft");
    QTest::addColumn<QVector<int>>("addOnX"); // left edges of the add-on's digits
    QTest::addColumn<int>("digitsBottom");    // rows between their cells and the image's bottom edge
    QTest::addColumn<int>("barLower");        // the add-on's bars: rows above the bottom edge, [lower, top)
    QTest::addColumn<int>("barTop");
    QTest::addColumn<QVector<int>>("mainX"); // left edges of the main digits drawn as one line; empty: grouped

    // Bars 40 rows high, spacing 8. EAN-13+2 at N 1: quiet zones 11 and 5,
    // the image 139 wide; the add-on 20 modules from module 102, pixel 113.
    // Two widened cells of 5 and the spacing, 18, fit its 20: centred on
    // 113 + 10, from 114. Text 6 high: its bars 3 rows shorter, 5 lower,
    // rows 1 to 38; the digits stand on them, rows 38 to 44 of the 47.
    QTest::newRow("EAN-13+2, under the top edge") << 13 << QByteArray("123456789012+12") << 0 << 1.0f << 5 << 6 << 0
                                                  << 0 << 0 << 139 << 47 << 0 << QVector<int> {114, 127} << 38 << 1
                                                  << 38 << QVector<int>();
    QTest::newRow("EAN-13+2, right") << 13 << QByteArray("123456789012+12") << 0 << 1.0f << 5 << 6 << 2 << 0 << 0
                                     << 139 << 47 << 0 << QVector<int> {115, 128} << 38 << 1 << 38 << QVector<int>();
    QTest::newRow("EAN-13+2, left") << 13 << QByteArray("123456789012+12") << 0 << 1.0f << 5 << 6 << 1 << 0 << 0
                                    << 139 << 47 << 0 << QVector<int> {113, 126} << 38 << 1 << 38 << QVector<int>();
    // Text 12 high: the bars from row 7, the digits from 44 to 56, three
    // rows above the image sized for the symbol (53): it grows at the top.
    QTest::newRow("EAN-13+2, taller than the room: the image grows")
            << 13 << QByteArray("123456789012+12") << 0 << 1.0f << 5 << 12 << 0 << 0 << 0 << 139 << 56 << 0
            << QVector<int> {114, 127} << 44 << 7 << 44 << QVector<int>();
    // A box of 2: everything 2 right and the symbol 2 up. Text 6 high: the
    // bars from row 3 to 40, the top band over rows 48 and 49; the digits
    // fit under it (40 to 46)...
    QTest::newRow("EAN-13+2 in a box, under the band")
            << 13 << QByteArray("123456789012+12") << 0 << 1.0f << 5 << 6 << 0 << 2 << int(BARCODE_BOX) << 143 << 51
            << 0 << QVector<int> {116, 129} << 40 << 3 << 40 << QVector<int>();
    // ... 12 high they do not (the bars from row 9 to 46, the band over
    // rows 54 and 55): they stand on the band, rows 56 to 68 (57 as sized).
    QTest::newRow("EAN-13+2 in a box, over the band")
            << 13 << QByteArray("123456789012+12") << 0 << 1.0f << 5 << 12 << 0 << 2 << int(BARCODE_BOX) << 143 << 68
            << 0 << QVector<int> {116, 129} << 56 << 9 << 46 << QVector<int>();
    QTest::newRow("EAN-13+2 bound, over the band")
            << 13 << QByteArray("123456789012+12") << 0 << 1.0f << 5 << 12 << 0 << 2 << int(BARCODE_BIND) << 143
            << 68 << 0 << QVector<int> {116, 129} << 56 << 9 << 46 << QVector<int>();
    // UPC-A+5 one to one at N 2, cells of 24, text 20 high: five digits
    // are 120 in a half's 68, so the main digits are one line of 288,
    // centred on 18 + 94 from -32. The add-on, 47 modules from module 104
    // (pixel 226), 94 pixels: its five digits unspaced, 120, centred from
    // 212, are moved to start at its first bar and end at 346, 15 past the
    // image (331). UPC's add-on bars are 8 rows shorter, rows 20 to 52; the
    // digits 52 to 72 (the image 61 high as sized for the symbol).
    QTest::newRow("UPC-A+5, digits wider than the add-on")
            << 34 << QByteArray("12345678901+12345") << 1 << 2.0f << 24 << 20 << 0 << 0 << 0 << 378 << 72 << 32
            << steps(258, 24, 5) << 52 << 20 << 52 << steps(0, 24, 12);
    // EAN-8+2 one to one at N 2 (quiet zones 7 and 7, the image 217 wide),
    // cells of 22, text 10 high: one line of 176 centred on 14 + 66 would
    // run from -8 to 168, under the add-on from pixel 162 whose bars reach
    // 5 rows into the text: it ends at 162 instead, from -14. The add-on's
    // digits, 44 in its 40, from 162 too.
    QTest::newRow("EAN-8+2, the main line left of the add-on")
            << 13 << QByteArray("1234567+12") << 1 << 2.0f << 22 << 10 << 0 << 0 << 0 << 231 << 52 << 14
            << QVector<int> {176, 198} << 42 << 5 << 42 << steps(0, 22, 8);
}

// The digits of a UPC/EAN add-on stand on its shortened bars (on the top
// band of a bind or box that lies too low over them), aligned over the
// add-on as a line is under its symbol but never left of its first bar;
// the image grows at the top or right to hold them. The add-on's bars are
// as without them. Where the main digits are one line, it keeps left of an
// EAN add-on, whose bars reach into the text.
void TestSymbolRaster::addOnDigitsStandOnTheirBars()
{
    QFETCH(int, symbology);
    QFETCH(QByteArray, data);
    QFETCH(int, stretch);
    QFETCH(float, scale);
    QFETCH(int, glyphWidth);
    QFETCH(int, glyphHeight);
    QFETCH(int, alignment);
    QFETCH(int, border);
    QFETCH(int, options);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, widenLeft);
    QFETCH(QVector<int>, addOnX);
    QFETCH(int, digitsBottom);
    QFETCH(int, barLower);
    QFETCH(int, barTop);
    QFETCH(QVector<int>, mainX);

    const std::vector<unsigned char> glyphs = frameGlyphs(glyphWidth, glyphHeight);
    std::unique_ptr<SymbolRecord> rec = makeRecord(symbology, scale);
    useGlyphs(*rec, glyphs, glyphWidth, glyphHeight);
    rec->stretch = stretch;
    rec->letterSpacing = 8;
    rec->alignment = alignment;
    rec->zint->height = 40;
    rec->zint->border_width = border;
    rec->zint->output_options = options;
    rec->zint->show_hrt = 1;
    QCOMPARE(encode(*rec, data), 0);
    QCOMPARE(rec->bitmapWidth, width);
    QCOMPARE(rec->bitmapHeight, height);
    const auto row = [&](int above) { return height - 1 - above; }; // image row of the row `above` the bottom

    // The add-on's bars, from their lower edge up to the digits: whole up
    // to their top, then clear but for a top band.
    const int mainWidth = symbology == 34 ? 95 : data.indexOf('+') == 7 ? 67 : 95;
    const int quietLeft = symbology == 34 ? 9 : mainWidth == 67 ? 7 : 11;
    const int bandLower = border > 0 ? glyphHeight + border + 40 : -1;
    int addOnBars = 0;
    for (int m = mainWidth; m < rec->zint->width; ++m) {
        if (!rec->moduleIsSet(0, m))
            continue;
        ++addOnBars;
        const int x = widenLeft + border + int((m + quietLeft) * scale + 0.5f);
        for (int above = barLower; above < digitsBottom; ++above) {
            const bool inBand = above >= bandLower && above < bandLower + border;
            if (pixel(*rec, x, row(above)) != ((above < barTop || inBand) ? 1 : 0))
                QFAIL(qPrintable(QStringLiteral("add-on bar column %1, row %2").arg(x).arg(row(above))));
        }
    }
    QVERIFY(addOnBars > 0);

    // The digits' frames in the lowest row of their cells, from the main
    // symbol's right end to the box's right side, and nothing else there;
    // whole in every row.
    const int mainEnd = widenLeft + border + int((mainWidth + quietLeft) * scale + 0.5f);
    const int sides = options & BARCODE_BOX ? border + 1 : 0; // the box's side and the image's extra column
    const QVector<bool> ink = frameColumns(width, addOnX, glyphWidth, stretch, scale);
    for (int x = mainEnd; x < width - sides; ++x) {
        QVERIFY2(pixel(*rec, x, row(digitsBottom)) == (ink[x] ? 1 : 0),
                 qPrintable(QStringLiteral("add-on digit pixel %1").arg(x)));
    }
    for (int above = digitsBottom; above < digitsBottom + glyphHeight; ++above) {
        for (int left : addOnX)
            QCOMPARE(pixel(*rec, left, row(above)), 1);
    }
    QVERIFY(digitsBottom + glyphHeight <= height);

    // The main digits as one line, in the bottom row.
    if (!mainX.isEmpty()) {
        const QVector<bool> mainInk = frameColumns(width, mainX, glyphWidth, stretch, scale);
        for (int x = 0; x < width; ++x) {
            QVERIFY2(pixel(*rec, x, row(0)) == (mainInk[x] ? 1 : 0),
                     qPrintable(QStringLiteral("main digit pixel %1").arg(x)));
        }
    }
}

void TestSymbolRaster::hugeNegativeSpacingStacksGlyphs_data()
{
    QTest::addColumn<int>("alignment");
    QTest::newRow("centre") << 0;
    QTest::newRow("left") << 1;
    QTest::newRow("right") << 2;
}

// A letter spacing from a message file far below minus a glyph draws the
// glyphs stacked, as at minus a glyph, in the symbol's own image: it neither
// runs the line off the image nor widens the image to follow it.
void TestSymbolRaster::hugeNegativeSpacingStacksGlyphs()
{
    QFETCH(int, alignment);
    constexpr int gw = 9;
    constexpr int gh = 6;
    const std::vector<unsigned char> glyphs = frameGlyphs(gw, gh);
    const QVector<QByteArray> rows {"1011001110001011101110110100"};
    QByteArray pictures[2];
    int widths[2] = {0, 0};
    int i = 0;
    for (int spacing : {INT_MIN, -gw}) {
        std::unique_ptr<SymbolRecord> rec = handMadeRecord(20, rows, 20.0f, "ABCDEFGH");
        useGlyphs(*rec, glyphs, gw, gh);
        rec->moduleScale = 2.0f;
        rec->stretch = 1;
        rec->alignment = alignment;
        rec->letterSpacing = spacing;
        QCOMPARE(plot_mono_raster(*rec, 0), 0);
        widths[i] = rec->bitmapWidth;
        pictures[i++] = bitmapBytes(*rec);
    }
    QCOMPARE(widths[0], 57);
    QCOMPARE(widths[1], 57);
    QCOMPARE(pictures[0], pictures[1]);
}

MARKHOST_TEST_MAIN(TestSymbolRaster)
#include "tst_symbolraster.moc"
