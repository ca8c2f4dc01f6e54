// The printer link as the main window runs it, against the fake printer on
// 127.0.0.1: the cycle through the window's slots, the message too large for
// one frame, the reply time-outs with their question, the automatic fetch of
// a missing font through the real fetch dialog (once per connection, within
// its bound), and a profile that cannot be written named on the status line. The connection dialog has its own
// program (tst_printerconnectdialog).
#include "FunctionFixture.h"
#include "HeldNotices.h"
#include "MessageBoxAnswerer.h"
#include "ModalDialogWatcher.h"
#include "PassTimers.h"
#include "PictureBytes.h"
#include "PixelChecks.h"
#include "PrinterRequests.h"
#include "RenamedFont.h"
#include "RequestCounts.h"
#include "TestMain.h"
#include "WindowFixture.h"

#include "widgets/IconPushButton.h"
#include "widgets/MsgLabel.h"
#include "editor/EditMesg.h"
#include "editor/EditWidget.h"
#include "editor/MessageSendSize.h"
#include "editor/ParentEditModule.h"
#include "editor/SheetWidget.h"
#include "editor/SetPictureWidget.h"
#include "editor/SheetWindowWidget.h"
#include "message/ComMesg.h"
#include "message/ComPictureModule.h"
#include "message/ComTextModule.h"
#include "files/FilesOperatorWidget.h"
#include "message/FontRegistry.h"
#include "model/ComJsonFile.h"
#include "model/DevFileList.h"
#include "model/DevMisc.h"
#include "model/DevParam.h"
#include "model/UnwrittenFiles.h"
#include "model/WorkPaths.h"

#include <QDialog>
#include <QFile>
#include <QImage>
#include <QFontDatabase>
#include <QJsonArray>
#include <QSignalSpy>
#include <QLabel>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTableWidget>
#include <QtTest>

#include <functional>
#include <memory>
#include <random>

