// The "Encoder" record: live values, resolution guards, setters and the
// millimetre/dot conversions and speed formulas.
#include "TestMain.h"

#include "ProfileCheck.h"
#include "SignalLog.h"
#include "model/DevEncoder.h"

#include <QSignalSpy>
#include <functional>
#include <limits>

using EncoderEdit = std::function<void(DevEncoder &)>;
// Registering the std::function type lets it be a QTest column, so each setters row carries its
// edits as a lambda.
Q_DECLARE_METATYPE(EncoderEdit)

namespace {

QJsonObject defaultEncoder()
{
    // The full record the constructor writes; the receive rows give the expected file as a delta
    // over it through ProfileCheck::merged.
    return QJsonObject {
        {"source", 0}, {"insideSpeed", 60.96}, {"resolution", 300}, {"pulse", 2500},
        {"diameter", 67.3}, {"yDpi", 3}, {"maxSpeed", 6}, {"divSrc", 0}, {"fdr", 1},
        {"encoderAB", 0}, {"encoderDire", 0}, {"reverPrint", 0}, {"fre", 1}, {"lenLevel", 0},
        {"lenWidth", 100}, {"curSpeed", 0.0}, {"curLenLevel", 0}, {"requestCur", -1},
    };
}

void watch(SignalLog &log, DevEncoder &encoder)
{
    // All three signals go into one ordered log, so rows can check order as well as count: live,
    // then sheet, then receiveSignals.
    log.watch(&encoder, &ComJsonFile::receiveSignals, "receiveSignals");
    log.watch(&encoder, &DevEncoder::curSpeedOrLenUpdateSignal, "curSpeedOrLenUpdateSignal");
    log.watch(&encoder, &DevEncoder::sheetValidHeightChange, "sheetValidHeightChange");
}

} // namespace

class TestEncoder : public QObject
{
    Q_OBJECT
private slots:
    void defaultProfileHoldsAllKeys();
    void receive_data();
    void receive();
    void zeroResolutionReplyKeepsConversions();
    void storedFileFlagsReachFirstReply_data();
    void storedFileFlagsReachFirstReply();
    void setters_data();
    void setters();
    void setYDpiReportsTheMark();

    void mmToDots_data();
    void mmToDots();
    void dotsToMm_data();
    void dotsToMm();
    void micrometres_data();
    void micrometres();
    void maxPw_data();
    void maxPw();
    void maxLineSpeed_data();
    void maxLineSpeed();
    void calcResolution_data();
    void calcResolution();
};

void TestEncoder::defaultProfileHoldsAllKeys()
{
    TestWorkDir wd;
    DevEncoder encoder;
    // Building the encoder alone writes the whole default record to the profile.
    QCOMPARE(ProfileCheck::read("Encoder"), (QJsonObject {{"Encoder", defaultEncoder()}}));
}

