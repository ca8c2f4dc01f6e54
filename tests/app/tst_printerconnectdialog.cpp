// The connection dialog as the main window opens it, against the fake
// printer on 127.0.0.1: what opens it, its layout, the list that discovery
// fills, the long press that switches to a typed address, the dialog while
// connected (head index, beep, "断开"), and link events after it has gone.
#include "ModalDialogWatcher.h"
#include "PixelChecks.h"
#include "PrinterRequests.h"
#include "Screenshots.h"
#include "TestMain.h"
#include "WindowFixture.h"

#include "app/HomeMesgWidget.h"
#include "app/LockScreenWidget.h"
#include "widgets/IconPushButton.h"
#include "widgets/VirLineEdit.h"
#include "model/DevMisc.h"
#include "model/DevParam.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QtTest>

namespace {

const QString kLinkDown = QStringLiteral(":/icon/image_Default/Internet/ClientDisconnected.bmp");
const QByteArray kAnswer = "PrinterIP:127.0.0.1,KD45P";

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

class TestPrinterConnectDialog : public QObject
{
    Q_OBJECT
private slots:
    void linkPictureOpensTheDialog();
    void dialogLayout();
    void discoveryFillsTheList();
    void longPressSwitchesToATypedAddress();
    void dialogWhileConnected();
    void dialogGoneBeforeLaterLinkEvents();
};

void TestPrinterConnectDialog::linkPictureOpensTheDialog()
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

void TestPrinterConnectDialog::dialogLayout()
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

void TestPrinterConnectDialog::discoveryFillsTheList()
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

void TestPrinterConnectDialog::longPressSwitchesToATypedAddress()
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

void TestPrinterConnectDialog::dialogWhileConnected()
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

        // Whole numbers 0 to 10: every key reaches the entry (the 1 of 11
        // was refused), one past 10 is held there when it is finished.
        headIndex->clear();
        QTest::keyClicks(headIndex, QStringLiteral("11"));
        QCOMPARE(headIndex->text(), QStringLiteral("11"));
        QTest::keyClick(headIndex, Qt::Key_Return);
        QCOMPARE(headIndex->text(), QStringLiteral("10"));
        QTRY_VERIFY(countWith(f.requests(), "Misc", "headIndex", 10) == 1);
        headIndex->clear();
        QTest::keyClicks(headIndex, QStringLiteral("07"));
        QCOMPARE(headIndex->text(), QStringLiteral("07"));
        QTest::keyClick(headIndex, Qt::Key_Return);
        QCOMPARE(headIndex->text(), QStringLiteral("7"));
        QTRY_VERIFY(countWith(f.requests(), "Misc", "headIndex", 7) == 1);

        // The beep button asks for a beep, once; the greeting's beep went
        // before the head index did.
        PrinterRequests received(f.printer.link());
        const int typed = received.waitFor({"Misc", "headIndex", 7});
        QVERIFY(typed >= 0);
        QTest::mouseClick(dialogButton(dialog, "noise_Button"), Qt::LeftButton);
        const Carried beep {"EU2L", "noises", 1};
        const int beeped = received.waitFor(beep, typed + 1);
        QVERIFY(beeped > typed);
        QVERIFY(received.waitForAfter(beeped, 1));
        QCOMPARE(received.count(beep, typed + 1), 1);

        // "断开" drops the link; the dialog stays open.
        QTest::mouseClick(connect, Qt::LeftButton);
        QTRY_COMPARE(connect->text(), QStringLiteral("连接"));
        QVERIFY(!CommUI::isConnected());
        QVERIFY(dialog->isVisible());
        QVERIFY(!headIndex->isVisible());
        QVERIFY(!dialogButton(dialog, "noise_Button")->isVisible());
    });
    QVERIFY(labelShowsPicture(f.child<QLabel>("connect_Label"), kLinkDown));
}

void TestPrinterConnectDialog::dialogGoneBeforeLaterLinkEvents()
{
    WindowFixture f;
    QVERIFY2(f.printerStarted(), qPrintable(f.errorString()));
    QVERIFY(f.connectPrinter());
    QVERIFY(f.waitForRequests(1));
    // The dialog has gone; the link's next events find none of its widgets
    // (AddressSanitizer would see a freed one).
    f.printer.link()->closeClient();
    QTRY_VERIFY(!CommUI::isConnected());
    QTRY_VERIFY(labelShowsPicture(f.child<QLabel>("connect_Label"), kLinkDown));
    QVERIFY(f.connectPrinter());
    // The program sees its link up before the printer's side has taken the
    // connection from its queue: the count is waited for.
    QTRY_COMPARE(f.printer.link()->connectionCount(), 2);
}

MARKHOST_TEST_MAIN(TestPrinterConnectDialog)
#include "tst_printerconnectdialog.moc"
