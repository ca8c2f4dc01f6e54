// The printer link against the fake printer on 127.0.0.1: discovery, the
// opening frame, the frames it writes, the request/reply cycle and its
// time-outs. How it cuts what it receives into frames is in
// tst_commuiframing.
#include "TestMain.h"

#include "CommUIFixture.h"
#include "model/ReplyFolding.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTimer>

#include <functional>
#include <memory>
#include <utility>

using namespace CommUITest;

class TestCommUI : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void openingFrame();
    void stateRelayRunsBeforeOpeningFrame();
    void replyThenRequestCycle();
    void everyFrameRestartsReplyWait();

    void pushedRepliesTakenTogether();
    void oneShotsKeepTheirOrder();
    void floodWaitsWithinItsBound_data();
    void floodWaitsWithinItsBound();
    void readsWhileAListenerRunsItsOwnLoop();

    void writeFrames_data();
    void writeFrames();
    void writeSizeLimit_data();
    void writeSizeLimit();
    void writeWhileNotConnected();

    void replyTimeout_data();
    void replyTimeout();

    void discovery_data();
    void discovery();
    void discoveryFromIpv6Sender();

    void connectPrinterRefuses_data();
    void connectPrinterRefuses();
    void disConnectWhileConnectingAborts();
    void connectionEndsWithoutTimeout_data();
    void connectionEndsWithoutTimeout();
    void twoLinksRunSideBySide();
};

void TestCommUI::initTestCase()
{
    qRegisterMetaType<QAbstractSocket::SocketState>();
}

void TestCommUI::openingFrame()
{
    LinkFixture f;
    QVERIFY2(f.started(), qPrintable(f.printer.errorString()));
    f.printer.link()->setDefaultReply(FakeReply::frame({{"Misc", QJsonObject {{"model", 0}}}}));

    QVERIFY(f.connectLink());
    QCOMPARE(f.rawFrames(), QList<QByteArray> {Opening});
    QVERIFY(f.waitForEvent(R"(recv {"Misc":{"model":0}})"));
    QCOMPARE(f.states.last(), QAbstractSocket::ConnectedState);
    QVERIFY(f.states.contains(QAbstractSocket::ConnectingState));
    QCOMPARE(f.link->socketState(), QAbstractSocket::ConnectedState);
    // The process-wide view follows the most recently created link.
    QVERIFY(CommUI::isConnected());
    QCOMPARE(CommUI::hostIp(), QStringLiteral("127.0.0.1"));
}

void TestCommUI::stateRelayRunsBeforeOpeningFrame()
{
    // A listener of the relayed state writes as soon as the link is up; the
    // link reacts (opening frame) only after its listeners have run.
    LinkFixture f;
    QVERIFY(f.started());
    CommUI *link = f.link.get();
    QObject::connect(link, &CommUI::stateChanged, link, [link](QAbstractSocket::SocketState s) {
        if (s == QAbstractSocket::ConnectedState)
            link->write({{"early", 1}});
    });
    QSignalSpy frames(f.printer.link(), &FakeLinkServer::frameReceived);
    QVERIFY(link->connectPrinter(QStringLiteral("127.0.0.1")));
    QTRY_COMPARE(frames.count(), 2);
    QCOMPARE(f.rawFrames(), (QList<QByteArray> {FakeReply::frameBytes(QByteArray(R"({"early":1})")), Opening}));
}

void TestCommUI::replyThenRequestCycle()
{
    LinkFixture f;
    QVERIFY(f.started());
    FakeLinkServer *printer = f.printer.link();
    printer->queueReply(FakeReply::frame({{"Misc", QJsonObject {{"model", 2}}}}));
    printer->setDefaultReply(FakeReply::frame({{"DevState", QJsonObject {{"run", 1}}}}));
    CommUI *link = f.link.get();
    QObject::connect(link, &CommUI::sendJsonObject, link, [link] { link->write({{"q", 1}}); });

    QVERIFY(f.connectLink());
    QVERIFY(f.waitForEvent("send", 3));
    // Each reply is announced first; the request is due only afterwards.
    QCOMPARE(f.events.mid(0, 6), (QStringList {
        R"(recv {"Misc":{"model":2}})", "send",
        R"(recv {"DevState":{"run":1}})", "send",
        R"(recv {"DevState":{"run":1}})", "send"}));
    const QByteArray request = FakeReply::frameBytes(QByteArray(R"({"q":1})"));
    QCOMPARE(f.rawFrames().mid(0, 3), (QList<QByteArray> {Opening, request, request}));
}

