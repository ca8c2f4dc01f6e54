// The symbol record and its encode-and-buffer: our symbology numbers, the
// plain EAN-13 variant against EAN-13 with its UPC/EAN layout, guard and
// add-on bars, the forced Code 128 sets end to end, the library's own
// results passed through, and two threads encoding at once.
#include "TestMain.h"

#include "SymbolTestSupport.h"

#include <atomic>
#include <thread>

namespace {

constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 10;

QVector<int> span(int first, int last)
{
    QVector<int> out;
    for (int i = first; i <= last; ++i)
        out.append(i);
    return out;
}

// A record with digits shown under the bars: glyphs 5 x 10, spacing 2, widened.
std::unique_ptr<SymbolRecord> textRecord(int symbology, float scale, const std::vector<unsigned char> &glyphs,
                                         bool showText = true)
{
    std::unique_ptr<SymbolRecord> rec = makeRecord(symbology, scale);
    useGlyphs(*rec, glyphs, kGlyphWidth, kGlyphHeight);
    rec->zint->show_hrt = showText ? 1 : 0;
    rec->letterSpacing = 2;
    return rec;
}

} // namespace

class TestSymbol : public QObject
{
    Q_OBJECT

private slots:
    void ourSymbologyNumbers_data();
    void ourSymbologyNumbers();
    void ean13PlainIsOneLinearSymbol();
    void ean13WithGuardsAndDigitGroups();
    void guardBars_data();
    void guardBars();
    void addOnBarsStopLower_data();
    void addOnBarsStopLower();
    void forcedSetsEndToEnd_data();
    void forcedSetsEndToEnd();
    void forcedSetBDrawsLikeCode128();
    void libraryResultsPassThrough();
    void twoThreadsEncodeAtOnce();
};

void TestSymbol::ourSymbologyNumbers_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("library");
    QTest::addColumn<int>("variant");
    QTest::newRow("201 EAN-13 plain") << 201 << 13 << 201;
    QTest::newRow("202 Code 128 set A") << 202 << 20 << 202;
    QTest::newRow("203 Code 128 set B") << 203 << 20 << 203;
    QTest::newRow("204 Code 128 set C") << 204 << 20 << 204;
    QTest::newRow("20 the library's Code 128") << 20 << 20 << 0;
    QTest::newRow("58 QR Code") << 58 << 58 << 0;
}

void TestSymbol::ourSymbologyNumbers()
{
    QFETCH(int, number);
    QFETCH(int, library);
    QFETCH(int, variant);
    std::unique_ptr<SymbolRecord> rec = SymbolRecord::create();
    symbolSetSymbology(*rec, 204); // a variant left from an earlier choice must go
    symbolSetSymbology(*rec, number);
    QCOMPARE(rec->zint->symbology, library);
    QCOMPARE(rec->variant, variant);
}

// Twelve digits at N = 2 without border: 95 modules inside quiet zones of 11
// and 7 modules, 227 pixels in all; 50 rows of bars over 10 rows of text.
void TestSymbol::ean13PlainIsOneLinearSymbol()
{
    const std::vector<unsigned char> glyphs = leftColumnGlyphs(kGlyphWidth, kGlyphHeight);
    std::unique_ptr<SymbolRecord> rec = textRecord(201, 2.0f, glyphs);
    QCOMPARE(encode(*rec, "123456789012"), 0);
    QCOMPARE(rec->zint->symbology, 13);
    QCOMPARE(rec->zint->width, 95);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(rec->zint->text)), QByteArray("1234567890128"));
    QCOMPARE(rec->bitmapWidth, 227);
    QCOMPARE(rec->bitmapHeight, 61);

    // Every bar is 50 rows high, all inside the quiet zones.
    for (int x = 0; x < 227; ++x) {
        const bool dark = x >= 22 && x < 212 && rec->moduleIsSet(0, (x - 22) / 2);
        for (int y = 0; y <= 50; ++y)
            QCOMPARE(pixel(*rec, x, y), int(dark && y >= 1));
    }
    // Below them only the 13 digits, one line centred under the symbol:
    // anchor 22 + 94, T = 13 x 12 - 2 = 154, first glyph at 116 - 77 = 39.
    QVector<int> line;
    for (int i = 0; i < 13; ++i)
        line.append(39 + 12 * i);
    for (int y = 51; y <= 60; ++y) {
        QCOMPARE(runStarts(*rec, y), line);
        QCOMPARE(runStarts(*rec, y, 0).size(), 14); // each glyph 2 pixels wide: 14 gaps
    }
}

