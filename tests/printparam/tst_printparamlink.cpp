// The pages against the fake printer on 127.0.0.1, through the program's own
// wiring of the hub to the link (HubLink): what a page's action puts into
// the next frame, and what a scripted reply shows on the page.
#include "TestMain.h"

#include "LinkedPage.h"
#include "PageFixture.h"
#include "widgets/IconPushButton.h"
#include "widgets/VirLineEdit.h"
#include "printparam/PrintParamDWWidget.h"
#include "printparam/PrintParamISWidget.h"

class TestPrintParamLink : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void refreshAsksAndShows();
    void storeSendsOnlyTheChange();
    void cleaningGoesOncePerReport();
};

void TestPrintParamLink::initTestCase()
{
    // Registers QAbstractSocket::SocketState with the meta-type system, which Qt needs before
    // socket state signals can be queued or watched by a spy.
    qRegisterMetaType<QAbstractSocket::SocketState>();
}

void TestPrintParamLink::refreshAsksAndShows()
{
    LinkedPage<PrintParamDWWidget> p;
    QVERIFY(p.connectLink());
    // The printer answers the request for live values with them.
    QObject::connect(p.printer.link(), &FakeLinkServer::frameReceived, p.printer.link(), [&p](const QByteArray &raw) {
        // Matches the raw bytes of each incoming frame, so any frame that holds the text
        // requestCur gets the scripted Encoder reply with the live values.
        if (raw.contains("requestCur"))
            p.printer.link()->queueReply(
                FakeReply::frame({{"Encoder", QJsonObject {{"curSpeed", 12.5}, {"curLenLevel", 1}}}}));
    });
    auto *update = p.child<IconPushButton>(QStringLiteral("update_Button"));
    // The click runs inside whileOneIsOnItsWay, whose result must be true for the test to go on.
    QVERIFY(p.received.whileOneIsOnItsWay([update] { QTest::mouseClick(update, Qt::LeftButton); }));

    QTRY_COMPARE(p.child<VirLineEdit>(QStringLiteral("curSpeed_LineEdit"))->text(), QStringLiteral("12.5"));
    // The reply carried curLenLevel 1, and the page shows that level as the text compared here,
    // not as the number.
    QCOMPARE(p.child<VirLineEdit>(QStringLiteral("curLenLevel_LineEdit"))->text(), QStringLiteral("低"));
    const int asked = p.received.waitFor({QStringLiteral("Encoder"), QStringLiteral("requestCur")});
    QVERIFY(asked >= 0);
    // Waiting past the request before counting lets any further frames arrive, so a count of one
    // Encoder frame proves the click asked only once, with requestCur set to -1.
    QVERIFY(p.received.waitForAfter(asked, 2));
    QCOMPARE(p.received.count({QStringLiteral("Encoder")}), 1);
    QCOMPARE(compact(p.received.all().at(asked)), compact({{"Encoder", QJsonObject {{"requestCur", -1}}}}));
}

void TestPrintParamLink::storeSendsOnlyTheChange()
{
    LinkedPage<PrintParamDWWidget> p;
    QVERIFY(p.connectLink());
    // The page is filled before the width is edited, so the stored frame holding only lenWidth 250
    // shows that the unchanged fields are left out.
    p.page->setParam();
    auto *width = p.child<VirLineEdit>(QStringLiteral("validLenWidth_LineEdit"));
    width->setText(QStringLiteral("250"));
    // The entry's virEnter signal is emitted by hand, as though the operator had finished typing
    // 250.
    emit width->virEnter();
    bool stored = false;
    // setParamToMachine's own result is captured inside the wait, so both the frame and the
    // method's return are checked.
    QVERIFY(p.received.whileOneIsOnItsWay([&p, &stored] { stored = p.page->setParamToMachine(); }));
    QVERIFY(stored);

    const int carried = p.received.waitFor({QStringLiteral("Encoder"), QStringLiteral("lenWidth")});
    QVERIFY(carried >= 0);
    QVERIFY(p.received.waitForAfter(carried, 2));
    QCOMPARE(p.received.count({QStringLiteral("Encoder")}), 1);
    QCOMPARE(compact(p.received.all().at(carried)), compact({{"Encoder", QJsonObject {{"lenWidth", 250}}}}));
}

void TestPrintParamLink::cleaningGoesOncePerReport()
{
    LinkedPage<PrintParamISWidget> p;
    QVERIFY(p.connectLink());
    p.page->loadInkBox(0);
    auto *clean = p.child<IconPushButton>(QStringLiteral("cleanNozzle_Button"));
    // The frame expected from a cleaning press: group InkBox_0, key clean, value 20.
    const Carried cleaning {QStringLiteral("InkBox_0"), QStringLiteral("clean"), 20};
    // Two clicks in quick succession; the later count of one InkBox_0 frame shows the second press
    // sent nothing.
    QVERIFY(p.received.whileOneIsOnItsWay([clean] {
        QTest::mouseClick(clean, Qt::LeftButton);
        QTest::mouseClick(clean, Qt::LeftButton);
    }));
    const int first = p.received.waitFor(cleaning);
    QVERIFY(first >= 0);
    QVERIFY(p.received.waitForAfter(first, 2));
    QCOMPARE(p.received.count({QStringLiteral("InkBox_0")}), 1);
    QCOMPARE(compact(p.received.all().at(first)), compact({{"InkBox_0", QJsonObject {{"clean", 20}}}}));

    // Pressed again before the printer reported another value: nothing.
    QTest::mouseClick(clean, Qt::LeftButton);
    // waitForLater gives a stray frame time to arrive before the count is checked again.
    QVERIFY(p.received.waitForLater(2));
    QCOMPARE(p.received.count({QStringLiteral("InkBox_0")}), 1);

    // The printer reports the cleaning done; the next press goes out.
    LinkReplies replies(p.link.get());
    p.printer.link()->queueReply(FakeReply::frame({{"InkBox_0", QJsonObject {{"clean", 0}}}}));
    // The press below only counts once the reported clean value of 0 has arrived; pressing earlier
    // would still be refused.
    QVERIFY(replies.waitFor({QStringLiteral("InkBox_0"), QStringLiteral("clean"), 0}) >= 0);
    QTest::mouseClick(clean, Qt::LeftButton);
    // The search starts after the first frame, so the earlier cleaning frame cannot be found
    // again.
    const int second = p.received.waitFor(cleaning, first + 1);
    QVERIFY(second > first);
    QVERIFY(p.received.waitForAfter(second, 2));
    QCOMPARE(p.received.count({QStringLiteral("InkBox_0")}), 2);
    QCOMPARE(compact(p.received.all().at(second)), compact({{"InkBox_0", QJsonObject {{"clean", 20}}}}));
}

MARKHOST_TEST_MAIN(TestPrintParamLink)
#include "tst_printparamlink.moc"
