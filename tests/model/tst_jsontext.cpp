// The screen in front of Qt's JSON parser: repeated member names and text that
// is not strict JSON are refused; everything else is Qt's verdict. And the
// link under a flood of repeated-name frames: every frame still counts as a
// reply, and the heap stays flat.
#include "TestMain.h"

#include "FakeLinkServer.h"
#include "HeapInUse.h"
#include "model/CommUI.h"
#include "model/JsonText.h"

#include <QJsonArray>
#include <QSignalSpy>

namespace {

QByteArray nested(const QByteArray &open, const QByteArray &close, int depth)
{
    return open.repeated(depth) + "1" + close.repeated(depth);
}

// An object with `count` different member names "k0", "k1", ..., then extra.
QByteArray manyNames(int count, const QByteArray &extra = QByteArray())
{
    QByteArray text = "{";
    for (int i = 0; i < count; ++i)
        text += "\"k" + QByteArray::number(i) + "\":" + QByteArray::number(i) + ",";
    text += extra.isEmpty() ? QByteArray("\"last\":0") : extra;
    return text + "}";
}

// One frame of `size` bytes of text that repeats the member "Misc", each
// earlier value a non-empty array: what made Qt's parser leak per frame.
QByteArray repeatedNameFrameText(int size)
{
    const QByteArray member = "\"Misc\":[" + QByteArray("1,").repeated(200) + "0],";
    QByteArray text = "{";
    while (text.size() + member.size() + 9 <= size)
        text += member;
    return text + "\"Misc\":0}";
}

} // namespace

class TestJsonText : public QObject
{
    Q_OBJECT
private slots:
    void acceptedAsQtReadsIt_data();
    void acceptedAsQtReadsIt();
    void refused_data();
    void refused();
    void qtStillRefusesWhatItRefuses_data();
    void qtStillRefusesWhatItRefuses();
    void linkFloodOfRepeatedNamesKeepsHeapFlat();
};

void TestJsonText::acceptedAsQtReadsIt_data()
{
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("object") << QByteArray(R"({"a":1,"b":[1,2,{"c":"x"}],"d":null,"e":true})");
    QTest::newRow("array at the top") << QByteArray(R"([{"a":1},{"a":2}])");
    QTest::newRow("one name in sibling objects") << QByteArray(R"({"a":{"x":1},"b":{"x":2}})");
    QTest::newRow("one name in an object and its member") << QByteArray(R"({"x":{"x":{"x":1}}})");
    // The inner object's names are forgotten when it closes.
    QTest::newRow("name again after the inner object") << QByteArray(R"({"a":{"k":[1]},"k":2})");
    QTest::newRow("names differing in case") << QByteArray(R"({"a":1,"A":2})");
    QTest::newRow("name and its prefix") << QByteArray(R"({"ab":1,"a":2,"":3})");
    QTest::newRow("40 different names") << manyNames(40);
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF{\"a\":1}");
    QTest::newRow("escapes and non-ASCII") << QByteArray(R"({"\u00e9\n":"\ud83d\ude00","é":1})");
    QTest::newRow("numbers") << QByteArray(R"({"a":-0,"b":1e308,"c":1.5E-3,"d":123456789012345678901234567890})");
    QTest::newRow("white space around") << QByteArray(" \t\r\n{ \"a\" : [ ] }\r\n ");
}

