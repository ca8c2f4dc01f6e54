// The server-mode page and its render service, driven as the user and a
// network client drive them: the page on a plain parent listening on
// 127.0.0.1 at a port found free, boxes answered in their modal loops, and
// every request and reply through the render client on loopback.
#include "TestMain.h"

#include "DirtyHeap.h"
#include "EventLogLines.h"
#include "FakePrinter.h"
#include "FileStamp.h"
#include "HubFixture.h"
#include "MessageBoxAnswerer.h"
#include "PassTimers.h"
#include "ProfileCheck.h"
#include "RenderClient.h"
#include "Screenshots.h"

#include "widgets/IconPushButton.h"
#include "widgets/VirLineEdit.h"
#include "devparam/DevParamWPWidget.h"
#include "devparam/ElementRenderer.h"
#include "devparam/RenderConnection.h"
#include "message/ComBarCodeModule.h"
#include "message/ComBarCodeTextPart.h"
#include "message/ComPictureModule.h"
#include "message/ComTextModule.h"
#include "model/CommUI.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtEndian>

#include <cstring>
#include <memory>

namespace {

const QString kOnTitle = QStringLiteral("服务器模式");
const QString kFailTitle = QStringLiteral("服务器模式开启失败");
const QString kOnText = QStringLiteral("服务器模式开启成功");
const QString kOffText = QStringLiteral("服务器模式关闭成功");
const QString kBadPort = QStringLiteral("端口无效，请输入1到65535之间的数字。");
const QString kInUse = QStringLiteral("地址已被使用，请选择其他地址或端口。");
const QString kSideFile = QStringLiteral("output2.bmp");

const QHostAddress kHost(QHostAddress::LocalHost);
const QHostAddress kHost2(QStringLiteral("127.0.0.2"));

// A port nothing listens on now.
quint16 freePort()
{
    QTcpServer probe;
    return probe.listen(kHost, 0) ? probe.serverPort() : 0;
}

QByteArray compact(const QJsonObject &obj)
{
    return QJsonDocument(obj).toJson(QJsonDocument::Compact);
}

QByteArray header(quint8 id, int w = 0, int h = 0)
{
    const char bytes[] = {'\x1B', '\x03', char(id), char(w >> 8), char(w & 0xFF), char(h >> 8), char(h & 0xFF)};
    return QByteArray(bytes, 7);
}

// The one request every row ends with: a kind no element has, answered by
// the bare header. Whatever the service answered before it comes first.
const quint8 kLastId = 0xEE;
QByteArray lastRequest()
{
    return RenderClient::request(kLastId, QJsonObject{{"mtype", 8}});
}

// A fresh hub and working directory, the page on a plain parent, set to
// listen on 127.0.0.1 at a free port, and the boxes answered.
class PageFixture
{
public:
    PageFixture()
        : port(freePort())
    {
        build();
    }

    // A new page in place of the old one, which goes with its service.
    void rebuild()
    {
        delete page;
        build();
    }

    bool valid() const { return port && mode && entry && clients && enter; }

    void build()
    {
        page = new DevParamWPWidget(&parent);
        page->setListenAddress(kHost);
        mode = page->findChild<QComboBox *>(QStringLiteral("mode_ComboBox"));
        entry = page->findChild<VirLineEdit *>(QStringLiteral("port_LineEdit"));
        clients = page->findChild<QComboBox *>(QStringLiteral("client_ComboBox"));
        enter = page->findChild<IconPushButton *>(QStringLiteral("enter_Button"));
        initialEntry = entry ? entry->text() : QString();
        if (entry)
            entry->setText(QString::number(port));
    }

    void choose(int index) { mode->setCurrentIndex(index); }
    void pressEnter() { QTest::mouseClick(enter, Qt::LeftButton); }

    // The mode chosen and "确定" pressed, with one box expected and answered
    // Ok: that box, or an empty request when not exactly one came.
    MessageBox::Request apply(int index)
    {
        const int before = answers.boxes().size();
        choose(index);
        answers.press(QDialogButtonBox::Ok);
        pressEnter();
        const QList<MessageBox::Request> boxes = answers.boxes().mid(before);
        return boxes.size() == 1 ? boxes.first() : MessageBox::Request{};
    }

    // "开" or "关" and "确定"; true when the success box came, alone.
    bool switchOn()
    {
        const MessageBox::Request box = apply(1);
        return box.title == kOnTitle && box.text == kOnText;
    }

    bool switchOff()
    {
        const MessageBox::Request box = apply(0);
        return box.title == kOnTitle && box.text == kOffText;
    }

    std::unique_ptr<RenderClient> client(const QHostAddress &source = kHost)
    {
        return std::make_unique<RenderClient>(port, source);
    }

    // Switches the service on and connects a client from 127.0.0.1; null
    // unless the page lists it as served.
    std::unique_ptr<RenderClient> servedClient()
    {
        if (!valid() || !switchOn())
            return nullptr;
        auto c = client();
        if (c->open() != RenderClient::Outcome::Open
            || !QTest::qWaitFor([this] { return clients->count() == 1; }))
            return nullptr;
        return c;
    }

    // The page's socket of the client being served; null without one.
    QTcpSocket *servedSocket() const
    {
        for (QTcpSocket *socket : page->findChildren<QTcpSocket *>()) {
            if (socket->state() == QAbstractSocket::ConnectedState)
                return socket;
        }
        return nullptr;
    }