void TestEncoder::receive_data()
{
    QTest::addColumn<QJsonObject>("before");
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("signalNames");
    QTest::addColumn<QJsonObject>("fileDelta"); // over the defaults, "before" included

    const QString live = "curSpeedOrLenUpdateSignal";
    const QString sheet = "sheetValidHeightChange";
    const QString rs = "receiveSignals";

    // A present curSpeed counts as a change even when equal, emitting the live signal and
    // returning true, while the file stays at its defaults.
    QTest::newRow("unchanged curSpeed still counts")
        << QJsonObject() << QJsonObject {{"curSpeed", 0}} << true << QStringList {live, rs} << QJsonObject();
    QTest::newRow("unchanged curLenLevel still counts")
        << QJsonObject() << QJsonObject {{"curLenLevel", 0}} << true << QStringList {live, rs}
        << QJsonObject();
    // Two live values in one reply still emit the live signal only once.
    QTest::newRow("both live values signal once")
        << QJsonObject() << QJsonObject {{"curSpeed", 35.5}, {"curLenLevel", 1}} << true
        << QStringList {live, rs} << QJsonObject {{"curSpeed", 35.5}, {"curLenLevel", 1}};
    QTest::newRow("live value and yDpi")
        << QJsonObject() << QJsonObject {{"curSpeed", 12.25}, {"yDpi", 1}} << true
        << QStringList {live, sheet, rs} << QJsonObject {{"curSpeed", 12.25}, {"yDpi", 1}};
    // yDpi 5 came in with "before", so it raises no sheet signal here; the live value alone makes
    // the result true, and the file delta holds yDpi 5 from the earlier call.
    QTest::newRow("unchanged yDpi with a live value")
        << QJsonObject {{"yDpi", 5}} << QJsonObject {{"yDpi", 5}, {"curLenLevel", 0}} << true
        << QStringList {live, rs} << QJsonObject {{"yDpi", 5}};
    QTest::newRow("yDpi alone")
        << QJsonObject() << QJsonObject {{"yDpi", 5}} << true << QStringList {sheet, rs}
        << QJsonObject {{"yDpi", 5}};
    QTest::newRow("repeated yDpi")
        << QJsonObject {{"yDpi", 5}} << QJsonObject {{"yDpi", 5}} << false << QStringList() << QJsonObject();
    // requestCur counts as a change and emits receiveSignals, but not the live signal.
    QTest::newRow("unchanged requestCur counts without live signal")
        << QJsonObject() << QJsonObject {{"requestCur", -1}} << true << QStringList {rs} << QJsonObject();
    // A resolution of zero or less is refused, so only a reply that changes something else returns
    // true.
    QTest::newRow("resolution zero is not stored")
        << QJsonObject() << QJsonObject {{"resolution", 0}} << false << QStringList() << QJsonObject();
    QTest::newRow("negative resolution beside a change")
        << QJsonObject() << QJsonObject {{"resolution", -300}, {"pulse", 1000}} << true << QStringList {rs}
        << QJsonObject {{"pulse", 1000}};
    QTest::newRow("diameter zero is not stored")
        << QJsonObject() << QJsonObject {{"diameter", 0.0}} << false << QStringList() << QJsonObject();
    QTest::newRow("negative diameter is not stored")
        << QJsonObject() << QJsonObject {{"diameter", -67.3}} << false << QStringList() << QJsonObject();
    QTest::newRow("fdr zero is not stored")
        << QJsonObject() << QJsonObject {{"fdr", 0}} << false << QStringList() << QJsonObject();
    // 0.5 is not a whole number, so it reads as 0 and is refused like the zero row above.
    QTest::newRow("fdr fraction reads 0 and is not stored")
        << QJsonObject() << QJsonObject {{"fdr", 0.5}} << false << QStringList() << QJsonObject();
    QTest::newRow("positive divisors are stored")
        << QJsonObject() << QJsonObject {{"resolution", 600}, {"diameter", 50.5}, {"fdr", 4}} << true
        << QStringList {rs} << QJsonObject {{"resolution", 600}, {"diameter", 50.5}, {"fdr", 4}};
    // 60.9600005 is 5e-7 away from the stored 60.96, below the 1e-6 tolerance, so it does not
    // count as a change.
    QTest::newRow("insideSpeed within 1e-6")
        << QJsonObject() << QJsonObject {{"insideSpeed", 60.9600005}} << false << QStringList()
        << QJsonObject();
    QTest::newRow("host settings")
        << QJsonObject()
        << QJsonObject {{"source", 1}, {"maxSpeed", 11}, {"divSrc", 1}, {"encoderAB", 1},
                        {"encoderDire", 1}, {"reverPrint", 2}, {"fre", 4}, {"lenLevel", 1},
                        {"lenWidth", 250}, {"insideSpeed", 30.5}}
        << true << QStringList {rs}
        << QJsonObject {{"source", 1}, {"maxSpeed", 11}, {"divSrc", 1}, {"encoderAB", 1},
                        {"encoderDire", 1}, {"reverPrint", 2}, {"fre", 4}, {"lenLevel", 1},
                        {"lenWidth", 250}, {"insideSpeed", 30.5}};
    QTest::newRow("empty") << QJsonObject() << QJsonObject() << false << QStringList() << QJsonObject();
}

void TestEncoder::receive()
{
    QFETCH(QJsonObject, before);
    QFETCH(QJsonObject, reply);
    QFETCH(bool, result);
    QFETCH(QStringList, signalNames);
    QFETCH(QJsonObject, fileDelta);

    TestWorkDir wd;
    DevEncoder encoder;
    SignalLog log;
    watch(log, encoder);
    // Applying "before" first means its changes are already in place when the reply is checked,
    // and the expected file is the defaults with fileDelta laid over them.
    encoder.receive(before);
    ProfileCheck::checkReceive(encoder, log, reply, result, signalNames,
                               ProfileCheck::merged(defaultEncoder(), fileDelta));
}

