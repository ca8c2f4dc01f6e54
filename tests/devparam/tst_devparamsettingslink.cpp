// The code, communication and system settings pages against the fake
// printer on 127.0.0.1, through the program's own wiring of the hub to the
// link: what a page stores goes out with the next request, once.
#include "TestMain.h"

#include "LinkedPage.h"
#include "MessageBoxAnswerer.h"
#include "PageFixture.h"
#include "widgets/IconPushButton.h"
#include "widgets/VirLineEdit.h"
#include "devparam/DevParamCMWidget.h"
#include "devparam/DevParamCSWidget.h"
#include "devparam/DevParamHCWidget.h"
#include "message/ComDateTimeCode.h"

#include <QJsonArray>

// Test slots that drive the code, communication and system settings pages through their linked
// fixture and inspect the requests that reach the fake printer.
class TestDevParamSettingsLink : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void hourTableGoesWhole();
    void bufferClearGoesOnce();
    void debounceGoes();
};

void TestDevParamSettingsLink::initTestCase()
{
    // Registering the socket state type lets signals that carry it be queued or recorded by signal
    // spies; without it they cannot.
    qRegisterMetaType<QAbstractSocket::SocketState>();
}

void TestDevParamSettingsLink::hourTableGoesWhole()
{
    LinkedPage<DevParamHCWidget> p;
    QVERIFY(p.connectLink());
    // Each test loads the page from the records first, so the edit starts from the values the page
    // shows on a visit.
    p.page->setParam();
    auto *field = p.child<VirLineEdit>(QStringLiteral("codeField5"));
    field->clear();
    QTest::keyClicks(field, QStringLiteral("F5"));
    // The store runs inside the received helper's call, which must report success before any
    // request is looked at.
    QVERIFY(p.received.whileOneIsOnItsWay([&p] { p.page->setParamToMachine(); }));

    // waitFor gives the index of the first received request carrying DateTimeCode.hour, or a
    // negative value if none came.
    const int carried = p.received.waitFor({QStringLiteral("DateTimeCode"), QStringLiteral("hour")});
    QVERIFY(carried >= 0);
    // Waiting for two more requests after that one gives a duplicate the chance to arrive, so the
    // count of one that follows means the change went out only once.
    QVERIFY(p.received.waitForAfter(carried, 2));
    QCOMPARE(p.received.count({QStringLiteral("DateTimeCode")}), 1);
    // The whole 24-entry hour table is expected, the built-in codes with only entry 5 replaced by
    // "F5", not just the one changed field.
    QStringList hours = ComDateTimeCode::builtInCodes(ComDateTimeCode::Field::Hour);
    hours[5] = QStringLiteral("F5");
    QCOMPARE(hours.size(), 24);
    QCOMPARE(compact(p.received.all().at(carried)),
             compact({{"DateTimeCode", QJsonObject {{"hour", QJsonArray::fromStringList(hours)}}}}));
}

void TestDevParamSettingsLink::bufferClearGoesOnce()
{
    LinkedPage<DevParamCSWidget> p;
    QVERIFY(p.connectLink());
    p.page->setParam();
    MessageBoxAnswerer answers;
    // The answer is set before the click, so the confirmation box the clear button opens is
    // answered with Yes and the clear goes ahead.
    answers.press(QDialogButtonBox::Yes);
    auto *clear = p.child<IconPushButton>(QStringLiteral("clear_Button"));
    QVERIFY(p.received.whileOneIsOnItsWay([clear] { QTest::mouseClick(clear, Qt::LeftButton); }));

    const int carried = p.received.waitFor({QStringLiteral("ProtocolP"), QStringLiteral("clear")});
    QVERIFY(carried >= 0);
    QVERIFY(p.received.waitForAfter(carried, 2));
    QCOMPARE(p.received.count({QStringLiteral("ProtocolP")}), 1);
    QCOMPARE(compact(p.received.all().at(carried)), compact({{"ProtocolP", QJsonObject {{"clear", true}}}}));
}

void TestDevParamSettingsLink::debounceGoes()
{
    LinkedPage<DevParamCMWidget> p;
    QVERIFY(p.connectLink());
    p.page->setParam();
    auto *field = p.child<VirLineEdit>(QStringLiteral("cleanDbc_LineEdit"));
    field->clear();
    QTest::keyClicks(field, QStringLiteral("250"));
    // Return commits the typed value to the field before the page stores it.
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(p.received.whileOneIsOnItsWay([&p] { p.page->setParamToMachine(); }));

    const int carried = p.received.waitFor({QStringLiteral("Misc"), QStringLiteral("dbc_clean")});
    QVERIFY(carried >= 0);
    QVERIFY(p.received.waitForAfter(carried, 2));
    QCOMPARE(p.received.count({QStringLiteral("Misc")}), 1);
    // The typed "250" must arrive as the number 250 under Misc.dbc_clean, not as text.
    QCOMPARE(compact(p.received.all().at(carried)), compact({{"Misc", QJsonObject {{"dbc_clean", 250}}}}));
}

MARKHOST_TEST_MAIN(TestDevParamSettingsLink)
#include "tst_devparamsettingslink.moc"
