// The operator's day, the link: connecting by a typed address in the
// connection dialog, and the printer's faults as the window shows them (a
// warning, a dropped link, a printer that stops answering) with the way back.
#include "DayFixture.h"
#include "MessageBoxAnswerer.h"
#include "PixelChecks.h"
#include "Screenshots.h"
#include "TestMain.h"

#include "app/HomeListWidget.h"
#include "widgets/IconPushButton.h"
#include "widgets/InkMarginWidget.h"
#include "widgets/MsgLabel.h"
#include "widgets/VirLineEdit.h"
#include "editor/EditWidget.h"
#include "model/WorkPaths.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QtTest>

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

} // namespace

class TestDayLink : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void connectByTypedAddress();
    void faultsAndTheWayBack();
};

void TestDayLink::initTestCase()
{
    qRegisterMetaType<QAbstractSocket::SocketState>();
}

void TestDayLink::connectByTypedAddress()
{
    // A one-head printer whose model the title names differently from the
    // window's own default.
    SimulatorOptions options = DayFixture::fastPrinter();
    options.model = 1;
    DayFixture f(options);
    QVERIFY2(f.printerStarted(), qPrintable(f.errorString()));
    QVERIFY(f.window->windowTitle().endsWith(QStringLiteral("-RV1")));
    // The search finds nothing, as on a network where the broadcast does
    // not reach the printer.
    f.printer.discovery()->setAnswers({});

    // A tap on the link picture opens the dialog; inside it, "刷新" is held
    // past the long press and let go on the button, the address typed, and
    // "连接" pressed.
    bool typed = false;
    bool closedByItself = false;
    QTimer::singleShot(0, f.window.get(), [&] {
        QPointer<QDialog> dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        auto *list = dialog->findChild<QComboBox *>(QStringLiteral("printerList_ComboBox"));
        auto *address = dialog->findChild<VirLineEdit *>(QStringLiteral("ip_LineEdit"));
        auto *refresh = dialog->findChild<IconPushButton *>(QStringLiteral("refresh_Button"));
        auto *connect = dialog->findChild<IconPushButton *>(QStringLiteral("connect_Button"));
        QTest::mousePress(refresh, Qt::LeftButton);
        if (QTest::qWaitFor([address] { return address->isVisible(); }, kPatienceMs)) {
            QTest::mouseRelease(refresh, Qt::LeftButton);
            // The release that ends the hold is no click: the address field
            // stays for typing.
            QCoreApplication::processEvents();
            typed = address->isVisible() && !list->isVisible() && connect->isVisible();
        }
        if (typed) {
            QTest::keyClicks(address, QStringLiteral("127.0.0.1"));
            saveScreenshot(dialog->grab().toImage(), QStringLiteral("day-connect-typed"));
            QTest::mouseClick(connect, Qt::LeftButton);
            closedByItself = QTest::qWaitFor([&dialog] { return !dialog || !dialog->isVisible(); }, kPatienceMs);
        }
        if (dialog && dialog->isVisible())
            dialog->reject();
    });
    auto *link = f.child<QLabel>(QStringLiteral("connect_Label"));
    QTest::mouseClick(link, Qt::LeftButton);
    QVERIFY2(typed, "the address field did not stay after the long press on 刷新");
    QVERIFY(closedByItself);
    QVERIFY(CommUI::isConnected());
    QCOMPARE(CommUI::hostIp(), QStringLiteral("127.0.0.1"));
    QVERIFY(labelShowsPicture(link, kLinkUp));

    // The printer's model in the title, its ink in the editor's gauge.
    QTRY_VERIFY(f.window->windowTitle().endsWith(QStringLiteral("-RV2")));
    f.fromMenu(&HomeListWidget::msgEdit_Button);
    QTRY_COMPARE(f.gaugeTexts(), QStringList {QStringLiteral("80%")});
    QCOMPARE(f.held().record("Tag_0").value("carInkMargin").toInt(), 80);
    QVERIFY(saveScreenshot(f.window->grab().toImage(), QStringLiteral("day-connected")));
}

void TestDayLink::faultsAndTheWayBack()
{
    DayFixture f(DayFixture::fastPrinter(), nullptr, DayFixture::ReplyTimeout::Short);
    QVERIFY2(f.printerStarted(), qPrintable(f.errorString()));
    QVERIFY(f.connectPrinter());
    auto *status = f.child<MsgLabel>(QStringLiteral("msgLabel"));
    auto *link = f.child<QLabel>(QStringLiteral("connect_Label"));
    QTRY_COMPARE(status->text(), QStringLiteral("机器状态正常"));

    // A warning: on the status line and in the event log.
    const QString warning = QStringLiteral("编码器速度过快");
    f.sim->raiseWarning(2);
    QTRY_COMPARE(status->text(), warning);
    QVERIFY(status->messageList().contains(warning));
    const QStringList log = eventLogLines();
    QVERIFY(!log.isEmpty());
    QVERIFY2(log.first().endsWith(QStringLiteral("_") + warning), qPrintable(log.first()));
    QVERIFY(saveScreenshot(f.window->grab().toImage(), QStringLiteral("day-warning")));

    // The link drops: the link picture says so, no question is asked.
    MessageBoxAnswerer answers;
    f.sim->dropLink();
    QTRY_VERIFY(labelShowsPicture(link, kLinkDown));
    QVERIFY(!CommUI::isConnected());
    // Connecting again in the dialog.
    const int beforeReconnect = f.sim->replyCount();
    QVERIFY(f.connectPrinter());
    QVERIFY(labelShowsPicture(link, kLinkUp));
    // The program's side is up before the printer's side has taken the
    // connection from its queue: the count is waited for.
    QTRY_COMPARE(f.printer.link()->connectionCount(), 2);
    QCOMPARE(answers.boxes().size(), 0);
    // The opening frame and a request answered.
    QTRY_VERIFY(f.sim->replyCount() >= beforeReconnect + 2);

    // The printer stops answering: after the time-out the question, and
    // "是" connects again to a printer that answers.
    answers.press(QDialogButtonBox::Yes);
    f.sim->stopAnswering();
    QTRY_COMPARE(answers.boxes().size(), 1);
    const MessageBox::Request question = answers.boxes().first();
    QCOMPARE(question.title, QStringLiteral("通讯"));
    QCOMPARE(question.text, QStringLiteral("响应超时。是否重连？"));
    QVERIFY(eventLogLines().first().endsWith(QStringLiteral("_Reply timeout. Reconnect")));
    QTRY_VERIFY(CommUI::isConnected());
    QTRY_COMPARE(f.printer.link()->connectionCount(), 3);
    const int replies = f.sim->replyCount();
    QTRY_VERIFY(f.sim->replyCount() > replies + 2);
    QVERIFY(labelShowsPicture(link, kLinkUp));
    // The warning is still the printer's, and the line still shows it.
    QTRY_COMPARE(status->text(), warning);
}

MARKHOST_TEST_MAIN(TestDayLink)
#include "tst_daylink.moc"