void TestEncoder::zeroResolutionReplyKeepsConversions()
{
    TestWorkDir wd;
    DevEncoder encoder;
    // The refused reply keeps 300 dpi, so 118 dots still convert as 118 × 25.4 / 300 = 9.9907,
    // shown as 9.99.
    QCOMPARE(encoder.receive({{"resolution", 0}}), false);
    QCOMPARE(encoder.resolution(), 300);
    QCOMPARE(encoder.dotsToMm(118), 9.99f);
}

void TestEncoder::storedFileFlagsReachFirstReply_data()
{
    QTest::addColumn<QJsonObject>("stored");
    QTest::addColumn<QStringList>("signalNames");

    // A saved file always holds the live keys, so their flags are set by the
    // constructor's read and surface with the first reply that changes anything.
    QTest::newRow("default code") << defaultEncoder()
                                  << QStringList {"curSpeedOrLenUpdateSignal", "receiveSignals"};
    QTest::newRow("other code")
        << ProfileCheck::merged(defaultEncoder(), {{"yDpi", 7}})
        << QStringList {"curSpeedOrLenUpdateSignal", "sheetValidHeightChange", "receiveSignals"};
    // Divisors of zero or less in the file are passed over like those of a reply.
    QTest::newRow("zero divisors in the file")
        << ProfileCheck::merged(defaultEncoder(), {{"resolution", 0}, {"diameter", -1.0}, {"fdr", 0}})
        << QStringList {"curSpeedOrLenUpdateSignal", "receiveSignals"};
}

void TestEncoder::storedFileFlagsReachFirstReply()
{
    QFETCH(QJsonObject, stored);
    QFETCH(QStringList, signalNames);

    TestWorkDir wd;
    // Writing the profile before construction makes the constructor read these values instead of
    // the defaults.
    QVERIFY(ProfileCheck::write("Encoder", stored));
    DevEncoder encoder;
    // The stored divisors of zero or less were passed over, so resolution, diameter and fdr keep
    // their defaults.
    QCOMPARE(encoder.resolution(), 300);
    QCOMPARE(encoder.diameter(), 67.3);
    QCOMPARE(encoder.fdr(), 1);
    SignalLog log;
    watch(log, encoder);
    // A new pulse value is the change that makes receive return true and releases the flags set by
    // the read.
    QVERIFY(encoder.receive({{"pulse", 1000}}));
    QCOMPARE(log.entries(), signalNames);
}