namespace {

const QString kLinkUp = QStringLiteral(":/icon/image_Default/Internet/ClientConnected.bmp");
const QString kLinkDown = QStringLiteral(":/icon/image_Default/Internet/ClientDisconnected.bmp");

QStringList eventLogLines()
{
    QFile file(WorkPaths::current().eventLogFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The open message made of `count` text elements of 200 letters each.
void fillMessage(DevParam *hub, QWidget *sheet, int count)
{
    hub->editMesg()->clearModules();
    for (int i = 0; i < count; ++i) {
        auto *element = new ParentEditModule(ComParentModule::TextType, sheet);
        hub->editMesg()->addModule(element);
        qobject_cast<ComTextModule *>(element->module())->setText(QString(200, QLatin1Char('W')));
    }
}

// A message within its bounds that one frame cannot carry: a picture of
// noise, which the message keeps packed but no smaller (some 100 kB), as
// high as the sheet of model 0.
void fillMessagePastOneFrame(DevParam *hub, QWidget *sheet)
{
    hub->editMesg()->clearModules();
    QImage noise(2000, 300, QImage::Format_Mono);
    noise.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    std::mt19937 random(7);
    for (int y = 0; y < noise.height(); ++y) {
        uchar *line = noise.scanLine(y);
        for (int i = 0; i < noise.bytesPerLine(); ++i)
            line[i] = uchar(random());
    }
    QVERIFY(noise.save(QStringLiteral("noise.png")));
    auto *element = new ParentEditModule(ComParentModule::PictureType, sheet);
    hub->editMesg()->addModule(element);
    QVERIFY(qobject_cast<ComPictureModule *>(element->module())->load(QStringLiteral("noise.png")));
    QVERIFY(hub->editMesg()->opensAgain(nullptr));
}

// Ends the link of a row before, as a printer that closes it: no time-out,
// no question.
bool dropLink(WindowFixture &f)
{
    if (!CommUI::isConnected())
        return true;
    f.printer.link()->closeClient();
    return QTest::qWaitFor([] { return !CommUI::isConnected(); }, kPatienceMs);
}

// While it lives, every reply of the window's printer is reply(turn), the
// turn counted from 1; block() puts a file where the profile folder should
// be, so that no record can write its file, until unblock() or its end.
class ProfileBlockingReplies
{
public:
    ProfileBlockingReplies(WindowFixture &f, std::function<QJsonObject(int turn)> reply)
        : m_wd(f.wd)
    {
        FakeLinkServer *printer = f.printer.link();
        m_replies = QObject::connect(printer, &FakeLinkServer::frameReceived, printer,
                                     [this, printer, reply = std::move(reply)] {
                                         ++m_turn;
                                         printer->queueReply(FakeReply::frame(reply(m_turn)));
                                     });
    }
    ~ProfileBlockingReplies()
    {
        QObject::disconnect(m_replies);
        unblock();
    }
    bool block()
    {
        ComJsonFile::setProfileDir(QStringLiteral("blocked"));
        return m_wd.writeFile(QStringLiteral("blocked"), "x");
    }
    void unblock() { ComJsonFile::setProfileDir(QStringLiteral("config/profile")); }
    int turn() const { return m_turn; }

    ProfileBlockingReplies(const ProfileBlockingReplies &) = delete;
    ProfileBlockingReplies &operator=(const ProfileBlockingReplies &) = delete;

private:
    const TestWorkDir &m_wd;
    QMetaObject::Connection m_replies;
    int m_turn = 0;
};

} // namespace

class TestLinkSlots : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init() { m_window.startRow(); }
    void cleanup() { m_window.finishRow(); }
    void cleanupTestCase() { m_window.drop(); }

    void cycleThroughTheWindow();
    void messageTooLargeIsToldOnceAfterTheRequest();
    void sendAndPrintSaysWhatBecameOfIt_data();
    void sendAndPrintSaysWhatBecameOfIt();
    void replyTimeOutAsksToReconnect_data();
    void replyTimeOutAsksToReconnect();


    void missingFontFetchedThroughTheWindow();
    void newFileInEachReplyThroughTheWindow();
    void reportedFontListLoadsTheFolder();
    void failedProfileWriteToldOnce();
    void fileFailingAfterTheBoxIsToldToo();

private:
    // The window of the running function, shared by its rows.
    FunctionFixture<WindowFixture> m_window;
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
    QVERIFY(labelShowsPicture(linkLabel, kLinkDown));

    // Changed before the link existed: never sent.
    hub->misc()->setBeepEnable(!hub->misc()->beepEnable());
    QVERIFY(f.connectPrinter());
    QVERIFY(labelShowsPicture(linkLabel, kLinkUp));

    // The dialog's greeting beep goes once, alone; the idle cycle sends "{}".
    PrinterRequests received(f.printer.link());
    const int beep = received.waitFor({"EU2L", "noises", 1});
    QVERIFY(beep >= 0);
    QVERIFY(received.waitForAfter(beep, 2));
    const QList<QJsonObject> requests = received.all();
    QCOMPARE(requests.at(beep), (QJsonObject {{"EU2L", QJsonObject {{"noises", 1}}}}));
    QCOMPARE(countWith(requests, "Misc"), 0);
    for (int i = 0; i < requests.size(); ++i) {
        if (i != beep)
            QCOMPARE(requests.at(i), QJsonObject {});
    }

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
    fillMessagePastOneFrame(hub, f.window->findChild<SheetWindowWidget *>()->sheet());
    QVERIFY(f.connectPrinter());
    QVERIFY(f.waitForRequests(1));

    MessageBoxAnswerer answers;
    bool answered = false;
    bool cycleRanUnderTheBox = false;
    answers.run([&](MessageBox *box) {
        // Opened from the event loop, not inside the request's slot: the
        // cycle goes on under the box.
        cycleRanUnderTheBox = PrinterRequests(f.printer.link()).waitForLater(1);
        answered = true;
        box->reject();
    });
    hub->misc()->setBeepEnable(!hub->misc()->beepEnable());
    hub->requestSendMesg();
    QTRY_COMPARE(answers.boxes().size(), 1);
    QTRY_VERIFY(answers.pending() == 0 && answered);
    QVERIFY(cycleRanUnderTheBox);

    // Under the title of the button that asks for a send, with the size,
    // the limit and the picture that makes it.
    const MessageBox::Request box = answers.boxes().first();
    QCOMPARE(box.kind, MessageBox::Kind::Warning);
    QCOMPARE(box.title, QStringLiteral("发送打印"));
    ComParentModule *picture = hub->editMesg()->modules().first()->module();
    QCOMPARE(box.text, QStringLiteral("信息 %1 字节，一次发送最多 65535 字节，无法发送。\n"
                                      "最大的元素:\n"
                                      "X轴位置 0、Y轴位置 0 的图案 (原图 2000 x 300 像素): %2 字节\n"
                                      "信息仍可保存。")
                           .arg(MessageSendSize::bytes(*hub->editMesg()))
                           .arg(MessageSendSize::entryBytes(*picture)));
    QCOMPARE(box.buttons, QDialogButtonBox::StandardButtons(QDialogButtonBox::Ok));
    // The rest of that request went out, without the message.
    QCOMPARE(countWith(f.requests(), "Misc"), 1);
    QCOMPARE(countWith(f.requests(), "Mesg"), 0);
    QVERIFY(CommUI::isConnected());
    QCOMPARE(f.printer.link()->connectionCount(), 1);
}

void TestLinkSlots::sendAndPrintSaysWhatBecameOfIt_data()
{
    QTest::addColumn<bool>("fits");
    QTest::newRow("on its way") << true;
    QTest::newRow("too large for one frame") << false;
}

// "发送打印" says "发送打印成功" only once the message went out with a
// request. A message too large for one frame (a picture copied once more
// in the editor, where the status line says so) gets the refusal alone, at
// once, and is neither saved nor asked for. The rows share the window and
// its link.
void TestLinkSlots::sendAndPrintSaysWhatBecameOfIt()
{
    QFETCH(bool, fits);
    WindowFixture &f = m_window.get();
    QVERIFY2(f.printerStarted(), qPrintable(f.errorString()));
    DevParam *hub = DevParam::instance();
    QWidget *sheet = f.window->findChild<SheetWindowWidget *>()->sheet();
    auto *editor = f.window->findChild<EditWidget *>();
    auto *status = f.child<MsgLabel>(QStringLiteral("msgLabel"));
    // Whatever a row before left on the line; the notice looked for stays
    // until the test has read it.
    status->setText(QStringLiteral("marker"));
    HeldNotices held(status);
    QVERIFY(held.isHolding());
    if (fits) {
        fillMessage(hub, sheet, 3);
    } else {
        // A picture of noise that one frame carries, copied.
        hub->editMesg()->clearModules();
        QVERIFY(PictureBytes::noise(QImage::Format_Mono, 1280, 250).save(QStringLiteral("noise.png")));
        auto *picture = new ParentEditModule(ComParentModule::PictureType, sheet);
        hub->editMesg()->addModule(picture);
        QVERIFY(qobject_cast<ComPictureModule *>(picture->module())->load(QStringLiteral("noise.png")));
        QVERIFY(MessageSendSize::bytes(*hub->editMesg()) <= MessageSendSize::MaxBytes);
        editor->selectModule(picture);
        editor->pictureWidget->copyButton()->click();
        QCOMPARE(hub->editMesg()->modules().size(), 2);
        QVERIFY(MessageSendSize::bytes(*hub->editMesg()) > MessageSendSize::MaxBytes);
        QCOMPARE(status->text(), QStringLiteral("信息超过一次发送的上限\n可以保存，不能发送打印"));
        hub->editMesg()->clearChanged();
    }
    if (!CommUI::isConnected())
        QVERIFY(f.connectPrinter());
    QVERIFY(f.waitForRequests(1));
    const QString sent = QStringLiteral("发送打印成功");

    MessageBoxAnswerer answers;
    if (!fits)
        answers.shootAndPress(f.window.get(), QStringLiteral("editor-send-message-past-one-send"), QDialogButtonBox::Ok);
    const auto messageFile = [hub] {
        QFile file(ComMesg::mesgDir() + QLatin1Char('/') + hub->editMesg()->fileName());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("none");
    };
    const QByteArray fileBefore = messageFile();
    const int before = f.requests().size();
    editor->sendPrint_Button->click();
    // Nothing has gone yet.
    QVERIFY(status->text() != sent);
    if (fits) {
        QCOMPARE(answers.boxes().size(), 0);
        QTRY_COMPARE(status->text(), sent);
        // Written to the link; the printer has it a moment later.
        QTRY_COMPARE(countWith(f.requests().mid(before), "Mesg"), 1);
        QCOMPARE(answers.boxes().size(), 0);
        return;
    }
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().first().title, QStringLiteral("发送打印"));
    const QList<ParentEditModule *> &elements = hub->editMesg()->modules();
    QCOMPARE(answers.boxes().first().text,
             QStringLiteral("信息 %1 字节，一次发送最多 65535 字节，无法发送。\n"
                            "最大的元素:\n"
                            "X轴位置 640、Y轴位置 50 的图案 (原图 1280 x 250 像素): %2 字节\n"
                            "X轴位置 0、Y轴位置 0 的图案 (原图 1280 x 250 像素): %3 字节\n"
                            "信息仍可保存。")
                 .arg(MessageSendSize::bytes(*hub->editMesg()))
                 .arg(MessageSendSize::entryBytes(*elements.at(1)->module()))
                 .arg(MessageSendSize::entryBytes(*elements.at(0)->module())));
    // The copy's place takes more digits.
    QVERIFY(MessageSendSize::entryBytes(*elements.at(1)->module())
            > MessageSendSize::entryBytes(*elements.at(0)->module()));
    // Neither saved nor asked for: the requests go on without it.
    QCOMPARE(messageFile(), fileBefore);
    QVERIFY(PrinterRequests(f.printer.link()).waitForLater(1));
    QVERIFY(status->text() != sent);
    QCOMPARE(countWith(f.requests().mid(before), "Mesg"), 0);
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

// The rows share the window (with a short reply time-out) and its fake
// printer: each starts with the link of the row before dropped by the
// printer, and counts connections and log lines from there.
void TestLinkSlots::replyTimeOutAsksToReconnect()
{
    QFETCH(bool, afterOpening);
    QFETCH(bool, reconnect);
    QFETCH(QString, logText);
    QFETCH(QString, question);
    WindowFixture &f = m_window.get(nullptr, WindowFixture::ReplyTimeout::Short);
    QVERIFY2(f.printerStarted(), qPrintable(f.errorString()));
    QVERIFY(dropLink(f));
    FakeLinkServer *server = f.printer.link();
    const int connections = server->connectionCount();
    const int logged = eventLogLines().size();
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

    // Logged once, before the question (the newest line first).
    QCOMPARE(logWhenAsked.size(), logged + 1);
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d_")
                                + QRegularExpression::escape(logText) + "$")
                 .match(logWhenAsked.first())
                 .hasMatch(),
             qPrintable(logWhenAsked.first()));

    if (reconnect) {
        // A second connection to the same printer, and its cycle runs.
        QTRY_VERIFY(CommUI::isConnected());
        // The program's side is up before the printer's side has taken the
        // connection from its queue: the count is waited for.
        QTRY_COMPARE(server->connectionCount(), connections + 2);
        QCOMPARE(CommUI::hostIp(), QStringLiteral("127.0.0.1"));
        QVERIFY(PrinterRequests(f.printer.link()).waitForLater(1));
    } else {
        QVERIFY(!CommUI::isConnected());
        QCOMPARE(server->connectionCount(), connections + 1);
        QVERIFY(labelShowsPicture(f.child<QLabel>("connect_Label"), kLinkDown));
        // Unconnected until the user connects: had the window connected on
        // its own, the dialog would offer "断开" and this would fail.
        QVERIFY(f.connectPrinter());
        QTRY_COMPARE(server->connectionCount(), connections + 2);
    }
    QCOMPARE(eventLogLines().size(), logged + 1);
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
    // Listed in KiB, a part KiB counted whole.
    const QJsonArray fonts {QJsonObject {{"name", "need.ttf"}, {"size", (font.size() + 1023) / 1024}}};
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

