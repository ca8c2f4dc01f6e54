// The printer link as the main window runs it, against the fake printer on
// 127.0.0.1: the cycle through the window's slots, the message too large for
// one frame, the reply time-outs with their question, the connection dialog,
// the automatic fetch of a missing font through the real fetch dialog, and a
// profile that cannot be written named on the status line.
#include "MessageBoxAnswerer.h"
#include "ModalDialogWatcher.h"
#include "RenamedFont.h"
#include "RequestCounts.h"
#include "Screenshots.h"
#include "TestMain.h"
#include "WindowFixture.h"

#include "app/HomeMesgWidget.h"
#include "widgets/IconPushButton.h"
#include "app/LockScreenWidget.h"
#include "widgets/MsgLabel.h"
#include "widgets/VirLineEdit.h"
#include "editor/EditMesg.h"
#include "editor/EditWidget.h"
#include "editor/ParentEditModule.h"
#include "editor/SheetWidget.h"
#include "editor/SheetWindowWidget.h"
#include "message/ComTextModule.h"
#include "message/FontRegistry.h"
#include "model/ComJsonFile.h"
#include "model/DevMisc.h"
#include "model/DevParam.h"
#include "model/WorkPaths.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFontDatabase>
#include <QJsonArray>
#include <QLabel>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QtTest>

namespace {

const QString kLinkUp = QStringLiteral(":/icon/image_Default/Internet/ClientConnected.bmp");
const QString kLinkDown = QStringLiteral(":/icon/image_Default/Internet/ClientDisconnected.bmp");
const QByteArray kAnswer = "PrinterIP:127.0.0.1,KD45P";

bool showsPicture(const QLabel *label, const QString &path)
{
    const QImage shown = label->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_RGB32);
    return !shown.isNull() && shown == QImage(path).convertToFormat(QImage::Format_RGB32);
}

// Requests whose record carries that member with that value.
int countWith(const QList<QJsonObject> &requests, const QString &record, const QString &member, int value)
{
    return int(std::count_if(requests.cbegin(), requests.cend(), [&](const QJsonObject &r) {
        return r.value(record).toObject().value(member) == QJsonValue(value);
    }));
}

QStringList eventLogLines()
{
    QFile file(WorkPaths::current().eventLogFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

template <typename T>
T *dialogChild(QDialog *dialog, const char *name)
{
    return dialog->findChild<T *>(QLatin1String(name));
}

IconPushButton *dialogButton(QDialog *dialog, const char *name)
{
    return dialogChild<IconPushButton>(dialog, name);
}

// The modal dialog on show, for the steps that run inside its loop.
QDialog *activeDialog()
{
    return qobject_cast<QDialog *>(QApplication::activeModalWidget());
}

// Runs step inside the connection dialog's loop, then makes sure the dialog
// is closed so that dialog_connectDev() returns.
void runDialog(RIRWidget *window, const std::function<void(QDialog *)> &step)
{
    bool ran = false;
    QTimer::singleShot(0, window, [&] {
        QDialog *dialog = activeDialog();
        if (!dialog)
            return;
        ran = true;
        QPointer<QDialog> guarded(dialog);
        step(dialog);
        if (guarded && guarded->isVisible())
            guarded->reject();
    });
    window->dialog_connectDev();
    QVERIFY2(ran, "the connection dialog did not show");
}

} // namespace

class TestLinkSlots : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void cycleThroughTheWindow();
    void messageTooLargeIsToldOnceAfterTheRequest();
    void sendAndPrintSaysWhatBecameOfIt_data();
    void sendAndPrintSaysWhatBecameOfIt();
    void replyTimeOutAsksToReconnect_data();
    void replyTimeOutAsksToReconnect();

    void linkPictureOpensTheDialog();
    void dialogLayout();
    void discoveryFillsTheList();
    void longPressSwitchesToATypedAddress();
    void dialogWhileConnected();
    void dialogGoneBeforeLaterLinkEvents();

    void missingFontFetchedThroughTheWindow();
    void reportedFontListLoadsTheFolder();
    void failedProfileWriteOnTheStatusLine();
};

