// The service menu in the real main window: the home menu's entry opens the
// hub behind its password page, the hub's buttons lead to their pages and
// back without a second password, every lock and unlock closes the menu
// again, the event history shows the log as it was when opened, and the
// account pages and the unlock switch work through the window's page switch.
#include "TestMain.h"
#include "WindowFixture.h"

#include "ServiceLogin.h"
#include "ServiceTables.h"
#include "app/HomeListWidget.h"
#include "app/HomeMesgWidget.h"
#include "widgets/IconPushButton.h"
#include "service/UserLoginWidget.h"
#include "model/EventLog.h"
#include "service/ServeMenuAdWidget.h"
#include "service/ServeMenuCUChildWidget.h"
#include "service/ServeMenuCUWidget.h"
#include "service/ServeMenuHEWidget.h"
#include "service/ServeMenuPSWidget.h"
#include "service/ServeMenuSSWidget.h"
#include "service/ServeMenuWidget.h"
#include "service/User.h"

#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QTextEdit>

namespace {

constexpr int kTestIterations = 64;

// The window shown and unlocked on the home page, its parts at hand.
struct ServiceWindow
{
    ServiceWindow()
    {
        window = f.window.get();
        window->show();
        home = window->findChild<HomeMesgWidget *>();
        home->setLocked(false);
        hub = window->findChild<ServeMenuWidget *>();
        label = f.child<QLabel>("interface_Label");
        User::instance()->setHashIterations(kTestIterations);
    }

    // Whether a tap on the hub at the button's place reaches the password
    // page rather than the button.
    bool gateCovers(const IconPushButton *button) const
    {
        for (const QWidget *w = hub->childAt(button->geometry().center()); w; w = w->parentWidget()) {
            if (w == hub->sLW)
                return true;
        }
        return false;
    }

    // The code of the page on show, as the window's top bar says it.
    QString shown() const { return label->text(); }

    WindowFixture f;
    RIRWidget *window = nullptr;
    HomeMesgWidget *home = nullptr;
    ServeMenuWidget *hub = nullptr;
    QLabel *label = nullptr;
};

QWidget *hubPage(const ServeMenuWidget *hub, int code)
{
    switch (code) {
    case 510:
        return hub->sMSSW;
    case 511:
        return hub->sMCUW;
    case 512:
        return hub->sMHEW;
    case 513:
        return hub->sMPSW;
    case 601:
        return hub->sMAdW;
    default:
        return nullptr;
    }
}

} // namespace

class TestServiceWindow : public QObject
{
    Q_OBJECT
private slots:
    void homeMenuOpensTheGatedHub();
    void hubButtonsLeadToTheirPages_data();
    void hubButtonsLeadToTheirPages();
    void lockAndUnlockCloseTheMenu();
    void eventHistoryShowsTheLogAsOpened();
    void accountsThroughTheWindow();
    void unlockSwitchThroughTheWindow();
};

void TestServiceWindow::homeMenuOpensTheGatedHub()
{
    ServiceWindow w;
    QTest::mouseClick(w.f.child<IconPushButton>("mainMenu_Button"), Qt::LeftButton);
    auto *list = w.window->findChild<HomeListWidget *>();
    QVERIFY(!list->isHidden());
    tap(list->serveMenu_Button);

    QCOMPARE(w.shown(), QStringLiteral("501"));
    QVERIFY(w.hub->isVisible());
    QVERIFY(w.hub->sLW->isVisible());
    QVERIFY(w.gateCovers(w.hub->sysSet_Button));
    QVERIFY(w.gateCovers(w.hub->advMenu_Button));

    QVERIFY(!enterServicePassword(*w.hub->sLW, "falcon"));
    QVERIFY(w.gateCovers(w.hub->createUser_Button));
    QVERIFY(enterServicePassword(*w.hub->sLW, "kestrel"));
    QVERIFY(!w.gateCovers(w.hub->createUser_Button));
    QCOMPARE(w.hub->childAt(w.hub->createUser_Button->geometry().center()), w.hub->createUser_Button);
}

void TestServiceWindow::hubButtonsLeadToTheirPages_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("returnLeadsBack"); // the page's own "返回" asks for 501

    QTest::newRow("system settings") << "sysSet_Button" << 510 << false;
    QTest::newRow("print settings") << "printSet_Button" << 513 << true;
    QTest::newRow("users") << "createUser_Button" << 511 << true;
    QTest::newRow("event history") << "eventRecord_Button" << 512 << true;
    QTest::newRow("advanced menu") << "advMenu_Button" << 601 << false;
}

