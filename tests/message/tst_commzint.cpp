// The barcode encoder wrapper: defaults, setter rules and the changed flag,
// what encode() hands to the symbol layer, results and error texts, the glyph
// table, the QR Code logo, JSON and threads encoding at once.
#include "DirtyHeap.h"
#include "ElementChecks.h"
#include "PictureBytes.h"
#include "SymbolTestSupport.h"
#include "TestMain.h"

#include "message/ComBitmap.h"
#include "message/ComBitmapFonts.h"
#include "message/ComMZint.h"
#include "message/ElementLimits.h"
#include "message/PictureFile.h"
#include "message/MonoRaster.h"
#include "message/SymbolRecord.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSemaphore>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <dlfcn.h>

using Edit = std::function<void(ComMZint &)>;
Q_DECLARE_METATYPE(Edit)

namespace {

// A thread that enters the library's encoding with one of these set waits
// there, having said so, until it may leave.
struct LibraryHold
{
    QSemaphore entered;
    QSemaphore mayLeave;
};
thread_local LibraryHold *t_libraryHold = nullptr;

} // namespace

// The library's encoding as the program's code calls it: a definition in
// the test program comes before the library's, so that a test can hold a
// thread inside the library. Every call goes on to the library's own.
extern "C" int ZBarcode_Encode(struct zint_symbol *symbol, const unsigned char *source, int length)
{
    using Encode = int (*)(struct zint_symbol *, const unsigned char *, int);
    static const auto library = reinterpret_cast<Encode>(dlsym(RTLD_NEXT, "ZBarcode_Encode"));
    if (t_libraryHold) {
        t_libraryHold->entered.release();
        t_libraryHold->mayLeave.acquire();
    }
    return library(symbol, source, length);
}

namespace {

const SymbolRecord &record(const ComMZint &m)
{
    return *m.symbolRecord();
}

// A picture file in the working directory; false when it cannot be written.
bool writeLogo(const QString &path, const QImage &image)
{
    return image.save(path, "PNG");
}

QImage blackLogo(int side)
{
    QImage img(side, side, QImage::Format_RGB32);
    img.fill(Qt::black);
    return img;
}

// Ink (0) pixels in the rows fromRow to toRow (exclusive).
int inkPixels(const QImage &img, int fromRow, int toRow)
{
    int n = 0;
    for (int y = fromRow; y < toRow; ++y) {
        const uchar *line = img.constScanLine(y);
        for (int x = 0; x < img.width(); ++x)
            n += line[x] == 0 ? 1 : 0;
    }
    return n;
}

bool onlyBlackAndWhite(const QImage &img)
{
    for (int y = 0; y < img.height(); ++y) {
        const uchar *line = img.constScanLine(y);
        for (int x = 0; x < img.width(); ++x) {
            if (line[x] != 0 && line[x] != 255)
                return false;
        }
    }
    return true;
}

QByteArray bmpOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "BMP"))
        return QByteArray();
    return bytes;
}

// A BMP of w x h at bits a pixel, as the image library writes it: no bit of
// a row past the width is set (up to the row's 4-byte end), nor any bit of
// the top blankRows rows.
void checkBmpRows(const QByteArray &bmp, int w, int h, int bits, int blankRows)
{
    QVERIFY(bmp.size() > 54);
    const auto *d = reinterpret_cast<const uchar *>(bmp.constData());
    QCOMPARE(int(qFromLittleEndian<quint16>(d + 28)), bits);
    const qint64 offset = qFromLittleEndian<quint32>(d + 10);
    const int stride = (w * bits + 31) / 32 * 4;
    QCOMPARE(qint64(bmp.size()), offset + qint64(stride) * h);
    // Rows bottom up; the top one last.
    for (int y = 0; y < h; ++y) {
        const uchar *row = d + offset + qint64(h - 1 - y) * stride;
        for (int bit = y < blankRows ? 0 : w * bits; bit < stride * 8; ++bit)
            QVERIFY2(!(row[bit / 8] & (0x80 >> (bit % 8))), qPrintable(QStringLiteral("bit %1 of row %2 set").arg(bit).arg(y)));
    }
}

// Indexes of a w x h picture with more than 16 colours (so that BMP keeps
// eight bits a pixel) and a diagonal of the last one.
QImage eightBitLogo(int w, int h)
{
    QImage img(w, h, QImage::Format_Indexed8);
    QVector<QRgb> table;
    for (int i = 0; i < 20; ++i)
        table << qRgb(i * 12, 255 - i * 12, i * 5);
    img.setColorTable(table);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, x == y ? 19 : (x + y) % 19);
    }
    return img;
}


// One byte a pixel, 1 for ink.
struct InkRows
{
    std::vector<unsigned char> ink;
    int width = 0;
    int height = 0;
    bool at(int x, int y) const { return ink[size_t(y) * size_t(width) + size_t(x)] != 0; }
    // The first and one past the last column with ink; 0 and 0 without ink.
    QPair<int, int> inkColumns() const
    {
        int first = width;
        int last = -1;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (at(x, y)) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            }
        }
        return last < 0 ? qMakePair(0, 0) : qMakePair(first, last + 1);
    }
};

// Rows [from, to) of a rendered symbol (black ink on white).
InkRows inkRows(const QImage &img, int from, int to)
{
    InkRows rows;
    rows.width = img.width();
    rows.height = to - from;
    rows.ink.resize(size_t(rows.width) * size_t(std::max(0, rows.height)));
    for (int y = from; y < to; ++y) {
        const uchar *line = img.constScanLine(y);
        for (int x = 0; x < rows.width; ++x)
            rows.ink[size_t(y - from) * size_t(rows.width) + size_t(x)] = line[x] == 0 ? 1 : 0;
    }
    return rows;
}

// The cell of one glyph of the line, pixels: glyphs drawn one to one
// (stretch 1) are as wide as the glyph table's cell, widened ones the cell
// times the line width.
int glyphPitch(const ComMZint &m)
{
    return m.stretchType() == 1 && m.dotsize() > 1.0f ? m.glyphWidth() : int(m.glyphWidth() * m.dotsize() + 0.5f);
}

// The text drawn with m's glyphs, scale and stretch, unspaced, where it has
// all the room it needs: its first cell at column kLineMargin.
constexpr int kLineMargin = 8;
InkRows lineWithRoom(const ComMZint &m, const QByteArray &latin1)
{
    std::unique_ptr<SymbolRecord> rec = SymbolRecord::create();
    rec->glyphData = reinterpret_cast<const unsigned char *>(m.glyphTable().constData());
    rec->glyphWidth = m.glyphWidth();
    rec->glyphHeight = m.glyphHeight();
    rec->moduleScale = m.dotsize();
    rec->stretch = m.stretchType();
    rec->alignment = 1;
    rec->letterSpacing = 0;
    // A symbol twice as wide as the line: left alignment starts at its left edge.
    rec->zint->width = 2 * latin1.size() * (glyphPitch(m) + 2);
    const int symbolWidth = int(rec->zint->width * m.dotsize() + 0.5f);
    InkRows line;
    line.width = symbolWidth + 2 * kLineMargin;
    line.height = m.glyphHeight();
    line.ink.assign(size_t(line.width) * size_t(line.height), 0);
    BitmapTextParams p;
    p.pixels = line.ink.data();
    p.imageWidth = line.width;
    p.imageHeight = line.height;
    p.text = reinterpret_cast<const unsigned char *>(latin1.constData());
    p.length = latin1.size();
    p.anchor = kLineMargin + symbolWidth / 2;
    p.x0 = kLineMargin;
    p.record = rec.get();
    draw_bitmap_text(p);
    return line;
}


// A record encoded from data as m encodes it (symbology, bar height, scale
// and text settings), drawn upright with the glyph table given (m's own,
// or one as large without ink) and its text shown or hidden.
std::unique_ptr<SymbolRecord> encodedLike(const ComMZint &m, const QByteArray &data, const unsigned char *glyphs,
                                          bool showText)
{
    std::unique_ptr<SymbolRecord> rec = SymbolRecord::create();
    symbolSetSymbology(*rec, m.symbol());
    rec->zint->height = float(m.codeHeight());
    rec->zint->show_hrt = showText ? 1 : 0;
    rec->moduleScale = m.dotsize();
    rec->stretch = m.stretchType();
    rec->letterSpacing = m.letter_spacing();
    rec->alignment = m.letter_alignment();
    rec->glyphData = glyphs;
    rec->glyphWidth = m.glyphWidth();
    rec->glyphHeight = m.glyphHeight();
    if (encode(*rec, data) != 0)
        return nullptr;
    return rec;
}

// Ink pixels of a record's bitmap (1 for ink: the records here are not inverted).
int inkCount(const SymbolRecord &rec, int fromRow, int toRow)
{
    int count = 0;
    for (int y = fromRow; y < toRow; ++y) {
        for (int x = 0; x < rec.bitmapWidth; ++x)
            count += pixel(rec, x, y);
    }
    return count;
}

// The first column with ink in row y, -1 without.
int firstInk(const SymbolRecord &rec, int y)
{
    for (int x = 0; x < rec.bitmapWidth; ++x) {
        if (pixel(rec, x, y))
            return x;
    }
    return -1;
}
} // namespace

class TestComMZint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void freshObjectRendersCode128();
    void dotsizeKeepsOneDecimal_data();
    void dotsizeKeepsOneDecimal();
    void borderWidthOutOfRangeIsZero_data();
    void borderWidthOutOfRangeIsZero();
    void symbolResetsOptions_data();
    void symbolResetsOptions();
    void changedFlag_data();
    void changedFlag();
    void fontSettingsRebuildGlyphTable();
    void barcodesOfOneFontShareTheGlyphTable();
    void logoSizeByLevel_data();
    void logoSizeByLevel();
    void logoFile();
    void logoOfAMissingFileKept();
    void logoFileJudged_data();
    void logoFileJudged();
    void logoBytesClean_data();
    void logoBytesClean();
    void savedImageBytesClean();
    void encodeOptionThree_data();
    void encodeOptionThree();
    void encodeCopiesSettings();
    void textFontHandedOver_data();
    void textFontHandedOver();
    void textLineNarrowsItsSpacingToFit_data();
    void textLineNarrowsItsSpacingToFit();
    void textWiderThanItsSymbolIsDrawnWhole_data();
    void textWiderThanItsSymbolIsDrawnWhole();
    void digitGroupsKeepToTheirBoxes_data();
    void digitGroupsKeepToTheirBoxes();
    void upceanDigitsDrawnWhole_data();
    void upceanDigitsDrawnWhole();
    void encodingErrorGivesNullImage_data();
    void encodingErrorGivesNullImage();
    void warningStillDraws_data();
    void warningStillDraws();
    void resultLinePerCode_data();
    void resultLinePerCode();
    void pdf417FamilyWithDefaults_data();
    void pdf417FamilyWithDefaults();
    void glyphTableHoldsInk();
    void qrLogoSquare_data();
    void qrLogoSquare();
    void thinLogoKeepsItsLines_data();
    void thinLogoKeepsItsLines();
    void jsonRoundTrip_data();
    void jsonRoundTrip();
    void fromJsonAppliesNoSetterRule();
    void twoThreadsEncodeAtOnce();
    void encodesWhileAnotherThreadIsInTheLibrary();
    void glyphSetsDrawnOnAnyThread();
};

