// Print control as the main window runs it: the start button against the
// fake printer on 127.0.0.1, what the printer's state, print mode and print
// events show, and the sheet zoom that follows the print height and the
// heads in use.
#include "HeldNotices.h"
#include "MessageBoxAnswerer.h"
#include "PrinterRequests.h"
#include "Screenshots.h"
#include "TestMain.h"
#include "WindowFixture.h"

#include "widgets/IconPushButton.h"
#include "widgets/MsgLabel.h"
#include "widgets/VirLineEdit.h"
#include "editor/EditMesg.h"
#include "editor/EditWidget.h"
#include "editor/SheetWidget.h"
#include "editor/SheetWindowWidget.h"
#include "model/ComGroupNode.h"
#include "model/DevEventUToL.h"
#include "model/DevParam.h"
#include "model/DevPrintMode.h"
#include "model/DevState.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTimer>
#include <QtTest>

namespace {

const QString kButtonDir = QStringLiteral(":/icon/image_Default/button/");

QImage rgb(const QImage &image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

// Whether the button shows the picture (its icon is the picture it shows).
bool showsPicture(const IconPushButton *button, const QString &name)
{
    const QImage shown = rgb(button->icon().pixmap(button->iconSize()).toImage());
    return !shown.isNull() && shown == rgb(QImage(kButtonDir + name));
}

bool isBlank(const QLabel *label)
{
    const QImage shown = rgb(label->pixmap(Qt::ReturnByValue).toImage());
    QImage blank(25, 45, QImage::Format_RGB32);
    blank.fill(Qt::white);
    return shown == blank;
}

bool showsTick(const QLabel *label)
{
    return rgb(label->pixmap(Qt::ReturnByValue).toImage())
        == rgb(QImage(QStringLiteral(":/icon/image_Default/statu/tick.bmp")));
}

QJsonObject stateReply(int state)
{
    return {{"DevState", QJsonObject {{"state", state}}}};
}

// The start (1) or stop (0) request a request carries; -1 for none.
int setupEventOf(const QJsonObject &request)
{
    return request.value("EU2L").toObject().value("setupEvent").toInt(-1);
}

int countSetupEvents(const QList<QJsonObject> &requests, int value)
{
    return countCarrying(requests, {QStringLiteral("EU2L"), QStringLiteral("setupEvent"), value});
}

// The start button's picture, text and state label, and the status line.
struct TopBar
{
    explicit TopBar(const WindowFixture &f)
        : start(f.child<IconPushButton>("startPrint_Button"))
        , state(f.child<QLabel>("printState_Label"))
        , icon(f.child<QLabel>("printIcon_Label"))
        , status(f.child<MsgLabel>("msgLabel"))
    {
    }
    IconPushButton *start;
    QLabel *state;
    QLabel *icon;
    MsgLabel *status;

    // What the bar shows, a line per cell, for a readable difference.
    QStringList look() const
    {
        const QColor background = status->grab().toImage().pixelColor(4, 4);
        return {QStringLiteral("start: ") + start->text() + (start->isButtonEnabled() ? " enabled" : " disabled")
                    + (showsPicture(start, "sizeofHomeButton_Release1.bmp") ? " start picture" : " other picture"),
                QStringLiteral("state: ") + state->text(),
                QStringLiteral("icon: ") + (isBlank(icon) ? "blank" : "picture"),
                QStringLiteral("status: ") + status->text() + " on " + background.name()};
    }
};

} // namespace

class TestPrintControl : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void startUnconnectedRequestsNothing();
    void startAndStopFollowThePrinter();
    void groupStartNeedsTwoFiles();
    void printerStartedElsewhere();
    void linkDropShowsTheStateUnknown();
    void startRefusedSaysWhy_data();
    void startRefusedSaysWhy();
    void startRefusedStands_data();
    void startRefusedStands();
    void warningsLeaveTheButton();
    void modeNameInTheStateLabel_data();
    void modeNameInTheStateLabel();
    void printEvents_data();
    void printEvents();
    void printEventBoxLetsTheCycleRun();
    void stopForAReason_data();
    void stopForAReason();
    void sheetFollowsThePrintHeight_data();
    void sheetFollowsThePrintHeight();
};

void TestPrintControl::initTestCase()
{
    qRegisterMetaType<QAbstractSocket::SocketState>();
}