    QStringList listed() const
    {
        QStringList out;
        for (int i = 0; i < clients->count(); ++i)
            out << clients->itemText(i);
        return out;
    }

    HubFixture hub;
    MessageBoxAnswerer answers;
    QWidget parent;
    DevParamWPWidget *page = nullptr;
    QComboBox *mode = nullptr;
    VirLineEdit *entry = nullptr;
    QComboBox *clients = nullptr;
    IconPushButton *enter = nullptr;
    QString initialEntry; // the entry as the page was built
    quint16 port = 0;
};

// Sends the requests one write each, then the closing request; waits for
// its reply and returns the replies that came for these requests, the
// closing one last.
QList<RenderClient::Reply> exchange(RenderClient &client, const QList<QByteArray> &requests)
{
    const int before = client.replies().size();
    for (const QByteArray &r : requests)
        client.write(r);
    client.write(lastRequest());
    const bool closed = QTest::qWaitFor([&client, before] {
        const QList<RenderClient::Reply> got = client.replies();
        return got.size() > before && got.last().id == kLastId;
    }, 10000);
    // Without the closing reply the caller sees the list without it and fails.
    Q_UNUSED(closed);
    return client.replies().mid(before);
}

QJsonObject textElement(const QString &text)
{
    return QJsonObject{{"mtype", 0}, {"text", text}};
}

// A text that takes a while to draw, even on a fast machine.
QJsonObject costlyText()
{
    QJsonObject element = textElement(QString(30, QLatin1Char('W')));
    element.insert(QStringLiteral("pixelSize"), 400);
    return element;
}

// The image of the element that the page would render, drawn by the test.
QImage textImage(const QJsonObject &obj)
{
    ComTextModule element;
    element.fromJson(obj);
    return element.image();
}

void writePeers(const QJsonArray &peers)
{
    QVERIFY(ProfileCheck::write(QStringLiteral("RenderService"), QJsonObject{{"allowedPeers", peers}}));
}

// Compares a bit of the reply with what the element's own image says at
// every pixel the rule fixes: pure black ink (1), pure white none (0).
void checkPureBits(const RenderClient::Reply &reply, const QImage &image)
{
    QCOMPARE(reply.width, image.width());
    QCOMPARE(reply.height, image.height());
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    int black = 0;
    int white = 0;
    for (int y = 0; y < grey.height(); ++y) {
        for (int x = 0; x < grey.width(); ++x) {
            const int v = grey.pixelColor(x, y).red();
            if (v == 0) {
                ++black;
                QVERIFY2(reply.bit(x, y), qPrintable(QStringLiteral("black at %1,%2 sent as 0").arg(x).arg(y)));
            } else if (v == 255) {
                ++white;
                QVERIFY2(!reply.bit(x, y), qPrintable(QStringLiteral("white at %1,%2 sent as 1").arg(x).arg(y)));
            }
        }
    }
    QVERIFY(black > 0);
    QVERIFY(white > 0);
}

// Every bit past the width in each row's last byte is 0.
void checkPadding(const RenderClient::Reply &reply)
{
    QVERIFY(reply.width % 8 != 0);
    for (int y = 0; y < reply.height; ++y) {
        for (int b = reply.width % 8; b < 8; ++b)
            QVERIFY(!reply.rawBit(reply.bytesPerRow() - 1, b, y));
    }
}

// A one-bit BMP of w x h as the side file holds it: each row's bits past
// the width, to the row's 4-byte end, are 0, and the file ends with the
// last row.
void checkBmpPadding(const QByteArray &bmp, int w, int h)
{
    QVERIFY(bmp.size() >= 54);
    const auto *d = reinterpret_cast<const uchar *>(bmp.constData());
    QCOMPARE(int(qFromLittleEndian<quint16>(d + 28)), 1);
    const qint64 offset = qFromLittleEndian<quint32>(d + 10);
    const int stride = (w + 31) / 32 * 4;
    QCOMPARE(qint64(bmp.size()), offset + qint64(stride) * h);
    for (int y = 0; y < h; ++y) {
        const uchar *row = d + offset + qint64(y) * stride;
        for (int bit = w; bit < stride * 8; ++bit) {
            QVERIFY2(!(row[bit / 8] & (0x80 >> (bit % 8))),
                     qPrintable(QStringLiteral("bit %1 of row %2 set").arg(bit).arg(y)));
        }
    }
}

} // namespace

class TestDevParamWPWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void appearance();
    void offByDefault();
    void switchingOn();
    void requests_data();
    void requests();
    void everyKindAnswers();
    void sideFile();
    void sideFileOnlyWhenChanged();
    void textBits();
    void pictureBits();
    void barcodeBits();
    void wideTextHasNothingToDraw();
    void bufferedRequests_data();
    void bufferedRequests();
    void lengthTooLargeWaitsForTheRest();
    void largestRequest();
    void clientThatDoesNotRead();
    void costlyRequestLeavesTheWindowFree();
    void incompleteRequest_data();
    void incompleteRequest();
    void idleClientStays();
    void refusedPeer();
    void printerPeer();
    void peerLists_data();
    void peerLists();
    void invalidPorts_data();
    void invalidPorts();
    void portInUse();
    void portTakenWhileConnected();
    void switchingOffEndsTheClient();
    void endedWhileDrawing();
};

