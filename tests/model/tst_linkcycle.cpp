// The whole link cycle against the fake printer on 127.0.0.1: the hub and
// the link wired by the program's HubLink, and a stand-in for the main
// window that counts what it would tell the user. What goes out in each
// request, what connecting forgets, the message that does not fit into one
// frame, and the automatic fetch of a missing font.
#include "TestMain.h"

#include "FakePrinter.h"
#include "LinkedHub.h"
#include "MainWindowStandIn.h"
#include "PrinterRequests.h"
#include "StackedMarks.h"
#include "editor/EditMesg.h"
#include "editor/ParentEditModule.h"
#include "message/ComFieldModule.h"
#include "message/ComTextModule.h"
#include "model/CommUI.h"
#include "model/DevEventUToL.h"
#include "model/DevFileList.h"
#include "model/DevMisc.h"
#include "model/DevParam.h"
#include "model/DevPrintCount.h"
#include "model/DevProtocolManagement.h"
#include "model/DevProtocolParent.h"
#include "model/HubLink.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// A hub on a link to the fake printer, wired headless by HubLink, and a
// stand-in for the main window. The cycle runs at replyWaitMs between a
// reply and the next request; the printer answers every request, so nothing
// is given up on for a minute.
class CycleFixture : public LinkedHub
{
public:
    explicit CycleFixture(int replyWaitMs = 40)
        : LinkedHub(replyWaitMs)
    {
        standIn = std::make_unique<MainWindowStandIn>(hubLink.get());
    }

    // Connects and waits until the link is up.
    bool connectLink()
    {
        if (!link->connectPrinter(QStringLiteral("127.0.0.1")))
            return false;
        return QTest::qWaitFor([this] { return link->socketState() == QAbstractSocket::ConnectedState; }, kPatienceMs);
    }

    // The requests the printer received, in order (the opening frames left out).
    QList<FakeFrame> requestFrames()
    {
        QList<FakeFrame> out;
        for (const FakeFrame &frame : printer.link()->frames()) {
            if (frame.kind == FakeFrame::Kind::Json)
                out << frame;
        }
        return out;
    }

    bool waitForRequests(int count, int timeoutMs = kPatienceMs)
    {
        return QTest::qWaitFor([this, count] { return requests().size() >= count; }, timeoutMs);
    }

    DevParam *hub() const { return f.hub; }

    std::unique_ptr<MainWindowStandIn> standIn;
};

QJsonArray fileEntries(const QStringList &names)
{
    QJsonArray array;
    for (const QString &name : names)
        array.append(QJsonObject {{"name", name}, {"size", 10}});
    return array;
}

} // namespace

class TestLinkCycle : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void idleCycleSendsEmptyObjects();
    void oneEditGoesOutOnceAlone();
    void sendRequestedTwiceGoesOnce();
    void changesBeforeConnectAreDropped();
    void startAfterReconnect();
    void messageTooLargeKeepsTheLinkUp();
    void missingFontFetchedOnce();
    void fieldTextsWithStackedMarksLeaveTheTextsInForce_data();
    void fieldTextsWithStackedMarksLeaveTheTextsInForce();
    void pushedMessagesLeaveTheLastOfEachName();
};

void TestLinkCycle::initTestCase()
{
    qRegisterMetaType<QAbstractSocket::SocketState>();
}

void TestLinkCycle::idleCycleSendsEmptyObjects()
{
    CycleFixture c;
    QVERIFY2(c.started(), qPrintable(c.printer.errorString()));
    QVERIFY(c.connectLink());
    QVERIFY(c.waitForRequests(3));
    // One request per reply, each the empty object.
    for (const FakeFrame &frame : c.requestFrames())
        QCOMPARE(frame.text, QByteArray("{}"));
    QVERIFY(c.link->isConnected());
}

void TestLinkCycle::oneEditGoesOutOnceAlone()
{
    CycleFixture c;
    QVERIFY(c.started());
    QVERIFY(c.connectLink());
    QVERIFY(c.waitForRequests(1));
    QVERIFY(c.received.whileOneIsOnItsWay([&c] { c.hub()->misc()->setBeepEnable(false); }));
    const int carried = c.received.waitFor({"Misc", "beepEnable"});
    QVERIFY(carried >= 0);
    QVERIFY(c.received.waitForAfter(carried, 2));

    // That request holds the edit alone, and every other one is empty.
    const QList<QJsonObject> requests = c.requests();
    QCOMPARE(requests.at(carried), (QJsonObject {{"Misc", QJsonObject {{"beepEnable", false}}}}));
    for (int i = 0; i < requests.size(); ++i) {
        if (i != carried)
            QCOMPARE(requests.at(i), QJsonObject {});
    }
}