void TestPrintControl::startUnconnectedRequestsNothing()
{
    WindowFixture f;
    TopBar bar(f);
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    QTest::mouseClick(bar.start, Qt::LeftButton);
    QCOMPARE(answers.boxes().size(), 1);
    const MessageBox::Request box = answers.boxes().first();
    QCOMPARE(box.kind, MessageBox::Kind::Warning);
    QCOMPARE(box.title, QStringLiteral("启动喷印"));
    QCOMPARE(box.text, QStringLiteral("未连接设备"));
    QCOMPARE(box.buttons, QDialogButtonBox::StandardButtons(QDialogButtonBox::Ok));
    QCOMPARE(box.defaultButton, QDialogButtonBox::Ok);
    QVERIFY(bar.start->isButtonEnabled());
    QVERIFY(!DevParam::instance()->toJson(false).contains("EU2L"));
}

void TestPrintControl::startAndStopFollowThePrinter()
{
    WindowFixture f;
    QVERIFY2(f.printerStarted(), qPrintable(f.errorString()));
    TopBar bar(f);
    // A notice stays on the status line for one tick only: held here, so
    // that a busy machine cannot let it pass before the test reads it.
    HeldNotices held(bar.status);
    QVERIFY(held.isHolding());
    FakeLinkServer *server = f.printer.link();
    server->setDefaultReply(FakeReply::frame({{"PrintMode", QJsonObject {{"mode", 1}}}}));
    QVERIFY(f.connectPrinter());
    QVERIFY(f.waitForRequests(1));
    QCOMPARE(DevParam::instance()->printMode()->mode(), 1);
    QVERIFY(showsPicture(bar.start, "sizeofHomeButton_Release1.bmp"));

    // The printer answers a start or stop request with its new state.
    int answered = -1;
    connect(server, &FakeLinkServer::frameReceived, server, [&](const QByteArray &raw) {
        const QJsonObject request = QJsonDocument::fromJson(raw.mid(4)).object();
        for (int value : {0, 1}) {
            if (setupEventOf(request) == value) {
                answered = value;
                server->queueReply(FakeReply::frame(stateReply(value)));
            }
        }
    });

    QTest::mouseClick(bar.start, Qt::LeftButton);
    QVERIFY(!bar.start->isButtonEnabled());
    QVERIFY(showsPicture(bar.start, "sizeofHomeButton_Release.bmp"));
    QTRY_COMPARE(answered, 1);
    QTRY_COMPARE(bar.status->text(), QStringLiteral("喷印已启动"));
    QCOMPARE(bar.start->text(), QStringLiteral("停止喷印"));
    QVERIFY(bar.start->isButtonEnabled());
    QVERIFY(showsPicture(bar.start, "sizeofHomeButton_Release2.bmp"));
    QCOMPARE(bar.state->text(), QStringLiteral("连续模式"));

    QTest::mouseClick(bar.start, Qt::LeftButton);
    QVERIFY(!bar.start->isButtonEnabled());
    QTRY_COMPARE(answered, 0);
    QTRY_COMPARE(bar.status->text(), QStringLiteral("已停止喷印"));
    QCOMPARE(bar.start->text(), QStringLiteral("启动喷印"));
    QVERIFY(bar.start->isButtonEnabled());
    QVERIFY(showsPicture(bar.start, "sizeofHomeButton_Release1.bmp"));
    QCOMPARE(bar.state->text(), QStringLiteral("喷印未启动"));
    QCOMPARE(server->connectionCount(), 1);
}