void TestJsonText::acceptedAsQtReadsIt()
{
    QFETCH(QByteArray, text);
    QJsonParseError qtError;
    const QJsonDocument qt = QJsonDocument::fromJson(text, &qtError);
    QCOMPARE(qtError.error, QJsonParseError::NoError);

    QJsonParseError error;
    const QJsonDocument doc = parseJsonText(text, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(doc, qt);
}

void TestJsonText::refused_data()
{
    QTest::addColumn<QByteArray>("text");

    // A member name twice in one object, wherever that object is. Qt's
    // parser would keep the last value (and leak the earlier one when it is
    // a non-empty array or object).
    QTest::newRow("leaking repeat") << QByteArray(R"({"":[1],"":1})");
    QTest::newRow("repeat of a plain value") << QByteArray(R"({"a":1,"a":1})");
    QTest::newRow("repeated record in a reply") << QByteArray(R"({"Misc":[1,2,3],"Misc":{"model":2}})");
    QTest::newRow("repeat in a nested object") << QByteArray(R"({"a":{"b":{"c":1},"b":2}})");
    QTest::newRow("repeat in an array's object") << QByteArray(R"([1,{"a":[],"b":0,"a":[1]}])");
    QTest::newRow("repeat after an inner object") << QByteArray(R"({"k":1,"a":{"k":2},"k":3})");
    QTest::newRow("same name escaped") << QByteArray(R"({"a":1,"\u0061":2})");
    QTest::newRow("repeat among 40 names") << manyNames(40, R"("k3":[1])");
    QTest::newRow("repeat behind a byte order mark") << QByteArray("\xEF\xBB\xBF{\"a\":1,\"a\":2}");
    // Loose forms Qt lets through; the screen must read a text to its end.
    QTest::newRow("number ending in a point") << QByteArray(R"({"a":1.,"b":[1],"b":1})");
    QTest::newRow("number starting with a point") << QByteArray(R"({"a":.5})");
    QTest::newRow("raw tab in a string") << QByteArray("{\"a\":\"x\ty\"}");
    QTest::newRow("lone high surrogate") << QByteArray(R"({"a":"\ud800"})");
    // Refused by both.
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("trailing comma") << QByteArray(R"({"a":1,})");
    QTest::newRow("cut off") << QByteArray(R"({"a":[1,2)");
    QTest::newRow("number beyond double") << QByteArray(R"({"a":1e400})");
}

void TestJsonText::refused()
{
    QFETCH(QByteArray, text);
    QJsonParseError error;
    error.error = QJsonParseError::NoError;
    error.offset = -1;
    const QJsonDocument doc = parseJsonText(text, &error);
    QVERIFY(doc.isNull());
    QCOMPARE(error.error, QJsonParseError::IllegalValue);
    QVERIFY(error.offset >= 0 && error.offset <= text.size());
    // The caller that passes no error gets the same document.
    QVERIFY(parseJsonText(text).isNull());
}

void TestJsonText::qtStillRefusesWhatItRefuses_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("qtError");

    QTest::newRow("number at the top") << QByteArray("1") << int(QJsonParseError::IllegalValue);
    QTest::newRow("invalid UTF-8") << QByteArray("{\"a\":\"\xff\"}") << int(QJsonParseError::IllegalUTF8String);
    // Far deeper than Qt goes: the screen reads it without recursion.
    QTest::newRow("deep objects") << nested("{\"a\":", "}", 100000) << int(QJsonParseError::DeepNesting);
    QTest::newRow("deep arrays") << nested("[", "]", 100000) << int(QJsonParseError::DeepNesting);
}

void TestJsonText::qtStillRefusesWhatItRefuses()
{
    QFETCH(QByteArray, text);
    QFETCH(int, qtError);
    QJsonParseError error;
    QVERIFY(parseJsonText(text, &error).isNull());
    QCOMPARE(int(error.error), qtError);
}

void TestJsonText::linkFloodOfRepeatedNamesKeepsHeapFlat()
{
    FakeLinkServer printer;
    QVERIFY(printer.listen(QHostAddress::LocalHost));
    printer.setDefaultReply(FakeReply::silence());
    CommUI::Config config;
    config.discoveryAddress = QHostAddress(QHostAddress::LocalHost);
    config.linkPort = printer.port();
    // No request falls due and nothing times out while the frames arrive.
    config.replyWaitMs = 600000;
    config.replyTimeoutMs = 600000;
    config.partialFrameMs = 600000;
    CommUI link(config);
    QSignalSpy received(&link, &CommUI::hasReceivedJsonObject);
    QSignalSpy connected(&printer, &FakeLinkServer::clientConnected);
    QVERIFY(link.connectPrinter(QStringLiteral("127.0.0.1")));
    QVERIFY(connected.wait(kPatienceMs));

    const QByteArray text = repeatedNameFrameText(CommUI::MaxFrameText);
    QVERIFY(text.size() > 60000);
    const QByteArray batch = FakeReply::frameBytes(text).repeated(20);
    const auto sendBatch = [&] {
        const int before = received.count();
        printer.send(FakeReply::raw(batch));
        return QTest::qWaitFor([&] { return received.count() == before + 20; }, kPatienceMs);
    };

    // Warm up the buffers of both sockets, then measure over 300 frames:
    // each one used to leak about 0.7 MB.
    QVERIFY(sendBatch());
    const qint64 before = heapInUse();
    for (int i = 0; i < 15; ++i)
        QVERIFY(sendBatch());
    const qint64 growth = heapInUse() - before;

    QVERIFY2(growth < 16 * 1024 * 1024, qPrintable(QString::number(growth)));
    // Every frame is announced, as the empty object of a malformed frame.
    QCOMPARE(received.count(), 16 * 20);
    for (const QList<QVariant> &args : qAsConst(received))
        QVERIFY(args.at(0).toJsonObject().isEmpty());
}

MARKHOST_TEST_MAIN(TestJsonText)
#include "tst_jsontext.moc"
