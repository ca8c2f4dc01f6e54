#ifndef RENDERSERVICEFIXTURE_H
#define RENDERSERVICEFIXTURE_H

// The server-mode page over a fresh hub and working directory, listening on
// 127.0.0.1 at a port found free, its boxes answered in their modal loops,
// and what the tests of the page and of its render service check replies
// and side files with. Every request and reply goes through the render
// client on loopback.

#include "HubFixture.h"
#include "MessageBoxAnswerer.h"
#include "Patience.h"
#include "ProfileCheck.h"
#include "RenderClient.h"

#include "widgets/IconPushButton.h"
#include "widgets/VirLineEdit.h"
#include "devparam/DevParamWPWidget.h"
#include "message/ComTextModule.h"

#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QtEndian>

#include <memory>

namespace RenderServiceTest {

const QString kOnTitle = QStringLiteral("服务器模式");
const QString kFailTitle = QStringLiteral("服务器模式开启失败");
const QString kOnText = QStringLiteral("服务器模式开启成功");
const QString kOffText = QStringLiteral("服务器模式关闭成功");
const QString kBadPort = QStringLiteral("端口无效，请输入1到65535之间的数字。");
const QString kInUse = QStringLiteral("地址已被使用，请选择其他地址或端口。");
const QString kSideFile = QStringLiteral("output2.bmp");

const QHostAddress kHost(QHostAddress::LocalHost);
const QHostAddress kHost2(QStringLiteral("127.0.0.2"));

// A port nothing listens on now, and that nothing takes later on its own:
// one below the range the system hands out to sockets that bind no port
// themselves. A port of that range, found free and given up, may be handed to
// any client meanwhile, in this process or another test's: the page's
// listen then fails, or a client that expects to be refused connects to
// itself, as a socket does whose own port is the one it connects to.
inline quint16 freePort()
{
    int first = 32768;
    QFile range(QStringLiteral("/proc/sys/net/ipv4/ip_local_port_range"));
    if (range.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> ends = range.readAll().simplified().split(' ');
        bool ok = false;
        const int read = ends.value(0).toInt(&ok);
        if (ok && read > 2048)
            first = read;
    }
    const int lowest = 1024;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto port = static_cast<quint16>(QRandomGenerator::global()->bounded(lowest, first));
        QTcpServer probe;
        if (probe.listen(kHost, port))
            return port;
    }
    return 0;
}

inline QByteArray compact(const QJsonObject &obj)
{
    return QJsonDocument(obj).toJson(QJsonDocument::Compact);
}

inline QByteArray header(quint8 id, int w = 0, int h = 0)
{
    const char bytes[] = {'\x1B', '\x03', char(id), char(w >> 8), char(w & 0xFF), char(h >> 8), char(h & 0xFF)};
    return QByteArray(bytes, 7);
}

// The one request every row ends with: a kind no element has, answered by
// the bare header. Whatever the service answered before it comes first.
const quint8 kLastId = 0xEE;
inline QByteArray lastRequest()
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
            || !QTest::qWaitFor([this] { return clients->count() == 1; }, kPatienceMs))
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
inline QList<RenderClient::Reply> exchange(RenderClient &client, const QList<QByteArray> &requests)
{
    const int before = client.replies().size();
    for (const QByteArray &r : requests)
        client.write(r);
    client.write(lastRequest());
    const bool closed = QTest::qWaitFor([&client, before] {
        const QList<RenderClient::Reply> got = client.replies();
        return got.size() > before && got.last().id == kLastId;
    }, kPatienceMs);
    // Without the closing reply the caller sees the list without it and fails.
    Q_UNUSED(closed);
    return client.replies().mid(before);
}

inline QJsonObject textElement(const QString &text)
{
    return QJsonObject{{"mtype", 0}, {"text", text}};
}

// A text that takes a while to draw, even on a fast machine.
inline QJsonObject costlyText()
{
    QJsonObject element = textElement(QString(30, QLatin1Char('W')));
    element.insert(QStringLiteral("pixelSize"), 400);
    return element;
}

// The image of the element that the page would render, drawn by the test.
inline QImage textImage(const QJsonObject &obj)
{
    ComTextModule element;
    element.fromJson(obj);
    return element.image();
}

inline void writePeers(const QJsonArray &peers)
{
    QVERIFY(ProfileCheck::write(QStringLiteral("RenderService"), QJsonObject{{"allowedPeers", peers}}));
}

// Compares a bit of the reply with what the element's own image says at
// every pixel the rule fixes: pure black ink (1), pure white none (0).
inline void checkPureBits(const RenderClient::Reply &reply, const QImage &image)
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
inline void checkPadding(const RenderClient::Reply &reply)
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
inline void checkBmpPadding(const QByteArray &bmp, int w, int h)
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

} // namespace RenderServiceTest

#endif // RENDERSERVICEFIXTURE_H
