// The home page in the main window: its counters follow the printer's
// replies, its serial number follows the counter it shows, and its buttons
// do what they say without asking.
#include "MessageBoxAnswerer.h"
#include "PrinterRequests.h"
#include "TestMain.h"
#include "WindowFixture.h"

#include "app/HomeMesgWidget.h"
#include "message/ComNumIndex.h"
#include "message/ComSerialNumber.h"
#include "model/DevParam.h"
#include "widgets/IconPushButton.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

namespace {

QString text(const WindowFixture &f, const char *name)
{
    return f.child<QLabel>(QLatin1String(name))->text();
}

// The serial-number box: caption, value, repeat count.
QStringList serialBox(const WindowFixture &f)
{
    return {text(f, "serial_Label"), text(f, "serial_Value"), text(f, "reCount_Value")};
}

QJsonObject counter(int index, int curNum, int reCount)
{
    return {{"index", index}, {"numValue", QJsonObject {{"curNum", curNum}, {"reCount", reCount}}}};
}

QJsonObject counterReply(int index, int curNum, int reCount)
{
    return {{"NumCtrl", QJsonObject {{"NumIndex", QJsonArray {counter(index, curNum, reCount)}}}}};
}

} // namespace

class TestHomeMesgWidget : public QObject
{
    Q_OBJECT
private slots:
    void startsAtZero();
    void printCountReplyRefreshesBothCounters();
    void shownCounterAndItsTitle_data();
    void shownCounterAndItsTitle();
    void steppedCounterShowsOnlyWhileOnShow();
    void printerCountingShowsWhileOnShow_data();
    void printerCountingShowsWhileOnShow();
    void subtotalResetGoesOutWithoutAQuestion();
    void subtotalResetRefusedWithoutTheLink();
    void serialNumberButtonShowsItsPage();
    void updateFieldButtonStaysHidden();
};

void TestHomeMesgWidget::startsAtZero()
{
    WindowFixture f;
    QCOMPARE(text(f, "subPrint_Value"), QStringLiteral("0"));
    QCOMPARE(text(f, "print_Value"), QStringLiteral("0"));
    QCOMPARE(serialBox(f), (QStringList {"序列号1:", "0", "0"}));
    auto *home = f.window->findChild<HomeMesgWidget *>();
    QCOMPARE(home->size(), QSize(800, 235));
    QCOMPARE(home->palette().color(QPalette::Window), QColor(204, 204, 204));
    for (const char *hidden : {"countOut_Label", "countOut_Value", "serialOut_Label", "serialOut_Value"})
        QVERIFY2(f.child<QLabel>(QLatin1String(hidden))->isHidden(), hidden);
}

void TestHomeMesgWidget::printCountReplyRefreshesBothCounters()
{
    WindowFixture f;
    DevParam::instance()->fromJson({{"PrintCount", QJsonObject {{"subPrint", 12}, {"print", 34567}}}});
    QCOMPARE(text(f, "subPrint_Value"), QStringLiteral("12"));
    QCOMPARE(text(f, "print_Value"), QStringLiteral("34567"));
    // Also while the home page is hidden.
    f.window->intterface_Handle(Page_PrintParam);
    DevParam::instance()->fromJson({{"PrintCount", QJsonObject {{"subPrint", 0}, {"print", 34568}}}});
    QCOMPARE(text(f, "subPrint_Value"), QStringLiteral("0"));
    QCOMPARE(text(f, "print_Value"), QStringLiteral("34568"));
}

void TestHomeMesgWidget::shownCounterAndItsTitle_data()
{
    QTest::addColumn<int>("show");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("repeat");
    // Counter 4 holds 4711 printed twice; the others hold their defaults.
    QTest::newRow("counter 4") << 4 << "序列号5:" << "4711" << "2";
    QTest::newRow("counter 0") << 0 << "序列号1:" << "0" << "0";
    QTest::newRow("last counter") << 23 << "序列号24:" << "0" << "0";
    // A "show" that names no counter reads nothing outside the counters.
    QTest::newRow("24") << 24 << "序列号25:" << "0" << "0";
    QTest::newRow("-1") << -1 << "序列号0:" << "0" << "0";
}

void TestHomeMesgWidget::shownCounterAndItsTitle()
{
    QFETCH(int, show);
    QFETCH(QString, title);
    QFETCH(QString, value);
    QFETCH(QString, repeat);
    WindowFixture f;
    DevParam *hub = DevParam::instance();
    hub->fromJson(counterReply(4, 4711, 2));
    QCOMPARE(hub->serialNumber()->numIndex(4)->curNum(), 4711);
    // From another counter, so that every row is a change.
    hub->fromJson({{"NumCtrl", QJsonObject {{"show", show == 7 ? 8 : 7}}}});
    hub->fromJson({{"NumCtrl", QJsonObject {{"show", show}}}});
    QCOMPARE(hub->serialNumber()->show(), show);

    // The home page loads it when it is shown.
    f.window->intterface_Handle(Page_Home);
    QCOMPARE(serialBox(f), (QStringList {title, value, repeat}));
}