void TestLinkSlots::initTestCase()
{
    qRegisterMetaType<QAbstractSocket::SocketState>();
}

void TestLinkSlots::cycleThroughTheWindow()
{
    WindowFixture f;
    QVERIFY2(f.printerStarted(), qPrintable(f.errorString()));
    DevParam *hub = DevParam::instance();
    auto *linkLabel = f.child<QLabel>("connect_Label");
    auto *start = f.child<IconPushButton>("startPrint_Button");
    QVERIFY(showsPicture(linkLabel, kLinkDown));

    // Changed before the link existed: never sent.
    hub->misc()->setBeepEnable(!hub->misc()->beepEnable());
    QVERIFY(f.connectPrinter());
    QVERIFY(showsPicture(linkLabel, kLinkUp));
    QVERIFY(f.waitForRequests(3));

    // The dialog's greeting beep goes first, then the idle cycle sends "{}".
    const QList<QJsonObject> requests = f.requests();
    QCOMPARE(requests.first(), (QJsonObject {{"EU2L", QJsonObject {{"noises", 1}}}}));
    QCOMPARE(countWith(requests, "Misc"), 0);
    for (const FakeFrame &frame : f.printer.link()->frames().mid(2))
        QCOMPARE(frame.text, QByteArray("{}"));

    // Every reply enables a disabled start button again.
    start->setEnabled(false);
    QTRY_VERIFY(start->isButtonEnabled());
    start->setEnabled(false);
    QTRY_VERIFY(start->isButtonEnabled());
    QCOMPARE(f.printer.link()->connectionCount(), 1);
}

void TestLinkSlots::messageTooLargeIsToldOnceAfterTheRequest()
{
    WindowFixture f;
    QVERIFY2(f.printerStarted(), qPrintable(f.errorString()));
    DevParam *hub = DevParam::instance();
    // Some 80 kB of message: more than one frame holds.
    QWidget *sheet = f.window->findChild<SheetWindowWidget *>()->sheet();
    for (int i = 0; i < 250; ++i) {
        auto *element = new ParentEditModule(ComParentModule::TextType, sheet);
        hub->editMesg()->addModule(element);
        qobject_cast<ComTextModule *>(element->module())->setText(QString(200, QLatin1Char('W')));
    }
    QVERIFY(f.connectPrinter());
    QVERIFY(f.waitForRequests(1));

    MessageBoxAnswerer answers;
    int requestsWhileShown = -1;
    answers.run([&](MessageBox *box) {
        // Opened from the event loop, not inside the request's slot: the
        // cycle goes on under the box.
        const int shownAt = f.requests().size();
        if (f.waitForRequests(shownAt + 2))
            requestsWhileShown = f.requests().size() - shownAt;
        box->reject();
    });
    hub->misc()->setBeepEnable(!hub->misc()->beepEnable());
    hub->requestSendMesg();
    QTRY_COMPARE(answers.boxes().size(), 1);
    QTRY_VERIFY(answers.pending() == 0 && requestsWhileShown >= 0);
    QVERIFY(requestsWhileShown >= 2);

    const MessageBox::Request box = answers.boxes().first();
    QCOMPARE(box.kind, MessageBox::Kind::Warning);
    QCOMPARE(box.title, QStringLiteral("启动喷印"));
    QCOMPARE(box.text, QStringLiteral("信息过大，无法发送"));
    QCOMPARE(box.buttons, QDialogButtonBox::StandardButtons(QDialogButtonBox::Ok));
    // The rest of that request went out, without the message.
    QCOMPARE(countWith(f.requests(), "Misc"), 1);
    QCOMPARE(countWith(f.requests(), "Mesg"), 0);
    QVERIFY(CommUI::isConnected());
    QCOMPARE(f.printer.link()->connectionCount(), 1);
}

