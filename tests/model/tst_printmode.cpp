// The "PrintMode" record and its group list.
#include "TestMain.h"

#include "ProfileCheck.h"
#include "SignalLog.h"
#include "model/DevPrintMode.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <functional>

using PrintModeEdit = std::function<void(DevPrintMode &)>;
// Registering the std::function type lets it be a QTest data column, so each setters row carries
// its own edit as a lambda.
Q_DECLARE_METATYPE(PrintModeEdit)

namespace {

// These are the values a fresh DevPrintMode writes; receive rows give only their delta over this
// object.
QJsonObject defaultPrintMode()
{
    return QJsonObject {
        {"couCount", 10}, {"group", QJsonArray()}, {"internalTrg", false}, {"interval", 10},
        {"isFullEnd", 1}, {"mode", 0}, {"updateInRP", 1}, {"useFinish", 0},
    };
}

// One group entry in the printer's JSON form, with delay stored as a JSON double.
QJsonObject entry(const QString &fileName, double delay)
{
    return QJsonObject {{"fileName", fileName}, {"delay", delay}};
}

// Two entries as the printer reports them.
const QJsonArray kTwoFiles {entry("a.msg", 1.5), entry("b.msg", 0)};

// Delays are floats here, so the tolerance rows compare in float precision, as ComGroupNode does.
QList<ComGroupNode> nodes(const QList<QPair<QString, float>> &entries)
{
    QList<ComGroupNode> list;
    for (const auto &e : entries)
        list.append(ComGroupNode(e.first, e.second));
    return list;
}

} // namespace

// Covers DevPrintMode's profile, its merging of replies, its marking of local edits against a
// tolerance, and the bounds of its group index.
class TestPrintMode : public QObject
{
    Q_OBJECT
private slots:
    void defaultProfile();
    void receive_data();
    void receive();
    void setters_data();
    void setters();
    void currentGroupNode_data();
    void currentGroupNode();
    void groupEntriesAreCopiesWithoutParent();
};

void TestPrintMode::defaultProfile()
{
    TestWorkDir wd;
    DevPrintMode printMode;
    // Reading the profile right after construction yields the defaults, so the file exists without
    // any reply.
    QCOMPARE(ProfileCheck::read("PrintMode"), (QJsonObject {{"PrintMode", defaultPrintMode()}}));
}

// Each row receives "before" first, then "reply"; fileDelta is the expected profile over the
// defaults after both, and groupFiles the names left in the group.
void TestPrintMode::receive_data()
{
    QTest::addColumn<QJsonObject>("before");
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QJsonObject>("fileDelta"); // over the defaults, "before" included
    QTest::addColumn<QStringList>("groupFiles");

    const QStringList rs {"receiveSignals"};
    const QJsonObject withGroup {{"group", kTwoFiles}};
    const QStringList twoFiles {"a.msg", "b.msg"};

    // A received mode is stored and saved, but printModeChangeSignal is not emitted; only
    // receiveSignals is logged.
    QTest::newRow("received mode does not emit the mode signal")
        << QJsonObject() << QJsonObject {{"mode", 4}} << true << QJsonObject {{"mode", 4}} << QStringList();
    // An empty, missing or non-array group leaves the two entries received before, so the reply
    // changes nothing and returns false.
    QTest::newRow("empty group keeps the list")
        << withGroup << QJsonObject {{"group", QJsonArray()}} << false << QJsonObject() << twoFiles;
    QTest::newRow("missing group keeps the list")
        << withGroup << QJsonObject {{"couCount", 10}} << false << QJsonObject() << twoFiles;
    QTest::newRow("group that is no array keeps the list")
        << withGroup << QJsonObject {{"group", "a.msg"}} << false << QJsonObject() << twoFiles;
    // A group equal to the current one still counts as a change: receive returns true and emits
    // receiveSignals.
    QTest::newRow("identical group still counts")
        << withGroup << withGroup << true << withGroup << twoFiles;
    // A non-object entry is kept in place as an empty entry with delay 0 rather than dropped, so
    // later entries keep their positions.
    QTest::newRow("malformed entry becomes an empty one")
        << withGroup << QJsonObject {{"group", QJsonArray {7, entry("c.msg", 2.25)}}} << true
        << QJsonObject {{"group", QJsonArray {entry("", 0), entry("c.msg", 2.25)}}}
        << QStringList {"", "c.msg"};
    // The interval is compared with a tolerance: 10.00005 is within it of the default 10, while
    // 12.5 is beyond it.
    QTest::newRow("interval within tolerance")
        << QJsonObject() << QJsonObject {{"interval", 10.00005}} << false << QJsonObject() << QStringList();
    QTest::newRow("interval beyond tolerance")
        << QJsonObject() << QJsonObject {{"interval", 12.5}} << true
        << QJsonObject {{"interval", 12.5}} << QStringList();
    QTest::newRow("settings")
        << QJsonObject()
        << QJsonObject {{"couCount", 25}, {"updateInRP", 0}, {"isFullEnd", 0}, {"useFinish", 1},
                        {"internalTrg", true}}
        << true
        << QJsonObject {{"couCount", 25}, {"updateInRP", 0}, {"isFullEnd", 0}, {"useFinish", 1},
                        {"internalTrg", true}}
        << QStringList();
    // An integer 1 for the bool internalTrg and a string "3" for mode are both skipped rather than
    // converted.
    QTest::newRow("wrong types ignored")
        << QJsonObject() << QJsonObject {{"internalTrg", 1}, {"mode", "3"}} << false << QJsonObject()
        << QStringList();
    QTest::newRow("empty") << QJsonObject() << QJsonObject() << false << QJsonObject() << QStringList();
}

