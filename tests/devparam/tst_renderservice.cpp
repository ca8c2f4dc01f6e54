// The render service of the server-mode page, as a network client sees it:
// requests cut from the byte stream and answered in order, every kind of
// element (drawn on the window's thread or handed to the drawing thread, as
// each element's own class draws it), a client that does not read, a costly
// element drawn while the window goes on, and a request left incomplete. The page listens on
// 127.0.0.1 at a port found free; every request and reply goes through the
// render client on loopback. The reply's bits and the side file are tested
// in tst_devparamwpwidget.
#include "DirtyHeap.h"
#include "TestMain.h"

#include "PassTimers.h"
#include "RenderServiceFixture.h"
#include "StackedMarks.h"
#include "WideChecks.h"

#include "devparam/ElementRenderer.h"
#include "devparam/RenderConnection.h"
#include "devparam/RenderDrawer.h"
#include "message/CanvasPool.h"
#include "message/CleanImage.h"
#include "message/ComBarCodeModule.h"
#include "message/ComBarCodeNumPart.h"
#include "message/ComBarCodeTextPart.h"
#include "message/ComDatabase.h"
#include "message/ComModuleFactory.h"
#include "message/ComNumIndex.h"
#include "message/ComPictureModule.h"
#include "message/ComSerialNumber.h"
#include "model/DevParam.h"
#include "model/DevProtocolManagement.h"
#include "model/DevProtocolParent.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTextCodec>
#include <QTimer>

#include <cstring>

using namespace RenderServiceTest;

namespace {

// The counter the serial-number rows print, at a value of several digits.
const int kCounter = 3;
const int kCounterValue = 4711;

// A barcode of the symbology with the parts' texts (a text part each) and,
// when serial is set, a serial-number part of kCounter first.
QJsonObject barcodeElement(int symbol, const QStringList &texts, bool serial = false,
                           const QJsonObject &settings = {})
{
    ComBarCodeModule barcode;
    barcode.encoder().setSymbol(symbol);
    if (serial) {
        barcode.addPart(ComBarCodePart::NumType);
        static_cast<ComBarCodeNumPart *>(barcode.currentPart())->setSerial(kCounter);
    }
    for (const QString &text : texts) {
        barcode.addPart(ComBarCodePart::TextType);
        static_cast<ComBarCodeTextPart *>(barcode.currentPart())->setText(text);
    }
    QJsonObject obj = barcode.toJson(true);
    QJsonObject symbolSettings = obj.value(QStringLiteral("BarCode")).toObject();
    for (auto it = settings.begin(); it != settings.end(); ++it)
        symbolSettings.insert(it.key(), it.value());
    obj.insert(QStringLiteral("BarCode"), symbolSettings);
    return obj;
}

QJsonObject stripedPicture(int w, int h, int shownW, int shownH)
{
    QImage stripes(w, h, QImage::Format_Mono);
    stripes.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    for (int y = 0; y < h; ++y)
        std::memset(stripes.scanLine(y), (y / 4) % 2 ? 0x0F : 0xF3, size_t(stripes.bytesPerLine()));
    return {{"mtype", 3}, {"img", ComPictureModule::encodeImg(stripes)}, {"sWidth", shownW}, {"sHeight", shownH}};
}

// Elements of every kind that draws the same twice (the clock and the random
// number need not), small ones the window's thread draws and costlier ones
// it hands over, by name.
QList<QPair<QString, QJsonObject>> elementsOfEveryKind()
{
    return {
        {"small text", textElement(QStringLiteral("Ab1"))},
        {"text at 200 dots", QJsonObject{{"mtype", 0}, {"text", "WMW"}, {"pixelSize", 200}}},
        {"small text turned by 45 degrees", QJsonObject{{"mtype", 0}, {"text", "Tx"}, {"direc", 45}}},
        {"serial number", QJsonObject{{"mtype", 1}, {"serial", kCounter}}},
        {"serial number at 150 dots", QJsonObject{{"mtype", 1}, {"serial", kCounter}, {"pixelSize", 150}}},
        {"field", QJsonObject{{"mtype", 6}, {"length", 4}, {"pixelSize", 40}}},
        {"data-file field", QJsonObject{{"mtype", 7}}},
        {"picture", stripedPicture(64, 48, 128, 96)},
        {"Code 128", barcodeElement(20, {QStringLiteral("C128-42")})},
        {"QR Code", barcodeElement(58, {QStringLiteral("HELLO QR 12345")})},
        {"Code 128 of a counter and a text", barcodeElement(20, {QStringLiteral("-X")}, true)},
        {"Code 128 at dot size 8 under a 200-dot font",
         barcodeElement(20, {QString(24, QLatin1Char('7'))}, false, {{"dotsize", 8}, {"fontsize", 200}})},
        {"barcode without settings",
         QJsonObject{{"mtype", 5}, {"part", QJsonArray{QJsonObject{{"type", 0}, {"index", 1}, {"text", "12345"}}}}}},
    };
}

// The reply of the element as its own class draws it on this thread: a
// barcode encoded by the element as it reads its parts.
QByteArray ownReply(quint8 id, const QJsonObject &obj)
{
    int kind = 0;
    if (!ElementRenderer::elementKind(obj, kind))
        return QByteArray();
    std::unique_ptr<ComParentModule> element(ComModuleFactory::create(kind, nullptr));
    if (!element)
        return ElementRenderer::replyBytes(id, QImage());
    element->fromJson(obj);
    if (auto *barcode = qobject_cast<ComBarCodeModule *>(element.get()))
        barcode->updateCode();
    return ElementRenderer::replyBytes(id, ElementRenderer::replyBitmap(element->image(), kind));
}

void setCounter()
{
    ComNumIndex *counter = ComSerialNumber::instance()->numIndex(kCounter);
    QVERIFY(counter);
    counter->setNumValue(kCounterValue, 0);
}

} // namespace