void TestLinkCycle::sendRequestedTwiceGoesOnce()
{
    CycleFixture c;
    QVERIFY(c.started());
    c.f.wd.mkpath("config/mesg");
    auto *text = qobject_cast<ComTextModule *>(c.f.addElement(ComParentModule::TextType)->module());
    text->setText(QStringLiteral("LOT 42"));
    QVERIFY(c.connectLink());
    QVERIFY(c.waitForRequests(1));

    QVERIFY(c.received.whileOneIsOnItsWay([&c] {
        c.hub()->requestSendMesg();
        c.hub()->requestSendMesg();
    }));
    const int carried = c.received.waitFor({"Mesg"});
    QVERIFY(carried >= 0);
    QVERIFY(c.received.waitForAfter(carried, 2));
    const QJsonObject request = c.requests().at(carried);
    QCOMPARE(request, (QJsonObject {{"Mesg", c.f.mesg()->toJson(true)}}));
    QCOMPARE(c.received.count({"Mesg"}), 1);
    QCOMPARE(request.value("Mesg").toObject().value("modules").toArray().size(), 1);
}

void TestLinkCycle::changesBeforeConnectAreDropped()
{
    CycleFixture c;
    QVERIFY(c.started());
    c.hub()->misc()->setBeepEnable(false);
    c.hub()->requestSendMesg();
    c.hub()->startPrint();
    QVERIFY(c.connectLink());
    QVERIFY(c.waitForRequests(3));
    for (const QJsonObject &r : c.requests())
        QCOMPARE(r, QJsonObject {});
    // The setting itself stays as edited.
    QVERIFY(!c.hub()->misc()->beepEnable());
}

void TestLinkCycle::startAfterReconnect()
{
    CycleFixture c(300);
    QVERIFY(c.started());
    QVERIFY(c.connectLink());
    // The first reply is in; the user starts printing, and the link drops
    // before the request that would carry the command.
    QSignalSpy replies(c.link.get(), &CommUI::hasReceivedJsonObject);
    QVERIFY(replies.wait(kPatienceMs));
    c.hub()->startPrint();
    c.link->disConnect();
    QTRY_COMPARE(c.link->socketState(), QAbstractSocket::UnconnectedState);
    QVERIFY(c.requests().isEmpty());

    QVERIFY(c.connectLink());
    QVERIFY(c.received.whileOneIsOnItsWay([&c] { c.hub()->startPrint(); }));
    const int started = c.received.waitFor({"EU2L", "setupEvent", 1});
    QVERIFY(started >= 0);
    QVERIFY(c.received.waitForAfter(started, 1));
    // Once, alone; every other request is empty.
    const QList<QJsonObject> requests = c.requests();
    QCOMPARE(requests.at(started), (QJsonObject {{"EU2L", QJsonObject {{"setupEvent", 1}}}}));
    for (int i = 0; i < requests.size(); ++i) {
        if (i != started)
            QCOMPARE(requests.at(i), QJsonObject {});
    }
    QCOMPARE(c.printer.link()->connectionCount(), 2);
}

void TestLinkCycle::messageTooLargeKeepsTheLinkUp()
{
    CycleFixture c;
    QVERIFY(c.started());
    // Some 80 kB of message: more than one frame holds.
    for (int i = 0; i < 250; ++i) {
        auto *text = qobject_cast<ComTextModule *>(c.f.addElement(ComParentModule::TextType)->module());
        text->setText(QString(200, QLatin1Char('W')));
    }
    QSignalSpy timeouts(c.link.get(), &CommUI::replyTimeout_general);
    QVERIFY(c.connectLink());
    QVERIFY(c.waitForRequests(1));

    QVERIFY(c.received.whileOneIsOnItsWay([&c] {
        c.hub()->misc()->setBeepEnable(false);
        c.hub()->requestSendMesg();
    }));
    const int carried = c.received.waitFor({"Misc", "beepEnable"});
    QVERIFY(carried >= 0);
    QVERIFY(c.received.waitForAfter(carried, 2));
    QCOMPARE(c.requests().at(carried), (QJsonObject {{"Misc", QJsonObject {{"beepEnable", false}}}}));
    QCOMPARE(c.received.count({"Mesg"}), 0);
    QCOMPARE(c.standIn->mesgTooLargeCount(), 1);
    QCOMPARE(timeouts.count(), 0);
    QVERIFY(c.link->isConnected());
    QCOMPARE(c.printer.link()->connectionCount(), 1);
}