void TestDevParamWPWidget::initTestCase()
{
    // Bytes nobody writes read as 0xa5 (or 0xbe under the sanitizers).
    dirtyHeap();
}

void TestDevParamWPWidget::appearance()
{
    PageFixture f;
    QVERIFY(f.valid());
    f.page->move(0, 0);
    f.parent.resize(800, 422);
    f.parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.parent));

    QCOMPARE(f.page->size(), QSize(800, 422));
    QCOMPARE(f.page->focusPolicy(), Qt::ClickFocus);
    QCOMPARE(f.page->palette().color(QPalette::Window), QColor(204, 204, 204));
    auto *panel = f.page->findChild<QLabel *>(QStringLiteral("panel_Label"));
    QVERIFY(panel);
    QCOMPARE(panel->geometry(), QRect(10, 0, 780, 360));
    QCOMPARE(panel->palette().color(QPalette::Window), QColor(240, 240, 240));
    for (QWidget *control : {static_cast<QWidget *>(f.mode), static_cast<QWidget *>(f.entry),
                             static_cast<QWidget *>(f.clients)}) {
        // The client list wide enough for the longest address and port.
        QCOMPARE(control->size(), QSize(control == f.clients ? 250 : 120, 30));
        QCOMPARE(control->parentWidget(), panel);
    }
    // Labels left of their controls, the three rows top to bottom.
    const QStringList captions{QStringLiteral("服务器模式"), QStringLiteral("端口设置"), QStringLiteral("已连接设备")};
    const QList<QWidget *> controls{f.mode, f.entry, f.clients};
    for (int row = 0; row < 3; ++row) {
        QLabel *label = nullptr;
        for (QLabel *l : panel->findChildren<QLabel *>()) {
            if (l->text() == captions.at(row))
                label = l;
        }
        QVERIFY2(label, qPrintable(captions.at(row)));
        QVERIFY(label->geometry().right() < controls.at(row)->x());
        QVERIFY(qAbs(label->geometry().center().y() - controls.at(row)->geometry().center().y()) <= 2);
        if (row > 0)
            QVERIFY(controls.at(row)->y() > controls.at(row - 1)->geometry().bottom());
    }

    auto *back = f.page->findChild<IconPushButton *>(QStringLiteral("return_Button"));
    QCOMPARE(back, f.page->return_Button);
    QCOMPARE(back->text(), QStringLiteral("返回"));
    QCOMPARE(back->geometry(), QRect(53, 364, 114, 54));
    QCOMPARE(f.enter->text(), QStringLiteral("确定"));
    QCOMPARE(f.enter->geometry(), QRect(169, 364, 114, 54));

    f.entry->setText(QStringLiteral("10000"));
    QVERIFY(saveScreenshot(f.page, QStringLiteral("devparamwpwidget")));
}

void TestDevParamWPWidget::offByDefault()
{
    PageFixture f;
    QVERIFY(f.valid());
    QCOMPARE(f.initialEntry, QStringLiteral("10000"));
    QCOMPARE(f.mode->currentText(), QStringLiteral("关"));
    QCOMPARE(f.mode->count(), 2);
    QCOMPARE(f.mode->itemText(1), QStringLiteral("开"));
    QCOMPARE(f.clients->count(), 0);
    QVERIFY(f.page->findChildren<QTcpServer *>().isEmpty());
    QCOMPARE(f.client()->open(), RenderClient::Outcome::Refused);

    // Chosen but not applied: nothing listens, and the choice stays.
    f.choose(1);
    f.page->hide();
    f.page->show();
    f.page->setParam();
    QCOMPARE(f.mode->currentText(), QStringLiteral("开"));
    QCOMPARE(f.client()->open(), RenderClient::Outcome::Refused);
    QVERIFY(f.answers.boxes().isEmpty());

    // "确定" then starts it.
    QVERIFY(f.switchOn());
    QCOMPARE(f.client()->open(), RenderClient::Outcome::Open);
}

void TestDevParamWPWidget::switchingOn()
{
    PageFixture f;
    QVERIFY(f.valid());
    const MessageBox::Request box = f.apply(1);
    QCOMPARE(box.kind, MessageBox::Kind::Question);
    QCOMPARE(box.title, kOnTitle);
    QCOMPARE(box.text, kOnText);
    QCOMPARE(box.buttons, QDialogButtonBox::StandardButtons(QDialogButtonBox::Ok));
    QCOMPARE(box.defaultButton, QDialogButtonBox::Ok);

    // The mode is applied already: a second "确定" does nothing.
    f.pressEnter();
    QCOMPARE(f.answers.boxes().size(), 1);

    QCOMPARE(ProfileCheck::read(QStringLiteral("RenderService")),
             (QJsonObject{{"RenderService", QJsonObject{{"allowedPeers", QJsonArray{"loopback", "printer"}}}}}));

    auto first = f.client();
    QCOMPARE(first->open(), RenderClient::Outcome::Open);
    const QString listedFirst = QStringLiteral("127.0.0.1:%1").arg(first->localPort());
    QTRY_COMPARE(f.listed(), QStringList{listedFirst});
    QCOMPARE(f.clients->currentIndex(), 0);

    // While it is served the port is closed.
    auto second = f.client();
    QCOMPARE(second->open(), RenderClient::Outcome::Refused);
    f.entry->setText(QStringLiteral("4321"));

    first->close();
    QTRY_VERIFY(f.listed().isEmpty());
    QCOMPARE(f.entry->text(), QString::number(f.port));
    auto third = f.client();
    QCOMPARE(third->open(), RenderClient::Outcome::Open);
    QTRY_COMPARE(f.listed(), QStringList{QStringLiteral("127.0.0.1:%1").arg(third->localPort())});
    QVERIFY(!first->closedByService());
}

