// What the date-format and the custom-bases page store reaches the printer:
// a hub wired to a link with the program's HubLink, against the fake
// printer on 127.0.0.1, the requests read where the printer receives them.
#include "TestMain.h"

#include "widgets/VirLineEdit.h"
#include "devparam/DevParamCBWidget.h"
#include "devparam/DevParamDFWidget.h"
#include "HubFixture.h"
#include "LoopbackLink.h"
#include "message/ComDateTimeCode.h"
#include "model/DevParam.h"
#include "PageChecks.h"

#include <QJsonArray>

namespace {

// A hub on a link to the fake printer; requests follow replies quickly.
class PrinterOnLoopback
{
public:
    // Connects; the first reply is the given one, every later one empty.
    bool connect(const QJsonObject &firstReply)
    {
        m_link.printer.link()->queueReply(FakeReply::frame(firstReply));
        return m_link.connectPrinter() && QTest::qWaitFor([this] { return m_link.link->isConnected(); }, kPatienceMs);
    }

    // The requests the printer received so far, the opening frame left out.
    QList<QJsonObject> requests() { return m_link.requests(); }

    // Waits until count requests have come after the first seen ones, and
    // returns those. A request the host sent just before may be among them.
    QList<QJsonObject> requestsAfter(int seen, int count)
    {
        if (!QTest::qWaitFor([&] { return requests().size() >= seen + count; }, kPatienceMs))
            return {};
        return requests().mid(seen, count);
    }

    HubFixture f;

private:
    LoopbackLink m_link {f.hub, steadyLinkTiming(30)};
};

QJsonArray codes(const QList<int> &format)
{
    QJsonArray array;
    for (int code : format)
        array.append(code);
    return array;
}

} // namespace

class TestDevParamLink : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void addedDateFormatGoesToThePrinter();
    void customBasesGoOnlyWhenChanged_data();
    void customBasesGoOnlyWhenChanged();
};

void TestDevParamLink::initTestCase()
{
    qRegisterMetaType<QAbstractSocket::SocketState>();
}

void TestDevParamLink::addedDateFormatGoesToThePrinter()
{
    PrinterOnLoopback printer;
    using Tok = ComDateTimeCode::Token;
    const QJsonArray three {codes({Tok::Year, Tok::Month, Tok::Day}), codes({Tok::Day, '.', Tok::Month}),
                            codes({Tok::Hour, ':', Tok::Minute})};
    QVERIFY(printer.connect({{"DateTimeCode", QJsonObject {{"formats", three}}}}));
    QTRY_COMPARE(printer.f.hub->dateTimeCode()->formats().size(), 3);

    QWidget parent;
    auto *page = new DevParamDFWidget(&parent);
    page->setHub(printer.f.hub);
    parent.show();
    page->setParam();
    QVERIFY(PageChecks::compose(page, {"yyyy_Button", "symbol_Button_2", "mM_Button", "addItem_Button"}));
    const int seen = printer.requests().size();
    page->setParamToMachine();

    // Among the next requests exactly one carries the formats: all four.
    const QList<QJsonObject> sent = printer.requestsAfter(seen, 4);
    QCOMPARE(sent.size(), 4);
    const QJsonArray four = QJsonArray(three) << codes({Tok::Year, '-', Tok::Month});
    const QJsonObject expected {{"DateTimeCode", QJsonObject {{"formats", four}}}};
    QCOMPARE(sent.count(expected), 1);
    QCOMPARE(sent.count(QJsonObject()), 3);
}

void TestDevParamLink::customBasesGoOnlyWhenChanged_data()
{
    QTest::addColumn<bool>("addOctal");
    QTest::newRow("OCT added") << true;
    QTest::newRow("unchanged") << false;
}

void TestDevParamLink::customBasesGoOnlyWhenChanged()
{
    QFETCH(bool, addOctal);

    PrinterOnLoopback printer;
    const QJsonObject hex {{"name", "HEX"}, {"bits", "0123456789ABCDEF"}};
    QVERIFY(printer.connect({{"CustomBaseList", QJsonObject {{"list", QJsonArray {hex}}}}}));
    QVERIFY(!printer.requestsAfter(0, 1).isEmpty());

    QWidget parent;
    auto *page = new DevParamCBWidget(&parent);
    page->setHub(printer.f.hub);
    parent.show();
    page->setParam();
    if (addOctal) {
        PageChecks::type(page->findChild<VirLineEdit *>("newName_LineEdit"), QStringLiteral("OCT"));
        PageChecks::type(page->findChild<VirLineEdit *>("newBits_LineEdit"), QStringLiteral("01234567"));
        QVERIFY(PageChecks::press(page, "addItem_Button"));
    }
    const int seen = printer.requests().size();
    QVERIFY(PageChecks::press(page, "enter_Button"));

    // Among the next requests one carries the list with both bases, or
    // none carries anything.
    const QList<QJsonObject> sent = printer.requestsAfter(seen, 4);
    QCOMPARE(sent.size(), 4);
    const QJsonObject oct {{"name", "OCT"}, {"bits", "01234567"}};
    const QJsonObject expected {{"CustomBaseList", QJsonObject {{"list", QJsonArray {hex, oct}}}}};
    QCOMPARE(sent.count(expected), addOctal ? 1 : 0);
    QCOMPARE(sent.count(QJsonObject()), addOctal ? 3 : 4);
}

MARKHOST_TEST_MAIN(TestDevParamLink)
#include "tst_devparamlink.moc"
