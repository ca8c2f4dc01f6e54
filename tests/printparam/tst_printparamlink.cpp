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
    qRegisterMetaType<QAbstractSocket::SocketState>();
}

void TestPrintParamLink::refreshAsksAndShows()
{
    LinkedPage<PrintParamDWWidget> p;
    QVERIFY(p.connectLink());
    // The printer answers the request for live values with them.
    QObject::connect(p.printer.link(), &FakeLinkServer::frameReceived, p.printer.link(), [&p](const QByteArray &raw) {
        if (raw.contains("requestCur"))
            p.printer.link()->queueReply(
                FakeReply::frame({{"Encoder", QJsonObject {{"curSpeed", 12.5}, {"curLenLevel", 1}}}}));
    });
    const int before = p.requests().size();
    QTest::mouseClick(p.child<IconPushButton>(QStringLiteral("update_Button")), Qt::LeftButton);

    QTRY_COMPARE(p.child<VirLineEdit>(QStringLiteral("curSpeed_LineEdit"))->text(), QStringLiteral("12.5"));
    QCOMPARE(p.child<VirLineEdit>(QStringLiteral("curLenLevel_LineEdit"))->text(), QStringLiteral("低"));
    const QList<QJsonObject> asked = p.requestsWith(before, QStringLiteral("Encoder"));
    QCOMPARE(asked.size(), 1);
    QCOMPARE(compact(asked.first()), compact({{"Encoder", QJsonObject {{"requestCur", -1}}}}));
}

void TestPrintParamLink::storeSendsOnlyTheChange()
{
    LinkedPage<PrintParamDWWidget> p;
    QVERIFY(p.connectLink());
    p.page->setParam();
    auto *width = p.child<VirLineEdit>(QStringLiteral("validLenWidth_LineEdit"));
    width->setText(QStringLiteral("250"));
    emit width->virEnter();
    const int before = p.requests().size();
    QVERIFY(p.page->setParamToMachine());

    QVERIFY(!p.nextRequests(3).isEmpty());
    const QList<QJsonObject> sent = p.requestsWith(before, QStringLiteral("Encoder"));
    QCOMPARE(sent.size(), 1);
    QCOMPARE(compact(sent.first()), compact({{"Encoder", QJsonObject {{"lenWidth", 250}}}}));
}

void TestPrintParamLink::cleaningGoesOncePerReport()
{
    LinkedPage<PrintParamISWidget> p;
    QVERIFY(p.connectLink());
    p.page->loadInkBox(0);
    auto *clean = p.child<IconPushButton>(QStringLiteral("cleanNozzle_Button"));
    const int before = p.requests().size();
    QTest::mouseClick(clean, Qt::LeftButton);
    QTest::mouseClick(clean, Qt::LeftButton);
    QVERIFY(!p.nextRequests(3).isEmpty());
    QList<QJsonObject> sent = p.requestsWith(before, QStringLiteral("InkBox_0"));
    QCOMPARE(sent.size(), 1);
    QCOMPARE(compact(sent.first()), compact({{"InkBox_0", QJsonObject {{"clean", 20}}}}));

    // Pressed again before the printer reported another value: nothing.
    int mark = p.requests().size();
    QTest::mouseClick(clean, Qt::LeftButton);
    QVERIFY(!p.nextRequests(3).isEmpty());
    QVERIFY(p.requestsWith(mark, QStringLiteral("InkBox_0")).isEmpty());

    // The printer reports the cleaning done; the next press goes out.
    p.printer.link()->queueReply(FakeReply::frame({{"InkBox_0", QJsonObject {{"clean", 0}}}}));
    QVERIFY(!p.nextRequests(2).isEmpty());
    mark = p.requests().size();
    QTest::mouseClick(clean, Qt::LeftButton);
    QVERIFY(!p.nextRequests(3).isEmpty());
    sent = p.requestsWith(mark, QStringLiteral("InkBox_0"));
    QCOMPARE(sent.size(), 1);
    QCOMPARE(compact(sent.first()), compact({{"InkBox_0", QJsonObject {{"clean", 20}}}}));
}

MARKHOST_TEST_MAIN(TestPrintParamLink)
#include "tst_printparamlink.moc"
