// The render service of the server-mode page, as a network client sees it:
// requests cut from the byte stream and answered in order, every kind of
// element, a client that does not read, a costly element drawn while the
// window goes on, and a request left incomplete. The page listens on
// 127.0.0.1 at a port found free; every request and reply goes through the
// render client on loopback. The reply's bits and the side file are tested
// in tst_devparamwpwidget.
#include "TestMain.h"

#include "PassTimers.h"
#include "RenderServiceFixture.h"
#include "StackedMarks.h"

#include "devparam/ElementRenderer.h"
#include "devparam/RenderConnection.h"
#include "message/ComDatabase.h"
#include "message/ComPictureModule.h"
#include "model/DevParam.h"
#include "model/DevProtocolManagement.h"
#include "model/DevProtocolParent.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QRegularExpression>
#include <QTextCodec>
#include <QTimer>

#include <cstring>

using namespace RenderServiceTest;

class TestRenderService : public QObject
{
    Q_OBJECT
private slots:
    void requests_data();
    void requests();
    void everyKindAnswers();
    void bufferedRequests_data();
    void bufferedRequests();
    void lengthTooLargeWaitsForTheRest();
    void largestRequest();
    void stackedMarks();
    void stackedMarksFromTheProgram();
    void clientThatDoesNotRead();
    void costlyRequestLeavesTheWindowFree();
    void incompleteRequest_data();
    void incompleteRequest();
    void idleClientStays();
};

void TestRenderService::requests_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("reply"); // exact bytes; "A": the letter A's reply; null: none

    const QByteArray a = R"({"mtype":0,"text":"A"})";
    const QByteArray letterA("A");
    QByteArray example("\x1B\x00\x07\x00\x16", 5);
    QTest::newRow("the example") << example + a << letterA;
    QTest::newRow("bytes 0 and 1 zero") << QByteArray("\x00\x00\x07\x00\x16", 5) + a << letterA;
    QTest::newRow("mtype 2.5 is text") << RenderClient::request(7, R"({"mtype":2.5,"text":"A"})") << letterA;
    QTest::newRow("mtype -0 is text") << RenderClient::request(7, R"({"mtype":-0,"text":"A"})") << letterA;
    QTest::newRow("mtype as a string") << RenderClient::request(7, R"({"mtype":"0","text":"A"})") << QByteArray();
    QTest::newRow("no mtype") << RenderClient::request(7, R"({"text":"A"})") << QByteArray();
    QTest::newRow("not an object") << RenderClient::request(7, R"([0, "A"])") << QByteArray();
    QTest::newRow("not JSON") << RenderClient::request(7, "mtype 0") << QByteArray();
    QTest::newRow("text after the object") << RenderClient::request(7, a + " x") << QByteArray();
    // Refused before Qt's parser, which would leak the first value.
    QTest::newRow("a member named twice") << RenderClient::request(7, R"({"mtype":0,"text":[1],"text":"A"})")
                                          << QByteArray();
    QTest::newRow("white space after the object") << RenderClient::request(7, a + " \n\t") << letterA;
    QTest::newRow("mtype 8") << RenderClient::request(9, R"({"mtype":8})") << header(9);
    QTest::newRow("mtype -1") << RenderClient::request(10, R"({"mtype":-1})") << header(10);
    QTest::newRow("mtype 1e10") << RenderClient::request(11, R"({"mtype":1e10})") << header(11);
    QTest::newRow("mtype 4294967296") << RenderClient::request(12, R"({"mtype":4294967296})") << header(12);
    QTest::newRow("empty text") << RenderClient::request(13, R"({"mtype":0,"text":""})") << header(13);
    QTest::newRow("id 255") << RenderClient::request(255, R"({"mtype":9})") << header(255);
}

