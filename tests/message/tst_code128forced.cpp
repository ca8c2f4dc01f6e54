// Code 128 held in one code set (symbology numbers 202-204): the validators,
// the refusals in their order, and the modules, text and height against the
// library's own Code 128 wherever the library picks the same set.
#include "TestMain.h"

#include "SymbolTestSupport.h"

#include "message/Code128Forced.h"

namespace {

using SymbolPtr = ZintSymbolPtr;

// Reads only row 0 of encoded_data, one module per bit, least significant bit first: module x sits
// in byte x >> 3 at bit x & 7, so module 10 is bit 2 of byte 1. The result holds width characters
// of '1' or '0', which makes two symbols comparable as plain byte arrays.
QByteArray modules(const zint_symbol &s)
{
    QByteArray out;
    for (int x = 0; x < s.width; ++x)
        out += ((s.encoded_data[0][x >> 3] >> (x & 7)) & 1) ? '1' : '0';
    return out;
}

// The symbol character at position index (0 = start) as 11 modules.
QByteArray character(const zint_symbol &s, int index)
{
    // Each symbol character spans 11 modules, so index 2 covers modules 22 to 32. The 13-module
    // stop pattern is not reachable through this helper, and an index past the end yields a short
    // or empty array.
    return modules(s).mid(index * 11, 11);
}

// The trailing digits give alternating bar and space widths summing to 11: 211412 is bars 11,
// space 0, bar 1, spaces 0000, bar 1, spaces 00, which is 11010000100.
const QByteArray kStartA = "11010000100"; // 211412
const QByteArray kStartB = "11010010000"; // 211214
const QByteArray kStartC = "11010011100"; // 211232
// Only neverChangesSet checks for this pattern, at position 2 of the "A\xc1" symbol.
const QByteArray kFnc4InA = "11101011110"; // 311141, value 101

// The reference symbol, built the same way as forced() but encoded by the library's own Code 128.
// The return code is dropped, so callers check errtxt instead.
SymbolPtr libraryCode128(const QByteArray &data, float height = 0.0f, int inputMode = DATA_MODE)
{
    SymbolPtr s(ZBarcode_Create());
    s->symbology = BARCODE_CODE128;
    s->height = height;
    s->input_mode = inputMode;
    ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char *>(data.constData()), data.size());
    return s;
}

// The symbology stays BARCODE_CODE128 and the variant is passed separately. This keeps the setup
// identical to libraryCode128() so that only the encoding routine differs. result is written only
// when a pointer is given.
SymbolPtr forced(int variant, const QByteArray &data, int *result = nullptr, float height = 0.0f,
                 int inputMode = DATA_MODE)
{
    SymbolPtr s(ZBarcode_Create());
    s->symbology = BARCODE_CODE128;
    s->height = height;
    s->input_mode = inputMode;
    const int r = code128EncodeForced(*s, variant,
                                      reinterpret_cast<const unsigned char *>(data.constData()), data.size());
    if (result)
        *result = r;
    return s;
}

} // namespace

// Each _data slot feeds the slot of the same name with one row per case.
class TestCode128Forced : public QObject
{
    Q_OBJECT

private slots:
    void validators_data();
    void validators();
    void refusals_data();
    void refusals();
    void optionsRefusedAsPlainCode128_data();
    void optionsRefusedAsPlainCode128();
    void sameAsLibrary_data();
    void sameAsLibrary();
    void everyCharacterOfEachSet_data();
    void everyCharacterOfEachSet();
    void neverChangesSet_data();
    void neverChangesSet();
};

