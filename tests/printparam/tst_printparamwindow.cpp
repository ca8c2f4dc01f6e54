// The print-parameter hub and its pages in the real main window: reached
// from the home menu and the home page, each page loaded when it is shown,
// and, against the fake printer on 127.0.0.1, what the simulated print and
// a stored print group put into the frames.
#include "TestMain.h"
#include "WindowFixture.h"

#include "PageFixture.h"
#include "PrinterRequests.h"
#include "app/HomeListWidget.h"
#include "app/HomeMesgWidget.h"
#include "widgets/IconPushButton.h"
#include "widgets/VirLineEdit.h"
#include "model/DevPrintMode.h"
#include "printparam/PrintParamDSWidget.h"
#include "printparam/PrintParamDWWidget.h"
#include "printparam/PrintParamNCWidget.h"
#include "printparam/PrintParamRPWidget.h"
#include "printparam/PrintParamSJWidget.h"
#include "printparam/PrintParamSeWidget.h"
#include "printparam/PrintParamWidget.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QTableWidget>

namespace {

// Wraps WindowFixture for these tests: the constructor makes the message folder, shows the main
// window and unlocks the HomeMesgWidget before any click is sent.
struct Window : WindowFixture
{
    Window()
    {
        // writeMesg writes into config/mesg under the fixture's working directory, so the folder
        // is made here first.
        wd.mkpath(QStringLiteral("config/mesg"));
        window->show();
        window->findChild<HomeMesgWidget *>()->setLocked(false);
    }
    // Found by type, so the first PrintParamWidget in the window is taken, or null if there is
    // none.
    PrintParamWidget *hub() const { return window->findChild<PrintParamWidget *>(); }
    // Tests compare this label with page codes: "301" for the hub, "317" for the speed page, "313"
    // for the serial-number page and "001" for home.
    QString pageCode() const { return child<QLabel>(QStringLiteral("interface_Label"))->text(); }
    QString status() const { return child<QLabel>(QStringLiteral("msgLabel"))->text(); }
    // Puts the members straight into the DevParam singleton, as a printer answer would, without
    // going over any link.
    void reply(const QJsonObject &members) { DevParam::instance()->fromJson(members); }
    // A message file with one text element.
    void writeMesg(const QString &name) const
    {
        // One text element (mtype 0) at the origin whose text is the file name.
        const QJsonObject text {{"mtype", 0}, {"text", name}, {"x", 0}, {"y", 0}};
        const QJsonObject mesg {{"fileName", name}, {"modules", QJsonArray {text}}};
        // QVERIFY in a void helper leaves only this helper when the write fails; the failure is
        // recorded and the calling test carries on.
        QVERIFY(wd.writeFile(QStringLiteral("config/mesg/") + name, QJsonDocument(QJsonObject {{"Mesg", mesg}}).toJson()));
    }
};

} // namespace

// Each slot builds its own Window, so the window, its pages and the fake printer start afresh per
// test, while DevParam::instance() is the one object all of them share.
class TestPrintParamWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void hubFromTheHomeMenu();
    void pagesLoadWhenShown();
    void serialNumberPageFromTheHomePage();
    void remoteModeReloadsThePrintModePage();
    void simulatedPrintGoesOncePerFrame();
    void storedGroupOpensTheMarkedFile();
};

void TestPrintParamWindow::initTestCase()
{
    // QAbstractSocket::SocketState has to be registered before it can travel through queued
    // connections or be recorded by a QSignalSpy, so it is done once before any test.
    qRegisterMetaType<QAbstractSocket::SocketState>();
}

// The values are in DevParam before the hub is opened, so the hub has to show what is already
// there.
void TestPrintParamWindow::hubFromTheHomeMenu()
{
    Window f;
    // The checks below expect mode 2 to appear in oneHeadValue_3 and temp 45 to appear in
    // oneHeadValue_6 as "45℃".
    f.reply({{"PrintMode", QJsonObject {{"mode", 2}}}, {"InkBox_0", QJsonObject {{"temp", 45}}}});
    // The hub is reached in two clicks: the home menu button first, then the print-parameter entry
    // of HomeListWidget.
    QTest::mouseClick(f.child<IconPushButton>(QStringLiteral("mainMenu_Button")), Qt::LeftButton);
    QTest::mouseClick(f.window->findChild<HomeListWidget *>()->printParam_Button, Qt::LeftButton);
    QCOMPARE(f.pageCode(), QStringLiteral("301"));
    QVERIFY(f.hub()->isVisible());
    QCOMPARE(f.hub()->pos(), QPoint(0, 58));
    QCOMPARE(f.hub()->findChild<QLabel *>(QStringLiteral("oneHeadValue_3"))->text(), QStringLiteral("计数模式"));
    QCOMPARE(f.hub()->findChild<QLabel *>(QStringLiteral("oneHeadValue_6"))->text(), QStringLiteral("45℃"));
}

