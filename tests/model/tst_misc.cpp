// The "Misc" record: profile file, model and clock handling, signals, setters.
#include "TestMain.h"

#include "FixedClock.h"
#include "ProfileCheck.h"
#include "SignalLog.h"
#include "StackedMarks.h"
#include "model/DevMisc.h"

#include <QDateTime>
#include <QRegularExpression>
#include <functional>

using MiscEdit = std::function<void(DevMisc &)>;
// QFETCH and the data columns of setters_data need MiscEdit registered as a metatype, or a
// std::function could not be held in a QTest row.
Q_DECLARE_METATYPE(MiscEdit)

namespace {

// The clock text written into the stored profile. The setter rows count from it, so one second
// later reads 20240102030406, and the "equal values" receive row repeats it to show that an
// unchanged clock marks nothing.
const QString kStoredClock = QStringLiteral("20240102030405");

// The thirteen keys that a record writes at construction.
QJsonObject defaultMisc()
{
    // Compared whole against the file a fresh record writes, so adding, dropping or renaming a
    // default key makes defaultProfileHoldsThirteenKeys fail.
    return QJsonObject {
        {"beepEnable", true}, {"enButtonSound", true}, {"enPrintEndSound", true},
        {"enPrintStartSound", true}, {"refresh", 0}, {"priority", 0}, {"powerOnStart", 0},
        {"model", 0}, {"headIndex", 0}, {"highSpeed", false}, {"dbc_clean", 100},
        {"dbc_start", 100}, {"disconnectStop", false},
    };
}

// The defaults as a file saved after a reply holds them: with a known clock.
QJsonObject storedMisc()
{
    return ProfileCheck::merged(defaultMisc(), {{"clock", kStoredClock}});
}

// Logs the three signals by name in the order they fire. The receive rows expect model_changed and
// runTime_changed ahead of receiveSignals, and they expect an empty log for a reply that changes
// nothing.
void watch(SignalLog &log, DevMisc &misc)
{
    log.watch(&misc, &ComJsonFile::receiveSignals, "receiveSignals");
    log.watch(&misc, &DevMisc::model_changed, "model_changed");
    log.watch(&misc, &DevMisc::runTime_changed, "runTime_changed");
}

// The record over a PC clock that stands still at kPcTime unless moved.
const QDateTime kPcTime = at(2024, 5, 6, 7, 8, 9);
using PinnedMisc = FixedClock<DevMisc>;

// Formats a time as fourteen digits from year to second, as the "clock" key is written and read in
// these tests; kPcTime gives 20240506070809.
QString clockText(const QDateTime &t)
{
    return t.toString("yyyyMMddHHmmss");
}

} // namespace

class TestMisc : public QObject
{
    Q_OBJECT
private slots:
    void defaultProfileHoldsThirteenKeys();
    void fileNeverGivesModelAndHighSpeedIsForcedOff();
    void identityTextsAreHeldToTheTextBound();
    void receive_data();
    void receive();
    void setters_data();
    void setters();
    void inkBoxCount_data();
    void inkBoxCount();
    void staleClockFromFileIsNotTakenAsReport();
    void receivedClockMovesPrinterTime_data();
    void receivedClockMovesPrinterTime();
    void setClockMovesPrinterTimeAtOnce();
    void advanceClockStepsOneSecondUnmarked();
};

void TestMisc::defaultProfileHoldsThirteenKeys()
{
    TestWorkDir wd;
    // With no profile in the work directory, constructing the record leaves the defaults in the
    // file read just below.
    DevMisc misc;
    // No "clock" and none of the printer-only keys.
    QCOMPARE(ProfileCheck::read("Misc"), (QJsonObject {{"Misc", defaultMisc()}}));
    QCOMPARE(misc.model(), 0);

    // Saved after a reply, the file holds the printer's clock as well.
    QVERIFY(misc.receive({{"headIndex", 2}}));
    // The thirteen defaults plus "clock": the reply carried no clock, yet the saved file gains
    // one. Only its format is checked, since the value comes from the record.
    const QJsonObject saved = ProfileCheck::read("Misc")["Misc"].toObject();
    QCOMPARE(saved.size(), 14);
    QVERIFY(QDateTime::fromString(saved["clock"].toString(), "yyyyMMddHHmmss").isValid());
}