class TestRenderService : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void requests_data();
    void requests();
    void everyKindAnswers();
    void repliesAsTheElementsDraw_data();
    void repliesAsTheElementsDraw();
    void mixedRequestsInOneWrite();
    void replyBitmapAsTheImageLibraryDithers_data();
    void replyBitmapAsTheImageLibraryDithers();
    void cheapElements_data();
    void cheapElements();
    void drawnAtOnceOrHandedOver();
    void barcodeReadWithoutEncoding();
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
    void wideElementsWhole_data();
    void wideElementsWhole();
    void thinPictureKeepsItsLines_data();
    void thinPictureKeepsItsLines();
};

void TestRenderService::initTestCase()
{
    // Memory no code wrote reads as a light grey, not as the zeros of fresh
    // pages or what an earlier image left: a reply carrying such bytes
    // differs every run.
    dirtyHeap();
}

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

void TestRenderService::repliesAsTheElementsDraw_data()
{
    QTest::addColumn<QJsonObject>("element");
    for (const auto &row : elementsOfEveryKind())
        QTest::newRow(qPrintable(row.first)) << row.second;
}

// Whether the window's thread draws it or the drawing thread, each element
// is answered with the bytes its own class draws, a barcode encoded as the
// element reads its parts.
void TestRenderService::repliesAsTheElementsDraw()
{
    QFETCH(QJsonObject, element);

    PageFixture f;
    setCounter();
    auto client = f.servedClient();
    QVERIFY(client);
    const QByteArray expected = ownReply(42, element);
    QVERIFY(expected.size() > 7);
    const QList<RenderClient::Reply> got = exchange(*client, {RenderClient::request(42, element)});
    QCOMPARE(got.size(), 2);
    QVERIFY(got.first().raw == expected);
}

// The same elements asked for in one write: the cheap ones drawn at once
// and the others handed over, answered in the order asked, each as its
// class draws it.
void TestRenderService::mixedRequestsInOneWrite()
{
    PageFixture f;
    setCounter();
    auto client = f.servedClient();
    QVERIFY(client);
    const auto elements = elementsOfEveryKind();
    QByteArray requests;
    for (int i = 0; i < elements.size(); ++i)
        requests += RenderClient::request(quint8(i + 1), elements.at(i).second);
    const QList<RenderClient::Reply> got = exchange(*client, {requests});
    QCOMPARE(got.size(), elements.size() + 1);
    for (int i = 0; i < elements.size(); ++i) {
        QCOMPARE(int(got.at(i).id), i + 1);
        QVERIFY2(got.at(i).raw == ownReply(quint8(i + 1), elements.at(i).second), qPrintable(elements.at(i).first));
    }
    QCOMPARE(got.last().raw, header(kLastId));
    QVERIFY(client->unparsed().isEmpty());
}

