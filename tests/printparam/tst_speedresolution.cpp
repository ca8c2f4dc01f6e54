// The arithmetic of the speed and resolution page: the highest line speed
// from the hub, the encoder's native resolution and the range it allows, the
// resolution in division mode and the 10-dpi steps, with values from the
// printer far beyond what the page offers (the sanitizer build reports any
// overflow).
#include "TestMain.h"

#include "PageFixture.h"
#include "model/ComEncoder.h"
#include "printparam/SpeedResolution.h"

#include <cmath>
#include <limits>

// Declared as a metatype so that Rounding can be a QTest data column.
Q_DECLARE_METATYPE(SpeedResolution::Rounding)

namespace {

// Used to push products and results past the int range.
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

} // namespace

class TestSpeedResolution : public QObject
{
    Q_OBJECT
private slots:
    void maxLineSpeed_data();
    void maxLineSpeed();
    void nativeResolution_data();
    void nativeResolution();
    void range_data();
    void range();
    void noRangeWithoutAFiniteResolution_data();
    void noRangeWithoutAFiniteResolution();
    void derivedResolution_data();
    void derivedResolution();
    void nextStep_data();
    void nextStep();
};

// Against the defaults (60.96), a yDpi of 1 doubles the speed, 600 dpi or pixel depth 2 halves it,
// maxSpeed 0 gives 1.5 times, and pixel depth 3 on the second cartridge gives a third.
void TestSpeedResolution::maxLineSpeed_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<int>("resolution");
    QTest::addColumn<int>("yDpi");
    QTest::addColumn<double>("speed");

    QTest::newRow("defaults") << QJsonObject() << 300 << 3 << 60.96;
    QTest::newRow("high-speed code") << QJsonObject() << 300 << 1 << 121.92;
    QTest::newRow("600 dpi") << QJsonObject() << 600 << 3 << 30.48;
    QTest::newRow("grey level 2") << QJsonObject {{"InkBox_0", QJsonObject {{"pixelDepth", 2}}}} << 300 << 3 << 30.48;
    QTest::newRow("level 0") << QJsonObject {{"Encoder", QJsonObject {{"maxSpeed", 0}}}} << 300 << 3 << 91.44;
    // Model 2: the second cartridge's grey level counts too.
    QTest::newRow("second head's grey level")
        << QJsonObject {{"Misc", QJsonObject {{"model", 2}}}, {"InkBox_1", QJsonObject {{"pixelDepth", 3}}}} << 300
        << 3 << 20.32;
}

void TestSpeedResolution::maxLineSpeed()
{
    QFETCH(QJsonObject, reply);
    QFETCH(int, resolution);
    QFETCH(int, yDpi);
    QFETCH(double, speed);

    // HubFixture's hub takes the reply; an empty object leaves its defaults in place.
    HubFixture f;
    f.hub->fromJson(reply);
    // QCOMPARE on doubles compares with qFuzzyCompare, so the rounding left in values such as
    // 60.96 does not fail the test.
    QCOMPARE(SpeedResolution::maxLineSpeed(*f.hub, resolution, yDpi), speed);
}

// The expected value is pulses × multiplier × 25.4 / (3.14 × diameter), with the diameter widened
// from float; 2500 × 25.4 / (3.14 × 67.3) is about 300.49.
void TestSpeedResolution::nativeResolution_data()
{
    QTest::addColumn<int>("pulses");
    QTest::addColumn<int>("multiplier");
    QTest::addColumn<float>("diameter");
    QTest::addColumn<double>("expected");

    QTest::newRow("2500 P/r, x1, 67.3 mm") << 2500 << 1 << 67.3f << 2500 * 25.4 / (3.14 * double(67.3f));
    QTest::newRow("x4") << 2500 << 4 << 67.3f << 10000 * 25.4 / (3.14 * double(67.3f));
    // The product is formed in 64 bits.
    QTest::newRow("int maximum x4") << kIntMax << 4 << 67.3f << 4.0 * kIntMax * 25.4 / (3.14 * double(67.3f));
    QTest::newRow("int minimum x4") << kIntMin << 4 << 67.3f << 4.0 * kIntMin * 25.4 / (3.14 * double(67.3f));
}