void TestCode128Forced::validators_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("setA");
    QTest::addColumn<bool>("setB");
    QTest::addColumn<bool>("setC");

    // The length must be given explicitly, since a one-byte NUL built from a string literal would
    // come out empty.
    QTest::newRow("NUL, first control") << QByteArray(1, '\0') << true << false << false;
    QTest::newRow("0x1F, last control") << QByteArray("\x1f") << true << false << false;
    QTest::newRow("space") << QByteArray(" ") << true << true << false;
    QTest::newRow("0x5F underscore, last of A") << QByteArray("_") << true << true << false;
    QTest::newRow("0x60 backquote, first beyond A") << QByteArray("`") << false << true << false;
    QTest::newRow("lower case") << QByteArray("abc") << false << true << false;
    QTest::newRow("0x7F DEL") << QByteArray("\x7f") << false << true << false;
    // In set A, the bytes 0x80 to 0x9F are the controls plus 128. Set B's extended range starts at
    // 0xA0, and 0xE0 minus 128 is backquote, which set A lacks.
    QTest::newRow("0x80 extended control") << QByteArray("\x80") << true << false << false;
    QTest::newRow("0x9F") << QByteArray("\x9f") << true << false << false;
    QTest::newRow("0xA0 first extended of B") << QByteArray("\xa0") << true << true << false;
    QTest::newRow("0xDF last extended of A") << QByteArray("\xdf") << true << true << false;
    QTest::newRow("0xE0 first beyond A") << QByteArray("\xe0") << false << true << false;
    QTest::newRow("0xFF") << QByteArray("\xff") << false << true << false;
    // Set C takes only digits and only an even count of them. Five digits or a letter among digits
    // is refused even though sets A and B accept them.
    QTest::newRow("even digits") << QByteArray("0123456789") << true << true << true;
    QTest::newRow("odd digits") << QByteArray("12345") << true << true << false;
    QTest::newRow("digits and a letter") << QByteArray("12A4") << true << true << false;
    QTest::newRow("digits and a slash") << QByteArray("12/4") << true << true << false;
    QTest::newRow("carriage return in A") << QByteArray("ABC\r") << true << false << false;
    QTest::newRow("tab") << QByteArray("\t") << true << false << false;
}

void TestCode128Forced::validators()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, setA);
    QFETCH(bool, setB);
    QFETCH(bool, setC);
    // The validators take unsigned bytes, so the same buffer is reinterpreted without copying.
    const auto *bytes = reinterpret_cast<const unsigned char *>(data.constData());
    QCOMPARE(code128SetAValid(bytes, data.size()), setA);
    QCOMPARE(code128SetBValid(bytes, data.size()), setB);
    QCOMPARE(code128SetCValid(bytes, data.size()), setC);
}

void TestCode128Forced::refusals_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("text");

    const QString invalid = QStringLiteral("Error 1020: Invalid characters in input");
    const QString tooLongBytes = QStringLiteral("Error 340: Input too long");
    const QString tooLongSymbol = QStringLiteral("Error 341: Input too long");

    // In these rows, code 6 always goes with the invalid-character text and code 5 with one of the
    // two too-long texts.
    QTest::newRow("C: odd digit count") << 204 << QByteArray("12345") << 6 << invalid;
    QTest::newRow("C: a letter") << 204 << QByteArray("12A4") << 6 << invalid;
    QTest::newRow("A: lower case") << 202 << QByteArray("abc") << 6 << invalid;
    QTest::newRow("A: 0xE0") << 202 << QByteArray("AB\xe0") << 6 << invalid;
    QTest::newRow("B: tab") << 203 << QByteArray("a\tb") << 6 << invalid;
    QTest::newRow("B: 0x85") << 203 << QByteArray("ab\x85") << 6 << invalid;
    // Length is checked before the characters.
    QTest::newRow("161 bytes of invalid data") << 204 << QByteArray(161, 'x') << 5 << tooLongBytes;
    // Valid set A data of the same length is refused just as the invalid data is, so the 160-byte
    // limit does not depend on content.
    QTest::newRow("161 valid bytes") << 202 << QByteArray(161, 'A') << 5 << tooLongBytes;
    // At 160 bytes the length check passes, and the 'x' is refused by set C's character check.
    QTest::newRow("160 bytes of invalid data") << 204 << QByteArray(160, 'x') << 6 << invalid;
    // Data characters after the start character: at most 60, as plain Code 128.
    QTest::newRow("B: 60 letters fit") << 203 << QByteArray(60, 'a') << 0 << QString();
    // Start plus 61 data characters is one over the limit, while 60 letters fit.
    QTest::newRow("B: 61 letters") << 203 << QByteArray(61, 'a') << 5 << tooLongSymbol;
    // Set C packs two digits per character: 120 digits make 60 characters. 121 digits would be an
    // odd count, so 122 digits (61 characters) is the first even count over the limit.
    QTest::newRow("C: 120 digits fit") << 204 << QByteArray(120, '7') << 0 << QString();
    QTest::newRow("C: 122 digits") << 204 << QByteArray(122, '7') << 5 << tooLongSymbol;
    // 28 extended bytes shifted one by one would need 57; latched they need 31.
    QTest::newRow("B: 28 extended bytes latch") << 203 << QByteArray(28, '\xe9') << 0 << QString();
    // Each 0xE9 is shifted by its own FNC4 because an 'a' follows it: 20 × (FNC4 + byte) + 20
    // letters = 60 characters. One more 'a' makes 61.
    QTest::newRow("B: 40 bytes needing 20 FNC4 fit") << 203 << QByteArray("\xe9" "a").repeated(20) << 0
                                                       << QString();
    QTest::newRow("B: 41 bytes needing 20 FNC4") << 203 << QByteArray("\xe9" "a").repeated(20) + "a" << 5
                                                   << tooLongSymbol;
}