void TestPrintParamWindow::pagesLoadWhenShown()
{
    Window f;
    // The hub is open before the page values arrive, so the checks below show that each page reads
    // DevParam when it is shown rather than when it is built.
    f.window->intterface_Handle(Page_PrintParam);
    // The model goes in a reply of its own, ahead of the page values, so it is already in DevParam
    // when they arrive.
    f.reply({{"Misc", QJsonObject {{"model", 2}}}});
    f.reply({{"PrintMode", QJsonObject {{"couCount", 42}}},
             {"InkBox_0", QJsonObject {{"flipH", 1}, {"dFlipH", 2}}},
             {"Encoder", QJsonObject {{"pulse", 1024}}},
             {"PrintMap", QJsonObject {{"joinMode", 2}}}});
    PrintParamWidget *hub = f.hub();
    // Each button's object name is paired with the page it must bring up; the name doubles as the
    // failure message.
    const QList<QPair<const char *, QWidget *>> buttons {{"rePrint_Button", hub->rPW},
                                                         {"reversal_Button", hub->seW},
                                                         {"dynamicSet_Button", hub->dSW},
                                                         {"setJoin_Button", hub->SJW},
                                                         {"delayWide_Button", hub->dWW}};
    for (const auto &[name, page] : buttons) {
        // The hub is reopened on each round so that the next button is reachable, and each page
        // must show while the hub stays visible.
        f.window->intterface_Handle(Page_PrintParam);
        QTest::mouseClick(hub->findChild<IconPushButton *>(QLatin1String(name)), Qt::LeftButton);
        QVERIFY2(page->isVisible(), name);
        QVERIFY(hub->isVisible());
    }
    // How each reply member lands in a field: couCount 42 as text "42", flipH 1 and dFlipH 2 as
    // combo indexes, joinMode 2 as the head combo's item data (not its index), and pulse 1024 as
    // text.
    QCOMPARE(hub->rPW->findChild<VirLineEdit *>(QStringLiteral("couCount_LineEdit"))->text(), QStringLiteral("42"));
    QCOMPARE(hub->seW->findChild<QComboBox *>(QStringLiteral("head1FlipH_ComboBox"))->currentIndex(), 1);
    QCOMPARE(hub->dSW->findChild<QComboBox *>(QStringLiteral("dFlipH_ComboBox"))->currentIndex(), 2);
    QCOMPARE(hub->SJW->findChild<QComboBox *>(QStringLiteral("head_ComboBox"))->currentData().toInt(), 2);
    QCOMPARE(hub->dWW->findChild<VirLineEdit *>(QStringLiteral("pulseEachRound_LineEdit"))->text(),
             QStringLiteral("1024"));

    // Confirming the speed page goes back to the hub and says so (over the
    // link: while it is down the page refuses).
    QCOMPARE(f.pageCode(), QStringLiteral("317"));
    QVERIFY(f.connectPrinter());
    // The speed page is the last one the loop showed, so its enter button is the one on screen.
    QTest::mouseClick(hub->dWW->enter_Button, Qt::LeftButton);
    QCOMPARE(f.pageCode(), QStringLiteral("301"));
    QVERIFY(!hub->dWW->isVisible());
    QCOMPARE(f.status(), QStringLiteral("延迟字宽参数已保存"));
}

// The serial-number page is reached from the home page rather than through the hub, and its return
// button goes back to home ("001"), not to the hub ("301").
void TestPrintParamWindow::serialNumberPageFromTheHomePage()
{
    Window f;
    f.window->intterface_Handle(Page_Home);
    QTest::mouseClick(f.child<IconPushButton>(QStringLiteral("numCtrl_Button")), Qt::LeftButton);
    QCOMPARE(f.pageCode(), QStringLiteral("313"));
    QVERIFY(f.hub()->nCW->isVisible());
    QTest::mouseClick(f.hub()->nCW->findChild<IconPushButton *>(QStringLiteral("return_Button")), Qt::LeftButton);
    QCOMPARE(f.pageCode(), QStringLiteral("001"));
    QVERIFY(!f.hub()->nCW->isVisible());
}

// The print-mode page is never shown here, yet setMode_command alone has to bring mode 2 from
// DevParam into its combo box.
void TestPrintParamWindow::remoteModeReloadsThePrintModePage()
{
    Window f;
    PrintParamRPWidget *page = f.hub()->rPW;
    f.reply({{"PrintMode", QJsonObject {{"mode", 2}}}});
    f.window->setMode_command();
    QCOMPARE(page->findChild<QComboBox *>(QStringLiteral("mode_ComboBox"))->currentIndex(), 2);
}