// The same data as EAN-13: guard bars reach half a glyph into the text and
// the digits stand in three groups (first digit outside the left guard).
void TestSymbol::ean13WithGuardsAndDigitGroups()
{
    const std::vector<unsigned char> glyphs = leftColumnGlyphs(kGlyphWidth, kGlyphHeight);
    std::unique_ptr<SymbolRecord> plain = textRecord(201, 2.0f, glyphs);
    std::unique_ptr<SymbolRecord> rec = textRecord(13, 2.0f, glyphs);
    QCOMPARE(encode(*plain, "123456789012"), 0);
    QCOMPARE(encode(*rec, "123456789012"), 0);
    QCOMPARE(rec->bitmapWidth, 227);
    QCOMPARE(rec->bitmapHeight, 61);

    // Same bars above the text.
    const int w = rec->bitmapWidth;
    QCOMPARE(bitmapBytes(*rec).left(51 * w), bitmapBytes(*plain).left(51 * w));

    // Groups: 22 + int(-7 x 2 + 0.5) = 9; 22 + 6 = 28; 22 + 100 = 122; glyphs 12 apart.
    const QVector<int> groups {9, 28, 40, 52, 64, 76, 88, 122, 134, 146, 158, 170, 182};
    QCOMPARE(runStarts(*rec, 60), groups);
    QCOMPARE(runStarts(*rec, 56), groups);

    // Guards reach 5 rows (t / 2) into the text; other bars stop above it.
    const QVector<int> guardColumns {22, 23, 26, 27, 114, 115, 118, 119, 206, 207, 210, 211};
    int guards = 0;
    for (int x = 22; x < 212; ++x) {
        const bool glyphColumn = groups.contains(x) || groups.contains(x - 1);
        if (!rec->moduleIsSet(0, (x - 22) / 2) || glyphColumn)
            continue;
        QCOMPARE(rowsWith(*rec, x), guardColumns.contains(x) ? span(1, 55) : span(1, 50));
        guards += guardColumns.contains(x) ? 1 : 0;
    }
    QCOMPARE(guards, guardColumns.size());
}

void TestSymbol::guardBars_data()
{
    QTest::addColumn<int>("symbology");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("quietLeft");
    QTest::addColumn<QVector<int>>("guards"); // modules; UPC-A adds its outer digits' bars itself

    QTest::newRow("UPC-E") << 37 << QByteArray("1234567") << 9 << QVector<int> {0, 2, 46, 48, 50};
    QTest::newRow("EAN-8") << 13 << QByteArray("1234567") << 7 << QVector<int> {0, 2, 32, 34, 64, 66};
    QTest::newRow("EAN-13") << 13 << QByteArray("123456789012") << 11 << QVector<int> {0, 2, 46, 48, 92, 94};
    QTest::newRow("UPC-A") << 34 << QByteArray("12345678901") << 9 << QVector<int> {46, 48};
}