void TestLinkSlots::sendAndPrintSaysWhatBecameOfIt_data()
{
    QTest::addColumn<int>("elements");
    QTest::addColumn<bool>("fits");
    QTest::newRow("on its way") << 3 << true;
    // Some 80 kB of message: more than one frame holds.
    QTest::newRow("too large for one frame") << 250 << false;
}

// "发送打印" says "发送打印成功" only once the message went out with a
// request; a message too large for one frame gets the refusal alone.
void TestLinkSlots::sendAndPrintSaysWhatBecameOfIt()
{
    QFETCH(int, elements);
    QFETCH(bool, fits);
    WindowFixture f;
    QVERIFY2(f.printerStarted(), qPrintable(f.errorString()));
    DevParam *hub = DevParam::instance();
    QWidget *sheet = f.window->findChild<SheetWindowWidget *>()->sheet();
    for (int i = 0; i < elements; ++i) {
        auto *element = new ParentEditModule(ComParentModule::TextType, sheet);
        hub->editMesg()->addModule(element);
        qobject_cast<ComTextModule *>(element->module())->setText(QString(200, QLatin1Char('W')));
    }
    QVERIFY(f.connectPrinter());
    QVERIFY(f.waitForRequests(1));
    auto *status = f.child<MsgLabel>(QStringLiteral("msgLabel"));
    const QString sent = QStringLiteral("发送打印成功");

    MessageBoxAnswerer answers;
    if (!fits)
        answers.press(QDialogButtonBox::Ok);
    const int before = f.requests().size();
    f.window->findChild<EditWidget *>()->sendPrint_Button->click();
    // Nothing has gone yet.
    QVERIFY(status->text() != sent);
    QCOMPARE(answers.boxes().size(), 0);
    if (fits) {
        QTRY_COMPARE(status->text(), sent);
        // Written to the link; the printer has it a moment later.
        QTRY_COMPARE(countWith(f.requests().mid(before), "Mesg"), 1);
        QCOMPARE(answers.boxes().size(), 0);
        return;
    }
    QTRY_COMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().first().title, QStringLiteral("启动喷印"));
    QCOMPARE(answers.boxes().first().text, QStringLiteral("信息过大，无法发送"));
    QVERIFY(f.waitForRequests(f.requests().size() + 2));
    QVERIFY(status->text() != sent);
    QCOMPARE(countWith(f.requests(), "Mesg"), 0);
    QCOMPARE(answers.boxes().size(), 1);
}

void TestLinkSlots::replyTimeOutAsksToReconnect_data()
{
    QTest::addColumn<bool>("afterOpening");
    QTest::addColumn<bool>("reconnect");
    QTest::addColumn<QString>("logText");
    QTest::addColumn<QString>("question");
    const QString init = QStringLiteral("初始化响应超时。是否重连？");
    const QString general = QStringLiteral("响应超时。是否重连？");
    QTest::newRow("opening, no") << false << false << "Init timeout. Reconnect" << init;
    QTest::newRow("opening, yes") << false << true << "Init timeout. Reconnect" << init;
    QTest::newRow("request, no") << true << false << "Reply timeout. Reconnect" << general;
    QTest::newRow("request, yes") << true << true << "Reply timeout. Reconnect" << general;
}