void TestCommUI::everyFrameRestartsReplyWait()
{
    // Frames a second apart with a reply wait of 1.8 s: the request is due
    // only 1.8 s after the last of them (not before the third, as a wait
    // from the first would be). The next frame has 0.8 s to spare.
    LinkFixture f(intervals(1800, kPatienceMs, kPatienceMs));
    QVERIFY(f.started());
    FakeReply reply = FakeReply::frame({{"n", 1}});
    reply.then(FakeReply::frame({{"n", 2}}), 1000).then(FakeReply::frame({{"n", 3}}), 1000);
    f.printer.link()->queueReply(reply);
    f.printer.link()->setDefaultReply(FakeReply::silence());

    QVERIFY(f.connectLink());
    QVERIFY(f.waitForEvent("send"));
    QCOMPARE(f.events, (QStringList {R"(recv {"n":1})", R"(recv {"n":2})", R"(recv {"n":3})", "send"}));
}

namespace {

// The hub's rules for the members these tests send.
void giveRules(CommUI *link)
{
    link->setReplyRules(ReplyFolding::queueRules([] {
        return QSet<QString> {QStringLiteral("PrintCount"), QStringLiteral("EL2U")};
    }));
}

QByteArray frames(const QList<QJsonObject> &replies)
{
    QByteArray bytes;
    for (const QJsonObject &reply : replies)
        bytes += FakeReply::frameBytes(reply);
    return bytes;
}

QJsonObject count(int n)
{
    return {{"PrintCount", QJsonObject {{"print", n}}}};
}

QJsonObject printerEvent(const char *key, int code)
{
    return {{"EL2U", QJsonObject {{QLatin1String(key), code}}}};
}

// The fake printer answers the opening frame with a count of 0, pushes the
// replies back to back while the link announces that answer, and then
// answers every request with `then`.
void pushOnFirstReply(LinkFixture &f, const QList<QJsonObject> &pushed, const FakeReply &then)
{
    FakeLinkServer *printer = f.printer.link();
    printer->setDefaultReply(FakeReply::frame(count(0)));
    auto sent = std::make_shared<bool>(false);
    QObject::connect(f.link.get(), &CommUI::hasReceivedJsonObject, printer, [printer, pushed, then, sent] {
        if (std::exchange(*sent, true))
            return;
        printer->send(FakeReply::raw(frames(pushed)));
        printer->setDefaultReply(then);
    });
}

// Runs the event loop until done() holds, looked at every 10 ms, or the
// patience is over. Unlike QTest::qWaitFor, which sleeps between its turns,
// it lets the link take its turns back to back, as the program's loop does.
bool runUntil(const std::function<bool()> &done)
{
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    look.start(10);
    QTimer::singleShot(kPatienceMs, &loop, &QEventLoop::quit);
    if (!done())
        loop.exec();
    return done();
}

// What the link announced of the printer's events and counts, in order.
QStringList announced(const QStringList &events)
{
    QStringList out;
    for (const QString &e : events) {
        if (!e.startsWith(QLatin1String("recv ")))
            continue;
        const QJsonObject reply = QJsonDocument::fromJson(e.mid(5).toUtf8()).object();
        const QJsonObject el2u = reply.value("EL2U").toObject();
        // As the hub walks them: the count's record before the events'.
        if (reply.contains("PrintCount"))
            out << QStringLiteral("print %1").arg(reply.value("PrintCount").toObject().value("print").toInt());
        for (const char *key : {"printEvent", "setupErrEvent"}) {
            if (el2u.contains(QLatin1String(key)))
                out << QStringLiteral("%1 %2").arg(QLatin1String(key)).arg(el2u.value(QLatin1String(key)).toInt());
        }
    }
    return out;
}

} // namespace