// Text hidden: the text area is half a glyph high and the guards reach to
// its bottom (rows 51-55 of 56); every other bar stays 50 rows high.
void TestSymbol::guardBars()
{
    QFETCH(int, symbology);
    QFETCH(QByteArray, data);
    QFETCH(int, quietLeft);
    QFETCH(QVector<int>, guards);
    const std::vector<unsigned char> glyphs = leftColumnGlyphs(kGlyphWidth, kGlyphHeight);
    std::unique_ptr<SymbolRecord> rec = textRecord(symbology, 1.0f, glyphs, false);
    QCOMPARE(encode(*rec, data), 0);
    QCOMPARE(rec->bitmapHeight, 56);
    if (symbology == 34) {
        for (int m = 0; m < 95; ++m) {
            if ((m <= 10 || m >= 85) && rec->moduleIsSet(0, m))
                guards.append(m);
        }
    }
    for (int m = 0; m < rec->zint->width; ++m) {
        const bool dark = rec->moduleIsSet(0, m);
        QVERIFY(dark || !guards.contains(m));
        const QVector<int> expected = !dark ? QVector<int>() : guards.contains(m) ? span(1, 55) : span(1, 50);
        QCOMPARE(rowsWith(*rec, quietLeft + m), expected);
    }
}

void TestSymbol::addOnBarsStopLower_data()
{
    QTest::addColumn<int>("symbology");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("quietLeft");
    QTest::addColumn<int>("mainWidth");
    QTest::addColumn<QVector<int>>("addOnRows");

    // Text hidden: bars in rows 1-50 over half a glyph (rows 51-55). EAN
    // add-on bars are 3 rows shorter and start 5 rows lower; UPC's are 8
    // rows shorter.
    QTest::newRow("EAN-13 + 2") << 13 << QByteArray("123456789012+12") << 11 << 95 << span(9, 55);
    QTest::newRow("EAN-13 + 5") << 13 << QByteArray("123456789012+12345") << 11 << 95 << span(9, 55);
    QTest::newRow("EAN-8 + 2") << 13 << QByteArray("1234567+12") << 7 << 67 << span(9, 55);
    QTest::newRow("UPC-A + 2") << 34 << QByteArray("12345678901+12") << 9 << 95 << span(9, 50);
    QTest::newRow("UPC-E + 5") << 37 << QByteArray("1234567+12345") << 9 << 51 << span(9, 50);
}

void TestSymbol::addOnBarsStopLower()
{
    QFETCH(int, symbology);
    QFETCH(QByteArray, data);
    QFETCH(int, quietLeft);
    QFETCH(int, mainWidth);
    QFETCH(QVector<int>, addOnRows);
    const std::vector<unsigned char> glyphs = leftColumnGlyphs(kGlyphWidth, kGlyphHeight);
    std::unique_ptr<SymbolRecord> rec = textRecord(symbology, 1.0f, glyphs, false);
    QCOMPARE(encode(*rec, data), 0);
    QCOMPARE(rec->bitmapHeight, 56);
    int addOnBars = 0;
    for (int m = mainWidth; m < rec->zint->width; ++m) {
        const bool dark = rec->moduleIsSet(0, m);
        QCOMPARE(rowsWith(*rec, quietLeft + m), dark ? addOnRows : QVector<int>());
        addOnBars += dark ? 1 : 0;
    }
    QVERIFY(addOnBars > 0);
}

void TestSymbol::forcedSetsEndToEnd_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width"); // modules

    QTest::newRow("204 12345") << 204 << QByteArray("12345") << 6
                               << QStringLiteral("Error 1020: Invalid characters in input") << 0;
    QTest::newRow("204 123456: start, three pairs, check, stop") << 204 << QByteArray("123456") << 0 << QString()
                                                                 << 5 * 11 + 13;
    QTest::newRow("202 abc") << 202 << QByteArray("abc") << 6
                             << QStringLiteral("Error 1020: Invalid characters in input") << 0;
    QTest::newRow("202 ABC CR") << 202 << QByteArray("ABC\r") << 0 << QString() << 6 * 11 + 13;
    QTest::newRow("203 tab") << 203 << QByteArray("\t") << 6
                             << QStringLiteral("Error 1020: Invalid characters in input") << 0;
    QTest::newRow("203 161 bytes with a tab: length first") << 203 << QByteArray(160, 'a') + '\t' << 5
                                                            << QStringLiteral("Error 340: Input too long") << 0;
}