void TestCode128Forced::refusals()
{
    QFETCH(int, variant);
    QFETCH(QByteArray, data);
    QFETCH(int, result);
    QFETCH(QString, text);
    // Starting at -1 means the check fails if the result pointer is never written, since every
    // expected result is 0, 5 or 6.
    int r = -1;
    SymbolPtr s = forced(variant, data, &r);
    QCOMPARE(r, result);
    QCOMPARE(QString::fromLatin1(s->errtxt), text);
    // A refused symbol must keep no rows, so nothing half-encoded is left for drawing.
    if (result != 0)
        QCOMPARE(s->rows, 0);
}

void TestCode128Forced::optionsRefusedAsPlainCode128_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("option");
    QTest::addColumn<int>("value");

    QTest::newRow("height below 0") << QByteArray("AB") << QByteArray("height") << -1;
    QTest::newRow("height above 2000") << QByteArray("AB") << QByteArray("height") << 2001;
    QTest::newRow("whitespace 101") << QByteArray("AB") << QByteArray("whitespace") << 101;
    QTest::newRow("border -1") << QByteArray("AB") << QByteArray("border") << -1;
    QTest::newRow("GS1 mode") << QByteArray("[01]12345678901231") << QByteArray("input_mode") << int(GS1_MODE);
    QTest::newRow("ECI") << QByteArray("AB") << QByteArray("eci") << 3;
    // The height of 0 is only a placeholder option here; the refusal in this row comes from the
    // empty input.
    QTest::newRow("no data") << QByteArray() << QByteArray("height") << 0;
}

// Options are checked by the library before its Code 128 sees the data; the
// forced sets refuse the same options with the same codes and texts.
void TestCode128Forced::optionsRefusedAsPlainCode128()
{
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, option);
    QFETCH(int, value);
    // Only the one option named by the row is changed. The same lambda configures both the library
    // symbol and each forced symbol, so their settings match.
    auto apply = [&](zint_symbol &s) {
        s.symbology = BARCODE_CODE128;
        if (option == "height") s.height = float(value);
        if (option == "whitespace") s.whitespace_width = value;
        if (option == "border") s.border_width = value;
        if (option == "input_mode") s.input_mode = value;
        if (option == "eci") s.eci = value;
    };
    SymbolPtr library(ZBarcode_Create());
    apply(*library);
    const auto *bytes = reinterpret_cast<const unsigned char *>(data.constData());
    const int expected = ZBarcode_Encode(library.get(), bytes, data.size());
    // Every row must already be an error for the library, not a warning, or the comparison below
    // would be testing success.
    QVERIFY(expected >= ZINT_ERROR);
    // All three sets must reproduce the library's code and text, whatever set the data would suit.
    for (int variant : {202, 203, 204}) {
        SymbolPtr ours(ZBarcode_Create());
        apply(*ours);
        QCOMPARE(code128EncodeForced(*ours, variant, bytes, data.size()), expected);
        QCOMPARE(QByteArray(ours->errtxt), QByteArray(library->errtxt));
    }
}