void TestCommUI::pushedRepliesTakenTogether()
{
    // Fifty counts pushed back to back while the link announces the first
    // reply: each supersedes the one before, so the link announces far
    // fewer, the last one as it came.
    LinkFixture f;
    QVERIFY(f.started());
    giveRules(f.link.get());
    QList<QJsonObject> pushed;
    for (int i = 1; i <= 50; ++i)
        pushed << count(i);
    pushOnFirstReply(f, pushed, FakeReply::frame(count(0)));

    QVERIFY(f.connectLink());
    QVERIFY(f.waitForEvent("recv " + compact(count(50))));
    const QStringList counts = announced(f.events.mid(0, f.events.indexOf("recv " + compact(count(50))) + 1));
    QVERIFY2(counts.size() < 20, qPrintable(counts.join(", ")));
    QCOMPARE(counts.first(), QStringLiteral("print 0"));
    QCOMPARE(counts.last(), QStringLiteral("print 50"));
    for (int i = 1; i < counts.size(); ++i)
        QVERIFY(counts.at(i).section(' ', 1).toInt() > counts.at(i - 1).section(' ', 1).toInt());
}

void TestCommUI::oneShotsKeepTheirOrder()
{
    // Events pushed between counts: every event announced once, in the order
    // sent, each after the counts sent before it; the last count stands.
    LinkFixture f;
    QVERIFY(f.started());
    giveRules(f.link.get());
    QJsonObject first = printerEvent("printEvent", 1);
    first.insert("PrintCount", QJsonObject {{"print", 1}});
    QJsonObject both = printerEvent("setupErrEvent", 7);
    both.insert("PrintCount", QJsonObject {{"print", 5}});
    const QList<QJsonObject> pushed {first, count(2), printerEvent("printEvent", 1), count(3), printerEvent("printEvent", 4),
                                     both, printerEvent("printEvent", 0), count(6)};
    pushOnFirstReply(f, pushed, FakeReply::frame(count(0)));

    QVERIFY(f.connectLink());
    // The last count may come together with the event before it.
    QVERIFY(QTest::qWaitFor([&] { return announced(f.events).contains(QStringLiteral("print 6")); }, kPatienceMs));
    QStringList events;
    QList<int> counts;
    for (const QString &e : announced(f.events)) {
        if (!e.startsWith(QLatin1String("print ")))
            events << e;
        else if (!counts.contains(6))
            counts << e.section(' ', 1).toInt();
    }
    QCOMPARE(events, (QStringList {"printEvent 1", "printEvent 1", "printEvent 4", "setupErrEvent 7", "printEvent 0"}));
    QCOMPARE(counts.last(), 6);
    for (int i = 1; i < counts.size(); ++i)
        QVERIFY(counts.at(i) > counts.at(i - 1));
}

void TestCommUI::floodWaitsWithinItsBound_data()
{
    QTest::addColumn<bool>("silentAfter");
    QTest::newRow("printer answers after the flood") << false;
    QTest::newRow("printer silent after the flood") << true;
}