void TestLinkCycle::missingFontFetchedOnce()
{
    CycleFixture c;
    QVERIFY(c.started());
    c.f.wd.mkpath("userdata/fonts");
    c.f.wd.writeFile("userdata/fonts/have.ttf", "font");
    c.printer.link()->setDefaultReply(FakeReply::frame(
        {{"FileList", QJsonObject {{"fontList", fileEntries({"have.ttf", "need.ttf", "../x.ttf"})}}}}));

    QStringList calls;
    bool running = false;
    bool overlapped = false;
    int repliesDuringFetch = 0;
    CommUI *link = c.link.get();
    c.hub()->fileList()->setFileFetcher(
        [&](const QString &ip, const QList<FileEntry> &files, int reportMode, const FetchBound &) {
            overlapped = overlapped || running;
            calls << ip + " " + fileNames(files).join(",") + " " + QString::number(reportMode);
            running = true;
            // Like the transfer dialog: a nested loop in which the link's
            // replies go on arriving and being applied.
            QSignalSpy replies(link, &CommUI::hasReceivedJsonObject);
            if (QTest::qWaitFor([&replies] { return replies.count() >= 3; }, kPatienceMs))
                repliesDuringFetch = replies.count();
            running = false;
            return FetchOutcome();
        });
    QSignalSpy replies(link, &CommUI::hasReceivedJsonObject);
    QVERIFY(c.connectLink());
    QVERIFY(replies.wait(kPatienceMs));
    // Not at the report itself: the fetch comes after its delay.
    QVERIFY(calls.isEmpty());
    QTRY_COMPARE(calls.size(), 1);
    QCOMPARE(calls.first(), QStringLiteral("127.0.0.1 need.ttf 0"));
    QTRY_VERIFY(!running);
    QVERIFY(repliesDuringFetch >= 3);
    QVERIFY(!overlapped);

    // Disconnected, a late report fetches nothing, although the operator has
    // asked for files since the first fetch.
    c.link->disConnect();
    QTRY_COMPARE(c.link->socketState(), QAbstractSocket::UnconnectedState);
    c.hub()->fileList()->resumeAutomaticFetch();
    const int callsBefore = calls.size();
    c.hub()->fromJson({{"FileList", QJsonObject {{"fontList", fileEntries({"other.ttf"})}}}});
    QTimer barrier;
    barrier.setSingleShot(true);
    QSignalSpy passed(&barrier, &QTimer::timeout);
    barrier.start(DevFileList::DefaultFetchDelayMs + 200);
    QVERIFY(passed.wait(kPatienceMs));
    QCOMPARE(calls.size(), callsBefore);
}

void TestLinkCycle::fieldTextsWithStackedMarksLeaveTheTextsInForce_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason"); // a word of the logged refusal

    QTest::newRow("runs of 30 marks on one letter, each ended by a word joiner (63 KB)")
        << StackedMarks::runs(QChar(0x2060)) << "组合符号";
    QTest::newRow("a letter under 2000 variation selectors") << StackedMarks::variationSelectors(2000) << "不可见字符";
    // Letters under 60 grapheme joiners each (20 KB).
    QTest::newRow("one character more than a text may hold")
        << StackedMarks::longestSpread(QChar(0x034F)) + QChar(0x034F) << "过长";
}

