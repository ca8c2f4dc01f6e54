// The figures of the service page's calculators without the page: the
// recommended encoder wheel, prints per cartridge, cost per print, the
// vertical resolution texts and how an entry's text is read.
#include "TestMain.h"

#include "service/PrintCalculators.h"

using namespace PrintCalculators;

// Each test slot pairs with a _data slot that builds a table of rows; QtTest runs the test once
// per row, reading columns with QFETCH or comparing a result with a named column through QTEST.
class TestPrintCalculators : public QObject
{
    Q_OBJECT
private slots:
    void entryValue_data();
    void entryValue();
    void wheelDiameter_data();
    void wheelDiameter();
    void printsAndCost_data();
    void printsAndCost();
    void verticalResolution_data();
    void verticalResolution();
};

void TestPrintCalculators::entryValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("number") << "2500" << 2500;
    // Pins base 10 for leading zeros: "007" reads as 7, not as an octal value.
    QTest::newRow("leading zeros are decimal, not octal") << "007" << 7;
    QTest::newRow("negative") << "-5" << -5;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("letters") << "x" << 0;
    // Text that is not a plain decimal integer, such as "0x10" or "2.5", gives 0, the same value
    // an empty field gives.
    QTest::newRow("hexadecimal is not a number here") << "0x10" << 0;
    QTest::newRow("decimal point") << "2.5" << 0;
}

void TestPrintCalculators::entryValue()
{
    QFETCH(QString, text);
    QTEST(PrintCalculators::entryValue(text), "value");
}

void TestPrintCalculators::wheelDiameter_data()
{
    QTest::addColumn<int>("pulses");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("ratio");
    QTest::addColumn<double>("mm");
    QTest::addColumn<QString>("text");
    // pulses x 25.4 / (dpi x ratio x 3.1415926), to hundredths.
    QTest::newRow("2500 at 300 dpi") << 2500 << 300 << 1 << 67.38 << "67.38mm";
    QTest::newRow("ratio halves it") << 2500 << 300 << 2 << 33.69 << "33.69mm";
    // 63500 / (300 x 3 x 3.1415926 = 2827.43) is about 22.4585, so the hundredths round up to
    // 22.46.
    QTest::newRow("ratio 3 rounds the hundredths up") << 2500 << 300 << 3 << 22.46 << "22.46mm";
    // 119380 / 314.15926 is about 379.998, which rounds to 380.00; the expected text drops the
    // decimal point and zeros, giving "380mm".
    QTest::newRow("whole millimetres, no decimal point") << 4700 << 100 << 1 << 380.0 << "380mm";
    // Beyond the 32-bit range in hundredths: 2.4 x 10^9 and 8.1 x 10^10.
    QTest::newRow("3000000 pulses at 1 dpi") << 3000000 << 1 << 1 << 24255213.74 << "2.42552e+07mm";
    // As in the row before, a value this large is expected in exponent form with six significant
    // digits.
    QTest::newRow("largest entries") << 99999999 << 1 << 1 << 808507116.61 << "8.08507e+08mm";
    // 25.4 / (99999999 x 10 x 3.1415926) is about 8.1e-9, which rounds to 0 at hundredths and
    // shows as "0mm".
    QTest::newRow("largest dpi and ratio round to 0") << 1 << 99999999 << 10 << 0.0 << "0mm";
}

void TestPrintCalculators::wheelDiameter()
{
    QFETCH(int, pulses);
    QFETCH(int, dpi);
    QFETCH(int, ratio);
    QFETCH(double, mm);
    const double result = PrintCalculators::wheelDiameter(pulses, dpi, ratio);
    // The expected values are already rounded to hundredths, so a tolerance of 1e-6 requires the
    // call itself to round, not just return the raw quotient.
    QVERIFY2(qAbs(result - mm) < 1e-6, qPrintable(QString::number(result, 'f', 6)));
    QTEST(wheelDiameterText(result), "text");
}

void TestPrintCalculators::printsAndCost_data()
{
    QTest::addColumn<qint64>("dots");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("pl");
    QTest::addColumn<int>("price");
    QTest::addColumn<QString>("prints"); // "---": none
    QTest::addColumn<QString>("cost");   // "---": none
    // 42 ml x (10^9 / 32 pl) / 10000 dots.
    QTest::newRow("defaults") << qint64(10000) << 42 << 32 << 980 << "131250" << "0.0075";
    // 10^9 / 3 = 333333333.3 truncated before the product.
    QTest::newRow("dots per ml truncated") << qint64(7) << 1 << 3 << 1 << "47619047" << "2.1e-08";
    // 42 x 31250000 = 1312500000 dots per cartridge, divided by 2000000000 dots, gives 0 whole
    // prints; with 0 prints the row expects no cost.
    QTest::newRow("less than one print") << qint64(2000000000) << 42 << 32 << 980 << "0" << "---";
    QTest::newRow("no dot count yet") << qint64(0) << 42 << 32 << 980 << "---" << "---";
    QTest::newRow("no capacity") << qint64(10000) << 0 << 32 << 980 << "---" << "---";
    QTest::newRow("no dot volume") << qint64(10000) << 42 << 0 << 980 << "---" << "---";
    // A price of 0 still yields a print count, but no cost.
    QTest::newRow("no price") << qint64(10000) << 42 << 32 << 0 << "131250" << "---";
    // 99999999 x 10^9: 10^17, beyond 32 bits, within 64.
    QTest::newRow("largest entries") << qint64(1) << 99999999 << 1 << 99999999 << "99999999000000000"
                                     << "1e-09";
}

void TestPrintCalculators::printsAndCost()
{
    QFETCH(qint64, dots);
    QFETCH(int, capacity);
    QFETCH(int, pl);
    QFETCH(int, price);
    const std::optional<qint64> prints = printsPerCartridge(dots, capacity, pl);
    QTEST(prints ? QString::number(*prints) : QStringLiteral("---"), "prints");
    // Cost is price over prints, e.g. 980 / 131250 is about 0.00747, shown as "0.0075";
    // value_or(0) passes 0 prints when there is no count, and every such row expects no cost.
    const std::optional<double> cost = costPerPrint(price, prints.value_or(0));
    QTEST(cost ? costText(*cost) : QStringLiteral("---"), "cost");
}

void TestPrintCalculators::verticalResolution_data()
{
    QTest::addColumn<int>("yDpi");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "600dpi(标准)";
    QTest::newRow("1") << 1 << "300dpi(高速)";
    QTest::newRow("2") << 2 << "300dpi(加黑)";
    QTest::newRow("3") << 3 << "300dpi(标准)";
    QTest::newRow("4") << 4 << "150*300dpi";
    QTest::newRow("5") << 5 << "100*300dpi";
    QTest::newRow("6") << 6 << "150dpi(标准)";
    QTest::newRow("7") << 7 << "150dpi(高速)";
    QTest::newRow("8") << 8 << "100dpi(标准)";
    QTest::newRow("9") << 9 << "100dpi(高速)";
    // Codes outside 0 to 9 are expected to give the same text as code 3.
    QTest::newRow("10 unknown") << 10 << "300dpi(标准)";
    QTest::newRow("-1 unknown") << -1 << "300dpi(标准)";
}

void TestPrintCalculators::verticalResolution()
{
    QFETCH(int, yDpi);
    QTEST(verticalResolutionText(yDpi), "text");
}

MARKHOST_TEST_MAIN(TestPrintCalculators)
#include "tst_printcalculators.moc"