void TestCommUI::floodWaitsWithinItsBound()
{
    // Two thousand events of a kilobyte each, pushed while the first reply
    // is announced, none of which can go together: the link reads them at
    // its own pace with at most its bound waiting, announces every one in
    // order, and then takes up the cycle: the printer's answer to the next
    // request arrives, or, from a printer gone silent, the reply time-out.
    QFETCH(bool, silentAfter);
    CommUI::Config config = silentAfter ? Fast : Steady;
    config.maxWaitingBytes = 16 * 1024;
    LinkFixture f(config);
    QVERIFY(f.started());
    giveRules(f.link.get());
    f.printer.link()->setKeepFrames(false);
    constexpr int flood = 2000;
    QList<QJsonObject> pushed;
    for (int i = 0; i < flood; ++i) {
        QJsonObject reply = printerEvent("printEvent", i);
        reply.insert("Pad", QString(1000, 'p'));
        pushed << reply;
    }
    const QJsonObject after {{"PrintCount", QJsonObject {{"print", 9}}}};
    CommUI *link = f.link.get();
    QObject::connect(link, &CommUI::sendJsonObject, link, [link] { link->write({}); });
    qint64 mostWaiting = 0;
    QList<int> codes;
    QObject::connect(link, &CommUI::hasReceivedJsonObject, link, [&](const QJsonObject &reply) {
        mostWaiting = qMax(mostWaiting, link->waitingBytes());
        if (reply.contains("EL2U"))
            codes << reply.value("EL2U").toObject().value("printEvent").toInt();
    });
    pushOnFirstReply(f, pushed, silentAfter ? FakeReply::silence() : FakeReply::frame(after));

    QVERIFY(f.connectLink());
    QVERIFY2(runUntil([&] { return codes.size() == flood; }),
             qPrintable(QStringLiteral("%1 events; %2").arg(codes.size()).arg(f.events.mid(f.events.size() - 3).join(" | ").left(300))));
    // The printer's answer may come together with the last event.
    const QRegularExpression lastEvent(QStringLiteral("^recv .*\"printEvent\":%1\\b.*").arg(flood - 1));
    QVERIFY2(runUntil([&] {
        const int last = f.events.lastIndexOf(lastEvent);
        return last >= 0
            && (silentAfter ? f.events.indexOf("general 127.0.0.1", last) > last
                            : announced(f.events.mid(last)).contains(QStringLiteral("print 9")));
    }), qPrintable(f.events.mid(f.events.lastIndexOf(lastEvent)).join(" | ").right(400)));
    QList<int> expected;
    for (int i = 0; i < flood; ++i)
        expected << i;
    QCOMPARE(codes, expected);
    QVERIFY2(mostWaiting <= config.maxWaitingBytes + 1100, qPrintable(QString::number(mostWaiting)));
    // A request went out after the flood, and only a silent printer is lost.
    const int last = f.events.lastIndexOf(lastEvent);
    QVERIFY(f.events.indexOf("send", last) > last);
    QCOMPARE(f.events.filter(QRegularExpression(QStringLiteral("^(init|general)"))).size(), silentAfter ? 1 : 0);
}

void TestCommUI::readsWhileAListenerRunsItsOwnLoop()
{
    // A listener of the first reply runs an event loop of its own (as a box
    // it opens does) for longer than the reply time-out, while the cycle
    // goes on: the printer's answer to the request that falls due meanwhile
    // is read at once, so the printer is not taken for lost, and it is
    // announced once the listener returns.
    LinkFixture f(Fast);
    QVERIFY(f.started());
    CommUI *link = f.link.get();
    QObject::connect(link, &CommUI::sendJsonObject, link, [link] { link->write({}); });
    f.printer.link()->queueReply(FakeReply::frame(count(1)));
    f.printer.link()->setDefaultReply(FakeReply::frame(count(2)));
    bool waited = false;
    QObject::connect(link, &CommUI::hasReceivedJsonObject, link, [&] {
        if (std::exchange(waited, true))
            return;
        QEventLoop own;
        QTimer::singleShot(Fast.replyTimeoutMs + 1000, &own, &QEventLoop::quit);
        own.exec();
        f.events << QStringLiteral("returned");
    });

    QVERIFY(f.connectLink());
    QVERIFY(f.waitForEvent("recv " + compact(count(2)), 2));
    QCOMPARE(f.events.mid(0, 4), (QStringList {"recv " + compact(count(1)), "send", "returned",
                                              "recv " + compact(count(2))}));
    QVERIFY(f.events.filter(QRegularExpression(QStringLiteral("^(init|general)"))).isEmpty());
    QCOMPARE(link->socketState(), QAbstractSocket::ConnectedState);
}