void TestCode128Forced::sameAsLibrary_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<float>("height");
    QTest::addColumn<int>("inputMode");

    // In these rows the library itself stays in the requested set, so whole symbols can be
    // compared.
    QTest::newRow("B: Hello") << 203 << QByteArray("Hello") << 0.0f << int(DATA_MODE);
    QTest::newRow("B: Hello, height 37.5 kept") << 203 << QByteArray("Hello") << 37.5f << int(DATA_MODE);
    QTest::newRow("B: punctuation") << 203 << QByteArray("Hello World ~{}") << 100.0f << int(DATA_MODE);
    QTest::newRow("B: DEL shown as space") << 203 << QByteArray("a\x7f") << 0.0f << int(DATA_MODE);
    QTest::newRow("B: one extended byte, FNC4 shift") << 203 << QByteArray("H\xe9") << 0.0f << int(DATA_MODE);
    QTest::newRow("B: 0xA0 as UTF-8 text") << 203 << QByteArray("a\xa0z") << 0.0f << int(DATA_MODE);
    QTest::newRow("B: three extended at the end latch") << 203 << QByteArray("a\xe9\xe9\xe9") << 0.0f
                                                      << int(DATA_MODE);
    QTest::newRow("B: latch, shift back, latch") << 203 << QByteArray("\xe9\xe9\xe9\xe9\xe9" "abc\xe9\xe9\xe9")
                                                << 0.0f << int(DATA_MODE);
    QTest::newRow("B: latch and unlatch") << 203 << QByteArray("\xe9\xe9\xe9\xe9\xe9" "abcde\xe9\xe9\xe9")
                                         << 0.0f << int(DATA_MODE);
    QTest::newRow("B: UTF-8 in Unicode mode") << 203 << QByteArray("\xc3\xa9t\xc3\xa9") << 0.0f
                                             << int(UNICODE_MODE);
    QTest::newRow("A: ABC and CR") << 202 << QByteArray("ABC\r") << 0.0f << int(DATA_MODE);
    QTest::newRow("A: controls") << 202 << QByteArray("\x01\x1f_^") << 0.0f << int(DATA_MODE);
    QTest::newRow("A: extended controls latch") << 202 << QByteArray("\x81\x82\x83\x84\x85") << 0.0f
                                               << int(DATA_MODE);
    QTest::newRow("C: 123456") << 204 << QByteArray("123456") << 0.0f << int(DATA_MODE);
    // The shortest set C input: one digit pair, giving start, one data character, check and stop.
    QTest::newRow("C: 00") << 204 << QByteArray("00") << 0.0f << int(DATA_MODE);
    QTest::newRow("C: twenty digits") << 204 << QByteArray("99887766554433221100") << 12.0f << int(DATA_MODE);
    // The longest symbols plain Code 128 accepts: 60 data characters.
    QTest::newRow("B: 60 letters") << 203 << QByteArray(60, 'a') << 0.0f << int(DATA_MODE);
    QTest::newRow("C: 120 digits") << 204 << QByteArray(120, '7') << 0.0f << int(DATA_MODE);
}