void TestDevParamWPWidget::requests_data()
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

void TestDevParamWPWidget::requests()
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
void TestDevParamWPWidget::everyKindAnswers()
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

void TestDevParamWPWidget::sideFile()
{
    PageFixture f;
    auto client = f.servedClient();
    QVERIFY(client);

    const QByteArray marker = "not a bitmap";
    QVERIFY(f.hub.wd.writeFile(kSideFile, marker));
    QList<RenderClient::Reply> got =
        exchange(*client, {RenderClient::request(1, compact(textElement(QString()))),
                           RenderClient::request(2, R"({"mtype":42})")});
    QCOMPARE(got.size(), 3);
    QCOMPARE(got.at(0).raw, header(1));
    QCOMPARE(f.hub.wd.readFile(kSideFile), marker);

    got = exchange(*client, {RenderClient::request(3, compact(textElement(QStringLiteral("A"))))});
    QCOMPARE(got.size(), 2);
    const RenderClient::Reply a = got.at(0);
    QCOMPARE(int(a.id), 3);
    const QByteArray written = f.hub.wd.readFile(kSideFile);
    QVERIFY(written.startsWith("BM"));
    QImage bmp;
    QVERIFY(bmp.loadFromData(written, "BMP"));
    QCOMPARE(bmp.depth(), 1);
    QCOMPARE(bmp.size(), QSize(a.width, a.height));
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x)
            QCOMPARE(bmp.pixelColor(x, y) == QColor(Qt::black), a.bit(x, y));
    }
    // No byte of the file is left from the heap: the same bitmap gives the
    // same file.
    QVERIFY(a.width % 32 != 0);
    checkBmpPadding(written, a.width, a.height);

    // Nothing to draw again: the last bitmap stays.
    exchange(*client, {RenderClient::request(4, compact(textElement(QString())))});
    QCOMPARE(f.hub.wd.readFile(kSideFile), written);
}

// The side file is written when the bitmap changes, not for the same
// bitmap again. A write that fails is ignored: the reply comes all the same,
// and the next bitmap is written, even the same one again.
void TestDevParamWPWidget::sideFileOnlyWhenChanged()
{
    PageFixture f;
    auto client = f.servedClient();
    QVERIFY(client);
    const QByteArray a = compact(textElement(QStringLiteral("A")));
    const QByteArray b = compact(textElement(QStringLiteral("B")));
    const QString path = f.hub.wd.filePath(kSideFile);
    const QString part = path + QStringLiteral(".part");

    QCOMPARE(exchange(*client, {RenderClient::request(1, a)}).size(), 2);
    const QByteArray bitmapA = f.hub.wd.readFile(kSideFile);
    QVERIFY(bitmapA.startsWith("BM"));
    const FileStamp stampA = FileStamp::of(path);
    // The same bitmap again, also under another id: not written.
    QCOMPARE(exchange(*client, {RenderClient::request(1, a), RenderClient::request(2, a)}).size(), 3);
    QVERIFY(FileStamp::of(path) == stampA);

    QCOMPARE(exchange(*client, {RenderClient::request(3, b)}).size(), 2);
    const QByteArray bitmapB = f.hub.wd.readFile(kSideFile);
    QVERIFY(bitmapB.startsWith("BM"));
    QVERIFY(bitmapB != bitmapA);

    // A folder where the new file is written first: the write fails.
    QVERIFY(f.hub.wd.mkpath(kSideFile + QStringLiteral(".part/in-the-way")));
    const QList<RenderClient::Reply> got = exchange(*client, {RenderClient::request(4, a)});
    QCOMPARE(got.size(), 2);
    QCOMPARE(int(got.first().id), 4);
    QVERIFY(got.first().width > 0);
    QCOMPARE(f.hub.wd.readFile(kSideFile), bitmapB);

    QVERIFY(QDir(part).removeRecursively());
    exchange(*client, {RenderClient::request(5, a)});
    QCOMPARE(f.hub.wd.readFile(kSideFile), bitmapA);
    QVERIFY(!QFileInfo::exists(part));
}

void TestDevParamWPWidget::textBits()
{
    PageFixture f;
    auto client = f.servedClient();
    QVERIFY(client);

    // A text with grey edges and a width that leaves padding in each row.
    QJsonObject element;
    QImage image;
    for (int pixelSize = 40; pixelSize < 48 && image.width() % 8 == 0; ++pixelSize) {
        element = textElement(QStringLiteral("Hg8"));
        element.insert(QStringLiteral("pixelSize"), pixelSize);
        image = textImage(element);
    }
    QVERIFY(image.width() % 8 != 0);
    QCOMPARE(image.format(), QImage::Format_Grayscale8);

    const QList<RenderClient::Reply> got = exchange(*client, {RenderClient::request(5, element)});
    QCOMPARE(got.size(), 2);
    checkPureBits(got.first(), image);
    if (QTest::currentTestFailed())
        return;
    checkPadding(got.first());
}