void TestCommUI::writeFrames_data()
{
    QTest::addColumn<QJsonObject>("obj");
    QTest::addColumn<QByteArray>("frame");

    QTest::newRow("empty object") << QJsonObject() << QByteArray::fromHex("1b0200027b7d");
    QTest::newRow("compact, keys in order")
        << QJsonObject {{"b", 1}, {"a", "x"}, {"c", QJsonArray {1, 2}}}
        << QByteArray("\x1B\x02\x00\x19", 4) + R"({"a":"x","b":1,"c":[1,2]})";
    QTest::newRow("length counts UTF-8 bytes")
        << QJsonObject {{"t", QStringLiteral("喷印")}}
        << QByteArray("\x1B\x02\x00\x0E", 4) + QStringLiteral(R"({"t":"喷印"})").toUtf8();
    QTest::newRow("length high byte first")
        << QJsonObject {{"s", QString(300, 'z')}}
        << QByteArray("\x1B\x02\x01\x34", 4) + R"({"s":")" + QByteArray(300, 'z') + R"("})";
}

void TestCommUI::writeFrames()
{
    QFETCH(QJsonObject, obj);
    QFETCH(QByteArray, frame);
    LinkFixture f;
    QVERIFY(f.started());
    QVERIFY(f.connectLink());

    QSignalSpy frames(f.printer.link(), &FakeLinkServer::frameReceived);
    QVERIFY(f.link->write(obj));
    QVERIFY(frames.wait(kPatienceMs));
    QCOMPARE(f.rawFrames(), (QList<QByteArray> {Opening, frame}));
}

void TestCommUI::writeSizeLimit_data()
{
    QTest::addColumn<int>("textSize");
    QTest::addColumn<bool>("sent");

    QTest::newRow("65534 bytes") << 65534 << true;
    QTest::newRow("65535 bytes") << 65535 << true;
    QTest::newRow("65536 bytes") << 65536 << false;
}

void TestCommUI::writeSizeLimit()
{
    QFETCH(int, textSize);
    QFETCH(bool, sent);
    LinkFixture f;
    QVERIFY(f.started());
    QVERIFY(f.connectLink());

    // {"a":"..."} has 8 bytes around the string.
    const QJsonObject big {{"a", QString(textSize - 8, 'x')}};
    QSignalSpy frames(f.printer.link(), &FakeLinkServer::frameReceived);
    QCOMPARE(f.link->write(big), sent);
    QVERIFY(f.link->write({}));
    QTRY_COMPARE(frames.count(), sent ? 2 : 1);

    const QList<QByteArray> raw = f.rawFrames();
    QCOMPARE(raw.last(), QByteArray::fromHex("1b0200027b7d"));
    if (sent) {
        QCOMPARE(raw.size(), 3);
        QCOMPARE(raw.at(1).size(), 4 + textSize);
        QCOMPARE(raw.at(1).mid(2, 2), QByteArray(1, char(textSize >> 8)) + char(textSize & 0xFF));
        QCOMPARE(f.printer.link()->frames().at(1).object, big);
    } else {
        QCOMPARE(raw.size(), 2);
    }
}

void TestCommUI::writeWhileNotConnected()
{
    LinkFixture f;
    QVERIFY(f.started());
    QVERIFY(!f.link->write({}));
    QVERIFY(!f.link->init_write());
    QVERIFY(!f.link->writeFrame(Opening));
    QCOMPARE(f.link->socketState(), QAbstractSocket::UnconnectedState);
    QCOMPARE(f.printer.link()->connectionCount(), 0);
}

void TestCommUI::replyTimeout_data()
{
    QTest::addColumn<bool>("afterRequest");
    QTest::addColumn<bool>("real");

    QTest::newRow("no answer to the opening frame") << false << false;
    QTest::newRow("no answer to a request") << true << false;
    QTest::newRow("no answer to the opening frame, real length") << false << true;
    QTest::newRow("no answer to a request, real length") << true << true;
}