void TestComMZint::initTestCase()
{
    // Bytes nobody writes read as 0xa5 (or 0xbe under the sanitizers).
    dirtyHeap();
}

void TestComMZint::freshObjectRendersCode128()
{
    ComMZint m;
    QCOMPARE(m.render(), 0);
    QCOMPARE(m.errorText(), QString());
    QVERIFY(!m.isChanged());

    const SymbolRecord &rec = record(m);
    QCOMPARE(rec.zint->symbology, BARCODE_CODE128);
    QCOMPARE(rec.variant, SymbolVariant::None);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(rec.zint->text)), QByteArray("000000"));
    QCOMPARE(rec.moduleScale, 5.0f);
    // Start C, three digit pairs, check character and stop: 68 modules.
    QCOMPARE(rec.zint->width, 68);

    const QImage img = m.image();
    QCOMPARE(img.format(), QImage::Format_Grayscale8);
    QVERIFY(m.glyphHeight() > 0);
    // 68 modules at 5 pixels plus the extra column; 100 rows of bars, the
    // text line and the extra row.
    QCOMPARE(img.size(), QSize(341, 100 + m.glyphHeight() + 1));
    QCOMPARE(m.bitmapWidth(), 341);
    QVERIFY(onlyBlackAndWhite(img));

    // Every module five pixels wide across the bar rows, row 0 left blank.
    for (int x = 0; x < 68; ++x) {
        const int column = int(x * 5.0f + 0.5f) + 2;
        const uchar expected = rec.moduleIsSet(0, x) ? 0 : 255;
        QCOMPARE(img.pixel(column, 1) & 0xff, uint(expected));
        QCOMPARE(img.pixel(column, 100) & 0xff, uint(expected));
        QCOMPARE(img.pixel(column, 0) & 0xff, 255u);
    }
    // The human-readable line is drawn.
    QVERIFY(inkPixels(img, 101, img.height()) > 0);
}

void TestComMZint::dotsizeKeepsOneDecimal_data()
{
    QTest::addColumn<float>("start");
    QTest::addColumn<float>("value");
    QTest::addColumn<float>("stored");
    QTest::addColumn<bool>("changed");
    QTest::newRow("2.44 rounds down") << 5.0f << 2.44f << 2.4f << true;
    QTest::newRow("2.45 rounds up") << 5.0f << 2.45f << 2.5f << true;
    QTest::newRow("2.36 is the stored 2.4") << 2.4f << 2.36f << 2.4f << false;
    QTest::newRow("5.04 is the stored 5.0") << 5.0f << 5.04f << 5.0f << false;
    QTest::newRow("5.05 is 5.1") << 5.0f << 5.05f << 5.1f << true;
}

void TestComMZint::dotsizeKeepsOneDecimal()
{
    QFETCH(float, start);
    QFETCH(float, value);
    QFETCH(float, stored);
    QFETCH(bool, changed);
    ComMZint m;
    m.setDotsize(start);
    m.clearChanged();
    m.setDotsize(value);
    QCOMPARE(m.dotsize(), stored);
    QCOMPARE(m.isChanged(), changed);
}

void TestComMZint::borderWidthOutOfRangeIsZero_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("stored");
    QTest::newRow("17") << 17 << 0;
    QTest::newRow("-1") << -1 << 0;
    QTest::newRow("16") << 16 << 16;
    QTest::newRow("1") << 1 << 1;
}

void TestComMZint::borderWidthOutOfRangeIsZero()
{
    QFETCH(int, value);
    QFETCH(int, stored);
    ComMZint m;
    m.setBorderWidth(5);
    m.clearChanged();
    m.setBorderWidth(value);
    QCOMPARE(m.borderWidth(), stored);
    QVERIFY(m.isChanged());
}

void TestComMZint::symbolResetsOptions_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("option1");
    QTest::addColumn<int>("option2");
    QTest::addColumn<bool>("changed");
    QTest::newRow("QR Code: level 4") << 20 << 58 << 4 << 0 << true;
    QTest::newRow("back to Code 128") << 58 << 20 << -1 << 0 << true;
    QTest::newRow("Data Matrix") << 58 << 71 << -1 << 0 << true;
    QTest::newRow("same symbol keeps the options") << 58 << 58 << 2 << 7 << false;
}

void TestComMZint::symbolResetsOptions()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, option1);
    QFETCH(int, option2);
    QFETCH(bool, changed);
    ComMZint m;
    m.setSymbol(from);
    m.setOption_1(2);
    m.setOption_2(7);
    m.clearChanged();
    m.setSymbol(to);
    QCOMPARE(m.symbol(), to);
    QCOMPARE(m.option_1(), option1);
    QCOMPARE(m.option_2(), option2);
    QCOMPARE(m.isChanged(), changed);
}

void TestComMZint::changedFlag_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<bool>("changed");
    // A new value sets the flag; the stored value does not.
    QTest::newRow("codeHeight") << Edit([](ComMZint &m) { m.setCodeHeight(150); }) << true;
    QTest::newRow("codeHeight same") << Edit([](ComMZint &m) { m.setCodeHeight(100); }) << false;
    QTest::newRow("whitespace") << Edit([](ComMZint &m) { m.setWhitespace(3); }) << true;
    QTest::newRow("inverseColorFlag") << Edit([](ComMZint &m) { m.setInverseColorFlag(true); }) << true;
    QTest::newRow("hideText") << Edit([](ComMZint &m) { m.setHideText(true); }) << true;
    QTest::newRow("hideText same") << Edit([](ComMZint &m) { m.setHideText(false); }) << false;
    QTest::newRow("option_1") << Edit([](ComMZint &m) { m.setOption_1(3); }) << true;
    QTest::newRow("option_2") << Edit([](ComMZint &m) { m.setOption_2(5); }) << true;
    QTest::newRow("option_3") << Edit([](ComMZint &m) { m.setOption_3(2); }) << true;
    QTest::newRow("outputOption") << Edit([](ComMZint &m) { m.setOutputOption(4); }) << true;
    QTest::newRow("pdf417CodeWords") << Edit([](ComMZint &m) { m.setPdf417CodeWords(100); }) << true;
    QTest::newRow("input_mode") << Edit([](ComMZint &m) { m.setInput_mode(2); }) << true;
    QTest::newRow("rotate_angle") << Edit([](ComMZint &m) { m.setRotate_angle(90); }) << true;
    QTest::newRow("rotate_angle same") << Edit([](ComMZint &m) { m.setRotate_angle(0); }) << false;
    QTest::newRow("stretchType") << Edit([](ComMZint &m) { m.setStretchType(0); }) << true;
    QTest::newRow("letter_spacing") << Edit([](ComMZint &m) { m.setLetter_spacing(2); }) << true;
    QTest::newRow("letter_alignment") << Edit([](ComMZint &m) { m.setLetter_alignment(3); }) << true;
    QTest::newRow("family") << Edit([](ComMZint &m) { m.setFamily(QStringLiteral("DejaVu Sans Mono")); }) << true;
    QTest::newRow("fontsize") << Edit([](ComMZint &m) { m.setFontsize(12); }) << true;
    QTest::newRow("fontsize same") << Edit([](ComMZint &m) { m.setFontsize(30); }) << false;
    // The data follows the parts and the panel keeps its own choice: no flag.
    QTest::newRow("text") << Edit([](ComMZint &m) { m.setText(QStringLiteral("123")); }) << false;
    QTest::newRow("dataMatrixFlag") << Edit([](ComMZint &m) { m.setDataMatrixFlag(0); }) << false;
    QTest::newRow("encoding") << Edit([](ComMZint &m) { m.render(); }) << false;
}

void TestComMZint::changedFlag()
{
    QFETCH(Edit, edit);
    QFETCH(bool, changed);
    ComMZint m;
    edit(m);
    QCOMPARE(m.isChanged(), changed);
    m.clearChanged();
    QVERIFY(!m.isChanged());
}

void TestComMZint::fontSettingsRebuildGlyphTable()
{
    ComMZint m;
    const int height30 = m.glyphHeight();
    const QByteArray table30 = m.glyphTable();

    m.setFontsize(12);
    QVERIFY(m.glyphHeight() > 0);
    QVERIFY(m.glyphHeight() < height30);

    m.setFontsize(30);
    m.setFamily(QStringLiteral("DejaVu Sans Mono"));
    QVERIFY(m.glyphTable() != table30);

    // No text font: no table and no text line under the bars.
    m.setFontsize(0);
    QVERIFY(m.glyphTable().isEmpty());
    QCOMPARE(m.render(), 0);
    QCOMPARE(m.image().height(), 101);
}

// The glyph table of a font is drawn once for every barcode that uses it (a
// message of hundreds of barcodes drew it hundreds of times), and again once
// the fonts of the application change.
void TestComMZint::barcodesOfOneFontShareTheGlyphTable()
{
    ComMZint first;
    ComMZint second;
    QVERIFY(!first.glyphTable().isEmpty());
    QCOMPARE(second.glyphTable().constData(), first.glyphTable().constData());
    QVERIFY(second.fromJson(QJsonObject {{"fontsize", 12}}));
    QVERIFY(second.fromJson(QJsonObject {{"fontsize", 30}}));
    QCOMPARE(second.glyphTable().constData(), first.glyphTable().constData());

    emit qApp->fontDatabaseChanged();
    ComMZint third;
    QVERIFY(third.glyphTable().constData() != first.glyphTable().constData());
    QCOMPARE(third.glyphTable(), first.glyphTable());
}

void TestComMZint::logoSizeByLevel_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<float>("size");
    QTest::addColumn<float>("border");
    QTest::addColumn<int>("qrlogo");
    QTest::newRow("1 turns the logo off") << 1 << 0.065f << 0.00325f << 0;
    QTest::newRow("2 turns the logo off") << 2 << 0.14f << 0.007f << 0;
    QTest::newRow("3") << 3 << 0.215f << 0.01075f << 1;
    QTest::newRow("4") << 4 << 0.265f << 0.01325f << 1;
    QTest::newRow("5 keeps the size") << 5 << 0.4f << 0.02f << 1;
}