void TestLinkSlots::replyTimeOutAsksToReconnect()
{
    QFETCH(bool, afterOpening);
    QFETCH(bool, reconnect);
    QFETCH(QString, logText);
    QFETCH(QString, question);
    WindowFixture f(nullptr, WindowFixture::ReplyTimeout::Short);
    QVERIFY2(f.printerStarted(), qPrintable(f.errorString()));
    FakeLinkServer *server = f.printer.link();
    // The opening frame is answered or not; nothing after it is.
    if (afterOpening)
        server->queueReply(FakeReply::frame(QJsonObject {}));
    server->setDefaultReply(FakeReply::silence());
    // Ready before connecting: on a busy machine the time-out may come
    // while the connection dialog is still closing.
    MessageBoxAnswerer answers;
    QStringList logWhenAsked;
    answers.run([&](MessageBox *box) {
        logWhenAsked = eventLogLines();
        // A reconnection finds the printer answering again.
        server->setDefaultReply(FakeReply::frame(QJsonObject {}));
        QTest::mouseClick(box->findChild<QDialogButtonBox *>()->button(reconnect ? QDialogButtonBox::Yes
                                                                                 : QDialogButtonBox::No),
                          Qt::LeftButton);
    });
    QVERIFY(f.connectPrinter());
    QTRY_COMPARE(answers.boxes().size(), 1);
    const MessageBox::Request box = answers.boxes().first();
    QCOMPARE(box.kind, MessageBox::Kind::Warning);
    QCOMPARE(box.title, QStringLiteral("通讯"));
    QCOMPARE(box.text, question);
    QCOMPARE(box.buttons, QDialogButtonBox::Yes | QDialogButtonBox::No);
    QCOMPARE(box.defaultButton, QDialogButtonBox::No);

    // Logged once, before the question.
    QCOMPARE(logWhenAsked.size(), 1);
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d_")
                                + QRegularExpression::escape(logText) + "$")
                 .match(logWhenAsked.first())
                 .hasMatch(),
             qPrintable(logWhenAsked.first()));

    if (reconnect) {
        // A second connection to the same printer, and its cycle runs.
        QTRY_VERIFY(CommUI::isConnected());
        QCOMPARE(server->connectionCount(), 2);
        QCOMPARE(CommUI::hostIp(), QStringLiteral("127.0.0.1"));
        const int before = f.requests().size();
        QVERIFY(f.waitForRequests(before + 2));
    } else {
        QVERIFY(!CommUI::isConnected());
        QCOMPARE(server->connectionCount(), 1);
        QVERIFY(showsPicture(f.child<QLabel>("connect_Label"), kLinkDown));
        // Unconnected until the user connects: had the window connected on
        // its own, the dialog would offer "断开" and this would fail.
        QVERIFY(f.connectPrinter());
        QCOMPARE(server->connectionCount(), 2);
    }
    QCOMPARE(eventLogLines().size(), 1);
}

void TestLinkSlots::linkPictureOpensTheDialog()
{
    WindowFixture f;
    auto *home = f.window->findChild<HomeMesgWidget *>();
    auto *label = f.child<QLabel>("connect_Label");
    const QPoint centre = label->geometry().center();

    // Locked, the cover takes the taps meant for the link picture.
    QVERIFY(home->isLocked());
    QWidget *tapped = f.window->childAt(centre);
    QCOMPARE(tapped, f.window->findChild<LockScreenWidget *>());
    {
        ModalDialogWatcher watcher;
        QTest::mouseClick(tapped, Qt::LeftButton, {}, tapped->mapFrom(f.window.get(), centre));
        QVERIFY(watcher.shown().isEmpty());
    }

    home->setLocked(false);
    QCOMPARE(f.window->childAt(centre), label);
    ModalDialogWatcher watcher;
    // A press alone opens nothing.
    QTest::mousePress(label, Qt::LeftButton);
    QVERIFY(watcher.shown().isEmpty());
    QString title;
    watcher.onNext([&title](QDialog *dialog) {
        title = dialog->windowTitle();
        QTest::mouseClick(dialogButton(dialog, "return_Button"), Qt::LeftButton);
    });
    QTest::mouseRelease(label, Qt::LeftButton);
    QCOMPARE(watcher.shown(), QStringList {"PrinterConnectDialog"});
    QCOMPARE(title, QStringLiteral("连接喷码机"));

    // The home page's connect button opens it too.
    watcher.onNext([](QDialog *dialog) { dialog->reject(); });
    emit home->connect();
    QCOMPARE(watcher.shown().size(), 2);
}