void TestCommUI::replyTimeout()
{
    QFETCH(bool, afterRequest);
    QFETCH(bool, real);
    LinkFixture f(real ? Real : Fast);
    QVERIFY(f.started());
    FakeLinkServer *printer = f.printer.link();
    if (afterRequest)
        printer->queueReply(FakeReply::frame({}));
    printer->setDefaultReply(FakeReply::silence());
    CommUI *link = f.link.get();
    QObject::connect(link, &CommUI::sendJsonObject, link, [link] { link->write({{"q", 1}}); });
    QSignalSpy gone(printer, &FakeLinkServer::clientDisconnected);

    QVERIFY(f.connectLink());
    const QString expected = afterRequest ? "general 127.0.0.1" : "init 127.0.0.1";
    QVERIFY(f.waitForEvent(expected, 1, f.config.replyWaitMs + f.config.replyTimeoutMs + kPatienceMs));
    QCOMPARE(f.events, afterRequest ? (QStringList {"recv {}", "send", expected}) : QStringList {expected});
    // Closed before the signal, the address read while the peer was known.
    QCOMPARE(f.stateAtTimeout, QAbstractSocket::UnconnectedState);
    QCOMPARE(f.link->socketState(), QAbstractSocket::UnconnectedState);
    QVERIFY(gone.count() > 0 || gone.wait(kPatienceMs));
    QCOMPARE(f.rawFrames().size(), afterRequest ? 2 : 1);
}

void TestCommUI::discovery_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("KD45P") << QByteArray("PrinterIP:x,KD45P") << true;
    QTest::newRow("KD35P") << QByteArray("PrinterIP:x,KD35P") << true;
    QTest::newRow("RV1P") << QByteArray("PrinterIP:x,RV1P") << true;
    QTest::newRow("RV2P") << QByteArray("PrinterIP:x,RV2P") << true;
    QTest::newRow("no comma") << QByteArray("PrinterIP:") << true;
    QTest::newRow("pieces after the model") << QByteArray("PrinterIP:x,RV2P,v1.2,more") << true;
    QTest::newRow("model ends at a zero byte") << QByteArray("PrinterIP:x,RV1P\0junk", 21) << true;
    // Another (loopback) address in the text: the sender 127.0.0.1 is still reported.
    QTest::newRow("another address in the text") << QByteArray("PrinterIP:127.0.0.2,KD45P") << true;
    QTest::newRow("model in lower case") << QByteArray("PrinterIP:x,kd45p") << false;
    QTest::newRow("another model") << QByteArray("PrinterIP:x,KD55P") << false;
    QTest::newRow("empty model") << QByteArray("PrinterIP:x,") << false;
    QTest::newRow("space before the model") << QByteArray("PrinterIP:x, KD45P") << false;
    QTest::newRow("prefix in lower case") << QByteArray("printerip:x,KD45P") << false;
    QTest::newRow("prefix not at the start") << QByteArray(" PrinterIP:x,KD45P") << false;
    QTest::newRow("the request echoed") << QByteArray("GetIPAddr") << false;
}

void TestCommUI::discovery()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, accepted);
    LinkFixture f;
    QVERIFY(f.started());
    // The answer under test, then one that is always taken: both are handled
    // before the count can grow.
    f.printer.discovery()->setAnswers({answer, "PrinterIP:"});
    QSignalSpy found(f.link.get(), &CommUI::hasSearchedPrinter);

    f.link->searchPrinters();
    QTRY_VERIFY(found.count() > 0);
    QCOMPARE(f.printer.discovery()->requests(), QList<QByteArray> {"GetIPAddr"});
    QCOMPARE(found.count(), accepted ? 2 : 1);
    // The address is the datagram's sender, never the text.
    for (const QList<QVariant> &args : qAsConst(found))
        QCOMPARE(args.at(0).toString(), QStringLiteral("127.0.0.1"));
}

void TestCommUI::discoveryFromIpv6Sender()
{
    FakeDiscoveryResponder responder;
    if (!responder.bind(QHostAddress(QHostAddress::LocalHostIPv6)))
        QSKIP("no IPv6 loopback here");
    CommUI::Config config;
    config.discoveryAddress = QHostAddress(QHostAddress::LocalHostIPv6);
    config.discoveryPort = responder.port();
    CommUI link(config);
    QSignalSpy found(&link, &CommUI::hasSearchedPrinter);

    link.searchPrinters();
    QVERIFY(found.wait(kPatienceMs));
    QCOMPARE(found.count(), 1);
    QCOMPARE(found.at(0).at(0).toString(), QStringLiteral("::1"));
}