void TestDevParamWPWidget::pictureBits()
{
    PageFixture f;
    QVERIFY(f.valid());

    // 13 x 4: a diagonal, a full column and a black last column, so that
    // the second byte of each row holds both pixels and padding.
    QImage fixture(13, 4, QImage::Format_RGB32);
    fixture.fill(Qt::white);
    for (int y = 0; y < 4; ++y) {
        fixture.setPixel(y * 3, y, qRgb(0, 0, 0));
        fixture.setPixel(5, y, qRgb(0, 0, 0));
        fixture.setPixel(12, y, qRgb(0, 0, 0));
    }
    QVERIFY(fixture.save(f.hub.wd.filePath(QStringLiteral("fixture.png"))));
    ComPictureModule picture;
    QVERIFY(picture.load(f.hub.wd.filePath(QStringLiteral("fixture.png"))));
    QJsonObject plain = picture.toJson(true);
    QJsonObject inverse = plain;
    inverse.insert(QStringLiteral("inverse"), true);

    auto client = f.servedClient();
    QVERIFY(client);
    const QList<RenderClient::Reply> got =
        exchange(*client, {RenderClient::request(1, plain), RenderClient::request(2, inverse)});
    QCOMPARE(got.size(), 3);
    for (const RenderClient::Reply &r : got.mid(0, 2)) {
        QCOMPARE(r.width, 13);
        QCOMPARE(r.height, 4);
        QCOMPARE(r.bytesPerRow(), 2);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 13; ++x)
                QCOMPARE(r.bit(x, y), fixture.pixel(x, y) != qRgb(0, 0, 0));
        }
        // The inverted bits past the width are cleared again.
        checkPadding(r);
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(got.at(0).rows, got.at(1).rows);

    // The side file shows the inverted picture as the element shows it.
    ComPictureModule shown;
    shown.fromJson(inverse);
    QImage bmp;
    QVERIFY(bmp.load(f.hub.wd.filePath(kSideFile), "BMP"));
    QCOMPARE(bmp.size(), QSize(13, 4));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 13; ++x)
            QCOMPARE(bmp.pixelColor(x, y), shown.image().pixelColor(x, y));
    }
    // The inverted bits past the width, and the padding, are cleared there too.
    checkBmpPadding(f.hub.wd.readFile(kSideFile), 13, 4);
}

void TestDevParamWPWidget::barcodeBits()
{
    PageFixture f;
    QVERIFY(f.valid());
    ComBarCodeModule barcode;
    barcode.encoder().setSymbol(20); // Code 128
    barcode.encoder().setHideText(true);
    QVERIFY(barcode.addPart(ComBarCodePart::TextType));
    static_cast<ComBarCodeTextPart *>(barcode.currentPart())->setText(QStringLiteral("123"));
    barcode.generate();
    const QImage image = barcode.image();
    QVERIFY(!image.isNull());

    auto client = f.servedClient();
    QVERIFY(client);
    const QList<RenderClient::Reply> got = exchange(*client, {RenderClient::request(1, barcode.toJson(true))});
    QCOMPARE(got.size(), 2);
    const RenderClient::Reply r = got.first();
    QCOMPARE(r.width, image.width());
    QCOMPARE(r.height, image.height());
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < r.height; ++y) {
        for (int x = 0; x < r.width; ++x)
            QCOMPARE(r.bit(x, y), grey.pixelColor(x, y).red() == 0);
    }
}

// A side beyond 16 bits cannot be told in the header: the reply says there
// is nothing to draw, and the side file keeps the last bitmap.
void TestDevParamWPWidget::wideTextHasNothingToDraw()
{
    PageFixture f;
    QVERIFY(f.valid());
    const QJsonObject wide = textElement(QString(4000, QLatin1Char('W')));
    QVERIFY(textImage(wide).width() > 65535);

    auto client = f.servedClient();
    QVERIFY(client);
    QVERIFY(f.hub.wd.writeFile(kSideFile, "previous"));
    const QList<RenderClient::Reply> got = exchange(*client, {RenderClient::request(6, wide)});
    QCOMPARE(got.size(), 2);
    QCOMPARE(got.first().raw, header(6));
    QCOMPARE(f.hub.wd.readFile(kSideFile), QByteArray("previous"));
}

void TestDevParamWPWidget::bufferedRequests_data()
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

void TestDevParamWPWidget::bufferedRequests()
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
void TestDevParamWPWidget::lengthTooLargeWaitsForTheRest()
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
void TestDevParamWPWidget::largestRequest()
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