void TestLinkSlots::dialogLayout()
{
    WindowFixture f;
    f.printer.discovery()->setAnswers({});
    RIRWidget *window = f.window.get();
    runDialog(window, [window](QDialog *dialog) {
        QCOMPARE(dialog->size(), QSize(300, 200));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("连接喷码机"));
        QVERIFY(dialog->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(dialog->windowModality(), Qt::WindowModal);
        QCOMPARE(dialog->parentWidget(), window);

        auto *list = dialogChild<QComboBox>(dialog, "printerList_ComboBox");
        QCOMPARE(list->size(), QSize(160, 30));
        QVERIFY(list->isVisible());
        QCOMPARE(list->count(), 0);
        QVERIFY(dialog->findChildren<QLabel *>().size() == 1);
        QCOMPARE(dialog->findChild<QLabel *>()->text(), QStringLiteral("设备列表"));
        QVERIFY(dialog->findChild<QLabel *>()->isVisible());
        QVERIFY(!dialogChild<VirLineEdit>(dialog, "ip_LineEdit")->isVisible());
        QVERIFY(!dialogChild<VirLineEdit>(dialog, "headIndex_LineEdit")->isVisible());
        for (const char *name : {"noise_Button", "refresh_Button", "return_Button", "connect_Button"})
            QCOMPARE(dialogButton(dialog, name)->size(), QSize(96, 41));
        QCOMPARE(dialogButton(dialog, "refresh_Button")->text(), QStringLiteral("刷新"));
        QCOMPARE(dialogButton(dialog, "return_Button")->text(), QStringLiteral("返回"));
        QCOMPARE(dialogButton(dialog, "noise_Button")->text(), QStringLiteral("蜂鸣"));
        QCOMPARE(dialogButton(dialog, "connect_Button")->text(), QStringLiteral("连接"));
        QVERIFY(!dialogButton(dialog, "noise_Button")->isVisible());
        QVERIFY(!dialogButton(dialog, "connect_Button")->isVisible());
        QVERIFY(dialogButton(dialog, "refresh_Button")->isVisible());
        QVERIFY(dialogButton(dialog, "return_Button")->isVisible());
        // The list and the return button stand in the middle column.
        QVERIFY(list->geometry().center().x() > 100 && list->geometry().center().x() < 250);

        const QImage shot = dialog->grab().toImage();
        QVERIFY(saveScreenshot(shot, QStringLiteral("connect-dialog")));
        QCOMPARE(shot.size(), QSize(300, 200));
        QCOMPARE(shot.pixelColor(150, 190), QColor(204, 204, 204));
        QTest::mouseClick(dialogButton(dialog, "return_Button"), Qt::LeftButton);
    });
}