void TestSpeedResolution::nativeResolution()
{
    QFETCH(int, pulses);
    QFETCH(int, multiplier);
    QFETCH(float, diameter);
    QFETCH(double, expected);

    QCOMPARE(SpeedResolution::nativeResolution(pulses, multiplier, diameter), expected);
}

void TestSpeedResolution::range_data()
{
    QTest::addColumn<double>("native");
    QTest::addColumn<SpeedResolution::Rounding>("rounding");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");

    const auto halfUp = SpeedResolution::Rounding::HalfUp;
    const auto towardZero = SpeedResolution::Rounding::TowardZero;
    const double defaults = SpeedResolution::nativeResolution(2500, 1, 67.3f); // about 300.49
    QTest::newRow("defaults, loading") << defaults << halfUp << 40 << 2400;
    QTest::newRow("defaults, field") << defaults << towardZero << 40 << 2400;
    // 9.9 e = 1989.999, 0.1 e = 20.101.
    QTest::newRow("upper rounds up") << 201.01 << halfUp << 30 << 1990;
    QTest::newRow("upper truncated") << 201.01 << towardZero << 30 << 1980;
    // 0.1 e = 9.95: 10 is above 9, 9 is not.
    QTest::newRow("lower rounds up past 9") << 99.5 << halfUp << 20 << 980;
    QTest::newRow("lower truncated to 9") << 99.5 << towardZero << 10 << 980;
    // 9.9 e = 2400.057 and 2401.02.
    QTest::newRow("upper 2400") << 242.43 << halfUp << 30 << 2400;
    QTest::newRow("upper 2401") << 242.53 << halfUp << 30 << 2400;
    QTest::newRow("tiny") << 1.0 << halfUp << 10 << 10;
    QTest::newRow("tiny, truncated") << 1.0 << towardZero << 10 << 0;
    // Beyond the int range: held to it, the minimum a multiple of 10.
    QTest::newRow("huge") << 1e12 << halfUp << 2147483640 << 2400;
    QTest::newRow("int maximum pulses x4")
        << SpeedResolution::nativeResolution(kIntMax, 4, 67.3f) << towardZero << 103247340 << 2400;
    // -9.9e12 is held at the int minimum and then cut toward zero to -2147483640, while the
    // minimum stays at 10.
    QTest::newRow("negative") << -1e12 << halfUp << 10 << kIntMin / 10 * 10;
}

void TestSpeedResolution::range()
{
    QFETCH(double, native);
    QFETCH(SpeedResolution::Rounding, rounding);
    QFETCH(int, minimum);
    QFETCH(int, maximum);

    const auto range = SpeedResolution::range(native, rounding);
    QVERIFY(range.has_value());
    QCOMPARE(range->minimum, minimum);
    QCOMPARE(range->maximum, maximum);
}

// Neither rounding may offer a range when the encoder's resolution is infinite or NaN.
void TestSpeedResolution::noRangeWithoutAFiniteResolution_data()
{
    QTest::addColumn<int>("pulses");
    QTest::addColumn<float>("diameter");

    // 1e-300 is 0 in single precision: e is infinite, or NaN without pulses.
    QTest::newRow("infinite") << 2500 << float(1e-300);
    QTest::newRow("NaN") << 0 << float(1e-300);
    QTest::newRow("zero diameter") << 2500 << 0.0f;
}

void TestSpeedResolution::noRangeWithoutAFiniteResolution()
{
    QFETCH(int, pulses);
    QFETCH(float, diameter);

    const double native = SpeedResolution::nativeResolution(pulses, 1, diameter);
    QVERIFY(!std::isfinite(native));
    QVERIFY(!SpeedResolution::range(native, SpeedResolution::Rounding::HalfUp).has_value());
    QVERIFY(!SpeedResolution::range(native, SpeedResolution::Rounding::TowardZero).has_value());
}