// A printer that names new data files in each reply and delivers them, as
// the window fetches them: once the operator has closed the automatic fetch,
// the replies open no dialog on that connection; the operator's fetch on the
// file page brings it back, and so does a new connection, whose fetch the
// bound stops, with a line in the event log.
void TestLinkSlots::newFileInEachReplyThroughTheWindow()
{
    WindowFixture f;
    QVERIFY2(f.printerStarted(), qPrintable(f.errorString()));
    QVERIFY(f.connectPrinter());
    const auto content = [](const QString &name) { return (name + QStringLiteral(",1\n")).toUtf8(); };
    f.printer.files()->setFileSource([&](const QString &name) -> std::optional<QByteArray> { return content(name); });
    FakeLinkServer *link = f.printer.link();
    // New names in each reply, this many; none while reconnecting, when no
    // modal dialog may be in the way.
    int perReply = 1;
    int replies = 0;
    int named = 0;
    QObject::connect(link, &FakeLinkServer::frameReceived, link, [&] {
        ++replies;
        if (perReply == 0)
            return;
        QJsonArray files;
        for (int i = 0; i < perReply; ++i)
            files.append(QJsonObject {{"name", QStringLiteral("r%1.csv").arg(named++)}, {"size", 1}});
        link->queueReply(FakeReply::frame({{"FileList", QJsonObject {{"dataList", files}}}}));
    });
    const QString allIn = QStringLiteral("所有文件接收完毕");
    const auto finish = [&](QDialog *dialog) {
        QTRY_VERIFY(ModalDialogWatcher::showsText(dialog, allIn));
        ModalDialogWatcher::pressButton(dialog);
    };
    auto watcher = std::make_unique<ModalDialogWatcher>();
    // Replies, each naming a new file, go on and open no dialog, also well
    // past the fetch delay.
    const auto noFurtherDialog = [&] {
        const int shown = watcher->shown().size();
        const int before = replies;
        QTRY_VERIFY(replies > before + 5);
        QVERIFY(passTimers(2 * DevFileList::DefaultFetchDelayMs));
        QCOMPARE(watcher->shown().size(), shown);
    };

    watcher->onNext(finish);
    QTRY_COMPARE(watcher->shown().size(), 1);
    QTRY_COMPARE(watcher->pending(), 0);
    noFurtherDialog();
    if (QTest::currentTestFailed())
        return;

    // The operator fetches the file the page lists: that dialog, then the
    // automatic one for a file a later reply names.
    auto *page = f.window->findChild<FilesOperatorWidget *>();
    QVERIFY(page);
    page->updateTable(3);
    QCOMPARE(page->tableWidget->rowCount(), 1);
    page->tableViewClick(0, 0);
    QCOMPARE(page->tickedNames().size(), 1);
    watcher->onNext(finish);
    watcher->onNext(finish);
    page->export_Button_Clicked();
    QTRY_COMPARE(watcher->shown().size(), 3);
    QTRY_COMPARE(watcher->pending(), 0);
    noFurtherDialog();
    if (QTest::currentTestFailed())
        return;
    const QStringList before = f.printer.files()->requests();
    QCOMPARE(before.size(), 3);
    QVERIFY(!eventLogLines().join('\n').contains(QStringLiteral("Automatic file fetch")));

    // A new connection, made as the user makes it; each reply now names
    // three files, one more than the bound lets this connection store.
    // The reports naming files are due before the link drops: one due on
    // the new connection would open its dialog in the connection dialog's
    // way.
    perReply = 0;
    const int quiet = replies;
    QTRY_VERIFY(replies > quiet + 1);
    QVERIFY(passTimers(2 * DevFileList::DefaultFetchDelayMs));
    watcher.reset();
    QVERIFY(dropLink(f));
    DevParam::instance()->fileList()->setAutomaticFetchBound({2, 1024});
    QVERIFY(f.connectPrinter());
    watcher = std::make_unique<ModalDialogWatcher>();
    watcher->onNext([](QDialog *dialog) {
        QTRY_VERIFY(ModalDialogWatcher::showsText(dialog, QStringLiteral("已达自动接收上限\n其余文件未接收")));
        ModalDialogWatcher::pressButton(dialog);
    });
    perReply = 3;
    QTRY_COMPARE(watcher->shown().size(), 1);
    QTRY_COMPARE(watcher->pending(), 0);
    const QStringList after = f.printer.files()->requests().mid(before.size());
    QCOMPARE(after.size(), 2);
    for (const QString &name : before + after)
        QCOMPARE(f.wd.readFile(QStringLiteral("config/datafile/") + name), content(name));
    const QStringList logged = eventLogLines().filter(QStringLiteral("Automatic file fetch"));
    QCOMPARE(logged.size(), 1);
    QVERIFY2(logged.first().contains(QStringLiteral("bound of 2 files")), qPrintable(logged.first()));
    // The operator asks again: the bound holds until the next connection.
    page->updateTable(3);
    page->tableViewClick(0, 0);
    watcher->onNext(finish);
    page->export_Button_Clicked();
    QTRY_COMPARE(watcher->pending(), 0);
    noFurtherDialog();
    QCOMPARE(watcher->shown().size(), 2);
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

void TestLinkSlots::failedProfileWriteToldOnce()
{
    WindowFixture f;
    QVERIFY2(f.printerStarted(), qPrintable(f.errorString()));
    // Every reply changes two records, each failing to save every time
    // once the profile folder is blocked.
    ProfileBlockingReplies printer(f, [](int turn) {
        return QJsonObject {{"Misc", QJsonObject {{"headIndex", 9 + turn % 2}}},
                            {"Encoder", QJsonObject {{"insideSpeed", 30 + turn % 2}}}};
    });
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    QVERIFY(f.connectPrinter());
    // Blocked once the link is up, as the link writes the render peer
    // list's last printer, which would be told first.
    QVERIFY(printer.block());

    QTRY_COMPARE(answers.boxes().size(), 1);
    const MessageBox::Request told = answers.boxes().first();
    QCOMPARE(told.kind, MessageBox::Kind::Warning);
    QCOMPARE(told.title, QStringLiteral("保存设置"));
    // Every file that failed by then, each named once by its path, with
    // its own reason.
    for (const char *file : {"blocked/Encoder.json：", "blocked/Misc.json："}) {
        QVERIFY2(told.text.contains(QString::fromUtf8(file)), qPrintable(told.text));
        QCOMPARE(told.text.count(QString::fromUtf8(file).section(QLatin1Char('/'), 1).chopped(1)), 1);
    }
    // The values stay in memory and the link goes on; each reply tries the
    // files again, and the operator is not told again.
    const int repliesThen = printer.turn();
    QTRY_VERIFY(printer.turn() >= repliesThen + 3);
    QVERIFY(CommUI::isConnected());
    QVERIFY(DevParam::instance()->misc()->headIndex() == 9 || DevParam::instance()->misc()->headIndex() == 10);
    QCOMPARE(answers.boxes().size(), 1);

    // Once every file is whole again, the next failure is told anew.
    printer.unblock();
    QTRY_VERIFY_WITH_TIMEOUT(UnwrittenFiles::instance().files().isEmpty(), kPatienceMs);
    QCOMPARE(f.wd.readFile(QStringLiteral("config/profile/Misc.json")).isEmpty(), false);
    answers.press(QDialogButtonBox::Ok);
    QVERIFY(printer.block());
    QTRY_COMPARE(answers.boxes().size(), 2);
}

// One record fails to save and is told; then another starts failing while
// the first still does (each reply fails it again): the second is told in a
// box of its own, with its own reason, and the first is not told again.
void TestLinkSlots::fileFailingAfterTheBoxIsToldToo()
{
    WindowFixture f;
    QVERIFY2(f.printerStarted(), qPrintable(f.errorString()));
    // Every reply changes "Misc"; once encoderToo is set, "Encoder" too.
    bool encoderToo = false;
    ProfileBlockingReplies printer(f, [&encoderToo](int turn) {
        QJsonObject reply {{"Misc", QJsonObject {{"headIndex", 9 + turn % 2}}}};
        if (encoderToo)
            reply.insert("Encoder", QJsonObject {{"insideSpeed", 30 + turn % 2}});
        return reply;
    });
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    QVERIFY(f.connectPrinter());
    QVERIFY(printer.block());
    QTRY_COMPARE(answers.boxes().size(), 1);
    const QString first = answers.boxes().at(0).text;
    QVERIFY2(first.contains(QStringLiteral("Misc.json：")), qPrintable(first));
    QVERIFY2(!first.contains(QStringLiteral("Encoder.json")), qPrintable(first));

    answers.press(QDialogButtonBox::Ok);
    encoderToo = true;
    QTRY_COMPARE(answers.boxes().size(), 2);
    const MessageBox::Request second = answers.boxes().at(1);
    QCOMPARE(second.title, QStringLiteral("保存设置"));
    QVERIFY2(second.text.contains(QStringLiteral("Encoder.json：")), qPrintable(second.text));
    QVERIFY2(second.text.contains(QStringLiteral("blocked/Encoder.json")), qPrintable(second.text));
    QVERIFY2(!second.text.contains(QStringLiteral("Misc.json")), qPrintable(second.text));

    // Both keep failing with every reply; neither is told again.
    const int repliesThen = printer.turn();
    QTRY_VERIFY(printer.turn() >= repliesThen + 3);
    QCOMPARE(answers.boxes().size(), 2);
    QCOMPARE(UnwrittenFiles::instance().files().size(), 2);
}

MARKHOST_TEST_MAIN(TestLinkSlots)
#include "tst_linkslots.moc"