void TestComMZint::logoSizeByLevel()
{
    QFETCH(int, level);
    QFETCH(float, size);
    QFETCH(float, border);
    QFETCH(int, qrlogo);
    TestWorkDir wd;
    QVERIFY(writeLogo(QStringLiteral("logo.png"), blackLogo(8)));
    ComMZint m;
    m.setQrlogo_file(QStringLiteral("logo.png"));
    QCOMPARE(m.qrlogo(), 1);
    m.setOption_1(level);
    QCOMPARE(m.qrlogo_size(), size);
    QCOMPARE(m.qrlogo_border_size(), border);
    QCOMPARE(m.qrlogo(), qrlogo);
}

void TestComMZint::logoFile()
{
    TestWorkDir wd;
    QVERIFY(writeLogo(QStringLiteral("logo.png"), blackLogo(12)));
    ComMZint m;

    // The format comes from the content, not from the name.
    QVERIFY(QFile::rename(QStringLiteral("logo.png"), QStringLiteral("logo.bin")));
    QVERIFY(m.setQrlogo_file(QStringLiteral("logo.bin")));
    QCOMPARE(m.qrlogo(), 1);
    QCOMPARE(m.qrlogo_draw_background(), 1);
    QCOMPARE(m.logoImage().size(), QSize(12, 12));
    QCOMPARE(m.logoImage().pixel(5, 5), qRgb(0, 0, 0));
    QVERIFY(m.isChanged());

    // At level 2 the logo goes off, and choosing the same file again turns
    // it on only to turn it off at that level.
    m.setOption_1(2);
    QCOMPARE(m.qrlogo(), 0);
    m.clearChanged();
    QVERIFY(m.setQrlogo_file(QStringLiteral("logo.bin")));
    QCOMPARE(m.qrlogo(), 0);
    QCOMPARE(m.qrlogo_size(), 0.14f);
    QVERIFY(!m.isChanged());

    // A path that names no file (the logo list's "空白") is a white square.
    m.setOption_1(4);
    QString reason;
    QVERIFY(m.setQrlogo_file(QStringLiteral("空白"), &reason));
    QCOMPARE(reason, QString());
    QCOMPARE(m.qrlogo(), 1);
    QCOMPARE(m.qrlogo_file(), QStringLiteral("空白"));
    QCOMPARE(m.logoImage().size(), QSize(100, 100));
    QCOMPARE(m.logoImage().format(), QImage::Format_ARGB4444_Premultiplied);
    QCOMPARE(m.logoImage().pixel(50, 50), qRgb(255, 255, 255));

    // An empty path drops it.
    m.clearChanged();
    QVERIFY(m.setQrlogo_file(QString()));
    QCOMPARE(m.qrlogo(), 0);
    QCOMPARE(m.qrlogo_file(), QString());
    QVERIFY(m.logoImage().isNull());
    QVERIFY(m.isChanged());
}

// The logo a message carries ("logo_image") is what its file was: chosen
// again by its path where this computer lacks the file (the level changed,
// or reloaded), it stays instead of becoming the blank square; another path
// with no file is the blank square.
void TestComMZint::logoOfAMissingFileKept()
{
    TestWorkDir wd;
    const QString path = QStringLiteral("config/picture/logo.png");
    ComMZint carried;
    carried.setSymbol(58);
    QVERIFY(wd.mkpath(QStringLiteral("config/picture")));
    QVERIFY(writeLogo(path, blackLogo(12)));
    QVERIFY(carried.setQrlogo_file(path));
    const QJsonObject stored = carried.toJson(true);
    QVERIFY(QFile::remove(path));

    ComMZint m;
    m.fromJson(stored);
    m.setOption_1(2);
    QCOMPARE(m.qrlogo(), 0);
    m.setOption_1(4);
    m.clearChanged();
    QVERIFY(m.setQrlogo_file(path));
    QCOMPARE(m.qrlogo(), 1);
    QCOMPARE(m.toJson(true), stored);
    QVERIFY(!m.isChanged());

    QVERIFY(m.setQrlogo_file(QStringLiteral("config/picture/other.png")));
    QCOMPARE(m.logoImage().size(), QSize(100, 100));
    QCOMPARE(m.logoImage().pixel(6, 6), qRgb(255, 255, 255));
}

void TestComMZint::logoFileJudged_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QSize>("logo");      // the logo taken; invalid when refused
    QTest::addColumn<QString>("refusal"); // why it is refused
    const QImage side = blackLogo(ElementLimits::MaxLogoSide);
    QTest::newRow("PNG at the largest side") << PictureBytes::encoded(side, "PNG") << side.size() << QString();
    QTest::newRow("JPEG at the largest side") << PictureBytes::encoded(side, "JPG") << side.size() << QString();
    // Its metadata never reaches the decoder, which inflated each compressed
    // text whole and read every comment into the logo's text.
    const QImage small = blackLogo(64);
    const QByteArray text = PictureBytes::zTxtChunk("Comment", 1 << 20);
    QTest::newRow("PNG carrying compressed text")
        << PictureBytes::withChunksAfterHead(PictureBytes::encoded(small, "PNG"), text) << small.size() << QString();
    QTest::newRow("JPEG padded to 16 MiB by comments")
        << PictureBytes::withSegmentsAfterStart(PictureBytes::encoded(small, "JPG"),
                                                PictureBytes::jpegSegment(0xfe, QByteArray(65533, 'x')).repeated(255))
        << small.size() << QString();

    // A photo a picture element takes, too wide for a logo by its side, not
    // by its pixels.
    QTest::newRow("JPEG photo of 640 x 427")
        << PictureBytes::encoded(PictureBytes::halfBlack(640, 427), "JPG") << QSize()
        << QString("logo图片过大，未采用：logo.png（640×427像素，至多600×600像素）");
    QTest::newRow("PNG one dot wider than a logo, one high")
        << PictureBytes::plainPng(ElementLimits::MaxLogoSide + 1, 1) << QSize()
        << QString("logo图片过大，未采用：logo.png（601×1像素，至多600×600像素）");
    // More pixels than the largest logo: refused before it is decoded.
    QTest::newRow("PNG one dot wider and higher")
        << PictureBytes::encoded(blackLogo(ElementLimits::MaxLogoSide + 1), "PNG") << QSize()
        << QString("logo图片过大，未采用：logo.png（至多600×600像素）");
    QTest::newRow("16 MiB and a byte")
        << PictureBytes::paddedPng(PictureBytes::plainPng(8, 8), int(PictureFile::MaxBytes) + 1) << QSize()
        << QString("logo文件过大，未采用：logo.png（至多16MB）");
    const QString format = QStringLiteral("logo不是可用的图片，未采用：logo.png（PNG、BMP或JPEG）");
    QTest::newRow("GIF") << PictureBytes::onePixelGif() << QSize() << format;
    QTest::newRow("ICO") << PictureBytes::encoded(blackLogo(16), "ICO") << QSize() << format;
    QTest::newRow("SVG") << QByteArray(R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20"/>)")
                         << QSize() << format;
    QTest::newRow("text") << QByteArray("not a picture") << QSize() << format;
    const QString damaged = QStringLiteral("logo图片已损坏，未采用：logo.png");
    // As a picture element's file, a 4 MB stream like this held the window
    // for 15 s.
    QTest::newRow("PNG 1 x 1 inflating past its row")
        << PictureBytes::inflatingPng(1, 1, 1 + 3 + PictureFile::PngDataSlack + 1) << QSize() << damaged;
    // Cut into more pieces than a picture needs, each of which the decoder
    // reads on its own.
    QTest::newRow("PNG in one chunk more than allowed")
        << PictureBytes::pngInChunks(PictureBytes::greyPng(64, 64), PictureFile::MaxPngChunks - 1) << QSize()
        << damaged;
    const QByteArray scan = PictureBytes::jpegOfScans(64, 64, 1); // five segments
    QTest::newRow("JPEG of one segment more than allowed")
        << PictureBytes::withSegmentsAfterStart(
               scan, PictureBytes::jpegSegment(0xdd, QByteArray(2, '\0')).repeated(PictureFile::MaxJpegSegments - 4))
        << QSize() << damaged;
    QTest::newRow("JPEG of one restart marker more than allowed")
        << PictureBytes::withRestartMarkersAtEnd(scan, PictureFile::MaxJpegRestarts + 1) << QSize() << damaged;
    QTest::newRow("PNG cut in its head") << PictureBytes::plainPng(8, 8).left(20) << QSize() << damaged;
}

// A logo file is judged as a picture element's file is before it is
// decoded. One that is there but can be no logo is refused with its reason
// (not turned into the blank square of a missing file): the logo held, its
// path and every setting stay, and the message has no edit to keep.
void TestComMZint::logoFileJudged()
{
    QFETCH(QByteArray, file);
    QFETCH(QSize, logo);
    QFETCH(QString, refusal);
    TestWorkDir wd;
    QVERIFY(writeLogo(QStringLiteral("old.png"), blackLogo(12)));
    QVERIFY(wd.writeFile(QStringLiteral("logo.png"), file));
    ComMZint m;
    m.setSymbol(58);
    QVERIFY(m.setQrlogo_file(QStringLiteral("old.png")));
    m.clearChanged();
    const QJsonObject before = m.toJson(true);

    QString reason;
    QCOMPARE(m.setQrlogo_file(QStringLiteral("logo.png"), &reason), refusal.isEmpty());
    QCOMPARE(reason, refusal);
    if (!refusal.isEmpty()) {
        QCOMPARE(m.toJson(true), before);
        QVERIFY(!m.isChanged());
        return;
    }
    QCOMPARE(m.qrlogo_file(), QStringLiteral("logo.png"));
    QCOMPARE(m.logoImage().size(), logo);
    QCOMPARE(m.logoImage().pixel(50, 50), qRgb(0, 0, 0));
    QCOMPARE(m.logoImage().textKeys(), QStringList());
    QVERIFY(m.isChanged());
}

void TestComMZint::logoBytesClean_data()
{
    QTest::addColumn<QImage>("logo");
    QTest::addColumn<bool>("fromFile"); // a PNG picked as the logo file, else a BMP cut short in "logo_image"

    QImage oneBit(13, 5, QImage::Format_Mono);
    oneBit.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    oneBit.fill(0);
    for (int i = 0; i < 5; ++i)
        oneBit.setPixel(i * 3, i, 1);
    QTest::newRow("one-bit PNG") << oneBit << true;
    QTest::newRow("eight-bit PNG, 13 wide") << eightBitLogo(13, 5) << true;
    QTest::newRow("one-bit BMP, top row missing") << oneBit << false;
    QTest::newRow("eight-bit BMP, top row missing") << eightBitLogo(13, 5) << false;
}