void TestCommUI::connectPrinterRefuses_data()
{
    QTest::addColumn<QString>("address");

    QTest::newRow("empty") << QString();
    QTest::newRow("bare IPv6 address") << QStringLiteral("::1");
    QTest::newRow("space inside") << QStringLiteral("a b");
    QTest::newRow("path") << QStringLiteral("host/path");
    QTest::newRow("address with a port") << QStringLiteral("127.0.0.1:80");
}

void TestCommUI::connectPrinterRefuses()
{
    QFETCH(QString, address);
    LinkFixture f;
    QVERIFY(f.started());
    QVERIFY(!f.link->connectPrinter(address));
    QCOMPARE(f.link->socketState(), QAbstractSocket::UnconnectedState);
    QVERIFY(f.states.isEmpty());
}

void TestCommUI::disConnectWhileConnectingAborts()
{
    LinkFixture f;
    QVERIFY(f.started());
    QSignalSpy accepted(f.printer.link(), &FakeLinkServer::clientConnected);
    // A name is looked up first, so the link is still on its way.
    QVERIFY(f.link->connectPrinter(QStringLiteral("localhost")));
    QVERIFY(f.link->socketState() == QAbstractSocket::HostLookupState
            || f.link->socketState() == QAbstractSocket::ConnectingState);

    f.link->disConnect();
    QCOMPARE(f.link->socketState(), QAbstractSocket::UnconnectedState);
    QCOMPARE(f.states.last(), QAbstractSocket::UnconnectedState);
    QVERIFY(!accepted.wait(1000));
    QCOMPARE(f.printer.link()->connectionCount(), 0);
    QVERIFY(f.events.isEmpty());
}

void TestCommUI::connectionEndsWithoutTimeout_data()
{
    QTest::addColumn<bool>("printerCloses");

    QTest::newRow("host disconnects") << false;
    QTest::newRow("printer closes") << true;
}

void TestCommUI::connectionEndsWithoutTimeout()
{
    QFETCH(bool, printerCloses);
    LinkFixture f(Fast);
    QVERIFY(f.started());
    QSignalSpy gone(f.printer.link(), &FakeLinkServer::clientDisconnected);
    QVERIFY(f.connectLink());
    QVERIFY(f.waitForEvent("recv {}"));

    if (printerCloses)
        f.printer.link()->closeClient();
    else
        f.link->disConnect();
    QTRY_COMPARE(f.link->socketState(), QAbstractSocket::UnconnectedState);
    QCOMPARE(f.states.last(), QAbstractSocket::UnconnectedState);
    QVERIFY(gone.count() > 0 || gone.wait(kPatienceMs));

    // The cycle has stopped: no request falls due and nothing times out.
    QSignalSpy timeouts(f.link.get(), &CommUI::replyTimeout_general);
    QVERIFY(!timeouts.wait(f.config.replyWaitMs + 2 * f.config.replyTimeoutMs));
    f.events.removeAll("send"); // a request may have fallen due before the close
    QCOMPARE(f.events, QStringList {"recv {}"});
}

void TestCommUI::twoLinksRunSideBySide()
{
    // Each link runs on its own socket; the later one is the process-wide
    // link, and the earlier one's time-out must not touch it.
    LinkFixture silent(Fast);
    LinkFixture busy;
    QVERIFY(silent.started() && busy.started());
    silent.printer.link()->setDefaultReply(FakeReply::silence());
    CommUI *link = busy.link.get();
    QObject::connect(link, &CommUI::sendJsonObject, link, [link] { link->write({{"q", 1}}); });

    QVERIFY(silent.connectLink());
    QVERIFY(busy.connectLink());
    QVERIFY(silent.waitForEvent("init 127.0.0.1"));
    QCOMPARE(silent.events, QStringList {"init 127.0.0.1"});
    QVERIFY(busy.waitForEvent("recv {}", 3));
    QCOMPARE(busy.link->socketState(), QAbstractSocket::ConnectedState);
    QVERIFY(CommUI::isConnected());
    QVERIFY(!busy.events.join(' ').contains("init") && !busy.events.join(' ').contains("general"));
}

MARKHOST_TEST_MAIN(TestCommUI)
#include "tst_commui.moc"