void TestPrintControl::groupStartNeedsTwoFiles()
{
    WindowFixture f([](const TestWorkDir &wd) { QVERIFY(wd.mkpath(QStringLiteral("config/mesg"))); });
    QVERIFY2(f.printerStarted(), qPrintable(f.errorString()));
    TopBar bar(f);
    DevParam *hub = DevParam::instance();
    QVERIFY(f.connectPrinter());
    QVERIFY(f.waitForRequests(1));
    hub->printMode()->setMode(3);
    hub->printMode()->setGroup({ComGroupNode(QStringLiteral("first.msg"), 0.0f)});

    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    QTest::mouseClick(bar.start, Qt::LeftButton);
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().first().kind, MessageBox::Kind::Warning);
    QCOMPARE(answers.boxes().first().title, QStringLiteral("启动喷印"));
    QCOMPARE(answers.boxes().first().text, QStringLiteral("编组打印文件数量必须大于1"));
    QVERIFY(bar.start->isButtonEnabled());
    PrinterRequests received(f.printer.link());
    QVERIFY(received.waitForLater(1));
    QCOMPARE(countSetupEvents(f.requests(), 1), 0);

    // With two files the editor takes the group's current file first.
    hub->editMesg()->saveAs(QStringLiteral("second.msg"));
    hub->printMode()->setGroup(
        {ComGroupNode(QStringLiteral("first.msg"), 0.0f), ComGroupNode(QStringLiteral("second.msg"), 0.0f)});
    hub->printMode()->setGroupIndex(1);
    QTest::mouseClick(bar.start, Qt::LeftButton);
    QCOMPARE(bar.status->text(), QStringLiteral("信息已经切换：second.msg"));
    QVERIFY(!bar.start->isButtonEnabled());
    const int started = received.waitFor({"EU2L", "setupEvent", 1});
    QVERIFY(started >= 0);
    QVERIFY(received.waitForAfter(started, 1));
    QCOMPARE(countSetupEvents(f.requests(), 1), 1);
    QCOMPARE(answers.boxes().size(), 1);
}

void TestPrintControl::printerStartedElsewhere()
{
    WindowFixture f;
    QVERIFY2(f.printerStarted(), qPrintable(f.errorString()));
    TopBar bar(f);
    f.printer.link()->setDefaultReply(FakeReply::frame(stateReply(1)));
    QVERIFY(f.connectPrinter());
    QTRY_COMPARE(bar.start->text(), QStringLiteral("停止喷印"));
    QVERIFY(showsPicture(bar.start, "sizeofHomeButton_Release2.bmp"));
    // Shown once; the flags are cleared, so the next equal reply shows nothing new.
    QVERIFY(!DevParam::instance()->devState()->isStateUpdated());
    QCOMPARE(countSetupEvents(f.requests(), 1), 0);
}

// Without a link the window knows nothing of the printer: after a drop the
// bar shows what it showed before the first link, whatever the printer
// last said; the next link's first reply shows the printer again.
void TestPrintControl::linkDropShowsTheStateUnknown()
{
    WindowFixture f;
    QVERIFY2(f.printerStarted(), qPrintable(f.errorString()));
    TopBar bar(f);
    const QStringList unknown {QStringLiteral("start: 启动喷印 enabled start picture"), QStringLiteral("state: 喷印未启动"),
                               QStringLiteral("icon: blank"), QStringLiteral("status: 未连接设备 on #bebebe")};
    QCOMPARE(bar.look(), unknown);
    QVERIFY(saveScreenshot(f.window->grab(QRect(0, 0, 800, 50)).toImage(), QStringLiteral("topbar-before-link")));

    // Printing in the standard mode, a label just printed, a warning.
    const QString warning = QStringLiteral("编码器速度过快");
    FakeLinkServer *server = f.printer.link();
    server->setDefaultReply(FakeReply::frame({{"DevState", QJsonObject {{"state", 1}, {"warning", QJsonArray {2}}}},
                                              {"EL2U", QJsonObject {{"printEvent", 1}}}}));
    QVERIFY(f.connectPrinter());
    QTRY_COMPARE(bar.start->text(), QStringLiteral("停止喷印"));
    QTRY_VERIFY(showsTick(bar.icon));
    QCOMPARE(bar.state->text(), QStringLiteral("标准模式"));
    QTRY_VERIFY(bar.status->text() == warning || bar.status->text() == QStringLiteral("点击取消该信息的闪烁"));

    // A stop asked for, and the link drops before the request goes: the
    // button waits for no reply.
    QTest::mouseClick(bar.start, Qt::LeftButton);
    QVERIFY(!bar.start->isButtonEnabled());
    server->closeClient();
    QTRY_VERIFY(!CommUI::isConnected());
    QTRY_COMPARE(bar.look(), unknown);
    QVERIFY(saveScreenshot(f.window->grab(QRect(0, 0, 800, 50)).toImage(), QStringLiteral("topbar-after-drop")));
    // Nothing from the last link shows again while there is none: not the
    // print mode of a page's edit, not the codes on a redraw or in the list.
    DevParam::instance()->printMode()->setMode(1);
    bar.status->showMsg();
    QCOMPARE(bar.look(), unknown);
    QVERIFY(!bar.status->messageList().contains(warning));

    // The printer still prints: the record does not change, and the first
    // reply of the new link shows it all the same.
    QVERIFY(f.connectPrinter());
    QTRY_COMPARE(bar.start->text(), QStringLiteral("停止喷印"));
    QCOMPARE(bar.state->text(), QStringLiteral("连续模式"));
    QTRY_VERIFY(bar.status->text() == warning || bar.status->text() == QStringLiteral("点击取消该信息的闪烁"));
    QVERIFY(bar.status->messageList().contains(warning));
    QCOMPARE(server->connectionCount(), 2);
}

