// The server-mode page and what its render service makes: the page's look,
// switching the service on and off, the port, the allowed peers and the
// client served, the service ended under a request being drawn; the
// reply's bits for each kind of element and the side file. How the service
// takes requests and clients is tested in tst_renderservice.
#include "TestMain.h"

#include "DirtyHeap.h"
#include "EventLogLines.h"
#include "FileStamp.h"
#include "FakePrinter.h"
#include "RenderServiceFixture.h"
#include "Screenshots.h"

#include "devparam/ElementRenderer.h"
#include "devparam/RenderConnection.h"
#include "message/ComBarCodeModule.h"
#include "message/ComBarCodeTextPart.h"
#include "message/ComPictureModule.h"
#include "model/CommUI.h"

#include <QLabel>
#include <QPointer>
#include <QTransform>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace RenderServiceTest;

class TestDevParamWPWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void appearance();
    void offByDefault();
    void switchingOn();
    void sideFile();
    void sideFileOnlyWhenChanged();
    void textBits();
    void turnedTextBits();
    void pictureBits();
    void barcodeBits();
    void wideTextHasNothingToDraw();
    void refusedPeer();
    void resetBeforeTaken();
    void printerPeer();
    void peerLists_data();
    void peerLists();
    void invalidPorts_data();
    void invalidPorts();
    void portInUse();
    void portTakenWhileConnected();
    void switchingOffEndsTheClient();
    void endedWhileDrawing();
    void nextClientAfterOneEndedWhileDrawing_data();
    void nextClientAfterOneEndedWhileDrawing();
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
    QVERIFY(QTest::qWaitForWindowExposed(&f.parent, kPatienceMs));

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

// A text turned askew sends ink only where the turned text is dark, none
// round the turned box (once all ink: the image library's see-through
// corners read as black).
void TestDevParamWPWidget::turnedTextBits()
{
    PageFixture f;
    auto client = f.servedClient();
    QVERIFY(client);

    QJsonObject upright = textElement(QStringLiteral("Turned 42"));
    upright.insert(QStringLiteral("pixelSize"), 40);
    QJsonObject turned = upright;
    turned.insert(QStringLiteral("direc"), 45);
    const QImage library = textImage(upright).transformed(QTransform().rotate(45), Qt::FastTransformation);

    const QList<RenderClient::Reply> got = exchange(*client, {RenderClient::request(5, turned)});
    QCOMPARE(got.size(), 2);
    const RenderClient::Reply &r = got.first();
    QCOMPARE(r.width, library.width());
    QCOMPARE(r.height, library.height());
    int outside = 0;
    for (int y = 0; y < r.height; ++y) {
        for (int x = 0; x < r.width; ++x) {
            if (qAlpha(library.pixel(x, y)) != 0)
                continue;
            ++outside;
            QVERIFY2(!r.bit(x, y), qPrintable(QStringLiteral("ink at %1,%2, outside the turned text").arg(x).arg(y)));
        }
    }
    QVERIFY(outside > r.width * r.height / 4);
    checkPureBits(r, textImage(turned));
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

// A client that connects and resets its connection before the page takes
// it (the event loop has not run in between) leaves a socket that never
// learnt its address: the refusal names it "unknown", in the debug output
// and the event log, rather than nothing. The next client is served.
void TestDevParamWPWidget::resetBeforeTaken()
{
    PageFixture f;
    QVERIFY(f.valid());
    QVERIFY(f.switchOn());

    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    QVERIFY(fd >= 0);
    sockaddr_in service {};
    service.sin_family = AF_INET;
    service.sin_port = htons(f.port);
    service.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = ::connect(fd, reinterpret_cast<const sockaddr *>(&service), sizeof service) == 0;
    // Closed with a zero linger time: a reset, not a goodbye.
    const linger reset {1, 0};
    const bool lingerSet = ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset) == 0;
    ::close(fd);
    QVERIFY(connected);
    QVERIFY(lingerSet);

    QTest::ignoreMessage(QtDebugMsg, "Render client refused: unknown");
    QTRY_COMPARE(eventLogLines().size(), 1);
    const QString line = eventLogLines().first();
    QVERIFY2(line.endsWith(QStringLiteral("_Render client refused: unknown")), qPrintable(line));
    QVERIFY(f.listed().isEmpty());

    auto next = f.client();
    QCOMPARE(next->open(), RenderClient::Outcome::Open);
    QTRY_COMPARE(f.listed(), QStringList{QStringLiteral("127.0.0.1:%1").arg(next->localPort())});
    QVERIFY(!next->closedByService());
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

void TestDevParamWPWidget::nextClientAfterOneEndedWhileDrawing_data()
{
    QTest::addColumn<bool>("switchedOff"); // else the client leaves

    QTest::newRow("the client leaves") << false;
    QTest::newRow("the service switched off") << true;
}

// A client leaves, or the service is switched off, while its costly text is
// drawn; the next client asks for a letter, which the window's thread would
// draw at once were the drawing thread idle. It is drawn after the costly
// text: its reply is its own, and the side file, written as each is drawn,
// ends with the letter.
void TestDevParamWPWidget::nextClientAfterOneEndedWhileDrawing()
{
    QFETCH(bool, switchedOff);

    PageFixture f;
    auto client = f.servedClient();
    QVERIFY(client);
    QPointer<RenderConnection> connection = f.servedSocket()->findChild<RenderConnection *>();
    QVERIFY(connection);
    QVERIFY(client->write(RenderClient::request(1, costlyText())));
    QTRY_VERIFY(connection->isDrawing() || !client->replies().isEmpty());
    if (switchedOff) {
        QVERIFY(f.switchOff());
        QVERIFY(client->waitForClosedByService());
        QVERIFY(f.switchOn());
    } else {
        client->close();
        QTRY_VERIFY(f.listed().isEmpty());
    }

    auto next = f.client();
    QCOMPARE(next->open(), RenderClient::Outcome::Open);
    QTRY_COMPARE(f.listed().size(), 1);
    const QJsonObject letter = textElement(QStringLiteral("A"));
    ElementRenderer here(QStringLiteral("here.bmp"));
    QByteArray expected;
    QVERIFY(here.reply(2, compact(letter), expected));
    const QList<RenderClient::Reply> got = exchange(*next, {RenderClient::request(2, compact(letter))});
    QCOMPARE(got.size(), 2);
    QCOMPARE(got.first().raw, expected);
    QCOMPARE(QImage(kSideFile).size(), textImage(letter).size());
}

MARKHOST_TEST_MAIN(TestDevParamWPWidget)
#include "tst_devparamwpwidget.moc"