// "logo_image" is the logo's BMP, rows as the logo holds them: no byte of
// it is left from the heap, neither the padding of a row nor a row the
// logo's own file does not hold (read as zero bytes, index 0).
void TestComMZint::logoBytesClean()
{
    QFETCH(QImage, logo);
    QFETCH(bool, fromFile);
    const int bits = logo.depth();
    TestWorkDir wd;
    ComMZint m;
    m.setSymbol(58);
    if (fromFile) {
        QVERIFY(writeLogo(QStringLiteral("logo.png"), logo));
        m.setQrlogo_file(QStringLiteral("logo.png"));
    } else {
        const QByteArray whole = bmpOf(logo);
        const int stride = (logo.width() * bits + 31) / 32 * 4;
        QJsonObject obj = m.toJson(true);
        obj.insert(QStringLiteral("logo_image"), QString::fromLatin1(whole.left(whole.size() - stride).toBase64()));
        m.fromJson(obj);
    }
    QCOMPARE(m.logoImage().size(), logo.size());
    QCOMPARE(m.logoImage().depth(), bits);

    const QByteArray bmp = QByteArray::fromBase64(m.toJson(true).value(QStringLiteral("logo_image")).toString().toLatin1());
    checkBmpRows(bmp, logo.width(), logo.height(), bits, fromFile ? 0 : 1);
    for (int y = fromFile ? 0 : 1; y < logo.height(); ++y) {
        for (int x = 0; x < logo.width(); ++x)
            QCOMPARE(m.logoImage().pixel(x, y), logo.pixel(x, y));
    }
}

// The symbol written as a BMP (eight bits a pixel) carries no heap bytes in
// its rows' padding.
void TestComMZint::savedImageBytesClean()
{
    TestWorkDir wd;
    ComMZint m;
    m.setText(QStringLiteral("ABC-1234567"));
    QCOMPARE(m.render(), 0);
    const QImage image = m.image();
    QVERIFY(image.width() % 4 != 0);
    QVERIFY(m.saveImage(QStringLiteral("symbol.bmp")));
    checkBmpRows(wd.readFile(QStringLiteral("symbol.bmp")), image.width(), image.height(), 8, 0);
}

void TestComMZint::encodeOptionThree_data()
{
    QTest::addColumn<int>("symbol");
    QTest::addColumn<int>("option2");
    QTest::addColumn<int>("librarySymbology");
    QTest::addColumn<int>("variant");
    QTest::addColumn<int>("option3");
    // Every row stores option_3 = 3; only symbologies that step 5 does not
    // name receive it.
    QTest::newRow("Data Matrix, automatic size: square") << 71 << 0 << 71 << 0 << 100;
    QTest::newRow("Data Matrix, chosen size: DMRE") << 71 << 12 << 71 << 0 << 101;
    QTest::newRow("PDF417") << 55 << 0 << 55 << 0 << 0;
    QTest::newRow("truncated PDF417") << 56 << 0 << 56 << 0 << 0;
    QTest::newRow("MicroPDF417") << 84 << 0 << 84 << 0 << 0;
    QTest::newRow("Code 16K: separator") << 23 << 0 << 23 << 0 << 3;
    QTest::newRow("Code 128 set C") << 204 << 0 << 20 << 204 << 3;
    QTest::newRow("EAN-13 plain") << 201 << 0 << 13 << 201 << 3;
}

void TestComMZint::encodeOptionThree()
{
    QFETCH(int, symbol);
    QFETCH(int, option2);
    QFETCH(int, librarySymbology);
    QFETCH(int, variant);
    QFETCH(int, option3);
    ComMZint m;
    m.setSymbol(symbol);
    m.setOption_2(option2);
    m.setOption_3(3);
    m.setText(symbol == 201 ? QStringLiteral("123456789012") : QStringLiteral("000000"));
    QCOMPARE(m.render(), 0);
    QVERIFY2(!m.image().isNull(), qPrintable(m.errorText()));
    const SymbolRecord &rec = record(m);
    QCOMPARE(rec.zint->symbology, librarySymbology);
    QCOMPARE(rec.variant, variant);
    QCOMPARE(rec.zint->option_3, option3);
    QCOMPARE(m.pdf417CodeWords(), 928);
}

void TestComMZint::encodeCopiesSettings()
{
    ComMZint m;
    m.setText(QStringLiteral("ABC123"));
    m.setCodeHeight(60);
    m.setDotsize(2.5f);
    m.setBorderWidth(3);
    m.setWhitespace(4);
    m.setOutputOption(4);
    m.setOption_1(2);
    m.setHideText(true);
    m.setInverseColorFlag(true);
    m.setStretchType(0);
    m.setLetter_spacing(3);
    m.setLetter_alignment(2);
    QCOMPARE(m.render(), 0);
    const SymbolRecord &rec = record(m);
    QCOMPARE(rec.moduleScale, 2.5f);
    QCOMPARE(rec.zint->border_width, 3);
    QCOMPARE(rec.zint->whitespace_width, 4);
    QCOMPARE(rec.zint->output_options, 4);
    QCOMPARE(rec.zint->option_1, 2);
    QCOMPARE(rec.zint->show_hrt, 0);
    QCOMPARE(rec.invert, 1);
    QCOMPARE(rec.stretch, 0);
    QCOMPARE(rec.letterSpacing, 3);
    QCOMPARE(rec.alignment, 2);
    // No text line: 60 rows of bars between two 3-pixel box bands, the extra row.
    QCOMPARE(m.image().height(), 60 + 2 * 3 + 1);
    const QSize upright = m.image().size();

    m.setRotate_angle(90);
    QCOMPARE(m.render(), 0);
    QCOMPARE(m.image().size(), upright.transposed());
}

void TestComMZint::textFontHandedOver_data()
{
    QTest::addColumn<int>("symbol");
    QTest::addColumn<int>("fontsize");
    QTest::addColumn<bool>("handed");
    QTest::newRow("Code 128") << 20 << 30 << true;
    QTest::newRow("EAN-13 plain") << 201 << 30 << true;
    QTest::newRow("Code 128 set B") << 203 << 30 << true;
    QTest::newRow("Code 128 without font") << 20 << 0 << false;
    QTest::newRow("Code 16K") << 23 << 30 << false;
    QTest::newRow("Code 49") << 24 << 30 << false;
    QTest::newRow("PDF417") << 55 << 30 << false;
    QTest::newRow("truncated PDF417") << 56 << 30 << false;
    QTest::newRow("QR Code") << 58 << 30 << false;
    QTest::newRow("Data Matrix") << 71 << 30 << false;
    QTest::newRow("MicroPDF417") << 84 << 30 << false;
    QTest::newRow("Micro QR") << 97 << 30 << false;
}

void TestComMZint::textFontHandedOver()
{
    QFETCH(int, symbol);
    QFETCH(int, fontsize);
    QFETCH(bool, handed);
    ComMZint m;
    m.setSymbol(symbol);
    m.setFontsize(fontsize);
    m.setText(symbol == 201 ? QStringLiteral("123456789012") : QStringLiteral("000000"));
    QVERIFY2(m.render() < 5, qPrintable(m.errorText()));
    const SymbolRecord &rec = record(m);
    if (handed) {
        QCOMPARE(static_cast<const void *>(rec.glyphData), static_cast<const void *>(m.glyphTable().constData()));
        QCOMPARE(rec.glyphWidth, m.glyphWidth());
        QCOMPARE(rec.glyphHeight, m.glyphHeight());
    } else {
        QVERIFY(!rec.glyphData);
        QCOMPARE(rec.glyphWidth, 0);
        QCOMPARE(rec.glyphHeight, 0);
    }
}

void TestComMZint::textLineNarrowsItsSpacingToFit_data()
{
    QTest::addColumn<float>("dotsize");
    QTest::addColumn<int>("fontsize");
    QTest::addColumn<int>("stretch");
    QTest::addColumn<int>("spacing"); // the spacing the line is drawn with, -1: worked out below
    // "C128-TEST-42" at line width 1 is 167 dots wide.
    QTest::newRow("line width 1, small font: narrowed") << 1.0f << 12 << 1 << -1;
    QTest::newRow("line width 1, default font: spacing 0, the element widens") << 1.0f << 30 << 1 << 0;
    QTest::newRow("line width 2, 1:1: narrowed") << 2.0f << 24 << 1 << -1;
    QTest::newRow("line width 5: fits, spacing kept") << 5.0f << 30 << 1 << 8;
    QTest::newRow("line width 5, widened glyphs: spacing 0") << 5.0f << 30 << 0 << 0;
}

// The human-readable line under a linear symbol is drawn with its letter
// spacing where it fits under the bars, else with the largest spacing that
// fits (0 at least); glyphs wider than the bars even so widen the element
// (see textWiderThanItsSymbolIsDrawnWhole).
void TestComMZint::textLineNarrowsItsSpacingToFit()
{
    QFETCH(float, dotsize);
    QFETCH(int, fontsize);
    QFETCH(int, stretch);
    QFETCH(int, spacing);
    const QString label = QStringLiteral("C128-TEST-42");
    const auto render = [&](int letterSpacing) {
        ComMZint m;
        m.setText(label);
        m.setDotsize(dotsize);
        m.setFontsize(fontsize);
        m.setStretchType(stretch);
        m.setLetter_spacing(letterSpacing);
        const int result = m.render();
        return result == 0 ? m.image() : QImage();
    };
    ComMZint probe;
    probe.setText(label);
    probe.setDotsize(dotsize);
    probe.setFontsize(fontsize);
    QCOMPARE(probe.render(), 0);
    const int n = label.size();
    const int symbolWidth = int(record(probe).zint->width * dotsize + 0.5f);
    const int glyph = stretch == 1 && dotsize > 1.0f ? probe.glyphWidth() : int(probe.glyphWidth() * dotsize + 0.5f);
    if (spacing < 0) {
        spacing = (symbolWidth - glyph * n) / (n - 1);
        QVERIFY2(spacing > 0 && spacing < 8, qPrintable(QString::number(spacing)));
    } else if (spacing == 0) {
        QVERIFY(glyph * n > symbolWidth);
    } else {
        QVERIFY(glyph * n + spacing * (n - 1) <= symbolWidth);
    }
    const QImage drawn = render(8);
    QVERIFY(!drawn.isNull());
    QCOMPARE(drawn, render(spacing));
    ComMZint bare;
    bare.setText(label);
    bare.setDotsize(dotsize);
    bare.setHideText(true);
    QCOMPARE(bare.render(), 0);
    // A line that fits keeps the symbol's width; one that does not widens it.
    if (spacing > 0)
        QCOMPARE(drawn.width(), bare.image().width());
    else
        QVERIFY(drawn.width() >= glyph * n && drawn.width() > bare.image().width());
}