void TestLinkSlots::discoveryFillsTheList()
{
    WindowFixture f;
    QVERIFY2(f.printerStarted(), qPrintable(f.errorString()));
    FakeDiscoveryResponder *responder = f.printer.discovery();
    // A flood of answers from one address gives one entry. The answers go
    // out as the responder reads the search, all before the dialog reads
    // the first (loopback delivers as it sends), and the dialog reads all
    // that wait at once.
    QList<QByteArray> flood;
    for (int i = 0; i < 100; ++i)
        flood << kAnswer;
    responder->setAnswers(flood);
    runDialog(f.window.get(), [&](QDialog *dialog) {
        auto *list = dialogChild<QComboBox>(dialog, "printerList_ComboBox");
        QTRY_COMPARE(responder->requests().size(), 1);
        QTRY_COMPARE(list->count(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->itemText(0), QStringLiteral("127.0.0.1"));
        QVERIFY(dialogButton(dialog, "connect_Button")->isVisible());

        // A refresh empties the list and searches again; no answer leaves
        // the list empty.
        responder->setAnswers({});
        const int asked = responder->requests().size();
        QTest::mouseClick(dialogButton(dialog, "refresh_Button"), Qt::LeftButton);
        QCOMPARE(list->count(), 0);
        QTRY_COMPARE(responder->requests().size(), asked + 1);
        QCOMPARE(responder->requests().last(), QByteArray("GetIPAddr"));
        QCOMPARE(list->count(), 0);
    });

    // A dialog that never hears a printer keeps the connect button hidden.
    responder->setAnswers({});
    const int asked = responder->requests().size();
    runDialog(f.window.get(), [&](QDialog *dialog) {
        QTRY_COMPARE(responder->requests().size(), asked + 1);
        QCoreApplication::processEvents();
        QCOMPARE(dialogChild<QComboBox>(dialog, "printerList_ComboBox")->count(), 0);
        QVERIFY(!dialogButton(dialog, "connect_Button")->isVisible());
    });
}

void TestLinkSlots::longPressSwitchesToATypedAddress()
{
    WindowFixture f;
    QVERIFY2(f.printerStarted(), qPrintable(f.errorString()));
    FakeDiscoveryResponder *responder = f.printer.discovery();
    responder->setAnswers({});
    runDialog(f.window.get(), [&](QDialog *dialog) {
        auto *list = dialogChild<QComboBox>(dialog, "printerList_ComboBox");
        auto *ipEdit = dialogChild<VirLineEdit>(dialog, "ip_LineEdit");
        auto *refresh = dialogButton(dialog, "refresh_Button");
        auto *connect = dialogButton(dialog, "connect_Button");
        auto *timer = dialogChild<QTimer>(dialog, "longPress_Timer");
        QVERIFY(!timer->isActive());
        QTRY_COMPARE(responder->requests().size(), 1);

        // The press starts the 2.5 s hold; a short release stops it and is
        // a click, which searches again.
        QTest::mousePress(refresh, Qt::LeftButton);
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 2500);
        QTest::mouseRelease(refresh, Qt::LeftButton);
        QVERIFY(!timer->isActive());
        QVERIFY(!ipEdit->isVisible());
        QTRY_COMPARE(responder->requests().size(), 2);

        // Held for the real time: the address field takes the list's place.
        QTest::mousePress(refresh, Qt::LeftButton);
        QTRY_VERIFY(ipEdit->isVisible());
        QVERIFY(!timer->isActive());
        QVERIFY(!list->isVisible());
        QVERIFY(connect->isVisible());
        QCOMPARE(ipEdit->geometry(), list->geometry());
        // The release that ends the hold, on the button, is no click: the
        // field stays and nothing is searched.
        QTest::mouseRelease(refresh, Qt::LeftButton);
        QVERIFY(ipEdit->isVisible());
        QVERIFY(!list->isVisible());

        // The next real click goes back to the list and searches, once.
        QTest::mouseClick(refresh, Qt::LeftButton);
        QVERIFY(!ipEdit->isVisible());
        QVERIFY(list->isVisible());
        QTRY_COMPARE(responder->requests().size(), 3);

        // Another hold (elapsed without waiting for it) switches again.
        QTest::mousePress(refresh, Qt::LeftButton);
        timer->start(0);
        QTRY_VERIFY(ipEdit->isVisible());
        QTest::mouseRelease(refresh, Qt::LeftButton);
        QVERIFY(ipEdit->isVisible());

        // The typed address is the one connected to; the dialog closes
        // itself once the link is up.
        ipEdit->setText(QStringLiteral("127.0.0.1"));
        QTest::mouseClick(connect, Qt::LeftButton);
        QTRY_VERIFY(!dialog->isVisible());
    });
    QVERIFY(CommUI::isConnected());
    QCOMPARE(CommUI::hostIp(), QStringLiteral("127.0.0.1"));
    // The releases that ended the holds searched nothing.
    QCOMPARE(responder->requests().size(), 3);
}

