// The random-number element: draws within its bounds, the width fixed by
// "max" alone, padding and custom bases, its setters and its JSON members.
#include "ElementChecks.h"
#include "TestMain.h"

#include "message/ComRandomModule.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

#include <algorithm>
#include <climits>

namespace {

// Every draw loop runs this many times; the existing 1e-300 bound on missing a value in a small
// range depends on it, so lowering it makes randomValueStaysWithinBounds more likely to fail by
// chance.
constexpr int kDraws = 2000;

// Names the base "B" plus its digit count, so "0123" gives "B4"; the digits keep the string's
// order, so the first character stands for zero.
ComCustomBase baseOf(const QString &digits)
{
    return ComCustomBase(QStringLiteral("B%1").arg(digits.size()), QList<QChar>(digits.begin(), digits.end()));
}

// A state unlike the defaults in every own member.
const QJsonObject kState {
    { "mtype", 4 }, { "x", 64 }, { "y", 2 }, { "direc", 180 },
    { "family", "DejaVu Sans" }, { "pixelSize", 23 }, { "letterSpace", 6 },
    { "mini", 300 },
    { "max", 20 },
    { "isCompen0", false },
    { "dec", false },
    { "CustomBase", QJsonObject { { "name", "OCT" }, { "bits", "01234567" } } },
};

} // namespace

// Each slot ending in _data fills the table that Qt Test runs the slot of the same name against,
// once per row.
class TestComRandomModule : public QObject
{
    Q_OBJECT
private slots:
    void randomValueStaysWithinBounds_data();
    void randomValueStaysWithinBounds();
    void textStaysWithinBounds_data();
    void textStaysWithinBounds();
    void equalBounds();
    void widthFromMaxAlone_data();
    void widthFromMaxAlone();
    void wideValueInCustomBaseLosesItsLead();
    void settersAndFlags();
    void jsonRoundTrip();
    void fromJsonIgnoresBadMembers_data();
    void fromJsonIgnoresBadMembers();
};

// The rows cover bounds given in either order and both ends of int, where hi - lo no longer fits
// in an int.
void TestComRandomModule::randomValueStaysWithinBounds_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");

    QTest::newRow("5..7") << 5 << 7;
    QTest::newRow("7..5, either order") << 7 << 5;
    QTest::newRow("-3..2") << -3 << 2;
    QTest::newRow("0..1") << 0 << 1;
    QTest::newRow("equal") << 42 << 42;
    QTest::newRow("whole int range") << INT_MIN << INT_MAX;
    QTest::newRow("whole int range reversed") << INT_MAX << INT_MIN;
    QTest::newRow("top of the range") << INT_MAX - 2 << INT_MAX;
    QTest::newRow("bottom of the range") << INT_MIN << INT_MIN + 2;
}

// Every draw lies in [lo, hi]; a range of at most a few values shows each of
// them (the chance of missing one in 2000 draws is below 1e-300).
void TestComRandomModule::randomValueStaysWithinBounds()
{
    QFETCH(int, a);
    QFETCH(int, b);
    // randomValue takes its bounds in either order, so the check uses the ordered pair.
    const int lo = std::min(a, b);
    const int hi = std::max(a, b);
    QSet<int> seen;
    for (int i = 0; i < kDraws; ++i) {
        const int v = ComRandomModule::randomValue(a, b);
        QVERIFY2(v >= lo && v <= hi, qPrintable(QString::number(v)));
        seen.insert(v);
    }
    // The difference is taken in 64 bits: for INT_MIN..INT_MAX it is 4294967295 and would overflow
    // an int. For 5..7 it is 2, so all three values must appear; wide ranges skip the coverage
    // check.
    if (qint64(hi) - lo < 8)
        QCOMPARE(seen.size(), int(qint64(hi) - lo + 1));
}

void TestComRandomModule::textStaysWithinBounds_data()
{
    QTest::addColumn<int>("mini");
    QTest::addColumn<int>("max");
    QTest::addColumn<bool>("isCompen0");
    QTest::addColumn<bool>("dec");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<int>("chars"); // length of every text; 0: any length

    // The hex digits are set even on decimal rows; with dec true the text is parsed in base 10 and
    // the digits play no part.
    const QString hex = QStringLiteral("0123456789ABCDEF");
    // 9999 has four decimal digits, so padded text is always four long; 102 and 104 follow the
    // same way, with 255 as FF and 13 as 1101.
    QTest::newRow("0..9999 padded") << 0 << 9999 << true << true << hex << 4;
    QTest::newRow("0..9999 unpadded") << 0 << 9999 << false << true << hex << 0;
    QTest::newRow("HEX 0..255 padded") << 0 << 255 << true << false << hex << 2;
    QTest::newRow("HEX 16..4095 unpadded") << 16 << 4095 << false << false << hex << 0;
    QTest::newRow("binary 0..13 padded") << 0 << 13 << true << false << QStringLiteral("01") << 4;
    // max below mini: the width is that of 9, and decimal is not cut.
    QTest::newRow("100..9, decimal") << 100 << 9 << true << true << hex << 0;
    QTest::newRow("-50..50") << -50 << 50 << true << true << hex << 0;
}

