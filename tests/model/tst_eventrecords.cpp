// The event records: printer events signalled every time, host commands sent once.
#include "TestMain.h"

#include "model/DevEventLToU.h"
#include "model/DevEventUToL.h"

#include <QDir>
#include <QSignalSpy>

// Two records are driven here. DevEventLToU turns a printer reply into printEventSignal and
// setupErrEventSignal through fromJson or receive. DevEventUToL gathers host commands until
// toJsonObject(false) builds a request, and that build consumes what it carried. Each test makes
// its own record, so no marks carry over between tests. The command tests depend on call order,
// because a setter called after a build only reaches the next build. Tests with a TestWorkDir also
// check that the work directory stays empty.
class TestEventRecords : public QObject
{
    Q_OBJECT
private slots:
    void printerEvents_data();
    void printerEvents();
    void printerEventsNeverSentOrSaved();

    void eachCommandInExactlyOneRequest();
    void lastSetupEventWins();
    void repeatedRequestsSentOnce();
    void commandGivenAfterBuildWaitsForNextRequest();
    void repliesNeverChangeCommands();
};

// Each row gives a reply, what fromJson returns for it, and the codes each signal should carry. An
// empty list means that signal never fires, and no row lists more than one code.
void TestEventRecords::printerEvents_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QList<int>>("printEvents");
    QTest::addColumn<QList<int>>("setupEvents");

    QTest::newRow("print event") << QJsonObject {{"printEvent", 1}} << true << QList<int> {1} << QList<int> {};
    QTest::newRow("data file used up") << QJsonObject {{"printEvent", 5}} << true << QList<int> {5} << QList<int> {};
    QTest::newRow("unnamed code passed on") << QJsonObject {{"printEvent", 3}} << true << QList<int> {3} << QList<int> {};
    QTest::newRow("setup error event") << QJsonObject {{"setupErrEvent", 7}} << true << QList<int> {} << QList<int> {7};
    QTest::newRow("both") << QJsonObject {{"printEvent", 2}, {"setupErrEvent", 0}} << true << QList<int> {2} << QList<int> {0};
    // A number that is not whole still counts as an event, so fromJson returns true and 0 is
    // signalled.
    QTest::newRow("fraction reads as 0") << QJsonObject {{"printEvent", 2.5}} << true << QList<int> {0} << QList<int> {};
    // A text value or an unknown member makes fromJson return false, and neither signal fires.
    QTest::newRow("text is no event") << QJsonObject {{"printEvent", "1"}} << false << QList<int> {} << QList<int> {};
    QTest::newRow("other members ignored") << QJsonObject {{"noises", 1}} << false << QList<int> {} << QList<int> {};
    QTest::newRow("empty") << QJsonObject() << false << QList<int> {} << QList<int> {};
}

void TestEventRecords::printerEvents()
{
    QFETCH(QJsonObject, reply);
    QFETCH(bool, result);
    QFETCH(QList<int>, printEvents);
    QFETCH(QList<int>, setupEvents);

    DevEventLToU events;
    QSignalSpy printSpy(&events, &ComEventLToU::printEventSignal);
    QSignalSpy setupSpy(&events, &ComEventLToU::setupErrEventSignal);

    // The same reply twice: every frame that carries an event signals it.
    for (int round = 1; round <= 2; ++round) {
        QCOMPARE(events.fromJson(reply), result);
        // The counts grow with each round. With one print code the spy holds 1 after the first
        // round and 2 after the second, so a repeated reply is never swallowed.
        QCOMPARE(printSpy.count(), printEvents.size() * round);
        QCOMPARE(setupSpy.count(), setupEvents.size() * round);
    }
    // Every captured argument is compared with the row's only code. For an empty list the spy is
    // empty too, so value(0) is never relied on.
    for (const QList<QVariant> &args : qAsConst(printSpy))
        QCOMPARE(static_cast<int>(args.at(0).value<ComEventLToU::PrintEvent>()), printEvents.value(0));
    for (const QList<QVariant> &args : qAsConst(setupSpy))
        QCOMPARE(static_cast<int>(args.at(0).value<ComEventLToU::SetupEvent>()), setupEvents.value(0));
}