void TestServiceWindow::hubButtonsLeadToTheirPages()
{
    QFETCH(QString, button);
    QFETCH(int, code);
    QFETCH(bool, returnLeadsBack);

    ServiceWindow w;
    w.window->intterface_Handle(Page_Service);
    QVERIFY(enterServicePassword(*w.hub->sLW, "kestrel"));

    // Twice: the way back keeps the gate open.
    for (int round = 0; round < 2; ++round) {
        tap(w.hub->findChild<IconPushButton *>(button, Qt::FindDirectChildrenOnly));
        QCOMPARE(w.shown(), QString::number(code));
        QWidget *page = hubPage(w.hub, code);
        QVERIFY(page->isVisible());
        QVERIFY(w.hub->isVisible());
        for (int other : {510, 511, 512, 513, 601}) {
            if (other != code)
                QVERIFY(hubPage(w.hub, other)->isHidden());
        }
        QVERIFY(w.hub->sLW->isHidden());

        if (returnLeadsBack) {
            auto *back = page->findChild<IconPushButton *>("return_Button");
            QVERIFY(back);
            tap(back);
        } else {
            // A page that is not built yet: the window leaves it as its
            // return button would.
            w.window->intterface_Handle(Page_Service);
        }
        QCOMPARE(w.shown(), QStringLiteral("501"));
        QVERIFY(page->isHidden());
        QVERIFY(w.hub->isVisible());
        QVERIFY(w.hub->sLW->isHidden());
    }
}

void TestServiceWindow::lockAndUnlockCloseTheMenu()
{
    ServiceWindow w;
    w.window->intterface_Handle(Page_Service);
    QVERIFY(enterServicePassword(*w.hub->sLW, "kestrel"));

    // Locked while the hub is on show: the gate covers it at once.
    w.home->setLocked(true);
    QVERIFY(w.hub->isVisible());
    QVERIFY(w.hub->sLW->isVisible());
    QVERIFY(w.gateCovers(w.hub->eventRecord_Button));

    QVERIFY(enterServicePassword(*w.hub->sLW, "947"));
    w.home->setLocked(false);
    QVERIFY(w.hub->sLW->isVisible());

    // From the home page's lock button as well, and the next visit asks again.
    QVERIFY(enterServicePassword(*w.hub->sLW, "kestrel"));
    w.window->intterface_Handle(Page_Home);
    tap(w.f.child<IconPushButton>("lock_Button"));
    QVERIFY(w.home->isLocked());
    w.window->intterface_Handle(Page_Service);
    QVERIFY(w.gateCovers(w.hub->sysSet_Button));
}

void TestServiceWindow::eventHistoryShowsTheLogAsOpened()
{
    ServiceWindow w;
    QVERIFY(w.f.wd.mkpath("config"));
    const QDateTime when(QDate(2024, 6, 1), QTime(8, 0, 0));
    QVERIFY(appendEventLogAt(eventLogPath(), when, "墨盒未安装"));
    w.window->intterface_Handle(Page_Service);
    QVERIFY(enterServicePassword(*w.hub->sLW, "kestrel"));

    auto *table = w.hub->sMHEW->findChild<QTextEdit *>("event_TextEdit");
    tap(w.hub->eventRecord_Button);
    QCOMPARE(w.shown(), QStringLiteral("512"));
    QVERIFY(table->toPlainText().contains("墨盒未安装"));

    // Written while the page is shown: not there until the page opens again.
    appendEventLog("Reply timeout. Reconnect");
    QVERIFY(!table->toPlainText().contains("Reply timeout"));
    tap(w.hub->sMHEW->findChild<IconPushButton *>("enter_Button"));
    QCOMPARE(w.shown(), QStringLiteral("501"));
    tap(w.hub->eventRecord_Button);
    const QString shown = table->toPlainText();
    QVERIFY(shown.contains("Reply timeout. Reconnect"));
    QVERIFY(shown.indexOf("Reply timeout") < shown.indexOf("墨盒未安装")); // newest first
}