void TestRenderService::replyBitmapAsTheImageLibraryDithers_data()
{
    QTest::addColumn<QImage>("grey");

    const auto noise = [](int w, int h, quint32 seed) {
        QImage image(w, h, QImage::Format_Grayscale8);
        QRandomGenerator random(seed);
        for (int y = 0; y < h; ++y) {
            uchar *line = image.scanLine(y);
            for (int x = 0; x < w; ++x)
                line[x] = uchar(random.bounded(256));
        }
        return image;
    };
    // Widths around whole bytes and 4-byte rows, one dot, one row, one column.
    for (const QSize &size : {QSize(1, 1), QSize(1, 9), QSize(9, 1), QSize(7, 3), QSize(8, 8), QSize(9, 5),
                              QSize(31, 4), QSize(33, 17), QSize(257, 3)})
        QTest::newRow(qPrintable(QStringLiteral("noise %1 x %2").arg(size.width()).arg(size.height())))
            << noise(size.width(), size.height(), quint32(size.width() * 1000 + size.height()));
    QImage ramp(256, 40, QImage::Format_Grayscale8);
    for (int y = 0; y < ramp.height(); ++y) {
        for (int x = 0; x < ramp.width(); ++x)
            ramp.scanLine(y)[x] = uchar(x);
    }
    QTest::newRow("every level, left to right") << ramp;
    for (int level : {0, 127, 128, 255}) {
        QImage flat(45, 21, QImage::Format_Grayscale8);
        flat.fill(uint(level));
        QTest::newRow(qPrintable(QStringLiteral("all at %1").arg(level))) << flat;
    }
    QImage dense = noise(40, 30, 7);
    dense.setDotsPerMeterX(7874);
    dense.setDotsPerMeterY(3937);
    QTest::newRow("noise at 200 x 100 dpi") << dense;
    QTest::newRow("text") << textImage(QJsonObject{{"mtype", 0}, {"text", "Ag,W"}, {"pixelSize", 57}});
    QTest::newRow("turned text") << textImage(QJsonObject{{"mtype", 0}, {"text", "Ag"}, {"pixelSize", 40}, {"direc", 30}});
    ComBarCodeModule barcode;
    barcode.fromJson(barcodeElement(58, {QStringLiteral("HELLO")}, false, {{"dotsize", 3.3}}));
    QTest::newRow("QR Code at dot size 3.3") << barcode.image();
}

// A grey image (a text's, a barcode's) is dithered into the reply's bits as
// the image library's own conversion does it, bit for bit, rows, padding,
// colours and resolution alike: the replies and side files stay as they
// were.
void TestRenderService::replyBitmapAsTheImageLibraryDithers()
{
    QFETCH(QImage, grey);
    QCOMPARE(grey.format(), QImage::Format_Grayscale8);

    QImage expected = grey.convertToFormat(QImage::Format_MonoLSB);
    CleanImage::clearPadding(expected);
    const QImage got = ElementRenderer::replyBitmap(grey, ComParentModule::TextType);
    QCOMPARE(got.format(), expected.format());
    QCOMPARE(got.size(), expected.size());
    QCOMPARE(got.colorTable(), expected.colorTable());
    QCOMPARE(got.dotsPerMeterX(), expected.dotsPerMeterX());
    QCOMPARE(got.dotsPerMeterY(), expected.dotsPerMeterY());
    QCOMPARE(got.bytesPerLine(), expected.bytesPerLine());
    for (int y = 0; y < got.height(); ++y) {
        const QByteArray row(reinterpret_cast<const char *>(got.constScanLine(y)), got.bytesPerLine());
        const QByteArray wanted(reinterpret_cast<const char *>(expected.constScanLine(y)), expected.bytesPerLine());
        QVERIFY2(row == wanted, qPrintable(QStringLiteral("row %1: %2, not %3")
                                               .arg(y)
                                               .arg(QString::fromLatin1(row.toHex()))
                                               .arg(QString::fromLatin1(wanted.toHex()))));
    }
}