void TestRenderService::requests()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, reply);

    PageFixture f;
    auto client = f.servedClient();
    QVERIFY(client);

    const QList<RenderClient::Reply> got = exchange(*client, {request});
    QVERIFY(client->unparsed().isEmpty());
    if (reply.isNull()) {
        // Nothing before the closing request's reply.
        QCOMPARE(got.size(), 1);
        QCOMPARE(got.first().raw, header(kLastId));
        return;
    }
    QCOMPARE(got.size(), 2);
    const RenderClient::Reply r = got.first();
    if (reply != "A") {
        QCOMPARE(r.raw, reply);
        return;
    }
    // The letter as the text element draws it.
    const QImage image = textImage(textElement(QStringLiteral("A")));
    QCOMPARE(r.raw.left(3), QByteArray("\x1B\x03\x07", 3));
    QVERIFY(r.width > 0 && r.height > 0);
    QCOMPARE(r.width, image.width());
    QCOMPARE(r.height, image.height());
    QCOMPARE(r.rows.size(), r.height * ((r.width + 7) / 8));
    QCOMPARE(r.raw.size(), 7 + r.rows.size());
}

// Each kind is made, drawn and destroyed for its request (the sanitizers
// see any element left behind); defaults are enough for an answer.
void TestRenderService::everyKindAnswers()
{
    PageFixture f;
    auto client = f.servedClient();
    QVERIFY(client);
    QList<QByteArray> requests;
    for (int kind = 0; kind <= 7; ++kind)
        requests << RenderClient::request(quint8(kind), QJsonObject{{"mtype", kind}, {"text", "7"}});
    const QList<RenderClient::Reply> got = exchange(*client, requests);
    QCOMPARE(got.size(), 9);
    for (int kind = 0; kind <= 7; ++kind) {
        QCOMPARE(int(got.at(kind).id), kind);
        QCOMPARE(got.at(kind).rows.size(), got.at(kind).height * got.at(kind).bytesPerRow());
    }
    // The text element has its text; the serial number, date/time and random
    // elements always draw something.
    for (int kind : {0, 1, 2, 4})
        QVERIFY2(got.at(kind).width > 0 && got.at(kind).height > 0, qPrintable(QString::number(kind)));
    QVERIFY(client->unparsed().isEmpty());
    // Drawn off the window's thread, each is what it is drawn on it (but the
    // clock and the random number, which may differ between two draws).
    ElementRenderer here(QStringLiteral("here.bmp"));
    for (int kind : {0, 1, 3, 5, 6, 7}) {
        QByteArray expected;
        QVERIFY(here.reply(quint8(kind), compact(QJsonObject{{"mtype", kind}, {"text", "7"}}), expected));
        QVERIFY2(got.at(kind).raw == expected, qPrintable(QString::number(kind)));
    }
}