void TestLinkSlots::dialogWhileConnected()
{
    WindowFixture f;
    QVERIFY2(f.printerStarted(), qPrintable(f.errorString()));
    // Reported once, so that no later reply overwrites the edit below
    // before it goes out.
    f.printer.link()->queueReply(FakeReply::frame({{"Misc", QJsonObject {{"headIndex", 4}}}}));
    QVERIFY(f.connectPrinter());
    QTRY_COMPARE(DevParam::instance()->misc()->headIndex(), 4);

    FakeDiscoveryResponder *responder = f.printer.discovery();
    responder->setAnswers({});
    const int asked = responder->requests().size();
    runDialog(f.window.get(), [&](QDialog *dialog) {
        auto *list = dialogChild<QComboBox>(dialog, "printerList_ComboBox");
        auto *ipEdit = dialogChild<VirLineEdit>(dialog, "ip_LineEdit");
        auto *headIndex = dialogChild<VirLineEdit>(dialog, "headIndex_LineEdit");
        auto *connect = dialogButton(dialog, "connect_Button");
        QTRY_COMPARE(responder->requests().size(), asked + 1);
        QCOMPARE(list->count(), 0);
        QCOMPARE(ipEdit->text(), QStringLiteral("127.0.0.1"));
        QVERIFY(!ipEdit->isVisible());
        QCOMPARE(connect->text(), QStringLiteral("断开"));
        QVERIFY(!connect->isVisible());
        QVERIFY(dialogButton(dialog, "noise_Button")->isVisible());
        QVERIFY(headIndex->isVisible());
        QCOMPARE(headIndex->text(), QStringLiteral("4"));

        // The first answer shows the button; the peer's entry is current;
        // the second answer from it adds nothing.
        responder->setAnswers({"PrinterIP:127.0.0.1", kAnswer});
        QTest::mouseClick(dialogButton(dialog, "refresh_Button"), Qt::LeftButton);
        QTRY_COMPARE(list->count(), 1);
        QVERIFY(connect->isVisible());
        QCOMPARE(list->currentIndex(), 0);
        QCOMPARE(list->currentText(), QStringLiteral("127.0.0.1"));

        // Whole numbers 0 to 10.
        headIndex->clear();
        QTest::keyClicks(headIndex, QStringLiteral("11"));
        QCOMPARE(headIndex->text(), QStringLiteral("1"));
        headIndex->clear();
        QTest::keyClicks(headIndex, QStringLiteral("10"));
        QCOMPARE(headIndex->text(), QStringLiteral("10"));
        headIndex->clear();
        QTest::keyClicks(headIndex, QStringLiteral("7"));
        QTest::keyClick(headIndex, Qt::Key_Return);
        QTRY_VERIFY(countWith(f.requests(), "Misc", "headIndex", 7) == 1);

        // The beep button asks for a beep with the next request.
        const int before = f.requests().size();
        QTest::mouseClick(dialogButton(dialog, "noise_Button"), Qt::LeftButton);
        QTRY_COMPARE(countWith(f.requests().mid(before), "EU2L", "noises", 1), 1);

        // "断开" drops the link; the dialog stays open.
        QTest::mouseClick(connect, Qt::LeftButton);
        QTRY_COMPARE(connect->text(), QStringLiteral("连接"));
        QVERIFY(!CommUI::isConnected());
        QVERIFY(dialog->isVisible());
        QVERIFY(!headIndex->isVisible());
        QVERIFY(!dialogButton(dialog, "noise_Button")->isVisible());
    });
    QVERIFY(showsPicture(f.child<QLabel>("connect_Label"), kLinkDown));
}

void TestLinkSlots::dialogGoneBeforeLaterLinkEvents()
{
    WindowFixture f;
    QVERIFY2(f.printerStarted(), qPrintable(f.errorString()));
    QVERIFY(f.connectPrinter());
    QVERIFY(f.waitForRequests(1));
    // The dialog has gone; the link's next events find none of its widgets
    // (AddressSanitizer would see a freed one).
    f.printer.link()->closeClient();
    QTRY_VERIFY(!CommUI::isConnected());
    QTRY_VERIFY(showsPicture(f.child<QLabel>("connect_Label"), kLinkDown));
    QVERIFY(f.connectPrinter());
    QCOMPARE(f.printer.link()->connectionCount(), 2);
}