void TestComRandomModule::textStaysWithinBounds()
{
    QFETCH(int, mini);
    QFETCH(int, max);
    QFETCH(bool, isCompen0);
    QFETCH(bool, dec);
    QFETCH(QString, digits);
    QFETCH(int, chars);

    ComRandomModule m;
    m.setMini(mini);
    m.setMax(max);
    m.setIsCompen0(isCompen0);
    m.setDec(dec);
    m.setCustomBase(baseOf(digits));
    // QString::toInt reads digits in 0-9A-Z order for radix 2 to 36, which matches every digit
    // string used here; a digit outside the radix sets ok to false.
    const int radix = dec ? 10 : digits.size();
    const int lo = std::min(mini, max);
    const int hi = std::max(mini, max);
    QSet<int> seen;
    for (int i = 0; i < kDraws; ++i) {
        const QString t = m.text();
        bool ok = false;
        const int v = t.toInt(&ok, radix);
        QVERIFY2(ok && v >= lo && v <= hi, qPrintable(t));
        if (chars > 0)
            QCOMPARE(t.size(), chars);
        // Unpadded text may be a lone "0" but never starts with a zero otherwise.
        if (!isCompen0 && t.size() > 1)
            QVERIFY2(!t.startsWith(QLatin1Char('0')), qPrintable(t));
        seen.insert(v);
    }
    QVERIFY(seen.size() > 1); // a new value on every call, not one fixed draw
}

// mini equal to max always shows that value; its one digit fixes the width.
void TestComRandomModule::equalBounds()
{
    ComRandomModule m;
    m.setMini(5);
    m.setMax(5);
    // One digit is one cell wide, so the element is exactly the cell fixedCellOf reports.
    const QSize cell = fixedCellOf(m);
    QCOMPARE(QSize(m.width(), m.height()), cell);
    for (int i = 0; i < 50; ++i)
        QCOMPARE(m.text(), QStringLiteral("5"));
}

void TestComRandomModule::widthFromMaxAlone_data()
{
    QTest::addColumn<int>("mini");
    QTest::addColumn<int>("max");
    QTest::addColumn<bool>("dec");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<int>("direc");
    QTest::addColumn<int>("cells");

    const QString hex = QStringLiteral("0123456789ABCDEF");
    QTest::newRow("default 0..9999") << 0 << 9999 << true << hex << 0 << 4;
    // mini is ignored when sizing: max 7 is one digit even though mini has six.
    QTest::newRow("mini does not count") << 123456 << 7 << true << hex << 0 << 1;
    QTest::newRow("HEX 255") << 0 << 255 << false << hex << 0 << 2;
    // 255 is FF but 256 is 100, so the width steps from two cells to three.
    QTest::newRow("HEX 256") << 0 << 256 << false << hex << 0 << 3;
    // The sign of a negative max takes no cell.
    QTest::newRow("negative max") << -900 << -5 << true << hex << 0 << 1;
    QTest::newRow("one-digit base, max 1") << 0 << 1 << false << QStringLiteral("A") << 0 << 20;
    QTest::newRow("one-digit base, max 0") << 0 << 0 << false << QStringLiteral("A") << 0 << 1;
    // 99999 is five decimal cells; at 90 degrees width and height trade places.
    QTest::newRow("90 swaps") << 0 << 99999 << true << hex << 90 << 5;
    QTest::newRow("180") << 0 << 99999 << true << hex << 180 << 5;
    QTest::newRow("270 swaps") << 0 << 255 << false << hex << 270 << 2;
}

void TestComRandomModule::widthFromMaxAlone()
{
    QFETCH(int, mini);
    QFETCH(int, max);
    QFETCH(bool, dec);
    QFETCH(QString, digits);
    QFETCH(int, direc);
    QFETCH(int, cells);

    ComRandomModule m;
    // The pixel size and the negative letter space change the cell, but the element still measures
    // cells times the cell fixedCellOf gives for these settings.
    m.setPixelSize(41);
    m.setLetterSpace(-3);
    m.setCustomBase(baseOf(digits));
    m.setDec(dec);
    m.setMini(mini);
    m.setMax(max);
    m.setDirec(direc);

    QCOMPARE(m.digitWidth(), cells);
    const QSize cell = fixedCellOf(m);
    const QSize flat(cells * cell.width(), cell.height());
    // Only multiples of 90 appear in the rows: 0 and 180 keep the flat box, while 90 and 270
    // transpose it.
    const QSize expected = direc % 180 == 0 ? flat : flat.transposed();
    QCOMPARE(QSize(m.width(), m.height()), expected);
    // The rendered image must have the same size as the reported box.
    QCOMPARE(m.image().size(), expected);
}