void TestPrintParamWindow::simulatedPrintGoesOncePerFrame()
{
    Window f;
    // errorString becomes the failure text if the fake printer did not start.
    QVERIFY2(f.printerStarted(), qPrintable(f.errorString()));
    QVERIFY(f.connectPrinter());
    // Two requests must have reached the fake printer before the clicks, so the clicks fall into
    // an exchange that is already running.
    QVERIFY(f.waitForRequests(2));
    f.window->intterface_Handle(Page_PrintParam);
    auto *simulate = f.hub()->findChild<IconPushButton *>(QStringLiteral("simulationPrint_Button"));
    QTest::mouseClick(f.hub()->findChild<IconPushButton *>(QStringLiteral("rightShift_Button")), Qt::LeftButton);

    // Two clicks before the next request (one on its way meanwhile): one
    // request carries it, and the two after it do not.
    PrinterRequests received(f.printer.link());
    // Matches any request whose "EU2L" object carries a "simulate" member.
    const Carried simulation {QStringLiteral("EU2L"), QStringLiteral("simulate")};
    QVERIFY(received.whileOneIsOnItsWay([simulate] {
        QTest::mouseClick(simulate, Qt::LeftButton);
        QTest::mouseClick(simulate, Qt::LeftButton);
    }));
    // waitFor gives the index of the first matching request, negative if none came.
    const int first = received.waitFor(simulation);
    QVERIFY2(first >= 0, qPrintable(simulation.text()));
    QVERIFY(received.waitForAfter(first, 2));
    // Two clicks within one frame make one request, and that request carries simulate 1, not 2.
    QCOMPARE(received.count(simulation), 1);
    QCOMPARE(received.all().at(first).value(QStringLiteral("EU2L")).toObject(), (QJsonObject {{"simulate", 1}}));

    // After that frame, a click asks again, once.
    QTest::mouseClick(simulate, Qt::LeftButton);
    // The search starts past the first match so that the earlier request is not found again.
    const int second = received.waitFor(simulation, first + 1);
    QVERIFY2(second > first, qPrintable(simulation.text()));
    QVERIFY(received.waitForAfter(second, 1));
    QCOMPARE(received.count(simulation), 2);
    QCOMPARE(received.all().at(second).value(QStringLiteral("EU2L")).toObject(), (QJsonObject {{"simulate", 1}}));
}

void TestPrintParamWindow::storedGroupOpensTheMarkedFile()
{
    Window f;
    QVERIFY2(f.printerStarted(), qPrintable(f.errorString()));
    f.writeMesg(QStringLiteral("a.msg"));
    f.writeMesg(QStringLiteral("b.msg"));
    // The reply is queued before connecting so that the first answer puts mode 3 into DevParam;
    // QTRY_COMPARE waits until it has arrived.
    f.printer.link()->queueReply(FakeReply::frame({{"PrintMode", QJsonObject {{"mode", 3}}}}));
    QVERIFY(f.connectPrinter());
    QTRY_COMPARE(DevParam::instance()->printMode()->mode(), 3);

    // The group on the print mode page, the marker on b.msg.
    f.window->intterface_Handle(Page_PrintMode);
    PrintParamRPWidget *page = f.hub()->rPW;
    QVERIFY(page->isVisible());
    // Hands the page the two names as the file picker's selectListSignals would, in this order.
    page->selectListSignalsHandle({"a.msg", "b.msg"});
    auto *table = page->findChild<QTableWidget *>(QStringLiteral("fileTableWidget"));
    // Column 3 of row 1 is the marker cell of b.msg, the second name handed over.
    emit table->cellClicked(1, 3);
    // "确定" while a request written before it is still on its way.
    PrinterRequests received(f.printer.link());
    QVERIFY(received.whileOneIsOnItsWay([page] { QTest::mouseClick(page->enter_Button, Qt::LeftButton); }));
    QCOMPARE(f.pageCode(), QStringLiteral("301"));
    QCOMPARE(f.status(), QStringLiteral("打印模式参数已保存"));
    const Carried group {QStringLiteral("PrintMode"), QStringLiteral("group")};
    const int stored = received.waitFor(group);
    QVERIFY2(stored >= 0, qPrintable(group.text()));
    // compact is applied to both sides; the group keeps the handed-over order, with delay 0 for
    // each file.
    QCOMPARE(compact(received.all().at(stored).value(QStringLiteral("PrintMode")).toObject()),
             compact({{"group", QJsonArray {QJsonObject {{"delay", 0}, {"fileName", "a.msg"}},
                                            QJsonObject {{"delay", 0}, {"fileName", "b.msg"}}}}}));

    // The start opens the marked file first, then asks the printer to
    // start, once.
    auto *start = f.child<IconPushButton>(QStringLiteral("startPrint_Button"));
    QVERIFY(received.whileOneIsOnItsWay([start] { QTest::mouseClick(start, Qt::LeftButton); }));
    // The status names b.msg, the marked file, which is opened before the start request goes out.
    QCOMPARE(f.status(), QStringLiteral("信息已经切换：b.msg"));
    // Only a setupEvent whose value is 1 counts as the start request.
    const Carried startAsked {QStringLiteral("EU2L"), QStringLiteral("setupEvent"), 1};
    const int started = received.waitFor(startAsked);
    QVERIFY2(started >= 0, qPrintable(startAsked.text()));
    QVERIFY(received.waitForAfter(started, 1));
    // Counted without a value, so no second setupEvent of any value may have gone out.
    QCOMPARE(received.count({QStringLiteral("EU2L"), QStringLiteral("setupEvent")}), 1);
}

MARKHOST_TEST_MAIN(TestPrintParamWindow)
#include "tst_printparamwindow.moc"