void TestEncoder::setters_data()
{
    QTest::addColumn<EncoderEdit>("edit");
    QTest::addColumn<QJsonObject>("request");
    QTest::addColumn<int>("sheetSignals");

    using E = EncoderEdit;
    // 60.965 and 60.9501 both differ from 60.96 by less than 0.01, so neither is marked for
    // sending.
    QTest::newRow("inside speed less than 0.01 away")
        << E([](DevEncoder &e) { e.setInsideSpeed(60.965); e.setInsideSpeed(60.9501); })
        << QJsonObject() << 0;
    QTest::newRow("inside speed one step up")
        << E([](DevEncoder &e) { e.setInsideSpeed(60.97); }) << QJsonObject {{"insideSpeed", 60.97}} << 0;
    QTest::newRow("inside speed one step down")
        << E([](DevEncoder &e) { e.setInsideSpeed(60.95); }) << QJsonObject {{"insideSpeed", 60.95}} << 0;
    QTest::newRow("inside speed 61")
        << E([](DevEncoder &e) { e.setInsideSpeed(61.0); }) << QJsonObject {{"insideSpeed", 61.0}} << 0;
    // Both values lie 0.0009 from 67.3, inside the 0.001 tolerance, so nothing is sent.
    QTest::newRow("diameter within 0.001")
        << E([](DevEncoder &e) { e.setDiameter(67.3009); e.setDiameter(67.2991); }) << QJsonObject() << 0;
    QTest::newRow("diameter beyond 0.001")
        << E([](DevEncoder &e) { e.setDiameter(67.302); }) << QJsonObject {{"diameter", 67.302}} << 0;
    QTest::newRow("same yDpi") << E([](DevEncoder &e) { e.setYDpi(3); }) << QJsonObject() << 0;
    QTest::newRow("new yDpi") << E([](DevEncoder &e) { e.setYDpi(9); }) << QJsonObject {{"yDpi", 9}} << 1;
    // sendRequestCur marks requestCur as -1 for sending without any other member.
    QTest::newRow("request live values")
        << E([](DevEncoder &e) { e.sendRequestCur(); }) << QJsonObject {{"requestCur", -1}} << 0;
    // Each value equals its default, so no member is marked.
    QTest::newRow("equal integers")
        << E([](DevEncoder &e) { e.setResolution(300); e.setPulse(2500); e.setFdr(1); e.setFre(1);
                                  e.setLenWidth(100); e.setMaxSpeed(6); })
        << QJsonObject() << 0;
    QTest::newRow("speed page")
        << E([](DevEncoder &e) { e.setResolution(600); e.setPulse(1000); e.setFdr(2); e.setFre(4);
                                  e.setLenLevel(1); e.setLenWidth(50); })
        << QJsonObject {{"resolution", 600}, {"pulse", 1000}, {"fdr", 2}, {"fre", 4}, {"lenLevel", 1},
                        {"lenWidth", 50}}
        << 0;
    // maxSpeed 0 is sent because it differs from the default 6.
    QTest::newRow("service page")
        << E([](DevEncoder &e) { e.setSource(1); e.setMaxSpeed(0); e.setDivSrc(1); e.setEncoderAB(1);
                                  e.setEncoderDire(1); e.setReverPrint(2); })
        << QJsonObject {{"source", 1}, {"maxSpeed", 0}, {"divSrc", 1}, {"encoderAB", 1},
                        {"encoderDire", 1}, {"reverPrint", 2}}
        << 0;
}

void TestEncoder::setters()
{
    QFETCH(EncoderEdit, edit);
    QFETCH(QJsonObject, request);
    QFETCH(int, sheetSignals);

    TestWorkDir wd;
    DevEncoder encoder;
    QSignalSpy sheet(&encoder, &DevEncoder::sheetValidHeightChange);
    edit(encoder);
    // The first call returns every marked member and clears the marks, so the second returns an
    // empty object.
    QCOMPARE(encoder.toJsonObject(false), request);
    QCOMPARE(encoder.toJsonObject(false), QJsonObject());
    QCOMPARE(sheet.count(), sheetSignals);
}

void TestEncoder::setYDpiReportsTheMark()
{
    TestWorkDir wd;
    DevEncoder encoder;
    QSignalSpy sheet(&encoder, &DevEncoder::sheetValidHeightChange);
    // The return value tells whether yDpi is marked for sending, not whether this call changed it:
    // 3 is the default, so false.
    QCOMPARE(encoder.setYDpi(3), false);
    QCOMPARE(encoder.setYDpi(4), true);
    // Same value, still marked, so true, but no second sheet signal.
    QCOMPARE(encoder.setYDpi(4), true); // still marked from the call before
    QCOMPARE(sheet.count(), 1);
    encoder.toJsonObject(false);
    // toJsonObject cleared the mark, so the same value now returns false and emits nothing.
    QCOMPARE(encoder.setYDpi(4), false);
    QCOMPARE(sheet.count(), 1);
}

void TestEncoder::mmToDots_data()
{
    QTest::addColumn<int>("resolution");
    QTest::addColumn<float>("mm");
    QTest::addColumn<int>("dots");

    // dots = mm × resolution / 25.4 rounded to nearest: 10 × 300 / 25.4 = 118.11 gives 118; 1.5 mm
    // gives 17.72, so 18; 0.04 mm gives 0.47, so 0.
    QTest::newRow("10 mm at 300") << 300 << 10.0f << 118;
    QTest::newRow("one inch at 300") << 300 << 25.4f << 300;
    QTest::newRow("1.5 mm rounds up") << 300 << 1.5f << 18;
    QTest::newRow("0.04 mm rounds down") << 300 << 0.04f << 0;
    QTest::newRow("zero") << 300 << 0.0f << 0;
    // Negative lengths give 0 rather than negative dots.
    QTest::newRow("negative gives 0") << 300 << -1.0f << 0;
    QTest::newRow("10 mm at 600") << 600 << 10.0f << 236;
    // A minimum delay the printer may report: no wrap-round to 0.
    QTest::newRow("huge distance held to the int range") << 300 << 1e30f << std::numeric_limits<int>::max();
    QTest::newRow("largest float") << 300 << std::numeric_limits<float>::max() << std::numeric_limits<int>::max();
}