void TestServiceWindow::accountsThroughTheWindow()
{
    ServiceWindow w;
    w.window->intterface_Handle(Page_Service);
    QVERIFY(enterServicePassword(*w.hub->sLW, "kestrel"));
    ServeMenuCUWidget *users = w.hub->sMCUW;
    auto *current = users->findChild<QLabel *>("curUser_Label");
    tap(w.hub->createUser_Button);
    QCOMPARE(w.shown(), QStringLiteral("511"));

    // Add "abc": the account page opens empty and returns to the table.
    ServeMenuCUChildWidget *add = users->addUser_Page;
    add->findChild<VirLineEdit *>("name_LineEdit")->setText("left over");
    tap(users->findChild<IconPushButton *>("addUser_Button", Qt::FindDirectChildrenOnly));
    QCOMPARE(w.shown(), QStringLiteral("521"));
    QVERIFY(add->isVisible());
    QCOMPARE(add->findChild<VirLineEdit *>("name_LineEdit")->text(), QString());
    add->findChild<VirLineEdit *>("name_LineEdit")->setText("abc");
    add->findChild<VirLineEdit *>("pass_LineEdit")->setText("123");
    add->findChild<VirLineEdit *>("confirm_LineEdit")->setText("123");
    tap(add->findChild<IconPushButton *>("enter_Button"));
    QCOMPARE(w.shown(), QStringLiteral("511"));
    QVERIFY(add->isHidden());
    QCOMPARE(userTableRows(users), ServiceTables::row("1", "abc", "******"));
    QVERIFY(users->findChild<QTextEdit *>("user_TextEdit")->toPlainText().contains("abc"));

    // Log in as "abc", then delete all as the administrator.
    QCOMPARE(User::instance()->login("abc", "123"), int(User::Ok));
    w.window->intterface_Handle(Page_Users);
    QCOMPARE(current->text(), QStringLiteral("abc"));
    ServeMenuCUChildWidget *all = users->deleteAll_Page;
    tap(users->findChild<IconPushButton *>("deleteAll_Button", Qt::FindDirectChildrenOnly));
    QCOMPARE(w.shown(), QStringLiteral("523"));
    all->findChild<VirLineEdit *>("name_LineEdit")->setText("admin");
    all->findChild<VirLineEdit *>("pass_LineEdit")->setText("tulip");
    tap(all->findChild<IconPushButton *>("enter_Button"));
    QCOMPARE(w.shown(), QStringLiteral("511"));
    QCOMPARE(userTableRows(users), QString());
    const QString table = users->findChild<QTextEdit *>("user_TextEdit")->toPlainText();
    QVERIFY(table.contains("admin") && !table.contains("abc"));
    QCOMPARE(current->text(), QStringLiteral("admin"));

    // The user page's "返回" goes back to the hub, still open.
    tap(users->findChild<IconPushButton *>("return_Button", Qt::FindDirectChildrenOnly));
    QCOMPARE(w.shown(), QStringLiteral("501"));
    QVERIFY(w.hub->sLW->isHidden());
}

void TestServiceWindow::unlockSwitchThroughTheWindow()
{
    ServiceWindow w;
    auto *lock = w.f.child<IconPushButton>("lock_Button");
    auto *login = w.window->findChild<UserLoginWidget *>();
    auto *unlockSwitch = w.hub->sMCUW->findChild<QComboBox *>("debLocking_ComboBox");
    const auto choose = [&](int index) {
        w.window->intterface_Handle(Page_Users);
        QCOMPARE(unlockSwitch->currentIndex(), 1 - index);
        QTest::keyClick(unlockSwitch, index == 0 ? Qt::Key_Up : Qt::Key_Down);
        QCOMPARE(unlockSwitch->currentIndex(), index);
        // Back home, on a locked screen (locking needs no login).
        w.window->intterface_Handle(Page_Home);
        if (!w.home->isLocked())
            tap(lock);
        QVERIFY(w.home->isLocked());
    };

    // "是": the unlock button opens the login page and the screen stays locked.
    choose(0);
    tap(lock);
    QVERIFY(w.home->isLocked());
    QVERIFY(login->isVisible());
    tap(login->findChild<IconPushButton *>("cancel_Button"));

    // "否": it unlocks at once.
    choose(1);
    tap(lock);
    QVERIFY(!w.home->isLocked());
    QVERIFY(login->isHidden());
}

MARKHOST_TEST_MAIN(TestServiceWindow)
#include "tst_servicewindow.moc"