void TestPrintControl::startRefusedSaysWhy_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QJsonObject>("devState"); // beside the refusal in the same reply
    QTest::addColumn<QString>("reason");
    QTest::newRow("the printer's error") << 1 << QJsonObject {{"error", QJsonArray {1003}}} << "墨盒1已用完";
    QTest::newRow("the newest of two errors") << 1 << QJsonObject {{"error", QJsonArray {1027, 1005}}}
                                              << "未检测到墨盒1";
    QTest::newRow("no error: the code") << 7 << QJsonObject() << "错误代码 7";
}

// The printer refuses a start with "setupErrEvent": the status line says so,
// and why where the reply says, and the button can be pressed again.
void TestPrintControl::startRefusedSaysWhy()
{
    QFETCH(int, code);
    QFETCH(QJsonObject, devState);
    QFETCH(QString, reason);
    WindowFixture f;
    QVERIFY2(f.printerStarted(), qPrintable(f.errorString()));
    TopBar bar(f);
    HeldNotices held(bar.status);
    QVERIFY(held.isHolding());
    FakeLinkServer *server = f.printer.link();
    QVERIFY(f.connectPrinter());
    QVERIFY(f.waitForRequests(1));
    connect(server, &FakeLinkServer::frameReceived, server, [&](const QByteArray &raw) {
        if (setupEventOf(QJsonDocument::fromJson(raw.mid(4)).object()) != 1)
            return;
        QJsonObject reply {{"EL2U", QJsonObject {{"setupErrEvent", code}}}};
        if (!devState.isEmpty())
            reply.insert(QStringLiteral("DevState"), devState);
        server->queueReply(FakeReply::frame(reply));
    });

    QTest::mouseClick(bar.start, Qt::LeftButton);
    QVERIFY(!bar.start->isButtonEnabled());
    const QString refused = QStringLiteral("设备拒绝启动喷印\n") + reason;
    QTRY_COMPARE(bar.status->text(), refused);
    QVERIFY(saveScreenshot(f.window->grab(QRect(0, 0, 800, 50)).toImage(),
                           QStringLiteral("topbar-start-refused-") + QTest::currentDataTag()));
    QCOMPARE(bar.start->text(), QStringLiteral("启动喷印"));
    QVERIFY(bar.start->isButtonEnabled());
    QCOMPARE(bar.state->text(), QStringLiteral("喷印未启动"));
    QCOMPARE(countSetupEvents(f.requests(), 1), 1);
}

void TestPrintControl::startRefusedStands_data()
{
    QTest::addColumn<QString>("then");
    QTest::newRow("the printer's state changes") << "state";
    QTest::newRow("the operator starts again") << "start";
}