void TestEncoder::mmToDots()
{
    QFETCH(int, resolution);
    QFETCH(float, mm);
    QFETCH(int, dots);
    TestWorkDir wd;
    DevEncoder encoder;
    // setResolution takes values here that receive would refuse, such as 0 or negative, which the
    // dotsToMm rows use.
    encoder.setResolution(resolution);
    QCOMPARE(encoder.mmToDots(mm), dots);
}

void TestEncoder::dotsToMm_data()
{
    QTest::addColumn<int>("resolution");
    QTest::addColumn<int>("dots");
    QTest::addColumn<float>("mm");

    // mm = dots × 25.4 / resolution rounded to hundredths: 1 dot at 300 is 0.0847, so 0.08.
    QTest::newRow("118 dots at 300") << 300 << 118 << 9.99f;
    QTest::newRow("300 dots at 300") << 300 << 300 << 25.4f;
    QTest::newRow("1 dot at 300") << 300 << 1 << 0.08f;
    QTest::newRow("negative dots") << 300 << -118 << -9.99f;
    // More hundredths of a millimetre than an int holds.
    QTest::newRow("largest int at 300") << 300 << 2147483647 << 181820282.11f;
    QTest::newRow("smallest int at 1") << 1 << -2147483647 - 1 << -54546084659.2f;
    // A resolution of zero or less gives 0.0 instead of dividing by it.
    QTest::newRow("resolution set to 0 locally") << 0 << 118 << 0.0f;
    QTest::newRow("negative resolution") << -300 << 118 << 0.0f;
}

void TestEncoder::dotsToMm()
{
    QFETCH(int, resolution);
    QFETCH(int, dots);
    QFETCH(float, mm);
    TestWorkDir wd;
    DevEncoder encoder;
    encoder.setResolution(resolution);
    QCOMPARE(encoder.dotsToMm(dots), mm);
}

void TestEncoder::micrometres_data()
{
    QTest::addColumn<int>("resolution");
    QTest::addColumn<int>("um");
    QTest::addColumn<int>("dots");   // umToDots(um)
    QTest::addColumn<int>("umBack"); // dotsToUm(dots)

    // dots = um × resolution / 25400 rounded: 85 × 300 / 25400 = 1.004 gives 1, and back 1 × 25400
    // / 300 = 84.67 gives 85.
    QTest::newRow("one inch at 300") << 300 << 25400 << 300 << 25400;
    QTest::newRow("one dot at 300") << 300 << 85 << 1 << 85;
    // 10000000 × 2400 = 2.4e10 exceeds 32 bits; 944881.9 rounds to 944882, which maps back to
    // 10000001.17, so 10000001.
    QTest::newRow("10 m at 2400, past 32-bit product") << 2400 << 10000000 << 944882 << 10000001;
    QTest::newRow("resolution 0") << 0 << 25400 << 0 << 0;
}

void TestEncoder::micrometres()
{
    QFETCH(int, resolution);
    QFETCH(int, um);
    QFETCH(int, dots);
    QFETCH(int, umBack);
    TestWorkDir wd;
    DevEncoder encoder;
    encoder.setResolution(resolution);
    QCOMPARE(encoder.umToDots(um), dots);
    QCOMPARE(encoder.dotsToUm(dots), umBack);
}

void TestEncoder::maxPw_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<double>("limit");
    // Both rows just outside 0..10, -1 and 11, give 5.0.
    QTest::newRow("-1") << -1 << 5.0;
    QTest::newRow("0") << 0 << 1.7;
    QTest::newRow("1") << 1 << 1.8;
    QTest::newRow("6") << 6 << 2.7;
    QTest::newRow("10") << 10 << 4.4;
    QTest::newRow("11") << 11 << 5.0;
}

void TestEncoder::maxPw()
{
    QFETCH(int, level);
    QFETCH(double, limit);
    QCOMPARE(ComEncoder::maxPw(level), limit);
}