void TestEventRecords::printerEventsNeverSentOrSaved()
{
    TestWorkDir wd;
    DevEventLToU events;
    QCOMPARE(events.name(), QStringLiteral("EL2U"));
    QVERIFY(events.receive(QJsonObject {{"printEvent", 1}}));
    QCOMPARE(events.printEvent(), 1);
    // Even right after receive has stored code 1, neither form of toJsonObject carries it.
    QCOMPARE(events.toJsonObject(true), QJsonObject());
    QCOMPARE(events.toJsonObject(false), QJsonObject());
    QCOMPARE(QDir(wd.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestEventRecords::eachCommandInExactlyOneRequest()
{
    DevEventUToL commands;
    QCOMPARE(commands.name(), QStringLiteral("EU2L"));
    // Before any setter has run, the built request is an empty object.
    QCOMPARE(commands.toJsonObject(false), QJsonObject()); // nothing given yet

    commands.setSetupEvent(1);
    commands.requestRmErrWar();
    commands.requestSimulate();
    commands.requestNoises();
    commands.setRestartEvent(3);
    QCOMPARE(commands.toJsonObject(false),
             (QJsonObject {{"setupEvent", 1}, {"rmErrWar", 1}, {"simulate", 1}, {"noises", 1}, {"restartEvent", 3}}));

    // After the build, setupEvent, rmErrWar and simulate read -1 again, while restartEvent still
    // reads 3. So the build consumes the one-shot commands but keeps the restart value.
    QCOMPARE(commands.setupEvent(), -1);
    QCOMPARE(commands.rmErrWar(), -1);
    QCOMPARE(commands.simulate(), -1);
    QCOMPARE(commands.restartEvent(), 3);
    QCOMPARE(commands.toJsonObject(false), QJsonObject());
}

void TestEventRecords::lastSetupEventWins()
{
    DevEventUToL commands;
    commands.setSetupEvent(1); // start
    commands.setSetupEvent(0); // then stop before the request
    // Only the last value set before the build goes out: 0 here, not 1.
    QCOMPARE(commands.toJsonObject(false), (QJsonObject {{"setupEvent", 0}}));

    // Sent, so the same command marks again.
    commands.setSetupEvent(0);
    // The earlier build consumed the mark, so setting the same 0 again puts it back into the next
    // request.
    QCOMPARE(commands.toJsonObject(false), (QJsonObject {{"setupEvent", 0}}));
}

void TestEventRecords::repeatedRequestsSentOnce()
{
    DevEventUToL commands;
    commands.requestRmErrWar();
    commands.requestRmErrWar();
    commands.requestSimulate();
    commands.requestSimulate();
    commands.requestNoises();
    commands.requestNoises();
    commands.setSetupEvent(1);
    commands.setSetupEvent(1);
    QCOMPARE(commands.toJsonObject(false),
             (QJsonObject {{"rmErrWar", 1}, {"simulate", 1}, {"noises", 1}, {"setupEvent", 1}}));
    // Doubled calls give one member each. A second build with no new setter in between returns an
    // empty object.
    QCOMPARE(commands.toJsonObject(false), QJsonObject());

    // rmErrWar and restartEvent mark even an unchanged value.
    commands.setRestartEvent(-1);
    commands.requestRmErrWar();
    QCOMPARE(commands.toJsonObject(false), (QJsonObject {{"rmErrWar", 1}, {"restartEvent", -1}}));
}

void TestEventRecords::commandGivenAfterBuildWaitsForNextRequest()
{
    DevEventUToL commands;
    commands.requestSimulate();
    const QJsonObject first = commands.toJsonObject(false);
    commands.setSetupEvent(1);
    // The object built earlier does not change, and the setup command given afterwards appears
    // only in the following build.
    QCOMPARE(first, (QJsonObject {{"simulate", 1}}));
    QCOMPARE(commands.toJsonObject(false), (QJsonObject {{"setupEvent", 1}}));
}

void TestEventRecords::repliesNeverChangeCommands()
{
    TestWorkDir wd;
    DevEventUToL commands;
    commands.requestSimulate();
    // On a command record, receive returns false and ignores every member of the reply, so the
    // pending simulate stays 1 and still goes out.
    QVERIFY(!commands.receive(QJsonObject {{"setupEvent", 1}, {"simulate", -1}, {"noises", 1}}));
    QCOMPARE(commands.simulate(), 1);
    QCOMPARE(commands.toJsonObject(false), (QJsonObject {{"simulate", 1}}));
    QCOMPARE(QDir(wd.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

MARKHOST_TEST_MAIN(TestEventRecords)
#include "tst_eventrecords.moc"