void TestLinkSlots::missingFontFetchedThroughTheWindow()
{
    WindowFixture f;
    QVERIFY2(f.printerStarted(), qPrintable(f.errorString()));
    const QByteArray font = probeFont();
    QVERIFY2(!font.isEmpty(), "no font to rename");
    const QString family = QString::fromLatin1(ProbeFamily);
    f.printer.files()->setFile(QStringLiteral("need.ttf"), font);
    QVERIFY(f.connectPrinter());

    ModalDialogWatcher watcher;
    const QString stored = WorkPaths::current().fontDir + QStringLiteral("/need.ttf");
    watcher.onNext([](QDialog *dialog) {
        QTRY_VERIFY(ModalDialogWatcher::showsText(dialog, QStringLiteral("所有文件接收完毕")));
        ModalDialogWatcher::pressButton(dialog);
    });
    const QJsonArray fonts {QJsonObject {{"name", "need.ttf"}, {"size", font.size()}}};
    f.printer.link()->setDefaultReply(FakeReply::frame({{"FileList", QJsonObject {{"fontList", fonts}}}}));
    QTRY_COMPARE(watcher.shown(), QStringList {"FilesAskDialog"});
    QTRY_COMPARE(watcher.pending(), 0);
    QCOMPARE(f.printer.files()->requests(), QStringList {"need.ttf"});
    QFile file(stored);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), font);
    // Known to Qt once the fetch is done, before any panel opens.
    QTRY_VERIFY(QFontDatabase().families().contains(family));
    QVERIFY(FontRegistry::families().contains(family));
}

// A font that is in the folder when the printer reports its font list (put
// there by hand, or fetched by the file page) is known to Qt from then on.
void TestLinkSlots::reportedFontListLoadsTheFolder()
{
    WindowFixture f;
    QVERIFY2(f.printerStarted(), qPrintable(f.errorString()));
    const QByteArray font = probeFont();
    QVERIFY2(!font.isEmpty(), "no font to rename");
    const QString family = QString::fromLatin1(ProbeFamily);
    QVERIFY(f.connectPrinter());
    QVERIFY(f.wd.writeFile(QStringLiteral("userdata/fonts/probe.ttf"), font));
    QVERIFY(!QFontDatabase().families().contains(family));

    // Nothing is missing, so nothing is fetched.
    const QJsonArray fonts {QJsonObject {{"name", "probe.ttf"}, {"size", font.size()}}};
    f.printer.link()->setDefaultReply(FakeReply::frame({{"FileList", QJsonObject {{"fontList", fonts}}}}));
    QTRY_VERIFY(QFontDatabase().families().contains(family));
    QCOMPARE(f.printer.files()->requests(), QStringList());
}

void TestLinkSlots::failedProfileWriteOnTheStatusLine()
{
    WindowFixture f;
    QVERIFY2(f.printerStarted(), qPrintable(f.errorString()));
    const auto restore = qScopeGuard([] { ComJsonFile::setProfileDir(QStringLiteral("config/profile")); });
    // A file where the profile folder should be: nothing can be written.
    QVERIFY(f.wd.writeFile(QStringLiteral("blocked"), "x"));
    ComJsonFile::setProfileDir(QStringLiteral("blocked"));
    f.printer.link()->setDefaultReply(FakeReply::frame({{"Misc", QJsonObject {{"headIndex", 9}}}}));
    QVERIFY(f.connectPrinter());

    auto *status = f.child<MsgLabel>("msgLabel");
    QTRY_VERIFY(status->text().startsWith(QStringLiteral("Misc 保存失败：")));
    QCOMPARE(status->text(), QStringLiteral("Misc 保存失败：") + DevParam::instance()->misc()->errorString());
    QVERIFY(status->text().contains(QStringLiteral("blocked")));
    // The value stays in memory and the link goes on.
    QCOMPARE(DevParam::instance()->misc()->headIndex(), 9);
    QVERIFY(f.waitForRequests(2));
    QVERIFY(CommUI::isConnected());
}

MARKHOST_TEST_MAIN(TestLinkSlots)
#include "tst_linkslots.moc"