// The refusal is no notice of one tick: it stands on the status line past
// the line's own ticks (each of which ends such a notice) until something
// happens. A warning the printer reports meanwhile replaces it only once it
// has stood its time; the operator's next start, which the printer takes,
// at once.
void TestPrintControl::startRefusedStands()
{
    QFETCH(QString, then);
    WindowFixture f;
    QVERIFY2(f.printerStarted(), qPrintable(f.errorString()));
    TopBar bar(f);
    FakeLinkServer *server = f.printer.link();
    QVERIFY(f.connectPrinter());
    QVERIFY(f.waitForRequests(1));
    // The first start is refused, the next one taken.
    int starts = 0;
    connect(server, &FakeLinkServer::frameReceived, server, [&](const QByteArray &raw) {
        if (setupEventOf(QJsonDocument::fromJson(raw.mid(4)).object()) != 1)
            return;
        ++starts;
        server->queueReply(FakeReply::frame(
            starts == 1 ? QJsonObject {{"EL2U", QJsonObject {{"setupErrEvent", 7}}}} : stateReply(1)));
    });

    QTest::mouseClick(bar.start, Qt::LeftButton);
    const QString refused = QStringLiteral("设备拒绝启动喷印\n错误代码 7");
    QTRY_COMPARE(bar.status->text(), refused);
    // What the line shows after each of its ticks has been handled.
    auto *tick = bar.status->findChild<QTimer *>(QStringLiteral("tick"), Qt::FindDirectChildrenOnly);
    QVERIFY(tick);
    QStringList afterTicks;
    connect(tick, &QTimer::timeout, bar.status, [&] { afterTicks << bar.status->text(); });
    QTRY_VERIFY(afterTicks.size() >= 3);
    QCOMPARE(afterTicks.count(refused), afterTicks.size());

    if (then == QLatin1String("state")) {
        // The warning reaches the record with the next reply; while the
        // refusal has not stood its time, the line still holds it then, and
        // shows the warning (blinking) when it has.
        auto *hold = bar.status->findChild<QTimer *>(QStringLiteral("hold"), Qt::FindDirectChildrenOnly);
        QVERIFY(hold);
        QStringList whenReported;
        bool heldWhenReported = false;
        connect(DevParam::instance()->devState(), &DevState::receiveSignals, bar.status, [&] {
            if (whenReported.isEmpty())
                heldWhenReported = hold->isActive();
            whenReported << bar.status->text();
        });
        server->queueReply(FakeReply::frame({{"DevState", QJsonObject {{"warning", QJsonArray {2}}}}}));
        QTRY_VERIFY(!whenReported.isEmpty());
        if (heldWhenReported)
            QCOMPARE(whenReported.constFirst(), refused);
        const QString warning = DevState::warningText(2);
        QTRY_VERIFY(bar.status->text() == warning || bar.status->text() == QStringLiteral("点击取消该信息的闪烁"));
    } else {
        QTest::mouseClick(bar.start, Qt::LeftButton);
        QTRY_COMPARE(bar.status->text(), QStringLiteral("喷印已启动"));
        QCOMPARE(bar.start->text(), QStringLiteral("停止喷印"));
    }
    QCOMPARE(countSetupEvents(f.requests(), 1), then == QLatin1String("state") ? 1 : 2);
}

void TestPrintControl::warningsLeaveTheButton()
{
    WindowFixture f;
    TopBar bar(f);
    DevParam *hub = DevParam::instance();
    hub->fromJson(stateReply(1));
    QCOMPARE(bar.start->text(), QStringLiteral("停止喷印"));
    bar.state->setText(QStringLiteral("marker"));
    bar.status->setText(QStringLiteral("marker"));

    hub->fromJson({{"DevState", QJsonObject {{"state", 1}, {"warning", QJsonArray {2}}}}});
    QCOMPARE(bar.start->text(), QStringLiteral("停止喷印"));
    QCOMPARE(bar.state->text(), QStringLiteral("marker"));
    QVERIFY(bar.status->text() != QStringLiteral("marker"));
    QVERIFY(!hub->devState()->isWarningUpdated());
}

void TestPrintControl::modeNameInTheStateLabel_data()
{
    QTest::addColumn<int>("startMode");
    QTest::addColumn<bool>("printing");
    QTest::addColumn<int>("newMode");
    QTest::addColumn<QString>("atStart");
    QTest::addColumn<QString>("afterChange");
    const QString idle = QStringLiteral("喷印未启动");
    QTest::newRow("standard") << 0 << true << 2 << "标准模式" << "计数模式";
    QTest::newRow("continuous") << 1 << true << 0 << "连续模式" << "标准模式";
    QTest::newRow("count") << 2 << true << 3 << "计数模式" << "编组模式";
    QTest::newRow("group") << 3 << true << 1 << "编组模式" << "连续模式";
    QTest::newRow("count group at start") << 4 << true << 2 << "计数编组" << "计数模式";
    QTest::newRow("to count group while printing") << 1 << true << 4 << "连续模式" << "连续模式";
    QTest::newRow("unknown mode") << 7 << true << 9 << "喷印未启动" << "喷印未启动";
    QTest::newRow("not printing") << 1 << false << 2 << idle << idle;
}