// A client pipelines requests with large replies and reads none of them.
// The service answers one request at a time, drawn off the window's thread,
// so the window's timers keep firing, and stops reading while a few of the largest
// replies wait to be written, so what it holds stays bounded. Once the
// client reads, the rest is served: every reply, in order.
void TestDevParamWPWidget::clientThatDoesNotRead()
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

    // Sampled at every turn of the event loop: the longest time between two
    // turns, the most reply bytes waiting, the most request bytes held.
    QElapsedTimer clock;
    qint64 lastTurn = 0;
    qint64 longestGap = 0;
    qint64 mostPending = 0;
    qint64 mostHeld = 0;
    QTimer turns;
    turns.setInterval(0);
    connect(&turns, &QTimer::timeout, this, [&] {
        const qint64 now = clock.elapsed();
        longestGap = qMax(longestGap, now - lastTurn);
        lastTurn = now;
        if (served && connection) {
            mostPending = qMax(mostPending, served->bytesToWrite());
            mostHeld = qMax(mostHeld, served->bytesAvailable() + connection->heldBytes());
        }
    });
    clock.start();
    turns.start();

    QByteArray requests;
    for (int id = 0; id < count; ++id)
        requests += RenderClient::request(quint8(id), element);
    QVERIFY(client->write(requests));
    // Served until the replies back up, then holding there.
    QTRY_VERIFY_WITH_TIMEOUT(served->bytesToWrite() > RenderConnection::MaxPendingBytes, 60000);
    QVERIFY(passTimers(500));
    turns.stop();

    QVERIFY2(longestGap < 500, qPrintable(QStringLiteral("%1 ms between two turns").arg(longestGap)));
    QVERIFY2(mostPending <= RenderConnection::MaxPendingBytes + replySize,
             qPrintable(QStringLiteral("%1 bytes of replies waiting").arg(mostPending)));
    QVERIFY2(mostHeld <= 2 * RenderRequestBuffer::MaxRequestSize,
             qPrintable(QStringLiteral("%1 bytes of requests held").arg(mostHeld)));

    client->holdReading(false);
    QVERIFY(client->waitForReplies(count, 60000));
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
void TestDevParamWPWidget::costlyRequestLeavesTheWindowFree()
{
    const QJsonObject element = costlyText();
    ElementRenderer here(QStringLiteral("here.bmp"));
    QByteArray expected;
    QVERIFY(here.reply(9, compact(element), expected));
    QVERIFY2(expected.size() > 3 * 1000 * 1000 / 8, qPrintable(QString::number(expected.size())));

    PageFixture f;
    auto client = f.servedClient();
    QVERIFY(client);
    int turns = 0;
    QTimer turn;
    turn.setInterval(0);
    connect(&turn, &QTimer::timeout, this, [&turns] { ++turns; });
    turn.start();
    QVERIFY(client->write(RenderClient::request(9, element)));
    QVERIFY(client->waitForReplies(1, 60000));
    turn.stop();
    QCOMPARE(client->replies().first().raw, expected);
    // Drawn in one turn, the reply would come within a handful.
    QVERIFY2(turns >= 50, qPrintable(QStringLiteral("%1 turns").arg(turns)));
}

void TestDevParamWPWidget::incompleteRequest_data()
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
void TestDevParamWPWidget::incompleteRequest()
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
    QVERIFY(client->waitForClosedByService(60000));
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
// waits between requests.
void TestDevParamWPWidget::idleClientStays()
{
    const int limitMs = 500;
    PageFixture f;
    QVERIFY(f.valid());
    f.page->setIncompleteRequestMs(limitMs);
    auto client = f.servedClient();
    QVERIFY(client);
    QVERIFY(passTimers(2 * limitMs));
    const QByteArray a = RenderClient::request(1, compact(textElement(QStringLiteral("A"))));
    QVERIFY(client->writeSplit(a, 8));
    QVERIFY(client->waitForReplies(1));
    QVERIFY(passTimers(2 * limitMs));
    QCOMPARE(exchange(*client, {a}).size(), 2);
    QVERIFY(!client->closedByService());
    QCOMPARE(f.listed().size(), 1);
}

// A peer not on the list: its connection opens and is closed at once, it
// is never listed, and the service goes on listening. Each switch-on logs
// an address once, however often it comes back.
void TestDevParamWPWidget::refusedPeer()
{
    PageFixture f;
    QVERIFY(f.valid());
    writePeers(QJsonArray{"printer"});
    QVERIFY(f.switchOn());

    const char *refused = "Render client refused: 127.0.0.1";
    for (int round = 1; round <= 2; ++round) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            QTest::ignoreMessage(QtDebugMsg, refused);
            auto client = f.client();
            QCOMPARE(client->open(), RenderClient::Outcome::Open);
            // Possibly closed already; if not, a request it will not answer.
            client->write(RenderClient::request(1, R"({"mtype":8})"));
            QVERIFY(client->waitForClosedByService());
            QVERIFY(client->replies().isEmpty());
            QVERIFY(f.listed().isEmpty());
        }
        const QStringList lines = eventLogLines();
        QCOMPARE(lines.size(), round);
        for (const QString &line : lines)
            QVERIFY2(line.endsWith(QStringLiteral("_Render client refused: 127.0.0.1")), qPrintable(line));
        QVERIFY(f.switchOff());
        QVERIFY(f.switchOn());
    }
}