void TestSymbol::forcedSetsEndToEnd()
{
    QFETCH(int, number);
    QFETCH(QByteArray, data);
    QFETCH(int, result);
    QFETCH(QString, text);
    QFETCH(int, width);
    std::unique_ptr<SymbolRecord> rec = makeRecord(number, 2.0f);
    QCOMPARE(encode(*rec, data), result);
    QCOMPARE(QString::fromLatin1(rec->zint->errtxt), text);
    QCOMPARE(rec->zint->width, width);
    QCOMPARE(bool(rec->bitmap), result == 0);
    if (result == 0) {
        QCOMPARE(rec->zint->height, 50.0f);
        QCOMPARE(rec->bitmapWidth, int(width * 2 + 1));
        QCOMPARE(rec->bitmapHeight, 51);
    }
}

// "Hello" is set B throughout for the library too: the same record, so the same picture.
void TestSymbol::forcedSetBDrawsLikeCode128()
{
    const std::vector<unsigned char> glyphs = leftColumnGlyphs(kGlyphWidth, kGlyphHeight);
    std::unique_ptr<SymbolRecord> ours = textRecord(203, 2.5f, glyphs);
    std::unique_ptr<SymbolRecord> library = textRecord(20, 2.5f, glyphs);
    QCOMPARE(encode(*ours, "Hello", 90), 0);
    QCOMPARE(encode(*library, "Hello", 90), 0);
    QCOMPARE(ours->bitmapWidth, library->bitmapWidth);
    QCOMPARE(ours->bitmapHeight, library->bitmapHeight);
    QCOMPARE(bitmapBytes(*ours), bitmapBytes(*library));
}

// The library's errors and warnings keep its codes and texts; a warning
// still draws the symbol, an error leaves no bitmap.
void TestSymbol::libraryResultsPassThrough()
{
    std::unique_ptr<SymbolRecord> refused = makeRecord(13, 2.0f);
    QCOMPARE(encode(*refused, "12A"), 6);
    QVERIFY(QByteArray(refused->zint->errtxt).startsWith("Error 284:"));
    QVERIFY(!refused->bitmap);

    std::unique_ptr<SymbolRecord> warned = makeRecord(13, 2.0f);
    warned->zint->output_options = COMPLIANT_HEIGHT;
    warned->zint->height = 10;
    QCOMPARE(encode(*warned, "123456789012"), 4);
    QVERIFY(QByteArray(warned->zint->errtxt).startsWith("Warning 247:"));
    QVERIFY(warned->bitmap);
    QCOMPARE(warned->bitmapHeight, 11);
}

// Records share nothing: pictures drawn on four threads at once match the
// ones drawn one after another.
void TestSymbol::twoThreadsEncodeAtOnce()
{
    struct Job
    {
        int number;
        QByteArray data;
        float scale;
        int rotation;
    };
    const QVector<Job> jobs {
        {58, "https://example.com/products/batch?id=1234567890", 3.0f, 0},
        {20, "000000", 5.0f, 90},
        {203, "Hello", 2.5f, 0},
        {13, "123456789012+12", 2.0f, 270},
        {71, "https://example.com/products/batch?id=1234567890", 4.0f, 180},
    };
    const std::vector<unsigned char> glyphs = leftColumnGlyphs(kGlyphWidth, kGlyphHeight);
    auto draw = [&](const Job &job) {
        std::unique_ptr<SymbolRecord> rec = textRecord(job.number, job.scale, glyphs);
        return encode(*rec, job.data, job.rotation) == 0 ? bitmapBytes(*rec) : QByteArray();
    };
    QVector<QByteArray> expected;
    for (const Job &job : jobs) {
        expected.append(draw(job));
        QVERIFY(!expected.last().isEmpty());
    }

    std::atomic<int> mismatches {0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 40; ++i) {
                const int j = (i + t) % jobs.size();
                if (draw(jobs[j]) != expected[j])
                    ++mismatches;
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    QCOMPARE(mismatches.load(), 0);
}

MARKHOST_TEST_MAIN(TestSymbol)
#include "tst_symbol.moc"
