// Replies that wait to be applied, taken together by the hub's rules
// (ReplyFolding in a ReplyQueue): a run of replies applied as the queue
// hands them out leaves every record, the open message, the message files,
// the event log and the printer's events exactly as applying every reply
// in turn does, on a hub of its own; and the queue stays within its bound.
#include "TestMain.h"

#include "EventLogLines.h"
#include "HubFixture.h"
#include "editor/EditMesg.h"
#include "message/ComMesg.h"
#include "model/DevEventLToU.h"
#include "model/DevParam.h"
#include "model/DevState.h"
#include "model/HubLink.h"
#include "model/JsonText.h"
#include "model/ReplyFolding.h"
#include "model/ReplyQueue.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

ReplyQueue::Rules hubRules(const QSet<QString> &names)
{
    return ReplyFolding::queueRules([names] { return names; });
}

// Everything a run of replies leaves behind, and the events it signalled.
struct Outcome
{
    QJsonObject records;  // every record whole, the open message under "Mesg"
    QStringList files;    // the message files, name and text
    QStringList log;      // the event log's texts, oldest first
    QStringList events;   // the printer's events in the order signalled
    QList<int> shown;     // warnings as the status line shows them
    int applied = 0;      // replies handed to the hub
};

QJsonObject parse(const QString &text)
{
    return parseJsonText(text.toUtf8()).object();
}

// A fresh hub takes the replies, each as it came or as the queue hands
// them out.
Outcome run(const QStringList &replies, bool queued)
{
    Outcome out;
    HubFixture f;
    QDir().mkpath(ComMesg::mesgDir());
    QObject::connect(f.hub->eventLToU(), &DevEventLToU::printEventSignal, f.hub,
                     [&out](ComEventLToU::PrintEvent e) { out.events << QStringLiteral("print %1").arg(int(e)); });
    QObject::connect(f.hub->eventLToU(), &DevEventLToU::setupErrEventSignal, f.hub,
                     [&out](ComEventLToU::SetupEvent e) { out.events << QStringLiteral("setup %1").arg(int(e)); });
    const auto apply = [&](const QJsonObject &reply) {
        f.hub->fromJson(reply);
        ++out.applied;
        HubFixture::flushDeletes();
    };
    if (queued) {
        ReplyQueue queue(1 << 20, 0xFFFF);
        queue.setRules(hubRules(HubLink::replyMembers(*f.hub)));
        for (const QString &reply : replies) {
            const QJsonObject obj = parse(reply);
            queue.push(obj, QJsonDocument(obj).toJson(QJsonDocument::Compact).size());
        }
        while (!queue.isEmpty())
            apply(queue.takeFirst());
    } else {
        for (const QString &reply : replies)
            apply(parse(reply));
    }
    out.records = f.hub->toJson(true);
    // The clock the request carries is the PC's, read as the run ends.
    QJsonObject misc = out.records.value("Misc").toObject();
    misc.remove("clock");
    out.records.insert("Misc", misc);
    out.records.insert(QStringLiteral("Mesg"), f.mesg()->toJson(true));
    const QDir dir(ComMesg::mesgDir());
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            out.files << name + QLatin1Char(' ') + QString::fromUtf8(file.readAll());
    }
    // Newest first, each behind its time.
    for (const QString &line : eventLogLines())
        out.log.prepend(line.section(QLatin1Char('_'), 1));
    out.shown = f.hub->devState()->shownWarnings();
    return out;
}

QString texts(const char *name, int first)
{
    QJsonArray modules;
    for (int k = 0; k < 3; ++k)
        modules.append(QJsonObject {{"mtype", 0}, {"x", 10 * k}, {"y", 0}, {"pixelSize", 24},
                                    {"text", QStringLiteral("T%1").arg(first + k)}});
    const QJsonObject mesg {{"fileName", QLatin1String(name)}, {"modules", modules}};
    return QString::fromUtf8(QJsonDocument(QJsonObject {{"Mesg", mesg}}).toJson(QJsonDocument::Compact));
}

} // namespace