void TestComMZint::textWiderThanItsSymbolIsDrawnWhole_data()
{
    QTest::addColumn<int>("symbol");
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("dotsize");
    QTest::addColumn<int>("fontsize");
    QTest::addColumn<int>("stretch"); // 1 "固定": one pixel per glyph pixel; 0 "拉伸": widened by the line width
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QByteArray>("line"); // the human-readable line the library makes of the text

    const QString label = QStringLiteral("C128-TEST-42");
    const QByteArray labelLine = label.toLatin1();
    // At line width 2 the centred line started left of the image (its first
    // glyph skipped); at line width 1 it was cut at the right.
    QTest::newRow("Code 128, line width 2, centre") << 20 << label << 2.0f << 30 << 1 << 0 << labelLine;
    QTest::newRow("Code 128, line width 1, centre") << 20 << label << 1.0f << 30 << 1 << 0 << labelLine;
    QTest::newRow("Code 128, line width 1, left") << 20 << label << 1.0f << 30 << 1 << 1 << labelLine;
    QTest::newRow("Code 128, line width 1, right") << 20 << label << 1.0f << 30 << 1 << 2 << labelLine;
    QTest::newRow("Code 128, line width 1, justified") << 20 << label << 1.0f << 30 << 1 << 3 << labelLine;
    QTest::newRow("Code 128, line width 2, left") << 20 << label << 2.0f << 30 << 1 << 1 << labelLine;
    QTest::newRow("Code 128, line width 2, right") << 20 << label << 2.0f << 30 << 1 << 2 << labelLine;
    QTest::newRow("Code 128, line width 2, justified") << 20 << label << 2.0f << 30 << 1 << 3 << labelLine;
    QTest::newRow("Code 128, line width 1.5, 60-dot font") << 20 << label << 1.5f << 60 << 1 << 0 << labelLine;
    QTest::newRow("Code 128, widened at 1.5") << 20 << label << 1.5f << 20 << 0 << 0 << labelLine;
    QTest::newRow("Code 128, widened at 3, right") << 20 << label << 3.0f << 16 << 0 << 2 << labelLine;
    QTest::newRow("Code 128, widened at 3, justified") << 20 << label << 3.0f << 16 << 0 << 3 << labelLine;
    QTest::newRow("Code 128 set B") << 203 << label << 1.0f << 30 << 1 << 0 << labelLine;
    QTest::newRow("Code 39 with its stars") << 8 << QStringLiteral("CODE39-TEST") << 1.0f << 30 << 1 << 1
                                            << QByteArray("*CODE39-TEST*");
    QTest::newRow("EAN-13 drawn plain") << 201 << QStringLiteral("123456789012") << 1.0f << 30 << 1 << 0
                                        << QByteArray("1234567890128");
    QTest::newRow("EAN-5 add-on alone") << 13 << QStringLiteral("12345") << 1.0f << 30 << 1 << 0
                                        << QByteArray("12345");
    QTest::newRow("GS1 DataBar") << 29 << QStringLiteral("1234567890123") << 2.0f << 40 << 1 << 2
                                 << QByteArray("(01)12345678901231");
    // The other linear symbologies the barcode panel offers that carry a
    // line (Flattermarken, Code 16K, Code 49 and the 2-D codes do not), at
    // line width 1.
    QTest::newRow("Code 11 with its check digits") << 1 << QStringLiteral("12345678") << 1.0f << 30 << 1 << 0
                                                   << QByteArray("12345678-1");
    QTest::newRow("Interleaved 2 of 5") << 3 << QStringLiteral("12345678") << 1.0f << 30 << 1 << 0
                                        << QByteArray("12345678");
    QTest::newRow("Code 39 extended") << 9 << QStringLiteral("Code39ext") << 1.0f << 30 << 1 << 0
                                      << QByteArray("Code39ext");
    QTest::newRow("Code 93") << 25 << QStringLiteral("CODE93-TEST") << 1.0f << 30 << 1 << 0
                             << QByteArray("CODE93-TEST");
    QTest::newRow("EAN-14") << 72 << QStringLiteral("1234567890123") << 1.0f << 30 << 1 << 0
                            << QByteArray("(01)12345678901231");
    QTest::newRow("VIN") << 73 << QStringLiteral("1M8GDM9AXKP042788") << 1.0f << 30 << 1 << 0
                         << QByteArray("1M8GDM9AXKP042788");
    QTest::newRow("NVE-18") << 75 << QStringLiteral("12345678901234567") << 1.0f << 30 << 1 << 0
                            << QByteArray("(00)123456789012345675");
    QTest::newRow("ITF-14") << 89 << QStringLiteral("1234567890123") << 1.0f << 30 << 1 << 0
                            << QByteArray("12345678901231");
    QTest::newRow("GS1-128") << 16 << QStringLiteral("[01]12345678901231") << 1.0f << 30 << 1 << 0
                             << QByteArray("(01)12345678901231");
    QTest::newRow("Code 128 set A") << 202 << QStringLiteral("C128-TEST") << 1.0f << 30 << 1 << 0
                                    << QByteArray("C128-TEST");
    QTest::newRow("Code 128 set C") << 204 << QStringLiteral("12345678") << 1.0f << 30 << 1 << 0
                                    << QByteArray("12345678");
}

// A human-readable line whose glyphs alone are wider than the symbol is
// drawn whole: every glyph's pixels as the line draws them with room to
// spare, nothing else in its rows, all of it inside the element, centred
// under the symbol; the element grows to hold it and the bars stay as they
// are, moved to the middle.
void TestComMZint::textWiderThanItsSymbolIsDrawnWhole()
{
    QFETCH(int, symbol);
    QFETCH(QString, text);
    QFETCH(float, dotsize);
    QFETCH(int, fontsize);
    QFETCH(int, stretch);
    QFETCH(int, alignment);
    QFETCH(QByteArray, line);
    const auto configure = [&](ComMZint &m) {
        m.setSymbol(symbol);
        m.setText(text);
        m.setDotsize(dotsize);
        m.setFontsize(fontsize);
        m.setStretchType(stretch);
        m.setLetter_alignment(alignment);
        m.setLetter_spacing(8);
    };
    ComMZint m;
    configure(m);
    QCOMPARE(m.render(), 0);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(record(m).zint->text)), line);
    ComMZint bare; // the same symbol without its line
    configure(bare);
    bare.setHideText(true);
    QCOMPARE(bare.render(), 0);

    const int n = line.size();
    const int pitch = glyphPitch(m);
    const int symbolWidth = int(record(m).zint->width * dotsize + 0.5f);
    // The table holds what it says: the glyphs alone are wider than the symbol.
    QVERIFY2(n * pitch > symbolWidth, qPrintable(QStringLiteral("%1 x %2 <= %3").arg(n).arg(pitch).arg(symbolWidth)));

    const QImage img = m.image();
    const int gh = m.glyphHeight();
    QVERIFY(img.width() >= n * pitch);
    const InkRows drawn = inkRows(img, img.height() - gh, img.height());
    const InkRows expected = lineWithRoom(m, line);
    const QPair<int, int> drawnInk = drawn.inkColumns();
    const QPair<int, int> expectedInk = expected.inkColumns();
    QVERIFY(expectedInk.second > expectedInk.first);
    const int offset = drawnInk.first - expectedInk.first;
    // Every pixel of every glyph, inside the element.
    for (int y = 0; y < gh; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            if (!expected.at(x, y))
                continue;
            QVERIFY2(x + offset >= 0 && x + offset < drawn.width,
                     qPrintable(QStringLiteral("column %1 outside the element, %2 wide").arg(x + offset).arg(drawn.width)));
            QVERIFY2(drawn.at(x + offset, y), qPrintable(QStringLiteral("pixel %1, %2 missing").arg(x + offset).arg(y)));
        }
    }
    // And nothing else.
    for (int y = 0; y < gh; ++y) {
        for (int x = 0; x < drawn.width; ++x) {
            if (drawn.at(x, y))
                QVERIFY2(x - offset >= 0 && x - offset < expected.width && expected.at(x - offset, y),
                         qPrintable(QStringLiteral("stray pixel %1, %2").arg(x).arg(y)));
        }
    }

    // The bars of the symbol without its line, whole, moved sideways.
    const int barRows = img.height() - gh;
    const InkRows bars = inkRows(img, 0, barRows);
    const InkRows bareBars = inkRows(bare.image(), 0, barRows);
    const int shift = bars.inkColumns().first - bareBars.inkColumns().first;
    QVERIFY(shift >= 0);
    QVERIFY(bare.image().width() + shift <= img.width());
    for (int y = 0; y < barRows; ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const int bareX = x - shift;
            const bool bareInk = bareX >= 0 && bareX < bareBars.width && bareBars.at(bareX, y);
            QVERIFY2(bars.at(x, y) == bareInk, qPrintable(QStringLiteral("bar pixel %1, %2").arg(x).arg(y)));
        }
    }
    for (int y = barRows; y < bare.image().height(); ++y)
        QCOMPARE(inkRows(bare.image(), y, y + 1).inkColumns().second, 0);

    // The line centred under the symbol (its cells from kLineMargin +
    // offset), as far as the symbol's centre falls on a module.
    const QPair<int, int> barInk = bars.inkColumns();
    const int lineCentre2 = 2 * (kLineMargin + offset) + n * pitch;
    QVERIFY2(qAbs(lineCentre2 - (barInk.first + barInk.second)) <= 2 + int(dotsize),
             qPrintable(QStringLiteral("line centre %1 / 2, bars %2 to %3").arg(lineCentre2).arg(barInk.first).arg(barInk.second)));
}

void TestComMZint::digitGroupsKeepToTheirBoxes_data()
{
    QTest::addColumn<int>("symbol");
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("dotsize");
    QTest::addColumn<int>("gapFrom"); // modules from the main symbol's left edge: between the halves' boxes
    QTest::addColumn<int>("gapTo");

    // Six digits of the default font fill a half's 42 modules at line
    // width 4 unspaced; the default spacing of 8 made each half 40 dots
    // wider, over the centre guard into the other half.
    QTest::newRow("EAN-13 at line width 4") << 13 << QStringLiteral("123456789012") << 4.0f << 45 << 50;
    // Five digits in 34 modules at 4.5.
    QTest::newRow("UPC-A at line width 4.5") << 34 << QStringLiteral("12345678901") << 4.5f << 44 << 51;
}