void TestRenderService::cheapElements_data()
{
    QTest::addColumn<QJsonObject>("element");
    QTest::addColumn<bool>("cheap");

    QTest::newRow("small text") << textElement(QStringLiteral("A")) << true;
    QTest::newRow("text of 64 letters") << textElement(QString(64, QLatin1Char('i'))) << true;
    QTest::newRow("text of 65 letters") << textElement(QString(65, QLatin1Char('i'))) << false;
    const QString marks(30, QChar(0x0301));
    QTest::newRow("three letters under 30 marks each")
        << textElement(QLatin1Char('a') + marks + QLatin1Char('b') + marks + QLatin1Char('c') + marks) << false;
    QTest::newRow("three letters of 200 dots") << QJsonObject{{"mtype", 0}, {"text", "WWW"}, {"pixelSize", 200}} << false;
    QTest::newRow("small turned text") << QJsonObject{{"mtype", 0}, {"text", "Tx"}, {"direc", 45}} << true;
    QTest::newRow("serial number") << QJsonObject{{"mtype", 1}} << true;
    QTest::newRow("field of 5120 at 700 dots")
        << QJsonObject{{"mtype", 6}, {"length", 5120}, {"pixelSize", 700}} << false;
    QTest::newRow("small picture") << stripedPicture(8, 8, 8, 8) << false;
    QTest::newRow("barcode") << barcodeElement(20, {QStringLiteral("1")}) << false;
    QTest::newRow("a kind no element has") << QJsonObject{{"mtype", 8}} << false;
}

// What the window's thread draws itself: a text element of few dots and
// letters. A picture or a barcode, however small, is handed over: what it
// costs grows with what it holds (a picture's data, a symbol's font), which
// its size does not tell.
void TestRenderService::cheapElements()
{
    QFETCH(QJsonObject, element);
    QFETCH(bool, cheap);

    HubFixture hub;
    ElementRenderer::Job job;
    QVERIFY(ElementRenderer::prepare(1, compact(element), job));
    QCOMPARE(ElementRenderer::isCheap(job), cheap);
}

// A cheap element is drawn at once, its reply given back there and then; a
// costly one is handed over and comes back later. While one is out, a cheap
// one is handed over after it: the replies come in the order asked, and the
// side file, written as each is drawn, ends with the last.
void TestRenderService::drawnAtOnceOrHandedOver()
{
    HubFixture hub;
    RenderDrawer drawer(QStringLiteral("drawer.bmp"));
    QObject receiver;
    QList<QByteArray> delivered;
    const RenderDrawer::Done done = [&delivered](const QByteArray &reply) { delivered << reply; };
    const QJsonObject a = textElement(QStringLiteral("A"));
    const QJsonObject b = textElement(QStringLiteral("Bb"));

    QByteArray reply;
    QCOMPARE(drawer.draw(1, compact(a), &receiver, done, &reply), RenderDrawer::Outcome::Drawn);
    QCOMPARE(reply, ownReply(1, a));
    QCOMPARE(QImage(QStringLiteral("drawer.bmp")).size(), textImage(a).size());

    reply.clear();
    QCOMPARE(drawer.draw(2, compact(costlyText()), &receiver, done, &reply), RenderDrawer::Outcome::Handed);
    QCOMPARE(drawer.draw(3, compact(b), &receiver, done, &reply), RenderDrawer::Outcome::Handed);
    QVERIFY(reply.isEmpty());
    QVERIFY(delivered.isEmpty());
    QTRY_COMPARE(delivered.size(), 2);
    QCOMPARE(delivered.at(0), ownReply(2, costlyText()));
    QCOMPARE(delivered.at(1), ownReply(3, b));
    QCOMPARE(QImage(QStringLiteral("drawer.bmp")).size(), textImage(b).size());

    // All back: drawn at once again.
    QCOMPARE(drawer.draw(4, compact(a), &receiver, done, &reply), RenderDrawer::Outcome::Drawn);
    QCOMPARE(reply, ownReply(4, a));
    QCOMPARE(drawer.draw(5, "{}", &receiver, done, &reply), RenderDrawer::Outcome::NoReply);
    QCOMPARE(delivered.size(), 2);
}