void TestPrintControl::modeNameInTheStateLabel()
{
    QFETCH(int, startMode);
    QFETCH(bool, printing);
    QFETCH(int, newMode);
    QFETCH(QString, atStart);
    QFETCH(QString, afterChange);
    WindowFixture f;
    TopBar bar(f);
    DevParam *hub = DevParam::instance();
    // A mode from the printer changes the name shown at the next start only.
    hub->fromJson({{"PrintMode", QJsonObject {{"mode", startMode}}}});
    if (printing)
        hub->fromJson(stateReply(1));
    QCOMPARE(bar.state->text(), atStart);
    // The print-mode page's edit.
    hub->printMode()->setMode(newMode);
    QCOMPARE(bar.state->text(), afterChange);
}

void TestPrintControl::printEvents_data()
{
    QTest::addColumn<int>("event");
    QTest::addColumn<QString>("before"); // "tick" or "blank"
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("box");
    QTest::newRow("0 clears the tick") << 0 << "tick" << "blank" << QString();
    QTest::newRow("1 shows the tick") << 1 << "blank" << "tick" << QString();
    QTest::newRow("2 clears the tick") << 2 << "tick" << "blank" << QString();
    QTest::newRow("3 changes nothing") << 3 << "tick" << "tick" << QString();
    QTest::newRow("4 serial numbers used up") << 4 << "tick" << "tick" << "已停止喷印,序号已打完";
    QTest::newRow("5 data file used up") << 5 << "tick" << "tick" << "已停止喷印,数据库已打完";
    QTest::newRow("6 unknown") << 6 << "blank" << "blank" << QString();
}

void TestPrintControl::printEvents()
{
    QFETCH(int, event);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, box);
    WindowFixture f;
    TopBar bar(f);
    DevParam *hub = DevParam::instance();
    if (before == QLatin1String("tick"))
        hub->fromJson({{"EL2U", QJsonObject {{"printEvent", 1}}}});
    QVERIFY(before == QLatin1String("tick") ? showsTick(bar.icon) : isBlank(bar.icon));

    MessageBoxAnswerer answers;
    QList<int> warningsWhenShown;
    if (!box.isEmpty()) {
        answers.run([&](MessageBox *shown) {
            warningsWhenShown = hub->devState()->warning();
            shown->accept();
        });
    }
    // The device state comes after the event record in the same reply.
    hub->fromJson({{"EL2U", QJsonObject {{"printEvent", event}}}, {"DevState", QJsonObject {{"warning", QJsonArray {2}}}}});
    QVERIFY(after == QLatin1String("tick") ? showsTick(bar.icon) : isBlank(bar.icon));
    // A box waits for the event loop: none while the reply is applied.
    QCOMPARE(answers.boxes().size(), 0);
    if (box.isEmpty()) {
        QCoreApplication::processEvents();
        QCOMPARE(answers.boxes().size(), 0);
        return;
    }
    QTRY_COMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().first().kind, MessageBox::Kind::Warning);
    QCOMPARE(answers.boxes().first().title, QString());
    QCOMPARE(answers.boxes().first().text, box);
    QCOMPARE(answers.boxes().first().buttons, QDialogButtonBox::StandardButtons(QDialogButtonBox::Ok));
    QCOMPARE(warningsWhenShown, QList<int> {2});
}

void TestPrintControl::printEventBoxLetsTheCycleRun()
{
    WindowFixture f;
    QVERIFY2(f.printerStarted(), qPrintable(f.errorString()));
    FakeLinkServer *server = f.printer.link();
    QVERIFY(f.connectPrinter());
    QVERIFY(f.waitForRequests(1));

    MessageBoxAnswerer answers;
    bool cycleRanUnderTheBox = false;
    answers.run([&](MessageBox *box) {
        // The cycle goes on under the box.
        cycleRanUnderTheBox = PrinterRequests(server).waitForLater(1);
        box->accept();
    });
    server->queueReply(FakeReply::frame({{"EL2U", QJsonObject {{"printEvent", 4}}}}));
    QTRY_COMPARE(answers.boxes().size(), 1);
    QTRY_COMPARE(answers.pending(), 0);
    QVERIFY(cycleRanUnderTheBox);
    QVERIFY(CommUI::isConnected());
    QCOMPARE(server->connectionCount(), 1);
}