// The digit groups of UPC/EAN narrow their letter spacing to their boxes as
// a line does to its symbol: with the default font and spacing no digit
// reaches over the centre guard.
void TestComMZint::digitGroupsKeepToTheirBoxes()
{
    QFETCH(int, symbol);
    QFETCH(QString, text);
    QFETCH(float, dotsize);
    QFETCH(int, gapFrom);
    QFETCH(int, gapTo);
    ComMZint m;
    m.setSymbol(symbol);
    m.setText(text);
    m.setDotsize(dotsize);
    QCOMPARE(m.fontsize(), 30);
    QCOMPARE(m.letter_spacing(), 8);
    QCOMPARE(m.render(), 0);
    const QImage img = m.image();
    const int x0 = inkRows(img, 1, 2).inkColumns().first; // the start guard's first bar
    // Below the guards, which reach into the upper half of the digits.
    const InkRows digits = inkRows(img, img.height() - m.glyphHeight() / 2, img.height());
    QVERIFY(digits.inkColumns().second > 0);
    for (int y = 0; y < digits.height; ++y) {
        for (int x = x0 + int(gapFrom * dotsize + 0.5f); x < x0 + int(gapTo * dotsize + 0.5f); ++x)
            QVERIFY2(!digits.at(x, y), qPrintable(QStringLiteral("ink at %1, %2 between the halves").arg(x).arg(y)));
    }
}

void TestComMZint::upceanDigitsDrawnWhole_data()
{
    QTest::addColumn<int>("symbol");
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("dotsize");
    QTest::addColumn<int>("fontsize");
    QTest::addColumn<int>("stretch");

    // Each main symbol without an add-on and with either add-on, at line
    // widths from far too narrow for its digit groups (one line) through
    // the default 5 (groups) to wide, in a small, the default and a large
    // font. At line width 2 and the default font EAN-13's halves overlapped;
    // the add-on's digits were never drawn.
    const struct
    {
        const char *name;
        int symbol;
        const char *data;
    } mains[] = {{"EAN-13", 13, "123456789012"}, {"EAN-8", 13, "1234567"}, {"UPC-A", 34, "12345678901"},
                 {"UPC-E", 37, "1234567"}};
    const char *addOns[] = {"", "+12", "+12345"};
    const float widths[] = {1.0f, 2.0f, 3.5f, 5.0f, 8.0f};
    const int fonts[] = {12, 30, 60};
    for (const auto &main : mains) {
        for (const char *addOn : addOns) {
            for (float dotsize : widths) {
                for (int fontsize : fonts) {
                    QTest::addRow("%s%s, line width %g, font %d", main.name, addOn, double(dotsize), fontsize)
                            << main.symbol << QString::fromLatin1(main.data) + QLatin1String(addOn) << dotsize
                            << fontsize << 1;
                }
            }
        }
    }
    // Glyphs widened by the line width (stretch 0).
    QTest::newRow("EAN-13+12345 widened, line width 2, font 12") << 13 << QStringLiteral("123456789012+12345")
                                                                 << 2.0f << 12 << 0;
    QTest::newRow("UPC-E+12 widened, line width 1.5, font 30") << 37 << QStringLiteral("1234567+12") << 1.5f << 30
                                                               << 0;
    QTest::newRow("EAN-8 widened, line width 3, font 12") << 13 << QStringLiteral("1234567") << 3.0f << 12 << 0;
}

// Every digit of a UPC/EAN symbol, its add-on's included, is drawn whole:
// the text's ink is exactly the sum of its glyphs' ink drawn alone, so no
// glyph lies over another or over a bar and none is cut at the image's
// edges. The bars are those of the symbol with its text hidden, moved as a
// whole; rows the image gained at the top hold digits only.
void TestComMZint::upceanDigitsDrawnWhole()
{
    QFETCH(int, symbol);
    QFETCH(QString, text);
    QFETCH(float, dotsize);
    QFETCH(int, fontsize);
    QFETCH(int, stretch);

    ComMZint m;
    m.setSymbol(symbol);
    m.setText(text);
    m.setDotsize(dotsize);
    m.setFontsize(fontsize);
    m.setStretchType(stretch);
    QCOMPARE(m.render(), 0);
    const QByteArray data = text.toLatin1();
    const unsigned char *glyphs = reinterpret_cast<const unsigned char *>(m.glyphTable().constData());
    const std::vector<unsigned char> noInk(size_t(m.glyphTable().size()), 0);
    const std::unique_ptr<SymbolRecord> drawn = encodedLike(m, data, glyphs, true);
    const std::unique_ptr<SymbolRecord> bars = encodedLike(m, data, noInk.data(), true);
    const std::unique_ptr<SymbolRecord> hidden = encodedLike(m, data, glyphs, false);
    QVERIFY(drawn && bars && hidden);

    // The records draw what the element shows.
    const QImage img = m.image();
    QCOMPARE(img.size(), QSize(drawn->bitmapWidth, drawn->bitmapHeight));
    for (int y = 0; y < img.height(); ++y) {
        const uchar *line = img.constScanLine(y);
        for (int x = 0; x < img.width(); ++x) {
            if ((line[x] == 0) != (pixel(*drawn, x, y) == 1))
                QFAIL(qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
        }
    }

    // The digits: the library's text without the add-on's "+".
    QByteArray digits(reinterpret_cast<const char *>(drawn->zint->text));
    QCOMPARE(digits.count('+'), text.count(QLatin1Char('+')));
    digits.replace('+', QByteArray());
    int expectedInk = 0;
    for (char c : digits) {
        const InkRows alone = lineWithRoom(m, QByteArray(1, c));
        const int ink = int(std::count(alone.ink.begin(), alone.ink.end(), 1));
        QVERIFY(ink > 0);
        expectedInk += ink;
    }
    QCOMPARE(QSize(bars->bitmapWidth, bars->bitmapHeight), img.size());
    int textInk = 0;
    for (int y = 0; y < drawn->bitmapHeight; ++y) {
        for (int x = 0; x < drawn->bitmapWidth; ++x) {
            if (pixel(*drawn, x, y) < pixel(*bars, x, y))
                QFAIL(qPrintable(QStringLiteral("bar pixel %1, %2 lost under the text").arg(x).arg(y)));
            textInk += pixel(*drawn, x, y) - pixel(*bars, x, y);
        }
    }
    QCOMPARE(textInk, expectedInk);

    // The bars, from the bottom of the bar area up (the text area below is
    // gh rows shown, gh / 2 hidden), as with the text hidden.
    const int gh = m.glyphHeight();
    const int barRows = hidden->bitmapHeight - gh / 2;
    const int barsBottom = bars->bitmapHeight - gh - 1;
    const int hiddenBottom = hidden->bitmapHeight - gh / 2 - 1;
    const int shift = firstInk(*bars, barsBottom) - firstInk(*hidden, hiddenBottom);
    QVERIFY(shift >= 0);
    for (int i = 0; i < barRows; ++i) {
        for (int x = 0; x < bars->bitmapWidth; ++x) {
            const int hx = x - shift;
            const int expected = hx >= 0 && hx < hidden->bitmapWidth ? pixel(*hidden, hx, hiddenBottom - i) : 0;
            if (pixel(*bars, x, barsBottom - i) != expected)
                QFAIL(qPrintable(QStringLiteral("bar pixel %1, %2").arg(x).arg(barsBottom - i)));
        }
    }
    QCOMPARE(inkCount(*bars, 0, barsBottom + 1 - barRows), 0);
}

void TestComMZint::encodingErrorGivesNullImage_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line"); // the panel's error line
    QTest::newRow("set C with an odd count")
            << Edit([](ComMZint &m) { m.setSymbol(204); m.setText(QStringLiteral("12345")); }) << 6
            << "Error 1020: Invalid characters in input" << "错误 6: 数据含有此条码类型不能编码的字符或格式 (1020)";
    QTest::newRow("EAN with letters")
            << Edit([](ComMZint &m) { m.setSymbol(13); m.setText(QStringLiteral("ABC")); }) << 6 << "Error 284"
            << "错误 6: 数据含有此条码类型不能编码的字符或格式 (284)";
    QTest::newRow("GS1 Data Matrix without an AI")
            << Edit([](ComMZint &m) { m.setSymbol(71); m.setInput_mode(2); }) << 6 << "Error 252"
            << "错误 6: 数据含有此条码类型不能编码的字符或格式 (252)";
    QTest::newRow("rotation 45") << Edit([](ComMZint &m) { m.setRotate_angle(45); }) << 8
                                 << "Error 228: Invalid rotation angle" << "错误 8: 条码方向无效 (228)";
    QTest::newRow("no data") << Edit([](ComMZint &m) { m.setText(QString()); }) << 6 << "Error 778: No input data"
                             << "错误 6: 条码内容为空 (778)";
    QTest::newRow("QR Code of 3000 characters")
            << Edit([](ComMZint &m) {
                   m.setSymbol(58);
                   m.setText(QString(3000, QLatin1Char('a')));
               })
            << 5 << "Error 561: Input too long" << "错误 5: 数据长度不符合此条码类型或所选尺寸 (561)";
    QTest::newRow("QR Code larger than the largest sheet")
            << Edit([](ComMZint &m) {
                   m.setSymbol(58);
                   m.setText(QString(100, QLatin1Char('a')));
                   m.setDotsize(100.0f);
               })
            << 8 << "Error 1021: Symbol larger than the largest sheet" << "错误 8: 条码大于最大的版面 (1021)";
}

void TestComMZint::encodingErrorGivesNullImage()
{
    QFETCH(Edit, edit);
    QFETCH(int, result);
    QFETCH(QString, text);
    QFETCH(QString, line);
    ComMZint m;
    QCOMPARE(m.render(), 0);
    QVERIFY(!m.image().isNull());
    QVERIFY(!m.isRefused());
    QCOMPARE(m.errorLine(), QString());

    edit(m);
    QCOMPARE(m.render(), result);
    QCOMPARE(m.result(), result);
    QVERIFY2(m.errorText().startsWith(text), qPrintable(m.errorText()));
    QCOMPARE(m.errorLine(), line);
    QVERIFY(m.isRefused());
    // Nothing of the earlier symbol is left.
    QVERIFY(m.image().isNull());
    QCOMPARE(m.bitmapWidth(), 0);
    QCOMPARE(m.bitmapHeight(), 0);
}

void TestComMZint::warningStillDraws_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line");
    QTest::newRow("PDF417 security level out of range")
            << Edit([](ComMZint &m) { m.setSymbol(55); m.setOption_1(9); }) << 2 << "Warning 460"
            << "警告 2: 设置无效，已改用可用的值 (460)";
    QTest::newRow("GS1-128 with a bad check digit")
            << Edit([](ComMZint &m) {
                   m.setSymbol(16);
                   m.setInput_mode(2);
                   m.setText(QStringLiteral("[01]12345678901234"));
               })
            << 4 << "Warning 261" << "警告 4: 条码不完全符合标准 (261)";
}