// A printer that reports a field text that a message's text could not be,
// in one reply: the texts are not taken, the field element of the open
// message keeps the text in force and is not redrawn, the refusal is
// logged, and the link goes on.
void TestLinkCycle::fieldTextsWithStackedMarksLeaveTheTextsInForce()
{
    QFETCH(QString, text);
    QFETCH(QString, reason);

    CycleFixture c;
    QVERIFY(c.started());
    ParentEditModule *field = c.f.addElement(ComParentModule::FieldType);
    auto *fieldModule = qobject_cast<ComFieldModule *>(field->module());
    QVERIFY(fieldModule);
    fieldModule->setId(2);
    const QJsonObject inForce {{"ProtocolP", QJsonObject {{"fieldStr", QJsonObject {{"2", "A1001"}}}}}};
    c.printer.link()->setDefaultReply(FakeReply::frame(inForce));
    QVERIFY(c.connectLink());
    QTRY_COMPARE(fieldModule->text(), QStringLiteral("A1001"));

    const QJsonObject hostile {
        {"ProtocolP", QJsonObject {{"fieldStr", QJsonObject {{"2", text}}}}}};
    QVERIFY(FakeReply::frameBytes(hostile).size() <= 4 + CommUI::MaxFrameText);
    // The texts are no longer repeated: once a reply without them has been
    // taken in, every reply that repeated them has been.
    LinkReplies replies(c.link.get());
    c.printer.link()->setDefaultReply(FakeReply::frame(QJsonObject()));
    const auto withoutTexts = [&replies] {
        const QList<QJsonObject> taken = replies.all();
        return std::any_of(taken.cbegin(), taken.cend(), [](const QJsonObject &r) { return !r.contains("ProtocolP"); });
    };
    QTRY_VERIFY(withoutTexts());

    DevProtocolParent *protocol = c.hub()->protocolManagement()->protocolParent();
    QSignalSpy redrawn(field, &ParentEditModule::updatedPixmap);
    QSignalSpy announced(protocol, &DevProtocolParent::fieldStrChanged);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^ProtocolP: refused fieldStr: field 2 .*" + reason));
    c.printer.link()->queueReply(FakeReply::frame(hostile));
    QVERIFY(replies.waitFor({"ProtocolP", "fieldStr", QJsonObject {{"2", text}}}) >= 0);
    QCOMPARE(fieldModule->text(), QStringLiteral("A1001"));
    QCOMPARE(protocol->fieldStrText(), QStringLiteral("A1001"));
    QCOMPARE(announced.count(), 0);
    QCOMPARE(redrawn.count(), 0);
    QVERIFY(c.link->isConnected());
    QCOMPARE(c.printer.link()->connectionCount(), 1);

    // The texts that come next are taken as before.
    c.printer.link()->queueReply(FakeReply::frame(
        {{"ProtocolP", QJsonObject {{"fieldStr", QJsonObject {{"2", "B2002"}}}}}}));
    QTRY_COMPARE(fieldModule->text(), QStringLiteral("B2002"));
    QCOMPARE(announced.count(), 1);
}

void TestLinkCycle::pushedMessagesLeaveTheLastOfEachName()
{
    // A printer that pushes forty messages, of two names in turn, back to
    // back after its first reply: each name's file holds its last message,
    // the last one pushed is open, the hub applied far fewer than forty, and
    // the cycle goes on with the next request answered.
    CycleFixture c;
    QVERIFY(c.started());
    c.f.wd.mkpath("config/mesg");
    FakeLinkServer *printer = c.printer.link();
    const auto mesg = [](int n) {
        QJsonArray modules;
        for (int k = 0; k < 5; ++k)
            modules.append(QJsonObject {{"mtype", 0}, {"x", 20 * k}, {"y", 0}, {"pixelSize", 24},
                                        {"text", QStringLiteral("M%1-%2").arg(n).arg(k)}});
        return QJsonObject {{"fileName", QStringLiteral("%1.msg").arg(QLatin1Char(n % 2 ? 'b' : 'a'))},
                            {"modules", modules}};
    };
    QByteArray pushed;
    for (int n = 0; n < 40; ++n)
        pushed += FakeReply::frameBytes(QJsonObject {{"Mesg", mesg(n)}});
    const QJsonObject after {{"PrintCount", QJsonObject {{"print", 77}}}};
    int applied = 0;
    QObject::connect(c.hub()->editMesg(), &ComJsonFile::receiveSignals, c.hub(), [&] { ++applied; });
    bool sent = false;
    QObject::connect(c.link.get(), &CommUI::hasReceivedJsonObject, printer, [&] {
        if (std::exchange(sent, true))
            return;
        printer->send(FakeReply::raw(pushed));
        printer->setDefaultReply(FakeReply::frame(after));
    });

    QVERIFY(c.connectLink());
    // The texts of a message's elements, as its file or the open message holds them.
    const auto texts = [](const QJsonObject &message) {
        QStringList out;
        for (const QJsonValue &module : message.value("modules").toArray())
            out << module.toObject().value("text").toString();
        return out;
    };
    QTRY_COMPARE_WITH_TIMEOUT(c.hub()->printCount()->print(), 77, kPatienceMs);
    const QJsonObject open = c.hub()->editMesg()->toJson(true);
    QCOMPARE(open.value("fileName").toString(), QStringLiteral("b.msg"));
    QCOMPARE(texts(open), texts(mesg(39)));
    QVERIFY2(applied < 20, qPrintable(QString::number(applied)));
    for (int n : {38, 39}) {
        QFile file(QStringLiteral("config/mesg/%1").arg(mesg(n).value("fileName").toString()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray saved = file.readAll();
        for (const QString &text : texts(mesg(n)))
            QVERIFY2(saved.contains(text.toUtf8()), saved.constData());
        QVERIFY(!saved.contains(QStringLiteral("M%1-0").arg(n - 2).toUtf8()));
    }
}

MARKHOST_TEST_MAIN(TestLinkCycle)
#include "tst_linkcycle.moc"