void TestMisc::fileNeverGivesModelAndHighSpeedIsForcedOff()
{
    TestWorkDir wd;
    // The file claims model 2 and high speed on. Loading must ignore the first and force the
    // second off, while headIndex and dbc_start load as written.
    QVERIFY(ProfileCheck::write("Misc", ProfileCheck::merged(storedMisc(), {
        {"model", 2}, {"highSpeed", true}, {"headIndex", 7}, {"dbc_start", 350},
    })));
    DevMisc misc;
    QCOMPARE(misc.model(), 0);
    // inkBoxCount follows the model, so with the model still 0 it is 1; once the printer reports
    // model 2 below, it becomes 2.
    QCOMPARE(misc.inkBoxCount(), 1);
    QCOMPARE(misc.highSpeed(), false);
    QCOMPARE(misc.headIndex(), 7);
    QCOMPARE(misc.dbc_start(), 350);

    // A received "highSpeed" is stored and saved, and forced off again at
    // the next start.
    QVERIFY(misc.receive({{"highSpeed", true}}));
    QCOMPARE(misc.highSpeed(), true);
    QCOMPARE(ProfileCheck::read("Misc")["Misc"].toObject()["highSpeed"], QJsonValue(true));
    // A second record over the file just saved with highSpeed true shows that the forcing happens
    // on every load.
    DevMisc again;
    QCOMPARE(again.highSpeed(), false);

    // Only the printer tells the model.
    QVERIFY(misc.receive({{"model", 2}}));
    QCOMPARE(misc.model(), 2);
    QCOMPARE(misc.inkBoxCount(), 2);
}

void TestMisc::receive_data()
{
    QTest::addColumn<QJsonObject>("before");
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("signalNames");
    QTest::addColumn<QJsonObject>("fileDelta"); // over the stored file, "before" included

    // The signal list for replies that change stored values but neither the model nor the times.
    const QStringList rs {"receiveSignals"};
    QTest::newRow("new model signals once")
        << QJsonObject() << QJsonObject {{"model", 3}} << true
        << QStringList {"model_changed", "receiveSignals"} << QJsonObject {{"model", 3}};
    QTest::newRow("repeated model is no change")
        << QJsonObject {{"model", 3}} << QJsonObject {{"model", 3}} << false
        << QStringList() << QJsonObject();
    // runTime and printTime together raise runTime_changed once, not once per key. Neither reaches
    // the file, so fileDelta is empty.
    QTest::newRow("run and print time together signal once")
        << QJsonObject() << QJsonObject {{"runTime", 5}, {"printTime", 7}} << true
        << QStringList {"runTime_changed", "receiveSignals"} << QJsonObject();
    // Only printTime differs from before, yet runTime_changed still fires, so that signal covers
    // both times.
    QTest::newRow("print time alone")
        << QJsonObject {{"runTime", 5}} << QJsonObject {{"runTime", 5}, {"printTime", 9}} << true
        << QStringList {"runTime_changed", "receiveSignals"} << QJsonObject();
    QTest::newRow("model then run time")
        << QJsonObject() << QJsonObject {{"model", 2}, {"runTime", 1}} << true
        << QStringList {"model_changed", "runTime_changed", "receiveSignals"}
        << QJsonObject {{"model", 2}};
    // The identity keys count as a change and raise receiveSignals, but they leave the saved file
    // equal to storedMisc.
    QTest::newRow("identity is kept out of the file")
        << QJsonObject() << QJsonObject {{"softWare", "V2.10"}, {"fpga", "F3"}, {"machineSN", "SN900"}}
        << true << rs << QJsonObject();
    QTest::newRow("settings")
        << QJsonObject()
        << QJsonObject {{"headIndex", 4}, {"dbc_clean", 250}, {"disconnectStop", true},
                        {"refresh", 1}, {"enPrintEndSound", false}, {"powerOnStart", 1}}
        << true << rs
        << QJsonObject {{"headIndex", 4}, {"dbc_clean", 250}, {"disconnectStop", true},
                        {"refresh", 1}, {"enPrintEndSound", false}, {"powerOnStart", 1}};
    QTest::newRow("clock is saved")
        << QJsonObject() << QJsonObject {{"clock", "20300101000000"}} << true << rs
        << QJsonObject {{"clock", "20300101000000"}};
    // Values equal to those already held, the stored clock included, return false and raise
    // nothing.
    QTest::newRow("equal values")
        << QJsonObject() << QJsonObject {{"headIndex", 0}, {"clock", kStoredClock}, {"beepEnable", true}}
        << false << QStringList() << QJsonObject();
    // Each key carries the wrong JSON type; every one is skipped, so the reply counts as no
    // change.
    QTest::newRow("wrong types ignored")
        << QJsonObject() << QJsonObject {{"model", "2"}, {"beepEnable", 0}, {"clock", 5}, {"runTime", true}}
        << false << QStringList() << QJsonObject();
    QTest::newRow("empty") << QJsonObject() << QJsonObject() << false << QStringList() << QJsonObject();
}