class TestReplyFolding : public QObject
{
    Q_OBJECT
private slots:
    void sameAsEachInTurn_data();
    void sameAsEachInTurn();
    void queueStaysWithinItsBound();
};

void TestReplyFolding::sameAsEachInTurn_data()
{
    QTest::addColumn<QStringList>("replies");
    QTest::addColumn<int>("batches"); // what the queue hands out

    // A printer that prints: counters and rows step, the state repeats.
    QStringList printing;
    for (int i = 1; i <= 20; ++i)
        printing << QStringLiteral(R"({"PrintCount":{"print":%1,"produce":%2},"DevState":{"state":1,"warning":[]},)"
                                   R"("NumCtrl":{"NumIndex":[{"index":%3,"numValue":{"curNum":%1}}]},)"
                                   R"("DataBase":{"currentRow":%1}})")
                        .arg(i).arg(1000 + i).arg(i % 3);
    printing << R"({"NumCtrl":{"NumIndex":[{"index":2,"min":5,"numValue":{"reCount":3}}]}})";
    QTest::newRow("counters and rows stepping") << printing << 1;

    QTest::newRow("events each once, in order")
        << QStringList {R"({"EL2U":{"printEvent":1},"PrintCount":{"print":1}})",
                        R"({"PrintCount":{"print":2}})",
                        R"({"EL2U":{"printEvent":1},"PrintCount":{"print":3}})",
                        R"({"EL2U":{"printEvent":4}})",
                        R"({"PrintCount":{"print":4}})",
                        R"({"EL2U":{"setupErrEvent":7,"printEvent":0}})"}
        << 4;
    QTest::newRow("warnings logged as they come")
        << QStringList {R"({"DevState":{"warning":[5]}})", R"({"DevState":{"warning":[5],"state":1}})",
                        R"({"DevState":{"warning":[]}})", R"({"DevState":{"warning":[7,5]}})",
                        R"({"EL2U":{"printEvent":2}})", R"({"DevState":{"warning":[5,7],"state":0}})"}
        << 5;
    // Each refused by its record, so the value before it stands.
    const QString refusedText = QStringLiteral("a") + QString(61, QChar(0x200D));
    QTest::newRow("values the records refuse")
        << QStringList {R"({"Encoder":{"resolution":300,"pulse":7},"Misc":{"softWare":"v1"}})",
                        R"({"Encoder":{"resolution":0},"Misc":{"softWare":")" + refusedText + R"("}})",
                        R"({"Encoder":{"diameter":-2,"pulse":"8"}})",
                        R"({"PrintMap":{"height":0,"width":12},"Misc":{"beepEnable":true}})"}
        << 2;
    QTest::newRow("printer model and its cartridges")
        << QStringList {R"({"Misc":{"model":2},"InkBox_1":{"delay":5},"Tag_1":{"carSN":"A"}})",
                        R"({"InkBox_1":{"delay":6,"pw":3}})", R"({"Misc":{"model":0},"InkBox_0":{"pw":2}})",
                        R"({"InkBox_1":{"delay":9}})", R"({"Misc":{"model":2}})",
                        R"({"InkBox_1":{"pv":4},"Misc":{"model":2}})"}
        << 3;
    QTest::newRow("file lists and families")
        << QStringList {R"({"FileList":{"dataList":[{"name":"a.csv","size":1}],"familyList":["F"]}})",
                        R"({"FileList":{"dataList":[{"name":"b.csv","size":2}]}})",
                        R"({"FileList":{"fontList":[{"name":"f.ttf","size":3}],"familyList":["G"]}})",
                        R"({"FileList":{"pictureList":[]},"PrintMode":{"group":[],"mode":3}})",
                        R"({"PrintMode":{"group":[{"fileName":"g.msg","delay":1}]}})",
                        R"({"PrintMode":{"group":[],"interval":4}})"}
        << 1;
    QTest::newRow("messages of two names in turn")
        << QStringList {texts("a.msg", 1), texts("b.msg", 10), texts("a.msg", 20), texts("b.msg", 30),
                        texts("a.msg", 40)}
        << 2;
    QTest::newRow("a message beside an event")
        << QStringList {texts("a.msg", 1), R"({"EL2U":{"printEvent":5}})", texts("a.msg", 2),
                        R"({"PrintCount":{"print":9}})"}
        << 2;
    QTest::newRow("members no record bears")
        << QStringList {R"({"Nothing":{"a":1},"PrintCount":{"print":1}})", R"({"Misc":5,"PrintCount":{"print":2}})",
                        R"({"Other":{"b":2}})"}
        << 1;
}