// "printer": the printer link's peer while it is connected, then the address
// it last connected to, kept in the file for the next page.
void TestDevParamWPWidget::printerPeer()
{
    PageFixture f;
    QVERIFY(f.valid());
    writePeers(QJsonArray{"printer"});

    FakePrinter printer;
    QVERIFY2(printer.start(), qPrintable(printer.errorString()));
    CommUI::Config config;
    config.discoveryAddress = kHost;
    config.discoveryPort = printer.discovery()->port();
    config.linkPort = printer.link()->port();
    // No request is ever due while the test runs.
    config.replyWaitMs = 600000;
    auto link = std::make_unique<CommUI>(config);
    QObject::connect(link.get(), &CommUI::stateChanged, f.page, &DevParamWPWidget::printerLinkStateChanged);
    QVERIFY(link->connectPrinter(QStringLiteral("127.0.0.1")));
    QTRY_VERIFY(CommUI::isConnected());
    QCOMPARE(ProfileCheck::member(QStringLiteral("RenderService")).value("lastPrinter").toString(),
             QStringLiteral("127.0.0.1"));

    QVERIFY(f.switchOn());
    QTest::ignoreMessage(QtDebugMsg, "Render client refused: 127.0.0.2");
    auto far = f.client(kHost2);
    QCOMPARE(far->open(), RenderClient::Outcome::Open);
    QVERIFY(far->waitForClosedByService());
    auto near = f.client();
    QCOMPARE(near->open(), RenderClient::Outcome::Open);
    QTRY_COMPARE(f.listed(), QStringList{QStringLiteral("127.0.0.1:%1").arg(near->localPort())});
    near->close();
    QTRY_VERIFY(f.listed().isEmpty());

    // The link goes: its last address stands for the printer.
    link->disConnect();
    link.reset();
    QCOMPARE(CommUI::hostIp(), QString());
    QCOMPARE(ProfileCheck::member(QStringLiteral("RenderService")),
             (QJsonObject{{"allowedPeers", QJsonArray{"printer"}}, {"lastPrinter", "127.0.0.1"}}));
    auto again = f.client();
    QCOMPARE(again->open(), RenderClient::Outcome::Open);
    QTRY_COMPARE(f.listed().size(), 1);
    QVERIFY(!again->closedByService());
    again->close();
    QTRY_VERIFY(f.listed().isEmpty());

    // A new page knows it from the file.
    f.rebuild();
    QVERIFY(f.switchOn());
    auto later = f.client();
    QCOMPARE(later->open(), RenderClient::Outcome::Open);
    QTRY_COMPARE(f.listed().size(), 1);
    QVERIFY(!later->closedByService());
}

void TestDevParamWPWidget::peerLists_data()
{
    QTest::addColumn<QByteArray>("file");        // "RenderService.json" before; null: none
    QTest::addColumn<QStringList>("refused");    // sources tried first, each closed by the page
    QTest::addColumn<QString>("taken");          // then a client from here is served; empty: none
    QTest::addColumn<bool>("rewritten");         // the file holds the default list afterwards

    QTest::newRow("one address")
        << QByteArray(R"({"RenderService":{"allowedPeers":["127.0.0.2"]}})") << QStringList{"127.0.0.1"}
        << "127.0.0.2" << false;
    QTest::newRow("a subnet elsewhere and nonsense")
        << QByteArray(R"({"RenderService":{"allowedPeers":["127.0.0.128/25","nonsense"]}})")
        << QStringList{"127.0.0.1", "127.0.0.2"} << "" << false;
    QTest::newRow("a subnet") << QByteArray(R"({"RenderService":{"allowedPeers":["127.0.0.0/31"]}})")
                              << QStringList{"127.0.0.2"} << "127.0.0.1" << false;
    QTest::newRow("missing file") << QByteArray() << QStringList{} << "127.0.0.1" << true;
    QTest::newRow("damaged file") << QByteArray("{\"RenderService\": {\"allowedPeers\": [") << QStringList{}
                                  << "127.0.0.1" << true;
    QTest::newRow("no list") << QByteArray(R"({"RenderService":{"allowed":["127.0.0.2"]}})") << QStringList{}
                             << "127.0.0.1" << false;
}

void TestDevParamWPWidget::peerLists()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, refused);
    QFETCH(QString, taken);
    QFETCH(bool, rewritten);

    PageFixture f;
    QVERIFY(f.valid());
    if (!file.isNull()) {
        QVERIFY(f.hub.wd.mkpath(QStringLiteral("config/profile")));
        QVERIFY(f.hub.wd.writeFile(QStringLiteral("config/profile/RenderService.json"), file));
    }
    QVERIFY(f.switchOn());
    for (const QString &source : refused) {
        QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("Render client refused: ") + source));
        auto client = f.client(QHostAddress(source));
        QCOMPARE(client->open(), RenderClient::Outcome::Open);
        QVERIFY(client->waitForClosedByService());
        QVERIFY(f.listed().isEmpty());
    }
    if (!taken.isEmpty()) {
        auto client = f.client(QHostAddress(taken));
        QCOMPARE(client->open(), RenderClient::Outcome::Open);
        QTRY_COMPARE(f.listed(), QStringList{taken + QStringLiteral(":%1").arg(client->localPort())});
    }
    const QJsonArray list = ProfileCheck::member(QStringLiteral("RenderService")).value("allowedPeers").toArray();
    if (rewritten)
        QCOMPARE(list, (QJsonArray{"loopback", "printer"}));
}

void TestDevParamWPWidget::invalidPorts_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("afterSuccess"); // switched on and off once before

    for (const char *text : {"abc", "", "0", "70000", "65536", "-1", "12ab"})
        QTest::newRow(text) << QString::fromLatin1(text) << false;
    QTest::newRow("abc after a success") << "abc" << true;
    QTest::newRow("70000 after a success") << "70000" << true;
}