void TestPrintControl::stopForAReason_data()
{
    QTest::addColumn<bool>("printing");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("data file, printing") << true << 0 << "数据库信息已经打印到最后一条";
    QTest::newRow("serial numbers, printing") << true << 1 << "序列号已经打完最大值";
    QTest::newRow("count reached, idle") << false << 2 << "打印计数已达到预定值";
    QTest::newRow("serial file, printing") << true << 3 << "序列号文件已经打印到最后一条";
    QTest::newRow("no reason, printing") << true << 4 << QString();
    QTest::newRow("negative, idle") << false << -1 << QString();
}

void TestPrintControl::stopForAReason()
{
    QFETCH(bool, printing);
    QFETCH(int, value);
    QFETCH(QString, text);
    WindowFixture f;
    TopBar bar(f);
    DevParam *hub = DevParam::instance();
    if (printing)
        hub->fromJson(stateReply(1));
    bar.status->setText(QStringLiteral("marker"));
    // The notice comes before the box, whose modal loop may outlast it.
    HeldNotices held(bar.status);
    QVERIFY(held.isHolding());
    MessageBoxAnswerer answers;
    if (!text.isEmpty())
        answers.press(QDialogButtonBox::Ok);
    QVERIFY(QMetaObject::invokeMethod(f.window.get(), "printThreadStopHandle", Q_ARG(int, value)));

    QCOMPARE(setupEventOf(hub->toJson(false)), printing ? 0 : -1);
    QCOMPARE(bar.status->text(), printing ? QStringLiteral("已停止喷印") : QStringLiteral("marker"));
    QCOMPARE(answers.boxes().size(), text.isEmpty() ? 0 : 1);
    if (!text.isEmpty()) {
        QCOMPARE(answers.boxes().first().kind, MessageBox::Kind::Information);
        QCOMPARE(answers.boxes().first().title, QStringLiteral("打印已停止"));
        QCOMPARE(answers.boxes().first().text, text);
    }
}

void TestPrintControl::sheetFollowsThePrintHeight_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("joinMode");
    QTest::addColumn<int>("height");
    QTest::addColumn<float>("scale");
    QTest::newRow("one head of 150") << 0 << 1 << 150 << 1.0f;
    QTest::newRow("two heads of 300") << 2 << 1 << 300 << 0.25f;
    QTest::newRow("two joined heads of 200") << 3 << 2 << 200 << 0.375f;
    QTest::newRow("one head of 300 on a two-head model") << 2 << 0 << 300 << 0.5f;
    QTest::newRow("join mode ignored on a one-head model") << 1 << 2 << 75 << 2.0f;
    // Two heads times this height overflow an int.
    QTest::newRow("two heads above 2^30 dots") << 2 << 1 << 1100000000 << float(150.0 / 2200000000.0);
}

void TestPrintControl::sheetFollowsThePrintHeight()
{
    QFETCH(int, model);
    QFETCH(int, joinMode);
    QFETCH(int, height);
    QFETCH(float, scale);
    WindowFixture f;
    auto *editor = f.window->findChild<EditWidget *>();
    SheetWidget *sheet = f.window->findChild<SheetWindowWidget *>()->sheet();
    DevParam *hub = DevParam::instance();
    // A height no row has, so that every row is a change; then a zoom and a
    // field that the change must replace.
    hub->fromJson({{"PrintMap", QJsonObject {{"height", 77}}}});
    f.window->applyZoom(0.9f);
    editor->scale_LineEdit->setText(QStringLiteral("37"));

    hub->fromJson({{"Misc", QJsonObject {{"model", model}}},
                   {"PrintMap", QJsonObject {{"joinMode", joinMode}, {"height", height}}}});

    QCOMPARE(f.window->sheetScale(), scale);
    QCOMPARE(editor->scale_LineEdit->text(), QStringLiteral("100"));
    QCOMPARE(editor->zoom(), scale);
    QCOMPARE(sheet->zoom(), scale);
    QCOMPARE(sheet->size(), QSize(int(hub->maxSheetWidth() * scale), int(hub->sheetHeight() * scale)));
    if (model == 2 && joinMode == 1 && height == 300)
        QCOMPARE(sheet->height(), 150);
}

MARKHOST_TEST_MAIN(TestPrintControl)
#include "tst_printcontrol.moc"