void TestReplyFolding::sameAsEachInTurn()
{
    QFETCH(QStringList, replies);
    QFETCH(int, batches);
    const Outcome inTurn = run(replies, false);
    const Outcome queued = run(replies, true);
    // Member by member, so that a difference names its record.
    QStringList members = inTurn.records.keys() + queued.records.keys();
    members.removeDuplicates();
    for (const QString &member : qAsConst(members)) {
        const QJsonValue a = queued.records.value(member);
        const QJsonValue b = inTurn.records.value(member);
        QVERIFY2(a == b, qPrintable(member + QLatin1String(": queued ")
                                    + QJsonDocument(QJsonObject {{member, a}}).toJson(QJsonDocument::Compact)
                                    + QLatin1String(", in turn ")
                                    + QJsonDocument(QJsonObject {{member, b}}).toJson(QJsonDocument::Compact)));
    }
    QCOMPARE(queued.files, inTurn.files);
    QCOMPARE(queued.log, inTurn.log);
    QCOMPARE(queued.events, inTurn.events);
    QCOMPARE(queued.shown, inTurn.shown);
    QCOMPARE(inTurn.applied, replies.size());
    QCOMPARE(queued.applied, batches);
}

void TestReplyFolding::queueStaysWithinItsBound()
{
    // Replies that cannot go together (each an event) wait one by one until
    // the queue is full: past its bound by less than one reply.
    constexpr qint64 bound = 4096;
    ReplyQueue queue(bound, 0xFFFF);
    queue.setRules(hubRules({QStringLiteral("EL2U"), QStringLiteral("PrintCount")}));
    int pushed = 0;
    int size = 0;
    while (!queue.isFull()) {
        const QJsonObject event {{"EL2U", QJsonObject {{"printEvent", pushed}}}, {"Pad", QString(300, 'p')}};
        size = QJsonDocument(event).toJson(QJsonDocument::Compact).size();
        queue.push(event, size);
        ++pushed;
    }
    QVERIFY(queue.bytes() >= bound);
    QVERIFY(queue.bytes() < bound + size);
    QCOMPARE(queue.count(), pushed);
    // What goes together takes no more room: counts folded into the last
    // reply, whose event comes first.
    for (int i = 0; i < 100; ++i)
        queue.push({{"PrintCount", QJsonObject {{"print", i}}}}, 26);
    QCOMPARE(queue.count(), pushed);
    QVERIFY(queue.bytes() < bound + size);
    for (int i = 0; i < pushed - 1; ++i)
        QCOMPARE(queue.takeFirst().value("EL2U").toObject().value("printEvent").toInt(), i);
    QCOMPARE(queue.takeFirst(), (QJsonObject {{"EL2U", QJsonObject {{"printEvent", pushed - 1}}},
                                              {"PrintCount", QJsonObject {{"print", 99}}}}));
    QVERIFY(queue.isEmpty());
    QCOMPARE(queue.bytes(), 0);
}

MARKHOST_TEST_MAIN(TestReplyFolding)
#include "tst_replyfolding.moc"
