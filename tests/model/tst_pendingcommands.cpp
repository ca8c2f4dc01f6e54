// What the hub does on connect: clear the changed flags of every record and
// forget the pending one-shot commands with clearPendingCommands(), so that
// commands given before a lost link can be given again.
#include "TestMain.h"

#include "model/DevEventUToL.h"
#include "model/DevInkBox.h"
#include "model/DevPrintCount.h"

class TestPendingCommands : public QObject
{
    Q_OBJECT
private slots:
    void commandsWorkAgainAfterReconnect();
    void withoutTheResetLostCommandsBlock();
    void resetLeavesSettingsAlone();
};

namespace {

struct Records
{
    DevEventUToL commands;
    DevPrintCount counters;
    DevInkBox head {0};
    DevInkBox secondHead {1};

    void giveAllCommands()
    {
        commands.setSetupEvent(1);
        commands.requestRmErrWar();
        commands.requestSimulate();
        commands.setRestartEvent(2);
        commands.requestNoises();
        counters.requestSubRest();
        counters.requestRest();
        head.setClean(20);
        secondHead.setClean(20);
    }

    // The link drops before the next request and connects again.
    void reconnect(bool resetCommands)
    {
        for (ComJsonFile *record : std::initializer_list<ComJsonFile *> {&commands, &counters, &head, &secondHead})
            record->setAllChanged(false);
        if (resetCommands) {
            commands.clearPendingCommands();
            counters.clearPendingCommands();
            head.clearPendingCommands();
            secondHead.clearPendingCommands();
        }
    }
};

} // namespace

void TestPendingCommands::commandsWorkAgainAfterReconnect()
{
    TestWorkDir wd;
    Records r;
    r.giveAllCommands();
    r.reconnect(true);

    QCOMPARE(r.commands.setupEvent(), -1);
    QCOMPARE(r.commands.rmErrWar(), -1);
    QCOMPARE(r.commands.simulate(), -1);
    QCOMPARE(r.commands.restartEvent(), -1);
    QCOMPARE(r.counters.toJson(true), (QJsonObject {{"subRest", -1}, {"rest", -1}}));
    QCOMPARE(r.head.toJson(true).value("clean"), QJsonValue(-1));
    QCOMPARE(r.secondHead.toJson(true).value("clean"), QJsonValue(-1));

    // The first request after connecting: only the beep asked for at connection.
    QCOMPARE(r.commands.toJsonObject(false), (QJsonObject {{"noises", 1}}));
    QCOMPARE(r.counters.toJsonObject(false), QJsonObject());
    QCOMPARE(r.head.toJsonObject(false), QJsonObject());

    // Start, simulate, clean and the subtotal reset mark again.
    r.commands.setSetupEvent(1);
    r.commands.requestSimulate();
    r.head.setClean(20);
    r.counters.requestSubRest();
    QCOMPARE(r.commands.toJsonObject(false), (QJsonObject {{"setupEvent", 1}, {"simulate", 1}}));
    QCOMPARE(r.head.toJsonObject(false), (QJsonObject {{"clean", 20}}));
    QCOMPARE(r.counters.toJsonObject(false), (QJsonObject {{"subRest", 1}}));
    QCOMPARE(r.secondHead.toJsonObject(false), QJsonObject());
}

void TestPendingCommands::withoutTheResetLostCommandsBlock()
{
    // Why the reset exists: the lost commands keep their values, so giving
    // them again marks nothing.
    TestWorkDir wd;
    Records r;
    r.giveAllCommands();
    r.reconnect(false);

    r.commands.setSetupEvent(1);
    r.commands.requestSimulate();
    r.head.setClean(20);
    r.counters.requestSubRest();
    QCOMPARE(r.commands.toJsonObject(false), (QJsonObject {{"noises", 1}}));
    QCOMPARE(r.head.toJsonObject(false), QJsonObject());
    QCOMPARE(r.counters.toJsonObject(false), QJsonObject());
}

void TestPendingCommands::resetLeavesSettingsAlone()
{
    TestWorkDir wd;
    DevInkBox head(0);
    head.setTemp(45);
    head.setClean(20);
    head.clearPendingCommands();
    QCOMPARE(head.temp(), 45);
    QCOMPARE(head.toJsonObject(false), (QJsonObject {{"temp", 45}}));
}

MARKHOST_TEST_MAIN(TestPendingCommands)
#include "tst_pendingcommands.moc"