void TestCode128Forced::sameAsLibrary()
{
    QFETCH(int, variant);
    QFETCH(QByteArray, data);
    QFETCH(float, height);
    QFETCH(int, inputMode);
    SymbolPtr library = libraryCode128(data, height, inputMode);
    // The library must succeed first, or the comparison of modules would mean nothing.
    QCOMPARE(library->errtxt[0], '\0');
    int r = -1;
    SymbolPtr ours = forced(variant, data, &r, height, inputMode);
    QCOMPARE(r, 0);
    QCOMPARE(ours->rows, 1);
    QCOMPARE(modules(*ours), modules(*library));
    QCOMPARE(ours->width, library->width);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(ours->text)),
             QByteArray(reinterpret_cast<const char *>(library->text)));
    // Comparing both height fields checks that the forced path handles a given height or a zero
    // default the same way the library does.
    QCOMPARE(ours->height, library->height);
    QCOMPARE(ours->row_height[0], library->row_height[0]);
    // Equal modules could also come from the library's own set choice, so the start character
    // confirms that the forced set was used.
    const QByteArray start = variant == 202 ? kStartA : variant == 203 ? kStartB : kStartC;
    QCOMPARE(character(*ours, 0), start);
}

void TestCode128Forced::everyCharacterOfEachSet_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<QByteArray>("data");

    // Inputs for which the library itself stays in the one set: every symbol
    // character and, through the check character, every value is compared.
    for (int c = 0x20; c <= 0x7f; ++c)
        QTest::addRow("B 0x%02x", c) << 203 << QByteArray(1, char(c));
    // Every set A input holds a control character, which only set A encodes. A control is paired
    // with 'A', and any other byte with 0x01.
    for (int c = 0x00; c <= 0x5f; ++c)
        QTest::addRow("A 0x%02x", c) << 202 << (QByteArray(1, c < 0x20 ? 'A' : '\x01') + char(c));
    // Each value is written as two digits and doubled, so pair 7 gives "0707".
    for (int pair = 0; pair <= 99; ++pair)
        QTest::addRow("C %02d", pair) << 204 << QByteArray::number(pair).rightJustified(2, '0').repeated(2);
}

void TestCode128Forced::everyCharacterOfEachSet()
{
    QFETCH(int, variant);
    QFETCH(QByteArray, data);
    int r = -1;
    SymbolPtr ours = forced(variant, data, &r);
    QCOMPARE(r, 0);
    // A fresh library symbol is encoded for each row; the check character makes any difference in
    // values show up in the modules.
    QCOMPARE(modules(*ours), modules(*libraryCode128(data)));
}

void TestCode128Forced::neverChangesSet_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("characters"); // start, data and check characters
    QTest::addColumn<QByteArray>("start");

    // The library would change sets here; the forced sets never do.
    QTest::newRow("A: digits stay in A") << 202 << QByteArray("123456") << 8 << kStartA;
    QTest::newRow("B: digits stay in B") << 203 << QByteArray("123456") << 8 << kStartB;
    // One pair gives 3 characters and a width of 46.
    QTest::newRow("C: 12 in C") << 204 << QByteArray("12") << 3 << kStartC;
    // The characters are start, 'A', FNC4, 'A' and check, 5 in all.
    QTest::newRow("A: extended letter by FNC4") << 202 << QByteArray("A\xc1") << 5 << kStartA;
}

void TestCode128Forced::neverChangesSet()
{
    QFETCH(int, variant);
    QFETCH(QByteArray, data);
    QFETCH(int, characters);
    QFETCH(QByteArray, start);
    int r = -1;
    SymbolPtr ours = forced(variant, data, &r);
    QCOMPARE(r, 0);
    // The width is 11 modules per character plus the 13-module stop.
    QCOMPARE(ours->width, characters * 11 + 13);
    QCOMPARE(character(*ours, 0), start);
    // The stop pattern's widths are 2,3,3,1,1,1,2: bars 11, spaces 000, bars 111, space 0, bar 1,
    // space 0, bars 11.
    QCOMPARE(modules(*ours).right(13), QByteArray("1100011101011")); // Stop
    if (data == "A\xc1") {
        // Start A, 'A', FNC4, 'A' (0xC1 is 'A' + 128), check.
        QCOMPARE(character(*ours, 2), kFnc4InA);
        // The shifted 0xC1 must be encoded with the same pattern as the plain 'A' at position 1.
        QCOMPARE(character(*ours, 3), character(*ours, 1));
    }
}

MARKHOST_TEST_MAIN(TestCode128Forced)
#include "tst_code128forced.moc"