void TestComMZint::warningStillDraws()
{
    QFETCH(Edit, edit);
    QFETCH(int, result);
    QFETCH(QString, text);
    QFETCH(QString, line);
    ComMZint m;
    edit(m);
    QCOMPARE(m.render(), result);
    QVERIFY2(m.errorText().startsWith(text), qPrintable(m.errorText()));
    QCOMPARE(m.errorLine(), line);
    QVERIFY(!m.isRefused());
    QVERIFY(!m.image().isNull());
    QCOMPARE(m.image().size(), QSize(m.bitmapWidth(), m.bitmapHeight()));
    QVERIFY(inkPixels(m.image(), 0, m.image().height()) > 0);
}

void TestComMZint::resultLinePerCode_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("library");
    QTest::addColumn<bool>("withoutData");
    QTest::addColumn<QString>("line");
    const QString some = QStringLiteral("Error 123: Some message");
    QTest::newRow("0: clean") << 0 << QString() << false << "";
    QTest::newRow("2") << 2 << "Warning 460: Security level out of range" << false
                       << "警告 2: 设置无效，已改用可用的值 (460)";
    QTest::newRow("3") << 3 << "Warning 222: Encoded data includes ECI 899" << false
                       << "警告 3: 已自动加入 ECI 字符集标记 (222)";
    QTest::newRow("4") << 4 << "Warning 261: Check digit" << false << "警告 4: 条码不完全符合标准 (261)";
    QTest::newRow("5") << 5 << some << false << "错误 5: 数据长度不符合此条码类型或所选尺寸 (123)";
    QTest::newRow("6") << 6 << some << false << "错误 6: 数据含有此条码类型不能编码的字符或格式 (123)";
    QTest::newRow("7") << 7 << some << false << "错误 7: 校验位不正确 (123)";
    QTest::newRow("8") << 8 << some << false << "错误 8: 条码设置无效 (123)";
    QTest::newRow("9") << 9 << some << false << "错误 9: 条码生成出错 (123)";
    QTest::newRow("10") << 10 << some << false << "错误 10: 无法打开输出文件 (123)";
    QTest::newRow("11, no message number") << 11 << "Error Insufficient memory for symbol record" << false
                                           << "错误 11: 内存不足";
    QTest::newRow("12") << 12 << some << false << "错误 12: 无法写入输出文件 (123)";
    QTest::newRow("13") << 13 << some << false << "错误 13: 数据需要 ECI 字符集标记 (123)";
    QTest::newRow("14") << 14 << some << false << "错误 14: 条码不符合标准 (123)";
    // Codes the installed library does not have keep its message.
    QTest::newRow("1: unknown warning") << 1 << "Warning 700: Human readable text truncated" << false
                                        << "警告 1: 700: Human readable text truncated";
    QTest::newRow("15: unknown error") << 15 << "Error 701: New failure" << false << "错误 15: 701: New failure";
    // Our own layer's messages that the code's text would leave unclear.
    QTest::newRow("227: scale") << 8 << "Error 227: Scale out of range (0.01 to 100)" << false
                                << "错误 8: 点阵大小超出范围 (0.01 至 100) (227)";
    QTest::newRow("empty data, whatever the message") << 6 << some << true << "错误 6: 条码内容为空 (123)";
    QTest::newRow("empty data with a warning is a warning") << 2 << "Warning 460: Security" << true
                                                            << "警告 2: 设置无效，已改用可用的值 (460)";
}

void TestComMZint::resultLinePerCode()
{
    QFETCH(int, result);
    QFETCH(QString, library);
    QFETCH(bool, withoutData);
    QFETCH(QString, line);
    QCOMPARE(ComMZint::resultLine(result, library, withoutData), line);
}

void TestComMZint::pdf417FamilyWithDefaults_data()
{
    QTest::addColumn<int>("symbol");
    QTest::newRow("PDF417") << 55;
    QTest::newRow("truncated PDF417") << 56;
    QTest::newRow("MicroPDF417") << 84;
}

void TestComMZint::pdf417FamilyWithDefaults()
{
    QFETCH(int, symbol);
    ComMZint m;
    m.setSymbol(symbol);
    QCOMPARE(m.render(), 0);
    QCOMPARE(m.errorText(), QString());
    QVERIFY(!m.image().isNull());
    QVERIFY(inkPixels(m.image(), 0, m.image().height()) > 0);
    // The stored code word count is still kept and written.
    QCOMPARE(m.toJson(false).value(QLatin1String("pdf417CodeWords")).toInt(), 928);
}

void TestComMZint::glyphTableHoldsInk()
{
    ComMZint m;
    const ComBitmapFonts fonts(m.family(), 0, m.fontsize(), 0);
    const int width = m.glyphWidth();
    const int height = m.glyphHeight();
    QCOMPARE(width, fonts.glyphWidth());
    QCOMPARE(height, fonts.glyphHeight());
    const int stride = (width + 7) / 8;
    const int glyphBytes = height * stride;
    const QByteArray table = m.glyphTable();
    QCOMPARE(table.size(), 95 * glyphBytes + 1);
    QCOMPARE(table.at(table.size() - 1), '\0');

    auto bit = [&](int code, int x, int y) {
        const uchar byte = uchar(table.at((code - 32) * glyphBytes + y * stride + x / 8));
        return (byte >> (7 - x % 8)) & 1;
    };
    // "0", the last glyph "~" (the blank space before them does not end the
    // table) and the space itself, pixel for pixel.
    for (const char c : {'0', '~', ' '}) {
        const ComBitmap *g = fonts.glyph(QLatin1Char(c));
        int ink = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                QCOMPARE(bit(c, x, y), int(g->pixel(x, y)));
                ink += bit(c, x, y);
            }
        }
        QCOMPARE(ink > 0, c != ' ');
    }
}

void TestComMZint::qrLogoSquare_data()
{
    QTest::addColumn<bool>("inverse");
    QTest::newRow("dark on light") << false;
    QTest::newRow("inverse") << true;
}

void TestComMZint::qrLogoSquare()
{
    QFETCH(bool, inverse);
    TestWorkDir wd;
    QVERIFY(writeLogo(QStringLiteral("logo.png"), blackLogo(30)));
    // Version 6 (41 modules) at 5.05 pixels, 1 pixel of quiet zone each side:
    // int(207.05 + 0.5) + 2 + 1 = 210 pixels.
    ComMZint plain;
    plain.setSymbol(58);
    plain.setOption_2(6);
    plain.setWhitespace(1);
    plain.setInverseColorFlag(inverse);
    plain.setText(QStringLiteral("https://example.com/lot/20240611"));
    QCOMPARE(plain.render(), 0);
    QCOMPARE(plain.bitmapWidth(), 210);

    ComMZint logo;
    logo.fromJson(plain.toJson(true));
    logo.setQrlogo_file(QStringLiteral("logo.png"));
    QCOMPARE(logo.qrlogo_size(), 0.265f);
    QCOMPARE(logo.render(), 0);
    const QImage withLogo = logo.image();
    const QImage without = plain.image();
    QCOMPARE(withLogo.size(), without.size());

    // Logo: n = int(210 * 0.265) = 55 pixels from o = int(210 * 0.735 / 2) = 77.
    // Cleared background: lo = int(0.7085 * 105) = 74, hi = int(0.2915 * 210) + 74
    // = 135, the pixels strictly between.
    const uint ink = inverse ? 255 : 0;
    const uint ground = inverse ? 0 : 255;
    for (int r = 0; r < withLogo.height(); ++r) {
        for (int c = 0; c < withLogo.width(); ++c) {
            const uint got = withLogo.pixel(c, r) & 0xff;
            if (r >= 77 && r <= 131 && c >= 77 && c <= 131)
                QCOMPARE(got, ink);
            else if (r > 74 && r < 135 && c > 74 && c < 135)
                QCOMPARE(got, ground);
            else
                QCOMPARE(got, without.pixel(c, r) & 0xff);
        }
    }

    // At level 2 no logo is painted.
    logo.setOption_1(2);
    plain.setOption_1(2);
    QCOMPARE(logo.render(), 0);
    QCOMPARE(plain.render(), 0);
    QCOMPARE(logo.image(), plain.image());
}

void TestComMZint::thinLogoKeepsItsLines_data()
{
    QTest::addColumn<QImage>("logo");
    QTest::addColumn<int>("inkDots"); // in the logo's square; -1: as the smoothed logo draws it
    QTest::addColumn<QRect>("inkWithin");

    const auto white = [](int side) {
        QImage img(side, side, QImage::Format_RGB32);
        img.fill(Qt::white);
        return img;
    };
    // Smoothed from 600 to 55 dots, a line of one pixel is light grey:
    // each dot covers 11 pixels, one of them black.
    QImage column = white(600);
    for (int y = 0; y < 600; ++y)
        column.setPixel(300, y, qRgb(0, 0, 0));
    // Pixel 300 lies in dot 27 (pixels 294 to 305): column 77 + 27.
    QTest::newRow("one black column of 600 x 600") << column << 55 << QRect(104, 77, 1, 55);
    QImage frame = white(600);
    for (int i = 0; i < 600; ++i) {
        for (const QPoint p : {QPoint(i, 0), QPoint(i, 599), QPoint(0, i), QPoint(599, i)})
            frame.setPixel(p, qRgb(0, 0, 0));
    }
    QTest::newRow("a frame of one pixel around 600 x 600") << frame << 4 * 55 - 4 << QRect(77, 77, 55, 55);
    // A logo whose smoothed picture keeps some of its dark is drawn as
    // before, a thin line beside its dark part lost or not.
    QImage thickAndThin = white(600);
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 200; ++x)
            thickAndThin.setPixel(x, y, qRgb(0, 0, 0));
        thickAndThin.setPixel(400, y, qRgb(0, 0, 0));
    }
    QTest::newRow("a thick part and a thin line") << thickAndThin << -1 << QRect(77, 77, 55, 55);
    // Nothing dark: the square stays blank.
    QTest::newRow("white") << white(100) << 0 << QRect();
}