void TestEncoder::maxLineSpeed_data()
{
    QTest::addColumn<int>("maxSpeed");
    QTest::addColumn<int>("resolution");
    QTest::addColumn<int>("yDpi");
    QTest::addColumn<int>("pixelDepth");
    QTest::addColumn<double>("speed");
    QTest::addColumn<int>("frequency"); // maxFrequency(maxSpeed)

    // 12000 dots per second at 300 dpi is 40 inches per second; × 0.0254 × 60 gives 60.96 metres
    // per minute.
    QTest::newRow("defaults") << 6 << 300 << 3 << 1 << 60.96 << 12000;
    // yDpi 1 doubles the defaults' speed to 121.92 and pixel depth 2 halves it to 30.48; yDpi 7
    // with depth 2 comes back to 60.96.
    QTest::newRow("high-speed code 1") << 6 << 300 << 1 << 1 << 121.92 << 12000;
    QTest::newRow("grey depth 2") << 6 << 300 << 3 << 2 << 30.48 << 12000;
    QTest::newRow("code 7 and depth 2") << 6 << 300 << 7 << 2 << 60.96 << 12000;
    // 18000 / 600 × 1.524 = 45.72, doubled by yDpi 9 to 91.44.
    QTest::newRow("18k, 600 dpi, code 9") << 0 << 600 << 9 << 1 << 91.44 << 18000;
    // 7000 / 2400 × 1.524 = 4.445, divided by depth 3 to 1.4817, shown as 1.48.
    QTest::newRow("7k, 2400 dpi, depth 3") << 11 << 2400 << 0 << 3 << 1.48 << 7000;
    QTest::newRow("depth 0 divides nothing") << 6 << 300 << 2 << 0 << 60.96 << 12000;
    QTest::newRow("resolution 0") << 6 << 0 << 3 << 1 << 0.0 << 12000;
    // Levels a reply may carry, far beyond the offered 0..11: the formula
    // holds without overflow; a frequency beyond 32 bits is held to the int range.
    QTest::newRow("level 2147484") << 2147484 << 300 << 3 << 1 << -10909127.28 << -2147466000;
    // Here the formula gives about 2.15e12, which maxFrequency holds at INT_MAX, while the speed
    // is computed from the full value.
    QTest::newRow("level INT_MIN") << std::numeric_limits<int>::min() << 300 << 3 << 1 << 10909217023.28
                                   << std::numeric_limits<int>::max();
}

void TestEncoder::maxLineSpeed()
{
    QFETCH(int, maxSpeed);
    QFETCH(int, resolution);
    QFETCH(int, yDpi);
    QFETCH(int, pixelDepth);
    QFETCH(double, speed);
    QFETCH(int, frequency);
    QCOMPARE(ComEncoder::maxLineSpeed(maxSpeed, resolution, yDpi, pixelDepth), speed);
    QCOMPARE(ComEncoder::maxFrequency(maxSpeed), frequency);
}

void TestEncoder::calcResolution_data()
{
    QTest::addColumn<int>("fdr");
    QTest::addColumn<int>("pulse");
    QTest::addColumn<float>("diameter");
    QTest::addColumn<int>("resolution");

    // Doubling fdr halves the resolution, 300 to 150; a diameter or fdr of 0 gives 0 rather than a
    // division by zero.
    QTest::newRow("defaults") << 1 << 2500 << 67.3f << 300;
    QTest::newRow("ratio 2") << 2 << 2500 << 67.3f << 150;
    QTest::newRow("small wheel") << 1 << 5000 << 20.0f << 2022;
    // One pulse on a 1000 mm wheel yields well under half a dot per inch, so it rounds to 0.
    QTest::newRow("rounds to 0") << 1 << 1 << 1000.0f << 0;
    QTest::newRow("diameter 0") << 1 << 2500 << 0.0f << 0;
    QTest::newRow("ratio 0") << 0 << 2500 << 67.3f << 0;
}

void TestEncoder::calcResolution()
{
    QFETCH(int, fdr);
    QFETCH(int, pulse);
    QFETCH(float, diameter);
    QFETCH(int, resolution);
    QCOMPARE(ComEncoder::calcResolution(fdr, pulse, diameter), resolution);
}

MARKHOST_TEST_MAIN(TestEncoder)
#include "tst_encoder.moc"