void TestPrintMode::receive()
{
    QFETCH(QJsonObject, before);
    QFETCH(QJsonObject, reply);
    QFETCH(bool, result);
    QFETCH(QJsonObject, fileDelta);
    QFETCH(QStringList, groupFiles);

    TestWorkDir wd;
    DevPrintMode printMode;
    SignalLog log;
    log.watch(&printMode, &ComJsonFile::receiveSignals, "receiveSignals");
    log.watch(&printMode, &DevPrintMode::printModeChangeSignal, "printModeChangeSignal");
    printMode.receive(before);
    // Receipts are checked for the result, the logged signal names, and a profile equal to the
    // defaults merged with fileDelta.
    ProfileCheck::checkReceive(printMode, log, reply, result,
                               result ? QStringList {"receiveSignals"} : QStringList(),
                               ProfileCheck::merged(defaultPrintMode(), fileDelta));
    // The group is compared by file names in order.
    QStringList files;
    for (const ComGroupNode &node : printMode.group())
        files << node.fileName();
    QCOMPARE(files, groupFiles);
    // Receiving marks nothing for the printer.
    QCOMPARE(printMode.toJsonObject(false), QJsonObject());
}

// Each edit runs after the kTwoFiles group has been received; request is the expected marked view,
// and modeSignals lists the first argument of each printModeChangeSignal.
void TestPrintMode::setters_data()
{
    QTest::addColumn<PrintModeEdit>("edit");
    QTest::addColumn<QJsonObject>("request");
    QTest::addColumn<QVariantList>("modeSignals");

    using E = PrintModeEdit;
    const auto groupRequest = [](const QJsonArray &entries) { return QJsonObject {{"group", entries}}; };

    QTest::newRow("same mode") << E([](DevPrintMode &p) { p.setMode(0); }) << QJsonObject() << QVariantList();
    // A new mode both marks mode for the printer and emits printModeChangeSignal with 2.
    QTest::newRow("new mode") << E([](DevPrintMode &p) { p.setMode(2); }) << QJsonObject {{"mode", 2}}
                              << QVariantList {2};
    // The interval tolerance is 0.001: 10.0005 and 9.9995 each differ from 10 by 0.0005, so
    // neither is marked.
    QTest::newRow("interval within 0.001")
        << E([](DevPrintMode &p) { p.setInterval(10.0005f); p.setInterval(9.9995f); })
        << QJsonObject() << QVariantList();
    // The float is widened to double in the request, so the row compares against double(10.002f)
    // rather than 10.002.
    QTest::newRow("interval beyond 0.001")
        << E([](DevPrintMode &p) { p.setInterval(10.002f); })
        << QJsonObject {{"interval", double(10.002f)}} << QVariantList();
    QTest::newRow("interval below beyond 0.001")
        << E([](DevPrintMode &p) { p.setInterval(9.998f); })
        << QJsonObject {{"interval", double(9.998f)}} << QVariantList();
    // switchMode and groupIndex live only in memory and are never marked.
    QTest::newRow("memory-only fields never travel")
        << E([](DevPrintMode &p) { p.setSwitchMode(1); p.setGroupIndex(3); }) << QJsonObject()
        << QVariantList();
    // setUpdateInRP(1) equals the default and so is absent from the request, while the other four
    // differ and are marked.
    QTest::newRow("repeat settings")
        << E([](DevPrintMode &p) { p.setCouCount(25); p.setUpdateInRP(1); p.setIsFullEnd(0);
                                    p.setUseFinish(1); p.setInternalTrg(true); })
        << QJsonObject {{"couCount", 25}, {"isFullEnd", 0}, {"useFinish", 1}, {"internalTrg", true}}
        << QVariantList();
    // 1.5009 against 1.5 and -0.0009 against 0 differ by less than 0.001, so the group is
    // unchanged and nothing is marked.
    QTest::newRow("group with delays within 0.001")
        << E([](DevPrintMode &p) { p.setGroup(nodes({{"a.msg", 1.5009f}, {"b.msg", -0.0009f}})); })
        << QJsonObject() << QVariantList();
    // When any delay differs, the whole group is marked and sent, including the unchanged entry.
    QTest::newRow("group delay 0.001 apart")
        << E([](DevPrintMode &p) { p.setGroup(nodes({{"a.msg", 1.501f}, {"b.msg", 0}})); })
        << groupRequest({entry("a.msg", double(1.501f)), entry("b.msg", 0)}) << QVariantList();
    // Order, entry count and the letter case of names all count: each of these three rows marks
    // the full new list.
    QTest::newRow("group in another order")
        << E([](DevPrintMode &p) { p.setGroup(nodes({{"b.msg", 0}, {"a.msg", 1.5f}})); })
        << groupRequest({entry("b.msg", 0), entry("a.msg", 1.5)}) << QVariantList();
    QTest::newRow("group with one more file")
        << E([](DevPrintMode &p) { p.setGroup(nodes({{"a.msg", 1.5f}, {"b.msg", 0}, {"c.msg", 0}})); })
        << groupRequest({entry("a.msg", 1.5), entry("b.msg", 0), entry("c.msg", 0)}) << QVariantList();
    QTest::newRow("group with another name")
        << E([](DevPrintMode &p) { p.setGroup(nodes({{"a.msg", 1.5f}, {"B.msg", 0}})); })
        << groupRequest({entry("a.msg", 1.5), entry("B.msg", 0)}) << QVariantList();
}