// The lines of a logo scaled down into a QR Code stay: where the smoothed
// logo would leave its square blank, each dot is ink where any pixel of the
// logo it covers is dark. Every other logo is drawn as before.
void TestComMZint::thinLogoKeepsItsLines()
{
    QFETCH(QImage, logo);
    QFETCH(int, inkDots);
    QFETCH(QRect, inkWithin);
    TestWorkDir wd;
    QVERIFY(writeLogo(QStringLiteral("logo.png"), logo));
    // As qrLogoSquare(): a logo of n = 55 dots from o = 77 on a 210-pixel
    // bitmap.
    ComMZint m;
    m.setSymbol(58);
    m.setOption_2(6);
    m.setWhitespace(1);
    m.setText(QStringLiteral("https://example.com/lot/20240611"));
    QVERIFY(m.setQrlogo_file(QStringLiteral("logo.png")));
    QCOMPARE(m.render(), 0);
    const QImage image = m.image();
    QCOMPARE(image.width(), 210);

    const QImage smoothed = m.logoImage().scaled(55, 55, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    int ink = 0;
    for (int r = 77; r < 77 + 55; ++r) {
        for (int c = 77; c < 77 + 55; ++c) {
            const bool isInk = (image.pixel(c, r) & 0xff) == 0;
            ink += isInk ? 1 : 0;
            if (inkDots < 0) {
                const QRgb p = smoothed.pixel(c - 77, r - 77);
                QCOMPARE(isInk, qRed(p) + qGreen(p) + qBlue(p) < 384);
            } else if (isInk) {
                QVERIFY2(inkWithin.contains(c, r), qPrintable(QStringLiteral("%1, %2").arg(c).arg(r)));
            }
        }
    }
    if (inkDots >= 0)
        QCOMPARE(ink, inkDots);
    else
        QVERIFY(ink > 0);
}

void TestComMZint::jsonRoundTrip_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<bool>("changes");
    QTest::newRow("defaults") << Edit([](ComMZint &) {}) << false;
    QTest::newRow("every setting and a logo") << Edit([](ComMZint &m) {
        m.setSymbol(58);
        m.setText(QStringLiteral("Zeile 1 · 批号"));
        m.setCodeHeight(80);
        m.setDotsize(3.3f);
        m.setBorderWidth(2);
        m.setWhitespace(1);
        m.setInverseColorFlag(true);
        m.setHideText(true);
        m.setOption_1(3);
        m.setOption_2(4);
        m.setOption_3(1);
        m.setOutputOption(6);
        m.setPdf417CodeWords(500);
        m.setInput_mode(1);
        m.setDataMatrixFlag(1);
        m.setRotate_angle(270);
        m.setFamily(QStringLiteral("DejaVu Sans Mono"));
        m.setFontsize(18);
        m.setStretchType(0);
        m.setLetter_spacing(4);
        m.setLetter_alignment(3);
        m.setQrlogo_file(QStringLiteral("logo.png"));
    }) << true;
}

void TestComMZint::jsonRoundTrip()
{
    QFETCH(Edit, edit);
    QFETCH(bool, changes);
    TestWorkDir wd;
    // A logo with a diagonal, for the row that picks it.
    QImage pattern(9, 7, QImage::Format_RGB32);
    pattern.fill(Qt::white);
    for (int i = 0; i < 7; ++i)
        pattern.setPixel(i, i, qRgb(0, 0, 0));
    QVERIFY(writeLogo(QStringLiteral("logo.png"), pattern));
    ComMZint a;
    edit(a);
    const QJsonObject obj = a.toJson(false);
    QCOMPARE(obj, a.toJson(true));

    QStringList keys {
        "symbol", "text", "codeHeight", "dotsize", "borderWidth", "whitespace", "inverseColorFlag", "hideText",
        "option_1", "option_2", "option_3", "outputOption", "pdf417CodeWords", "input_mode", "dataMatrixFlag",
        "rotate_angle", "family", "fontsize", "stretchType", "letter_spacing", "letter_alignment", "qrlogo",
        "qrlogo_size", "qrlogo_draw_background", "qrlogo_border_size", "qrlogo_file",
    };
    if (!a.logoImage().isNull())
        keys << "logo_image";
    keys.sort();
    QCOMPARE(obj.keys(), keys);

    ComMZint b;
    QCOMPARE(b.fromJson(obj), changes);
    QVERIFY(!b.isChanged());
    QCOMPARE(jsonBytes(b), jsonBytes(a));
    QCOMPARE(b.logoImage().size(), a.logoImage().size());
    QCOMPARE(b.glyphTable(), a.glyphTable());
    // Reading the same object again changes nothing.
    QVERIFY(!b.fromJson(obj));
    // The same symbol (a warning at most: the Chinese text needs an ECI).
    const int result = a.render();
    QVERIFY2(result < 5, qPrintable(a.errorText()));
    QCOMPARE(b.render(), result);
    QVERIFY(!b.image().isNull());
    QCOMPARE(b.image(), a.image());
}

void TestComMZint::fromJsonAppliesNoSetterRule()
{
    TestWorkDir wd;
    QVERIFY(writeLogo(QStringLiteral("logo.png"), blackLogo(8)));
    ComMZint m;
    m.setSymbol(58);
    m.setQrlogo_file(QStringLiteral("logo.png"));
    m.clearChanged();

    QJsonObject obj = m.toJson(true);
    obj.remove(QLatin1String("logo_image"));
    obj.insert(QLatin1String("borderWidth"), 17);
    obj.insert(QLatin1String("dotsize"), 2.44);
    obj.insert(QLatin1String("option_1"), 1);
    obj.insert(QLatin1String("symbol"), 20);
    obj.insert(QLatin1String("fontsize"), 12);
    const int height30 = m.glyphHeight();
    QVERIFY(m.fromJson(obj));

    QCOMPARE(m.borderWidth(), 17);
    QVERIFY(qAbs(m.dotsize() - 2.44f) < 1e-6f);
    QCOMPARE(m.symbol(), 20);
    QCOMPARE(m.option_1(), 1);
    QCOMPARE(m.qrlogo(), 1);              // level 1 does not turn it off here
    QCOMPARE(m.qrlogo_size(), 0.265f);    // nor change its size
    QVERIFY(m.logoImage().isNull());      // no "logo_image": no logo
    QVERIFY(m.glyphHeight() < height30);  // the table follows the font size
    QVERIFY(!m.isChanged());

    // Mistyped and missing members leave their settings alone.
    QVERIFY(!m.fromJson(QJsonObject { { "codeHeight", "80" }, { "hideText", 1 } }));
    QCOMPARE(m.codeHeight(), 100);
    QCOMPARE(m.hideText(), false);
}

void TestComMZint::twoThreadsEncodeAtOnce()
{
    TestWorkDir wd;
    QVERIFY(writeLogo(QStringLiteral("logo.png"), blackLogo(16)));
    ComMZint linear;
    linear.setText(QStringLiteral("ABC-1234567"));
    linear.setDotsize(3.0f);
    linear.setRotate_angle(90);
    ComMZint matrix;
    matrix.setSymbol(58);
    matrix.setText(QStringLiteral("https://example.com/products/batch?id=1234567890"));
    matrix.setQrlogo_file(QStringLiteral("logo.png"));

    QCOMPARE(linear.render(), 0);
    QCOMPARE(matrix.render(), 0);
    const QImage expectedLinear = linear.image();
    const QImage expectedMatrix = matrix.image();
    QVERIFY(expectedLinear != expectedMatrix);

    std::atomic<int> mismatches {0};
    auto run = [&mismatches](ComMZint *m, const QImage &expected) {
        for (int i = 0; i < 30; ++i) {
            if (m->render() != 0 || m->image() != expected || !m->errorText().isEmpty())
                ++mismatches;
        }
    };
    std::thread first(run, &linear, std::cref(expectedLinear));
    std::thread second(run, &matrix, std::cref(expectedMatrix));
    first.join();
    second.join();
    QCOMPARE(mismatches.load(), 0);
}

// One thread held inside the library, in the middle of a QR Code, as the
// render service's drawing thread is for tens of milliseconds with a large
// one: another thread encodes and draws a small barcode meanwhile, as the
// window's does, and both come out as they do alone. The small one is drawn
// on a thread of its own as well, so that a barcode kept waiting holds that
// thread and not the test.
void TestComMZint::encodesWhileAnotherThreadIsInTheLibrary()
{
    QVERIFY(dlsym(RTLD_NEXT, "ZBarcode_Encode"));
    ComMZint large;
    QVERIFY(large.fromJson(QJsonObject{{"symbol", 58}, {"text", QString(300, QLatin1Char('X'))}, {"dotsize", 8}}));
    ComMZint small;
    QCOMPARE(large.render(), 0);
    QCOMPARE(small.render(), 0);
    const QImage largeAlone = large.image();
    const QImage smallAlone = small.image();

    LibraryHold hold;
    std::thread drawing([&large, &hold] {
        t_libraryHold = &hold;
        large.render();
        t_libraryHold = nullptr;
    });
    const bool inside = hold.entered.tryAcquire(1, kPatienceMs);
    bool drawnMeanwhile = false;
    if (inside) {
        QSemaphore smallDone;
        std::thread window([&small, &smallDone] {
            small.render();
            smallDone.release();
        });
        drawnMeanwhile = smallDone.tryAcquire(1, kPatienceMs);
        hold.mayLeave.release();
        window.join();
    } else {
        hold.mayLeave.release();
    }
    drawing.join();
    QVERIFY(inside);
    QVERIFY2(drawnMeanwhile, "the small barcode waited for the one inside the library");
    QCOMPARE(small.result(), 0);
    QCOMPARE(small.image(), smallAlone);
    QCOMPARE(large.result(), 0);
    QCOMPARE(large.image(), largeAlone);
}

// Objects built, read and drawn on threads other than the GUI thread (the
// render service's drawing thread), several at once, each going through
// fonts no barcode used before in an order of its own, so that sets are
// drawn, kept and found on every thread at the same time: each symbol is
// the one the GUI thread draws afterwards from the sets kept.
void TestComMZint::glyphSetsDrawnOnAnyThread()
{
    const int threadCount = 6;
    const int firstSize = 6;
    const int sizeCount = 24;
    const auto settings = [](int fontsize) {
        return QJsonObject{{"symbol", 20}, {"text", "GLYPH-42"}, {"fontsize", fontsize}, {"family", "DejaVu Sans"}};
    };
    // Plain vectors: each thread writes its own, none shared.
    std::vector<std::vector<QImage>> drawn(threadCount, std::vector<QImage>(sizeCount));
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back([&drawn, &settings, t] {
            for (int k = 0; k < sizeCount; ++k) {
                // Every size once, from a place of its own, half of the
                // threads going down.
                const int step = (k + 4 * t) % sizeCount;
                const int i = t % 2 ? sizeCount - 1 - step : step;
                ComMZint encoder;
                encoder.fromJson(settings(firstSize + i));
                encoder.render();
                drawn[size_t(t)][size_t(i)] = encoder.image();
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    for (int i = 0; i < sizeCount; ++i) {
        ComMZint here;
        here.fromJson(settings(firstSize + i));
        QVERIFY(here.glyphHeight() > 0);
        QCOMPARE(here.render(), 0);
        for (int t = 0; t < threadCount; ++t) {
            const QImage &image = drawn[size_t(t)][size_t(i)];
            QVERIFY(!image.isNull());
            QVERIFY2(image == here.image(), qPrintable(QStringLiteral("size %1, thread %2").arg(firstSize + i).arg(t)));
        }
    }
}

MARKHOST_TEST_MAIN(TestComMZint)
#include "tst_commzint.moc"