void TestMisc::receive()
{
    QFETCH(QJsonObject, before);
    QFETCH(QJsonObject, reply);
    QFETCH(bool, result);
    QFETCH(QStringList, signalNames);
    QFETCH(QJsonObject, fileDelta);

    TestWorkDir wd;
    QVERIFY(ProfileCheck::write("Misc", storedMisc()));
    DevMisc misc;
    SignalLog log;
    watch(log, misc);
    // Sets the state the reply meets. In the "repeated model" row it makes model 3 already known,
    // so the equal value in the reply is no change.
    misc.receive(before);
    ProfileCheck::checkReceive(misc, log, reply, result, signalNames,
                               ProfileCheck::merged(storedMisc(), fileDelta));
}

// The printer's texts that the pages show (its software, its serial
// number) are laid out as a message's texts are: one that a message's text
// could not be is not taken, logged, and the text in force stays; the
// other members of the reply apply.
void TestMisc::identityTextsAreHeldToTheTextBound()
{
    TestWorkDir wd;
    DevMisc misc;
    QVERIFY(misc.receive({{"softWare", "V2.10"}, {"machineSN", "SN900"}}));
    // pastAndMost gives texts on both sides of the text bound. Only those marked refused must log
    // a warning and leave the softWare already taken in place.
    for (const StackedMarks::Marked &marked : StackedMarks::pastAndMost()) {
        if (marked.refused)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Refused text: .*组合符号"));
        // machineSN carries the text's length, so each pass shows that the other member of the
        // reply still applies when softWare is refused.
        QVERIFY(misc.receive({{"softWare", marked.text}, {"machineSN", QString("SN%1").arg(marked.text.size())}}));
        QVERIFY2(misc.softWare() == (marked.refused ? QStringLiteral("V2.10") : marked.text), marked.name);
        QCOMPARE(misc.machineSN(), QString("SN%1").arg(marked.text.size()));
        // Puts softWare back to V2.10 so the next refused text is checked against a known value.
        misc.receive({{"softWare", "V2.10"}});
    }
}

void TestMisc::setters_data()
{
    QTest::addColumn<MiscEdit>("edit");
    QTest::addColumn<QJsonObject>("request");

    // The stored clock parsed back, so the clock edits can be made relative to what the file
    // already holds.
    const QDateTime stored = QDateTime::fromString(kStoredClock, "yyyyMMddHHmmss");
    QTest::newRow("same head index") << MiscEdit([](DevMisc &m) { m.setHeadIndex(0); }) << QJsonObject();
    QTest::newRow("head index") << MiscEdit([](DevMisc &m) { m.setHeadIndex(10); })
                                << QJsonObject {{"headIndex", 10}};
    // dbc_start 100 equals its default, so only dbc_clean is marked.
    QTest::newRow("debounces")
        << MiscEdit([](DevMisc &m) { m.setDbc_clean(9999); m.setDbc_start(100); })
        << QJsonObject {{"dbc_clean", 9999}};
    // enPrintStartSound set to its default true marks nothing, so the request lists only the three
    // sounds that change.
    QTest::newRow("sounds")
        << MiscEdit([](DevMisc &m) { m.setEnPrintEndSound(false); m.setEnPrintStartSound(true);
                                     m.setBeepEnable(false); m.setEnButtonSound(false); })
        << QJsonObject {{"enPrintEndSound", false}, {"beepEnable", false}, {"enButtonSound", false}};
    QTest::newRow("modes")
        << MiscEdit([](DevMisc &m) { m.setRefresh(1); m.setPriority(2); m.setPowerOnStart(1);
                                     m.setDisconnectStop(true); })
        << QJsonObject {{"refresh", 1}, {"priority", 2}, {"powerOnStart", 1}, {"disconnectStop", true}};
    // The clock is compared to the second: the stored time plus 999 ms gives the same text and
    // marks nothing.
    QTest::newRow("same clock to the second")
        << MiscEdit([stored](DevMisc &m) { m.setClock(stored.addMSecs(999)); }) << QJsonObject();
    QTest::newRow("clock one second later")
        << MiscEdit([stored](DevMisc &m) { m.setClock(stored.addSecs(1)); })
        << QJsonObject {{"clock", "20240102030406"}};
}

void TestMisc::setters()
{
    QFETCH(MiscEdit, edit);
    QFETCH(QJsonObject, request);

    TestWorkDir wd;
    QVERIFY(ProfileCheck::write("Misc", storedMisc()));
    DevMisc misc;
    SignalLog log;
    watch(log, misc);
    edit(misc);
    // The first call returns the marked changes and the second returns nothing, so reading the
    // request with false clears the marks. The empty log shows that setters raise none of the
    // watched signals.
    QCOMPARE(misc.toJsonObject(false), request);
    QCOMPARE(misc.toJsonObject(false), QJsonObject());
    QCOMPARE(log.entries(), QStringList());
}