void TestPrintMode::setters()
{
    QFETCH(PrintModeEdit, edit);
    QFETCH(QJsonObject, request);
    QFETCH(QVariantList, modeSignals);

    TestWorkDir wd;
    DevPrintMode printMode;
    // The baseline group is received before the spy is attached, so the mode signal count covers
    // only the edit.
    printMode.receive({{"group", kTwoFiles}});
    QSignalSpy spy(&printMode, &DevPrintMode::printModeChangeSignal);
    edit(printMode);
    QCOMPARE(printMode.toJsonObject(false), request);
    QCOMPARE(printMode.toJsonObject(false), QJsonObject());
    QVariantList emitted;
    for (const QList<QVariant> &args : spy)
        emitted << args.at(0);
    QCOMPARE(emitted, modeSignals);
}

// An index outside 0 to size-1 is reset to 0 and entry 0 is returned; an empty group returns an
// empty node with delay 0.
void TestPrintMode::currentGroupNode_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("indexAfter");

    QTest::newRow("index inside") << 3 << 2 << "f2.msg" << 2;
    QTest::newRow("index past the end") << 3 << 5 << "f0.msg" << 0;
    QTest::newRow("index at the size") << 3 << 3 << "f0.msg" << 0;
    QTest::newRow("negative index") << 3 << -1 << "f0.msg" << 0;
    // With no entries, even a positive index ends at 0.
    QTest::newRow("empty group") << 0 << 4 << "" << 0;
}

void TestPrintMode::currentGroupNode()
{
    QFETCH(int, entries);
    QFETCH(int, index);
    QFETCH(QString, fileName);
    QFETCH(int, indexAfter);

    TestWorkDir wd;
    DevPrintMode printMode;
    QList<ComGroupNode> group;
    for (int i = 0; i < entries; ++i)
        group.append(ComGroupNode(QStringLiteral("f%1.msg").arg(i), 0.5f * i));
    printMode.setGroup(group);
    printMode.setGroupIndex(index);

    const ComGroupNode node = printMode.currentGroupNode();
    QCOMPARE(node.fileName(), fileName);
    QCOMPARE(node.delay(), fileName.isEmpty() ? 0.0f : 0.5f * indexAfter);
    // The out-of-range index is written back, not just clamped for this call.
    QCOMPARE(printMode.groupIndex(), indexAfter);
}

// Copying a ComGroupNode copies its name and delay but not its QObject parent: a copy has none,
// and an assigned node keeps its own.
void TestPrintMode::groupEntriesAreCopiesWithoutParent()
{
    QObject owner;
    ComGroupNode original("a.msg", 1.25f, &owner);
    ComGroupNode copy(original);
    QCOMPARE(copy.parent(), nullptr);
    QCOMPARE(copy.fileName(), QString("a.msg"));
    QCOMPARE(copy.delay(), 1.25f);

    ComGroupNode assigned(&owner);
    assigned = ComGroupNode("b.msg", 2.0f);
    QCOMPARE(assigned.parent(), &owner);
    QCOMPARE(assigned.toJson(false), entry("b.msg", 2.0));
}

MARKHOST_TEST_MAIN(TestPrintMode)
#include "tst_printmode.moc"