void TestRenderService::bufferedRequests_data()
{
    QTest::addColumn<QList<QByteArray>>("writes"); // each a write of its own, 50 ms apart
    QTest::addColumn<QByteArray>("ids");           // of the replies before the closing one, in order

    const QByteArray a = RenderClient::request(1, R"({"mtype":8})");
    const QByteArray b = RenderClient::request(2, compact(textElement(QStringLiteral("B"))));
    QTest::newRow("split inside the length") << QList<QByteArray>{a.left(4), a.mid(4)} << QByteArray("\x01");
    QTest::newRow("split after the header") << QList<QByteArray>{b.left(5), b.mid(5)} << QByteArray("\x02");
    QTest::newRow("split inside the text") << QList<QByteArray>{b.left(14), b.mid(14)} << QByteArray("\x02");
    QTest::newRow("split in three") << QList<QByteArray>{b.left(2), b.mid(2, 9), b.mid(11)} << QByteArray("\x02");
    QTest::newRow("two in one write") << QList<QByteArray>{b + a} << QByteArray("\x02\x01");
    QTest::newRow("two and a half, then the rest")
        << QList<QByteArray>{a + b + a.left(3), a.mid(3)} << QByteArray("\x01\x02\x01");
    // The length cuts the text short and nothing is sent past it: no reply,
    // and the next request stands on its own.
    QTest::newRow("text cut short") << QList<QByteArray>{RenderClient::request(3, R"({"mtype":0,"te)"), a}
                                    << QByteArray("\x01");
    QTest::newRow("length 0, then a request") << QList<QByteArray>{RenderClient::request(4, QByteArray()) + b}
                                              << QByteArray("\x02");
}

void TestRenderService::bufferedRequests()
{
    QFETCH(QList<QByteArray>, writes);
    QFETCH(QByteArray, ids);

    PageFixture f;
    auto client = f.servedClient();
    QVERIFY(client);
    QVERIFY(client->writeParts(writes));
    exchange(*client, {});
    // Replies may come during the gaps already: all of them, in order.
    const QList<RenderClient::Reply> got = client->replies();
    QVERIFY(!got.isEmpty());
    QCOMPARE(got.last().raw, header(kLastId));
    QByteArray gotIds;
    for (const RenderClient::Reply &r : got.mid(0, got.size() - 1))
        gotIds.append(char(r.id));
    QCOMPARE(gotIds, ids);
    QVERIFY(client->unparsed().isEmpty());
}

// A length beyond the text sent waits for the rest; the rest completes it,
// and the reply is that of the whole text.
void TestRenderService::lengthTooLargeWaitsForTheRest()
{
    PageFixture f;
    auto client = f.servedClient();
    QVERIFY(client);
    const QByteArray text = compact(textElement(QStringLiteral("A")));
    QVERIFY(client->write(RenderClient::request(7, text, text.size() + 4)));
    const QList<RenderClient::Reply> got = exchange(*client, {"    "});
    QCOMPARE(got.size(), 2);
    QCOMPARE(int(got.first().id), 7);
    QCOMPARE(got.first().width, textImage(textElement(QStringLiteral("A"))).width());
}

// The largest request there is, twice in one write: the service reads at
// most one request ahead of the one it serves, and answers both.
void TestRenderService::largestRequest()
{
    PageFixture f;
    auto client = f.servedClient();
    QVERIFY(client);
    QByteArray text = compact(textElement(QStringLiteral("A")));
    text.append(QByteArray(65535 - text.size(), ' '));
    const QByteArray largest = RenderClient::request(1, text);
    QCOMPARE(largest.size(), 5 + 65535);
    QByteArray second = largest;
    second[2] = 2;
    const QList<RenderClient::Reply> got = exchange(*client, {largest + second});
    QCOMPARE(got.size(), 3);
    QCOMPARE(int(got.at(0).id), 1);
    QCOMPARE(int(got.at(1).id), 2);
    QVERIFY(got.at(0).width > 0);
    QCOMPARE(got.at(0).rows, got.at(1).rows);
}

// A text that stacks more combining marks on a letter than a message may
// hold is refused as a message refuses it, unmeasured (the window's thread
// would have laid it out): the reply says there is nothing to draw. Runs of
// 30 marks, each ended by a character that shows nothing, stack as one.
void TestRenderService::stackedMarks()
{
    PageFixture f;
    auto client = f.servedClient();
    QVERIFY(client);
    const QString acute(QChar(0x0301));
    const QJsonObject most = textElement("a" + acute.repeated(30));
    const QList<QJsonObject> refused {
        textElement("a" + acute.repeated(31)),
        textElement("a" + acute.repeated(30000)),
        textElement("a" + (acute.repeated(30) + QChar(0x2060)).repeated(1000)),
        // An mtype that is not whole reads as text.
        QJsonObject {{"mtype", 0.5}, {"text", "a" + (acute.repeated(15) + QChar(0xFEFF)).repeated(1900)}},
        // Any text of a request, as any text of a message: a barcode part's
        // text, a number base's name.
        QJsonObject {{"mtype", ComParentModule::BarCodeType}, {"BarCode", QJsonObject {{"symbol", 58}}},
                     {"part", QJsonArray {QJsonObject {{"type", 0}, {"index", 1}, {"text", "a" + acute.repeated(31)}}}}},
        QJsonObject {{"mtype", ComParentModule::NumType}, {"dec", false},
                     {"CustomBase", QJsonObject {{"name", "a" + acute.repeated(31)}, {"bits", "01"}}}},
    };
    QList<QByteArray> requests {RenderClient::request(1, most)};
    for (int i = 0; i < refused.size(); ++i) {
        requests << RenderClient::request(quint8(2 + i), refused.at(i));
        QVERIFY(requests.last().size() <= 5 + 65535);
    }
    const QList<RenderClient::Reply> got = exchange(*client, requests);
    QCOMPARE(got.size(), refused.size() + 2);
    QCOMPARE(int(got.first().id), 1);
    QVERIFY(got.first().width > 0);
    QCOMPARE(got.first().width, textImage(most).width());
    for (int i = 0; i < refused.size(); ++i)
        QCOMPARE(got.at(1 + i).raw, header(quint8(2 + i)));
}

// The elements whose text the program gives: a field text or a data file's
// cell that stacks marks past the bound never becomes their text (the
// printer's texts are refused, the file is refused), so they show the frame
// of an element with no text, as a field nothing was received for does. A
// date/time format whose literals stack them is answered as such a text
// element is: nothing to draw, unmeasured.
void TestRenderService::stackedMarksFromTheProgram()
{
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    PageFixture f;
    auto client = f.servedClient();
    QVERIFY(client);
    const QString runs = StackedMarks::runs(QChar(0x2060));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^ProtocolP: refused fieldStr: field 2 "));
    f.hub.hub->protocolManagement()->protocolParent()->receive(
        QJsonObject {{"fieldStr", QJsonObject {{"2", runs}}}});
    QVERIFY(f.hub.wd.writeFile("config/datafile/runs.csv", QString("lot,code\nA1001," + runs + "\n").toUtf8()));
    ComDatabase *db = f.hub.hub->database();
    db->loadFile(QStringLiteral("runs.csv"));
    db->setCurrentRow(1);

    const auto varText = [](int mtype, const char *key, int value) {
        return QJsonObject {{"mtype", mtype}, {key, value}, {"charSet", 1}, {"length", 3}};
    };
    const auto timeElement = [](const QList<int> &literals) {
        QJsonArray list;
        for (int code : literals)
            list.append(code);
        return QJsonObject {{"mtype", ComParentModule::TimeType}, {"list", list}};
    };
    QList<int> most {'a'};
    for (int i = 0; i < 30; ++i)
        most << 0x0301;
    QList<int> past = most.mid(0, 16) + QList<int> {0x2060} + most.mid(15);
    const QList<RenderClient::Reply> got = exchange(*client, {
        RenderClient::request(1, varText(ComParentModule::FieldType, "id", 2)),
        RenderClient::request(2, varText(ComParentModule::FieldType, "id", 9)),
        RenderClient::request(3, varText(ComParentModule::DatabaseType, "column", 1)),
        RenderClient::request(4, varText(ComParentModule::DatabaseType, "column", 5)),
        RenderClient::request(5, timeElement(most)),
        RenderClient::request(6, timeElement(past)),
    });
    QCOMPARE(got.size(), 7);
    for (int i = 0; i < 4; ++i)
        QVERIFY(got.at(i).width > 0 && got.at(i).height > 0);
    // From the width on: the same frame, the same pixels.
    QCOMPARE(got.at(0).raw.mid(3), got.at(1).raw.mid(3));
    QCOMPARE(got.at(2).raw.mid(3), got.at(3).raw.mid(3));
    QVERIFY(got.at(4).width > 0);
    QCOMPARE(got.at(5).raw, header(6));
}

// A client pipelines requests with large replies and reads none of them.
// The service answers one request at a time, drawn off the window's thread,
// so the window's timers keep firing, and stops reading while a few of the largest
// replies wait to be written, so what it holds stays bounded. Once the
// client reads, the rest is served: every reply, in order.
void TestRenderService::clientThatDoesNotRead()
{
    const int count = 50;
    // A small striped picture shown large: about 300 KB of reply each, cheap
    // to draw. Together well beyond the limit and what the system's socket
    // buffers take on top of it (a few MB on loopback).
    QImage stripes(128, 96, QImage::Format_Mono);
    for (int y = 0; y < stripes.height(); ++y)
        std::memset(stripes.scanLine(y), (y / 8) % 2 ? 0x0F : 0xFF, size_t(stripes.bytesPerLine()));
    const QJsonObject element{{"mtype", 3},
                              {"img", ComPictureModule::encodeImg(stripes)},
                              {"sWidth", 2560},
                              {"sHeight", 960}};
    ComPictureModule picture;
    picture.fromJson(element);
    const QImage image = picture.image();
    const qint64 replySize = 7 + qint64(image.height()) * ((image.width() + 7) / 8);
    QCOMPARE(replySize, 7 + 960 * 2560 / 8);
    QVERIFY(count * replySize > RenderConnection::MaxPendingBytes + 6 * 1000 * 1000);

    PageFixture f;
    QVERIFY(f.valid());
    QVERIFY(f.switchOn());
    auto client = f.client();
    client->holdReading(true);
    QCOMPARE(client->open(), RenderClient::Outcome::Open);
    QTRY_COMPARE(f.clients->count(), 1);
    QPointer<QTcpSocket> served = f.servedSocket();
    QVERIFY(served);
    QPointer<RenderConnection> connection = served->findChild<RenderConnection *>();
    QVERIFY(connection);

    // Sampled at every turn of the event loop: the most reply bytes written
    // in one turn (handed to the system or waiting in the socket), the most
    // reply bytes waiting, the most request bytes held. Counted in turns,
    // not in milliseconds, so that a busy machine changes nothing: one reply
    // a turn at most, the next request read only once it is written.
    qint64 handedOver = 0;
    qint64 lastWritten = 0;
    qint64 mostInOneTurn = 0;
    qint64 mostPending = 0;
    qint64 mostHeld = 0;
    QTimer turns;
    turns.setInterval(0);
    connect(served, &QTcpSocket::bytesWritten, &turns, [&handedOver](qint64 bytes) { handedOver += bytes; });
    connect(&turns, &QTimer::timeout, this, [&] {
        if (served && connection) {
            const qint64 written = handedOver + served->bytesToWrite();
            mostInOneTurn = qMax(mostInOneTurn, written - lastWritten);
            lastWritten = written;
            mostPending = qMax(mostPending, served->bytesToWrite());
            mostHeld = qMax(mostHeld, served->bytesAvailable() + connection->heldBytes());
        }
    });
    turns.start();

    QByteArray requests;
    for (int id = 0; id < count; ++id)
        requests += RenderClient::request(quint8(id), element);
    QVERIFY(client->write(requests));
    // Served until the replies back up, then holding there.
    QTRY_VERIFY(served->bytesToWrite() > RenderConnection::MaxPendingBytes);
    QVERIFY(passTimers(500));
    turns.stop();

    QVERIFY2(mostInOneTurn <= replySize,
             qPrintable(QStringLiteral("%1 replies in one turn").arg(double(mostInOneTurn) / double(replySize))));
    QVERIFY2(mostPending <= RenderConnection::MaxPendingBytes + replySize,
             qPrintable(QStringLiteral("%1 bytes of replies waiting").arg(mostPending)));
    QVERIFY2(mostHeld <= 2 * RenderRequestBuffer::MaxRequestSize,
             qPrintable(QStringLiteral("%1 bytes of requests held").arg(mostHeld)));

    client->holdReading(false);
    QVERIFY(client->waitForReplies(count));
    const QList<RenderClient::Reply> got = client->replies();
    QCOMPARE(got.size(), count);
    for (int id = 0; id < count; ++id) {
        QCOMPARE(int(got.at(id).id), id);
        QCOMPARE(got.at(id).width, image.width());
        QCOMPARE(got.at(id).height, image.height());
        QVERIFY(got.at(id).rows == got.first().rows);
    }
    QVERIFY(client->unparsed().isEmpty());
}

// A costly text element (thirty letters at 400 dots, some 3 million dots
// to draw and dither; the largest has four times as many) is drawn off the
// window's thread: while it is, the window's event loop goes on turning,
// and the reply is the one the element gives when drawn on the window's
// thread.
void TestRenderService::costlyRequestLeavesTheWindowFree()
{
    const QJsonObject element = costlyText();
    ElementRenderer here(QStringLiteral("here.bmp"));
    QByteArray expected;
    QVERIFY(here.reply(9, compact(element), expected));
    QVERIFY2(expected.size() > 3 * 1000 * 1000 / 8, qPrintable(QString::number(expected.size())));

    PageFixture f;
    auto client = f.servedClient();
    QVERIFY(client);
    QPointer<RenderConnection> connection = f.servedSocket()->findChild<RenderConnection *>();
    QVERIFY(connection);
    // Turns of the event loop that find the request being drawn: none when
    // it is drawn within the turn that reads it.
    int turnsWhileDrawing = 0;
    QTimer turn;
    turn.setInterval(0);
    connect(&turn, &QTimer::timeout, this, [&] {
        if (connection && connection->isDrawing())
            ++turnsWhileDrawing;
    });
    turn.start();
    QVERIFY(client->write(RenderClient::request(9, element)));
    QVERIFY(client->waitForReplies(1));
    turn.stop();
    QCOMPARE(client->replies().first().raw, expected);
    QVERIFY(turnsWhileDrawing > 0);
}

void TestRenderService::incompleteRequest_data()
{
    QTest::addColumn<QByteArray>("sent");     // then nothing more
    QTest::addColumn<int>("limitMs");         // 0: the page's own, 10 s
    QTest::addColumn<int>("replies");         // to the complete requests before

    const QByteArray a = RenderClient::request(1, compact(textElement(QStringLiteral("A"))));
    QTest::newRow("header cut short") << a.left(3) << 300 << 0;
    QTest::newRow("text cut short") << a.left(a.size() - 4) << 300 << 0;
    QTest::newRow("a request, then part of the next") << a + a.left(8) << 300 << 1;
    QTest::newRow("text cut short, real length") << a.left(a.size() - 4) << 0 << 0;
}

// A client whose request stays incomplete for the limit is disconnected,
// not before, after the replies to its complete requests; the service then
// takes the next client.
void TestRenderService::incompleteRequest()
{
    QFETCH(QByteArray, sent);
    QFETCH(int, limitMs);
    QFETCH(int, replies);

    PageFixture f;
    QVERIFY(f.valid());
    if (limitMs)
        f.page->setIncompleteRequestMs(limitMs);
    auto client = f.servedClient();
    QVERIFY(client);
    QElapsedTimer clock;
    clock.start();
    QTest::ignoreMessage(QtDebugMsg,
                         qPrintable(QStringLiteral("Render client dropped, request incomplete for %1 ms: 127.0.0.1")
                                        .arg(limitMs ? limitMs : 10000)));
    QVERIFY(client->write(sent));
    QVERIFY(client->waitForClosedByService());
    QVERIFY2(clock.elapsed() >= (limitMs ? limitMs : 10000),
             qPrintable(QStringLiteral("closed after %1 ms").arg(clock.elapsed())));
    QCOMPARE(client->replies().size(), replies);
    QTRY_VERIFY(f.listed().isEmpty());

    auto next = f.client();
    QCOMPARE(next->open(), RenderClient::Outcome::Open);
    QTRY_COMPARE(f.listed().size(), 1);
    QCOMPARE(exchange(*next, {}).size(), 1);
}

// The limit is on a request begun: a client that sends nothing, or whose
// request comes in parts well within the limit, stays, however long it
// waits between requests. (The parts come 50 ms apart: the limit leaves a
// busy machine most of a second to read the second.)
void TestRenderService::idleClientStays()
{
    const int limitMs = 1000;
    PageFixture f;
    QVERIFY(f.valid());
    f.page->setIncompleteRequestMs(limitMs);
    auto client = f.servedClient();
    QVERIFY(client);
    QVERIFY(passTimers(limitMs + limitMs / 2));
    const QByteArray a = RenderClient::request(1, compact(textElement(QStringLiteral("A"))));
    QVERIFY(client->writeSplit(a, 8));
    QVERIFY(client->waitForReplies(1));
    QVERIFY(passTimers(limitMs + limitMs / 2));
    QCOMPARE(exchange(*client, {a}).size(), 2);
    QVERIFY(!client->closedByService());
    QCOMPARE(f.listed().size(), 1);
}

MARKHOST_TEST_MAIN(TestRenderService)
#include "tst_renderservice.moc"