void TestMisc::inkBoxCount_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("count");
    // Only models 2 and 3 give two ink boxes here; -1, 0, 1 and 4 each give one.
    QTest::newRow("-1") << -1 << 1;
    QTest::newRow("0") << 0 << 1;
    QTest::newRow("1") << 1 << 1;
    QTest::newRow("2") << 2 << 2;
    QTest::newRow("3") << 3 << 2;
    QTest::newRow("4") << 4 << 1;
}

void TestMisc::inkBoxCount()
{
    QFETCH(int, model);
    QFETCH(int, count);
    TestWorkDir wd;
    DevMisc misc;
    // For the 0 row the reply equals the default and changes nothing, and the count is still 1.
    misc.receive({{"model", model}});
    QCOMPARE(misc.inkBoxCount(), count);
}

void TestMisc::staleClockFromFileIsNotTakenAsReport()
{
    TestWorkDir wd;
    // The file's clock is a day older than the pinned PC time.
    const QString yesterday = clockText(kPcTime.addDays(-1));
    QVERIFY(ProfileCheck::write("Misc", ProfileCheck::merged(defaultMisc(), {{"clock", yesterday}})));
    PinnedMisc misc;
    misc.clock = kPcTime;
    // A reply without a clock leaves the printer time on the PC clock, not on the day-old text
    // loaded from the file.
    QVERIFY(misc.receive({{"model", 2}}));
    QCOMPARE(misc.printerDateTime(), kPcTime);
    // The loaded text stays stored and is saved again.
    QCOMPARE(ProfileCheck::read("Misc")["Misc"].toObject()["clock"].toString(), yesterday);
}

void TestMisc::receivedClockMovesPrinterTime_data()
{
    QTest::addColumn<qint64>("ahead");
    QTest::newRow("one hour ahead") << qint64(3600);
    QTest::newRow("two days behind") << qint64(-2 * 86400);
}

void TestMisc::receivedClockMovesPrinterTime()
{
    QFETCH(qint64, ahead);
    TestWorkDir wd;
    QVERIFY(ProfileCheck::write("Misc",
                                ProfileCheck::merged(defaultMisc(), {{"clock", clockText(kPcTime.addDays(-1))}})));
    PinnedMisc misc;
    misc.clock = kPcTime;
    // With the PC pinned at kPcTime, a clock one hour ahead gives printerDateTime kPcTime + 3600;
    // after the PC moves 61 s below, it reads kPcTime + 3661.
    QVERIFY(misc.receive({{"clock", clockText(kPcTime.addSecs(ahead))}}));
    QCOMPARE(misc.printerDateTime(), kPcTime.addSecs(ahead));
    // The offset is kept, not the time: the printer's clock runs with the PC's.
    misc.clock = kPcTime.addSecs(61);
    QCOMPARE(misc.printerDateTime(), kPcTime.addSecs(61 + ahead));

    // A clock that does not parse puts the printer back on the PC's time.
    QVERIFY(misc.receive({{"clock", "not a time"}}));
    QCOMPARE(misc.printerDateTime(), misc.clock);
}

void TestMisc::setClockMovesPrinterTimeAtOnce()
{
    TestWorkDir wd;
    PinnedMisc misc;
    misc.clock = kPcTime;
    // The offset takes effect at once, without waiting for the printer to report it, and the new
    // clock is marked for the next request.
    misc.setClock(kPcTime.addSecs(7200));
    QCOMPARE(misc.printerDateTime(), kPcTime.addSecs(7200));
    QCOMPARE(misc.toJsonObject(false), (QJsonObject {{"clock", clockText(kPcTime.addSecs(7200))}}));
}

void TestMisc::advanceClockStepsOneSecondUnmarked()
{
    TestWorkDir wd;
    QVERIFY(ProfileCheck::write("Misc", ProfileCheck::merged(defaultMisc(), {{"clock", "20241231235959"}})));
    DevMisc misc;
    // Stepping 20241231235959 by one second rolls into the next year, 20250101000000. The step is
    // not marked, so no request carries it, yet toJson(true) shows the new text.
    misc.advanceClock();
    QCOMPARE(misc.toJsonObject(false), QJsonObject());
    QCOMPARE(misc.toJson(true)["clock"].toString(), QString("20250101000000"));
}

MARKHOST_TEST_MAIN(TestMisc)
#include "tst_misc.moc"