void TestHomeMesgWidget::steppedCounterShowsOnlyWhileOnShow()
{
    WindowFixture f;
    ComSerialNumber *serial = DevParam::instance()->serialNumber();
    serial->setShow(2);
    serial->numIndex(2)->setMin(100);
    serial->numIndex(2)->setMax(999);
    serial->numIndex(2)->setStepLength(1);
    serial->numIndex(2)->setRepetition(1);
    serial->numIndex(2)->setNumValue(100, 0);
    serial->markUsed({2});
    QSignalSpy changed(serial, &ComSerialNumber::numChangSignal);

    serial->stepUsed();
    QCOMPARE(changed.count(), 1);
    const QString shown = text(f, "serial_Value");
    QCOMPARE(shown, QString::number(changed.last().at(0).toLongLong()));

    // Hidden, the page keeps its labels until it is shown and loads again.
    f.window->intterface_Handle(Page_Editor1);
    serial->stepUsed();
    QCOMPARE(changed.count(), 2);
    QCOMPARE(text(f, "serial_Value"), shown);
    f.window->intterface_Handle(Page_Home);
    QCOMPARE(text(f, "serial_Value"), QString::number(changed.last().at(0).toLongLong()));
}

void TestHomeMesgWidget::printerCountingShowsWhileOnShow_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("repeat");

    // Counter 0 is shown at 0, counter 5 stands at 300, printed twice.
    QTest::newRow("shown counter steps") << counterReply(0, 17, 1) << "序列号1:" << "17" << "1";
    QTest::newRow("another counter steps") << counterReply(5, 301, 0) << "序列号1:" << "0" << "0";
    QTest::newRow("printer names another counter")
        << QJsonObject {{"NumCtrl", QJsonObject {{"show", 5}}}} << "序列号6:" << "300" << "2";
    const QJsonObject both {{"NumIndex", QJsonArray {counter(0, 18, 0), counter(5, 302, 0)}}};
    QTest::newRow("every counter in one reply") << QJsonObject {{"NumCtrl", both}} << "序列号1:" << "18" << "0";
}

// The printer does the counting: each reply that moves the shown counter
// shows on the home page at once while it is on show, and when it is
// shown again otherwise.
void TestHomeMesgWidget::printerCountingShowsWhileOnShow()
{
    QFETCH(QJsonObject, reply);
    QFETCH(QString, title);
    QFETCH(QString, value);
    QFETCH(QString, repeat);

    WindowFixture f;
    DevParam *hub = DevParam::instance();
    hub->fromJson(counterReply(5, 300, 2));
    QCOMPARE(text(f, "serial_Value"), QStringLiteral("0"));

    hub->fromJson(reply);
    QCOMPARE(serialBox(f), (QStringList {title, value, repeat}));

    // Hidden, the page keeps its labels until it is shown and loads again.
    f.window->intterface_Handle(Page_Editor1);
    hub->fromJson(counterReply(hub->serialNumber()->show(), 4711, 0));
    QCOMPARE(text(f, "serial_Value"), value);
    f.window->intterface_Handle(Page_Home);
    QCOMPARE(text(f, "serial_Value"), QStringLiteral("4711"));
}

void TestHomeMesgWidget::subtotalResetGoesOutWithoutAQuestion()
{
    qRegisterMetaType<QAbstractSocket::SocketState>();
    WindowFixture f;
    QVERIFY2(f.printerStarted(), qPrintable(f.errorString()));
    QVERIFY(f.connectPrinter());
    MessageBoxAnswerer noBoxes;
    auto *home = f.window->findChild<HomeMesgWidget *>();
    home->setLocked(false);

    PrinterRequests received(f.printer.link());
    QTest::mouseClick(f.child<IconPushButton>("subRest_Button"), Qt::LeftButton);
    QCOMPARE(noBoxes.boxes().size(), 0);
    // Sent once, and not again.
    const int reset = received.waitFor({"PrintCount", "subRest"});
    QVERIFY(reset >= 0);
    QVERIFY(received.waitForAfter(reset, 2));
    const QList<QJsonObject> resets = received.carrying({"PrintCount"});
    QCOMPARE(resets.size(), 1);
    QCOMPARE(resets.first().value("PrintCount").toObject(), QJsonObject({{"subRest", 1}}));
}

// The printer keeps the counts: a reset given while the link is down would
// be forgotten unsent when it connects.
void TestHomeMesgWidget::subtotalResetRefusedWithoutTheLink()
{
    WindowFixture f;
    auto *home = f.window->findChild<HomeMesgWidget *>();
    home->setLocked(false);
    DevParam::instance()->toJson(false);

    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    QTest::mouseClick(f.child<IconPushButton>("subRest_Button"), Qt::LeftButton);
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().constFirst().kind, MessageBox::Kind::Warning);
    QCOMPARE(answers.boxes().constFirst().title, QStringLiteral("小计复位"));
    QCOMPARE(answers.boxes().constFirst().text, QStringLiteral("未连接设备"));
    QVERIFY(!DevParam::instance()->toJson(false).contains("PrintCount"));
}

void TestHomeMesgWidget::serialNumberButtonShowsItsPage()
{
    WindowFixture f;
    f.window->findChild<HomeMesgWidget *>()->setLocked(false);
    QTest::mouseClick(f.child<IconPushButton>("numCtrl_Button"), Qt::LeftButton);
    QCOMPARE(f.child<QLabel>("interface_Label")->text(), QStringLiteral("313"));
}

void TestHomeMesgWidget::updateFieldButtonStaysHidden()
{
    WindowFixture f;
    auto *home = f.window->findChild<HomeMesgWidget *>();
    QVERIFY(!home->isUpdateFieldShown());
    home->setLocked(false);
    home->setLocked(true);
    QVERIFY(!home->isUpdateFieldShown());
    QSignalSpy update(home, &HomeMesgWidget::updatefield);
    home->updateField_Button_Clicked();
    QCOMPARE(update.count(), 1);
}

MARKHOST_TEST_MAIN(TestHomeMesgWidget)
#include "tst_homemesgwidget.moc"