// A draw from 9..100 written over the one hex digit of 9: the part above
// that digit is not written. Padded, a draw of 16 or more leaves nothing;
// unpadded, it leaves the zero digit.
void TestComRandomModule::wideValueInCustomBaseLosesItsLead()
{
    ComRandomModule m;
    // max 9 is one hex digit while draws run from 9 to 100, so most draws need more digits than
    // the width allows.
    m.setMini(100);
    m.setMax(9);
    m.setDec(false);
    QCOMPARE(m.digitWidth(), 1);
    QSet<int> lengths;
    for (int i = 0; i < kDraws; ++i) {
        const QString t = m.text();
        QVERIFY2(t.size() <= 1, qPrintable(t));
        lengths.insert(t.size());
    }
    QCOMPARE(lengths, (QSet<int> {0, 1})); // 9..15 and 16..100 both drawn

    // Padding is on by default (settersAndFlags sets it to true without marking), so this turns it
    // off for the first time.
    m.setIsCompen0(false);
    for (int i = 0; i < kDraws; ++i)
        QCOMPARE(m.text().size(), 1);
}

void TestComRandomModule::settersAndFlags()
{
    ComRandomModule m;
    // The default max of 9999 gives four cells.
    const int cell = fixedCellOf(m).width();
    QCOMPARE(m.width(), 4 * cell);
    QVERIFY(!m.isChanged());

    // These are the defaults again, so none of these calls marks the element; only a different
    // value does.
    m.setMini(0);
    m.setMax(9999);
    m.setIsCompen0(true);
    m.setDec(true);
    QVERIFY(!m.isChanged());

    // 123456 has six decimal digits, so the width grows at once without updateSize.
    m.setMax(123456);
    QVERIFY(m.isChanged());
    QCOMPARE(m.width(), 6 * cell);
    m.clearChanged();
    m.setMini(-1);
    QVERIFY(m.isChanged());
    m.clearChanged();

    m.setDec(false); // 123456 is 1E240
    QVERIFY(m.isChanged());
    QCOMPARE(m.width(), 5 * cell);
    m.clearChanged();

    // A base marks the element, even an equal one, and waits for the
    // panel's updateSize().
    m.setCustomBase(ComCustomBase());
    QVERIFY(m.isChanged());
    m.clearChanged();
    // 123456 needs nine base-4 digits, but the width keeps its hex value of five cells until
    // updateSize is called.
    m.setCustomBase(baseOf(QStringLiteral("0123")));
    QVERIFY(m.isChanged());
    QCOMPARE(m.width(), 5 * cell);
    m.updateSize();
    QCOMPARE(m.width(), 9 * cell); // 123456 needs 9 digits in base 4
    m.clearChanged();

    // Padding marks the element but leaves the width alone, since only max decides it.
    m.setIsCompen0(false);
    QVERIFY(m.isChanged());
    QCOMPARE(m.width(), 9 * cell);
}

void TestComRandomModule::jsonRoundTrip()
{
    ComRandomModule a;
    // fromJson reports success, and reading a state is not a change.
    QVERIFY(a.fromJson(kState));
    QVERIFY(!a.isChanged());
    const QJsonObject json = a.toJson(false);
    // For this element, writing with either flag gives the same object.
    QCOMPARE(json, a.toJson(true));
    for (const char *key : {"mtype", "mini", "max", "isCompen0", "dec", "CustomBase"})
        QCOMPARE(json.value(key), kState.value(key));
    // 20 is 24 in octal: two cells.
    const QSize cell = fixedCellOf(a);
    // toInt(-1) makes a missing or non-numeric member fail the comparison instead of reading as 0.
    QCOMPARE(json.value("width").toInt(-1), 2 * cell.width());
    QCOMPARE(json.value("height").toInt(-1), cell.height());

    ComRandomModule b;
    // verifyRoundTrip compares a and b after reading a's JSON into the fresh element.
    verifyRoundTrip(a, b);
}

void TestComRandomModule::fromJsonIgnoresBadMembers_data()
{
    QTest::addColumn<QJsonObject>("obj");

    QTest::newRow("empty") << QJsonObject();
    QTest::newRow("only mtype") << QJsonObject { { "mtype", 4 } };
    QTest::newRow("the same state") << kState;
    QTest::newRow("mini as a string") << QJsonObject { { "mini", "1" } };
    QTest::newRow("max as a bool") << QJsonObject { { "max", true } };
    // A null value counts as mistyped, the same as a wrong type.
    QTest::newRow("max null") << QJsonObject { { "max", QJsonValue() } };
    QTest::newRow("isCompen0 as a string") << QJsonObject { { "isCompen0", "false" } };
    QTest::newRow("dec as a number") << QJsonObject { { "dec", 0 } };
    QTest::newRow("CustomBase as an array") << QJsonObject { { "CustomBase", QJsonArray { "0", "1" } } };
    QTest::newRow("CustomBase bits as a bool") << QJsonObject { { "CustomBase", QJsonObject { { "bits", false } } } };
}

// A missing or mistyped member leaves its field as it is, and reading never
// marks the element.
void TestComRandomModule::fromJsonIgnoresBadMembers()
{
    QFETCH(QJsonObject, obj);
    ComRandomModule m;
    // Starting from kState, which differs from the defaults in every member, shows whether a row
    // changes any field.
    QVERIFY(m.fromJson(kState));
    verifyReadsNothing(m, obj);
}

MARKHOST_TEST_MAIN(TestComRandomModule)
#include "tst_comrandommodule.moc"