// With 2500 pulses and 67.3 mm, e is about 300.49: ratio 1 gives 300 and ratio 2 gives 150; with
// x4, e is 1201.97, which gives 1202, then 601 for ratio 2 and 100 for ratio 12. A zero ratio or a
// zero wheel gives 0.
void TestSpeedResolution::derivedResolution_data()
{
    QTest::addColumn<int>("ratio");
    QTest::addColumn<int>("pulses");
    QTest::addColumn<int>("multiplier");
    QTest::addColumn<float>("diameter");
    QTest::addColumn<int>("resolution");

    QTest::newRow("/1") << 1 << 2500 << 1 << 67.3f << 300;
    QTest::newRow("/2") << 2 << 2500 << 1 << 67.3f << 150;
    QTest::newRow("x4 /1") << 1 << 2500 << 4 << 67.3f << 1202;
    QTest::newRow("x4 /2") << 2 << 2500 << 4 << 67.3f << 601;
    QTest::newRow("x4 /12") << 12 << 2500 << 4 << 67.3f << 100;
    QTest::newRow("no ratio") << 0 << 2500 << 1 << 67.3f << 0;
    QTest::newRow("no wheel") << 1 << 2500 << 1 << 0.0f << 0;
    // The product beyond int: rounded here, in single precision like the record.
    QTest::newRow("int maximum x4") << 1 << kIntMax << 4 << 67.3f
                                    << qRound(float(4.0 * kIntMax) * 25.4f / (67.3f * 3.14f));
    // Results beyond int are held at its bounds.
    QTest::newRow("tiny wheel") << 1 << 99999 << 4 << 1e-30f << kIntMax;
    QTest::newRow("tiny wheel, negative pulses") << 1 << -99999 << 4 << 1e-30f << kIntMin;
    QTest::newRow("wheel lost in single precision") << 1 << 99999 << 4 << 1e-45f << kIntMax;
}

void TestSpeedResolution::derivedResolution()
{
    QFETCH(int, ratio);
    QFETCH(int, pulses);
    QFETCH(int, multiplier);
    QFETCH(float, diameter);
    QFETCH(int, resolution);

    QCOMPARE(SpeedResolution::derivedResolution(ratio, pulses, multiplier, diameter), resolution);
    // Where the record's own formula has a result, it is the same.
    const qint64 product = qint64(pulses) * multiplier;
    const double plain = double(product) * 25.4 / (double(diameter) * 3.14) / ratio;
    if (product <= kIntMax && product >= kIntMin && ratio > 0 && diameter > 0 && std::fabs(plain) < 1e9)
        QCOMPARE(resolution, ComEncoder::calcResolution(ratio, int(product), diameter));
}

// A resolution is rounded up to the next multiple of 10 and an exact multiple is kept (301 → 310,
// 300 → 300); above 2147483640 it is held there, because 2147483650 does not fit in an int.
void TestSpeedResolution::nextStep_data()
{
    QTest::addColumn<int>("resolution");
    QTest::addColumn<int>("step");

    QTest::newRow("300") << 300 << 300;
    QTest::newRow("305") << 305 << 310;
    QTest::newRow("301") << 301 << 310;
    QTest::newRow("309") << 309 << 310;
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("largest step") << 2147483640 << 2147483640;
    QTest::newRow("above the largest step") << 2147483641 << 2147483640;
    QTest::newRow("int maximum") << kIntMax << 2147483640;
}

void TestSpeedResolution::nextStep()
{
    QFETCH(int, resolution);
    QFETCH(int, step);

    QCOMPARE(SpeedResolution::nextStep(resolution), step);
}

MARKHOST_TEST_MAIN(TestSpeedResolution)
#include "tst_speedresolution.moc"
