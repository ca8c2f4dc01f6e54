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

    // What the printer received, found by what it carries.
    const PrinterRequests &received() const { return m_link.received; }
    // Whether every request but the one at index is empty: nothing else
    // went to the printer.
    bool restEmpty(int index) const
    {
        const QList<QJsonObject> all = received().all();
        for (int i = 0; i < all.size(); ++i) {
            if (i != index && !all.at(i).isEmpty())
                return false;
        }
        return true;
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
    QVERIFY(printer.received().whileOneIsOnItsWay([page] { page->setParamToMachine(); }));

    // One request carries the formats, all four, and nothing else goes.
    const int carried = printer.received().waitFor({"DateTimeCode", "formats"});
    QVERIFY(carried >= 0);
    QVERIFY(printer.received().waitForAfter(carried, 2));
    const QJsonArray four = QJsonArray(three) << codes({Tok::Year, '-', Tok::Month});
    const QJsonObject expected {{"DateTimeCode", QJsonObject {{"formats", four}}}};
    QCOMPARE(printer.received().all().at(carried), expected);
    QVERIFY(printer.restEmpty(carried));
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
    // The cycle runs.
    QTRY_VERIFY(!printer.received().all().isEmpty());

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
    bool pressed = false;
    QVERIFY(printer.received().whileOneIsOnItsWay([page, &pressed] { pressed = PageChecks::press(page, "enter_Button"); }));
    QVERIFY(pressed);

    // One request carries the list with both bases, or none carries
    // anything.
    const Carried list {"CustomBaseList", "list"};
    int carried = -1;
    if (addOctal) {
        carried = printer.received().waitFor(list);
        QVERIFY(carried >= 0);
        QVERIFY(printer.received().waitForAfter(carried, 2));
        const QJsonObject oct {{"name", "OCT"}, {"bits", "01234567"}};
        QCOMPARE(printer.received().all().at(carried),
                 (QJsonObject {{"CustomBaseList", QJsonObject {{"list", QJsonArray {hex, oct}}}}}));
    } else {
        QVERIFY(printer.received().waitForLater(2));
        QCOMPARE(printer.received().count(list), 0);
    }
    QVERIFY(printer.restEmpty(carried));
}

MARKHOST_TEST_MAIN(TestDevParamLink)
#include "tst_devparamlink.moc"