void TestDevParamWPWidget::invalidPorts()
{
    QFETCH(QString, entry);
    QFETCH(bool, afterSuccess);

    PageFixture f;
    QVERIFY(f.valid());
    if (afterSuccess) {
        QVERIFY(f.switchOn());
        QVERIFY(f.switchOff());
    }
    HubFixture::flushDeletes();
    f.entry->setText(entry);
    const MessageBox::Request box = f.apply(1);
    QCOMPARE(box.title, kFailTitle);
    QCOMPARE(box.text, kBadPort);
    QCOMPARE(box.buttons, QDialogButtonBox::StandardButtons(QDialogButtonBox::Ok));
    QCOMPARE(f.mode->currentText(), QStringLiteral("关"));
    QCOMPARE(f.entry->text(), afterSuccess ? QString::number(f.port) : QStringLiteral("0"));
    QVERIFY(f.page->findChildren<QTcpServer *>().isEmpty());
    QCOMPARE(f.client()->open(), RenderClient::Outcome::Refused);

    // Applied as off: "关" and "确定" do nothing, "开" with a good port works.
    f.pressEnter();
    f.entry->setText(QString::number(f.port));
    QVERIFY(f.switchOn());
}

void TestDevParamWPWidget::portInUse()
{
    PageFixture f;
    QVERIFY(f.valid());
    QTcpServer other;
    QVERIFY(other.listen(kHost, f.port));

    MessageBox::Request box = f.apply(1);
    QCOMPARE(box.title, kFailTitle);
    QCOMPARE(box.text, kInUse);
    QCOMPARE(f.mode->currentText(), QStringLiteral("关"));
    QCOMPARE(f.entry->text(), QStringLiteral("0"));
    HubFixture::flushDeletes();
    QVERIFY(f.page->findChildren<QTcpServer *>().isEmpty());

    // After a success elsewhere the entry falls back to that port.
    const quint16 good = freePort();
    f.entry->setText(QString::number(good));
    QVERIFY(f.switchOn());
    QVERIFY(f.switchOff());
    f.entry->setText(QString::number(f.port));
    box = f.apply(1);
    QCOMPARE(box.title, kFailTitle);
    QCOMPARE(box.text, kInUse);
    QCOMPARE(f.mode->currentText(), QStringLiteral("关"));
    QCOMPARE(f.entry->text(), QString::number(good));
}

// Another server takes the port while a client holds the service: when the
// client leaves, the page shows the service off instead of claiming it runs.
void TestDevParamWPWidget::portTakenWhileConnected()
{
    PageFixture f;
    auto client = f.servedClient();
    QVERIFY(client);

    auto other = std::make_unique<QTcpServer>();
    QVERIFY(other->listen(kHost, f.port));
    const int boxes = f.answers.boxes().size();
    client->close();
    QTRY_COMPARE(f.mode->currentText(), QStringLiteral("关"));
    QCOMPARE(f.entry->text(), QString::number(f.port));
    QVERIFY(f.listed().isEmpty());
    QCOMPARE(f.answers.boxes().size(), boxes);
    HubFixture::flushDeletes();
    QVERIFY(f.page->findChildren<QTcpServer *>().isEmpty());

    // "关" and "确定" change nothing; "开" works once the port is free.
    f.pressEnter();
    QCOMPARE(f.answers.boxes().size(), boxes);
    other.reset();
    QVERIFY(f.switchOn());
    auto next = f.client();
    QCOMPARE(next->open(), RenderClient::Outcome::Open);
    QTRY_COMPARE(f.listed().size(), 1);
}

void TestDevParamWPWidget::switchingOffEndsTheClient()
{
    PageFixture f;
    auto client = f.servedClient();
    QVERIFY(client);

    QVERIFY(f.switchOff());
    QVERIFY(f.listed().isEmpty());
    QVERIFY(client->waitForClosedByService());
    HubFixture::flushDeletes();
    QVERIFY(f.page->findChildren<QTcpServer *>().isEmpty());
    QCOMPARE(f.client()->open(), RenderClient::Outcome::Refused);
    QCOMPARE(f.mode->currentText(), QStringLiteral("关"));
}

// The service switched off, and the page destroyed, while a costly request
// is being drawn: its reply goes nowhere (the sanitizers see the element
// freed, and no use of what is gone), and a new client gets its own replies
// only.
void TestDevParamWPWidget::endedWhileDrawing()
{
    const QJsonObject costly = costlyText();
    PageFixture f;
    auto client = f.servedClient();
    QVERIFY(client);
    QPointer<RenderConnection> connection = f.servedSocket()->findChild<RenderConnection *>();
    QVERIFY(connection);
    QVERIFY(client->write(RenderClient::request(1, costly)));
    // Being drawn (a fast machine may have drawn it already).
    QTRY_VERIFY(connection->isDrawing() || !client->replies().isEmpty());
    QVERIFY(f.switchOff());
    QVERIFY(client->waitForClosedByService());
    QVERIFY(f.switchOn());
    auto next = f.client();
    QCOMPARE(next->open(), RenderClient::Outcome::Open);
    QTRY_COMPARE(f.listed().size(), 1);
    const QList<RenderClient::Reply> got = exchange(*next, {RenderClient::request(2, R"({"mtype":8})")});
    QCOMPARE(got.size(), 2);
    QCOMPARE(got.first().raw, header(2));
    QVERIFY(client->replies().size() <= 1);

    connection = f.servedSocket()->findChild<RenderConnection *>();
    QVERIFY(connection);
    QVERIFY(next->write(RenderClient::request(3, costly)));
    QTRY_VERIFY(connection->isDrawing() || next->replies().size() > 1);
    f.rebuild();
    QVERIFY(next->waitForClosedByService());
    QVERIFY(f.switchOn());
}

MARKHOST_TEST_MAIN(TestDevParamWPWidget)
#include "tst_devparamwpwidget.moc"