// A barcode request is read on the window's thread without being encoded:
// its parts give their data there (a counter's value as it is when the
// request is read), and the symbol, its glyph set and its bars are made on
// the drawing thread.
void TestRenderService::barcodeReadWithoutEncoding()
{
    HubFixture hub;
    setCounter();
    const QJsonObject element = barcodeElement(20, {QStringLiteral("-X")}, true, {{"dotsize", 4}, {"fontsize", 100}});
    ElementRenderer::Job job;
    QVERIFY(ElementRenderer::prepare(9, compact(element), job));
    QVERIFY(!job.element);
    QCOMPARE(job.barcodeData, QStringLiteral("4711-X"));
    const QByteArray expected = ownReply(9, element);

    // The counter moves before the symbol is drawn: the reply keeps the
    // value the request was read with.
    ComSerialNumber::instance()->numIndex(kCounter)->setNumValue(kCounterValue + 1, 0);
    ElementRenderer renderer(QStringLiteral("here.bmp"));
    renderer.draw(job);
    QCOMPARE(job.reply, expected);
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
// 30 marks, each ended by a character that shows nothing, stack as one; so
// is a text with more characters that show nothing on a letter than a
// message's text may hold, or a longer one. A family and a flag are drawn.
void TestRenderService::stackedMarks()
{
    PageFixture f;
    auto client = f.servedClient();
    QVERIFY(client);
    const QString acute(QChar(0x0301));
    const QJsonObject most = textElement("a" + acute.repeated(30));
    QList<QJsonObject> refused {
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
        // Longer than a text may be: letters under selectors, no letter
        // carrying more than it may, and letters alone.
        textElement(StackedMarks::longestSpread() + QChar(0xFE00)),
        textElement(QString(TextMarks::MaxLength + 1, 'a')),
    };
    // A letter under a run of each kind of character that shows nothing.
    for (const StackedMarks::Marked &marked : StackedMarks::pastAndMost()) {
        if (marked.refused)
            refused << textElement(marked.text);
    }
    QList<QByteArray> requests {RenderClient::request(1, most)};
    for (int i = 0; i < refused.size(); ++i) {
        requests << RenderClient::request(quint8(2 + i), refused.at(i));
        QVERIFY(requests.last().size() <= 5 + 65535);
    }
    // What belongs on a character is drawn.
    const QJsonObject sequences = textElement(StackedMarks::family() + StackedMarks::flagOfEngland());
    requests << RenderClient::request(quint8(2 + refused.size()), sequences);
    const QList<RenderClient::Reply> got = exchange(*client, requests);
    QCOMPARE(got.size(), refused.size() + 3);
    QCOMPARE(int(got.first().id), 1);
    QVERIFY(got.first().width > 0);
    QCOMPARE(got.first().width, textImage(most).width());
    for (int i = 0; i < refused.size(); ++i)
        QCOMPARE(got.at(1 + i).raw, header(quint8(2 + i)));
    QCOMPARE(int(got.at(1 + refused.size()).id), 2 + refused.size());
    QCOMPARE(got.at(1 + refused.size()).width, textImage(sequences).width());
    QVERIFY(got.at(1 + refused.size()).width > 0);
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

void TestRenderService::wideElementsWhole_data()
{
    QTest::addColumn<QJsonObject>("element");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<bool>("inkPast");
    for (const WideChecks::Wide &row : WideChecks::wideElements())
        QTest::newRow(row.name) << row.element << row.letter << row.inkPast;
}

// An element wider than a painter draws is answered whole: past the
// painter's last dot every bit is what the same glyphs give before it,
// ink where they are pure black and none where they are white, as the
// element's own image has them there (drawn right even when the rest was
// not). Each image in fresh memory, filled by the allocator with a light
// grey (DirtyHeap) that no reply may carry.
void TestRenderService::wideElementsWhole()
{
    QFETCH(QJsonObject, element);
    QFETCH(QString, letter);
    QFETCH(bool, inkPast);

    PageFixture f;
    QVERIFY(f.hub.wd.writeFile("config/datafile/" + WideChecks::DataFile, WideChecks::dataFileBytes()));
    QCOMPARE(f.hub.hub->database()->loadFile(WideChecks::DataFile), int(ComDatabase::FileOk));
    f.hub.hub->database()->setCurrentRow(0);
    auto client = f.servedClient();
    QVERIFY(client);
    CanvasPool::release();
    const QList<RenderClient::Reply> got = exchange(*client, {RenderClient::request(9, element)});
    QCOMPARE(got.size(), 2);
    const RenderClient::Reply &reply = got.first();

    int kind = 0;
    QVERIFY(ElementRenderer::elementKind(element, kind));
    std::unique_ptr<ComParentModule> own(ComModuleFactory::create(kind, nullptr));
    own->fromJson(element);
    const QImage image = own->image();
    QCOMPARE(reply.width, image.width());
    QCOMPARE(reply.height, image.height());
    QVERIFY(reply.width > WideChecks::PainterLimit);
    const int period = WideChecks::periodOf(*own, letter);
    QVERIFY(period > 0);

    int ink = 0;
    int white = 0;
    int wrong = 0;
    QString first;
    for (int y = 0; y < image.height(); ++y) {
        const uchar *line = image.constScanLine(y);
        for (int x = WideChecks::PainterLimit; x < image.width(); ++x) {
            const uchar same = line[WideChecks::sameColumn(x, WideChecks::PainterLimit, period)];
            if (same != 0 && same != 255)
                continue;
            if (same == 0)
                ++ink;
            else
                ++white;
            if (reply.bit(x, y) != (same == 0) && wrong++ == 0)
                first = QStringLiteral("%1 at %2,%3").arg(same == 0 ? "no ink" : "ink").arg(x).arg(y);
        }
    }
    QVERIFY2(wrong == 0, qPrintable(QStringLiteral("%1 bits wrong, the first: %2").arg(wrong).arg(first)));
    QVERIFY(white > 0);
    if (!inkPast)
        QCOMPARE(ink + white, (image.width() - WideChecks::PainterLimit) * image.height());
}

void TestRenderService::thinPictureKeepsItsLines_data()
{
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<int>("blackColumn"); // -1: row 0 black
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<int>("blackBits");

    QTest::newRow("2 x 1200, left column, shown 1 x 300") << QSize(2, 1200) << 0 << QSize(1, 300) << 300;
    QTest::newRow("25601 x 2, row 0, shown 6400 x 1") << QSize(25601, 2) << -1 << QSize(6400, 1) << 6400;
}

// A thin picture asked for at a size at which sampling shows none of its
// black is answered with its lines, as the editor shows it: a black pixel
// of the picture is a 0 bit of the reply.
void TestRenderService::thinPictureKeepsItsLines()
{
    QFETCH(QSize, pixels);
    QFETCH(int, blackColumn);
    QFETCH(QSize, shown);
    QFETCH(int, blackBits);

    QImage thin(pixels, QImage::Format_Mono);
    thin.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    thin.fill(0);
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            if (x == blackColumn || (blackColumn < 0 && y == 0))
                thin.setPixel(x, y, 1);
        }
    }
    const QJsonObject element {{"mtype", 3}, {"img", ComPictureModule::encodeImg(thin)},
                               {"sWidth", shown.width()}, {"sHeight", shown.height()}};
    PageFixture f;
    auto client = f.servedClient();
    QVERIFY(client);
    const QList<RenderClient::Reply> got = exchange(*client, {RenderClient::request(5, element)});
    QCOMPARE(got.size(), 2);
    const RenderClient::Reply &reply = got.first();
    QCOMPARE(QSize(reply.width, reply.height), shown);
    int black = 0;
    for (int y = 0; y < reply.height; ++y) {
        for (int x = 0; x < reply.width; ++x)
            black += reply.bit(x, y) ? 0 : 1;
    }
    QCOMPARE(black, blackBits);
}

MARKHOST_TEST_MAIN(TestRenderService)
#include "tst_renderservice.moc"
