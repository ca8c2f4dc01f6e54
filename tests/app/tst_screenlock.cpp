// The screen lock of the main window: it starts locked, the home page's
// lock button unlocks (directly, or after a login when the user store asks
// for one) and locks again, and every lock and unlock closes the service
// menu again.
#include "TestMain.h"
#include "WindowFixture.h"

#include "app/HomeMesgWidget.h"
#include "widgets/IconPushButton.h"
#include "app/LockScreenWidget.h"
#include "widgets/MsgLabel.h"
#include "widgets/VirLineEdit.h"
#include "service/ServeLoginWidget.h"
#include "service/User.h"
#include "service/UserLoginWidget.h"
#include "model/DevParam.h"

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The exact hint texts that verifyLocked expects in hint_Label for each state, so a change to the
// widget's wording must be made here too.
const QString kLockedHint = QStringLiteral("提示:屏幕已锁定，按解锁键解除屏幕锁定");
const QString kUnlockedHint = QStringLiteral("提示:屏幕已解锁，按主菜单键选择所需功能");

// Holds the window widgets the tests look at, found once from the fixture's window. The pointers
// belong to that window and are valid only while the fixture lives.
struct LockParts
{
    explicit LockParts(const WindowFixture &f)
        : home(f.window->findChild<HomeMesgWidget *>())
        , cover(f.window->findChild<LockScreenWidget *>())
        , lockButton(f.child<IconPushButton>("lock_Button"))
        , hint(f.child<QLabel>("hint_Label"))
        , status(f.child<MsgLabel>("msgLabel"))
        , login(f.window->findChild<UserLoginWidget *>())
        , serviceGate(f.window->findChild<ServeLoginWidget *>())
    {
        // The order is fixed: startsLocked checks the texts at indexes 0 to 2, so reordering these
        // names changes what those checks compare.
        for (const char *name : {"subRest_Button", "numCtrl_Button", "connect_Button"})
            buttons << f.child<IconPushButton>(QLatin1String(name));
    }

    // Locked or not, as every part of the window shows it.
    void verifyLocked(bool locked) const
    {
        QCOMPARE(home->isLocked(), locked);
        QCOMPARE(cover->isHidden(), !locked);
        QCOMPARE(lockButton->text(), locked ? QStringLiteral("解锁") : QStringLiteral("锁定"));
        // The lock button stays enabled in both states, because it is the only way shown here to
        // leave the locked state.
        QVERIFY(lockButton->isButtonEnabled());
        QCOMPARE(hint->text(), locked ? kLockedHint : kUnlockedHint);
        // Locking disables each of the three function buttons, and unlocking enables them again.
        for (IconPushButton *button : buttons)
            QCOMPARE(button->isButtonEnabled(), !locked);
    }

    HomeMesgWidget *home;
    LockScreenWidget *cover;
    IconPushButton *lockButton;
    QLabel *hint;
    MsgLabel *status;
    UserLoginWidget *login;
    ServeLoginWidget *serviceGate;
    QList<IconPushButton *> buttons;
};

} // namespace

// Each slot builds its own WindowFixture. The user store lives and dies with the window (see
// windowTakesTheStoreAndHubWithIt), so users, logins and settings made in one test are gone in the
// next.
class TestScreenLock : public QObject
{
    Q_OBJECT
private slots:
    void startsLocked();
    void unlockWithoutLoginMakesAdminCurrent();
    void lockButtonLocksAgain();
    void loginRequiredUnlocksOnlyOnSuccess();
    void everyLockAndUnlockClosesTheServiceMenu();
    void windowTakesTheStoreAndHubWithIt();
};

void TestScreenLock::startsLocked()
{
    WindowFixture f;
    LockParts parts(f);
    // Checks that all three named buttons were found before verifyLocked loops over them.
    QCOMPARE(parts.buttons.size(), 3);
    parts.verifyLocked(true);
    QCOMPARE(parts.buttons.at(0)->text(), QStringLiteral("小计复位"));
    QCOMPARE(parts.buttons.at(1)->text(), QStringLiteral("序号控制"));
    QCOMPARE(parts.buttons.at(2)->text(), QStringLiteral("连接"));
    QVERIFY(parts.login->isHidden());
    // A visible service gate means the service menu is closed. The last two tests depend on this
    // when they hide the gate to stand for an open menu.
    QVERIFY(!parts.serviceGate->isHidden());
    // The user store lives with the window: nobody needs a login yet.
    QVERIFY(User::hasInstance());
    QVERIFY(!User::instance()->unlockNeedLogin());
}

void TestScreenLock::unlockWithoutLoginMakesAdminCurrent()
{
    WindowFixture f;
    LockParts parts(f);
    User *store = User::instance();
    // A low iteration count makes addUser and login cheap. The stored hash only has to match
    // within this test.
    store->setHashIterations(1000);
    QCOMPARE(store->addUser("bob", "pw1", "pw1"), int(User::Ok));
    QCOMPARE(store->login("bob", "pw1"), int(User::Ok));
    QCOMPARE(store->currentUser(), QStringLiteral("bob"));
    // The spy is made after bob's login, so it counts only what the click emits. The signal's
    // first argument is the new lock state, so false means unlocked.
    QSignalSpy locks(parts.home, &HomeMesgWidget::lockWidget);

    QTest::mouseClick(parts.lockButton, Qt::LeftButton);
    parts.verifyLocked(false);
    QCOMPARE(parts.status->text(), QStringLiteral("已解锁"));
    // An unlock that needs no login switches the current user from bob to admin.
    QCOMPARE(store->currentUser(), QStringLiteral("admin"));
    QCOMPARE(locks.count(), 1);
    QCOMPARE(locks.first().first().toBool(), false);
    QVERIFY(parts.login->isHidden());
}

void TestScreenLock::lockButtonLocksAgain()
{
    WindowFixture f;
    LockParts parts(f);
    QTest::mouseClick(parts.lockButton, Qt::LeftButton);
    parts.verifyLocked(false);
    QTest::mouseClick(parts.lockButton, Qt::LeftButton);
    parts.verifyLocked(true);
    // The status line says nothing about locking.
    QCOMPARE(parts.status->text(), QStringLiteral("已解锁"));
}

void TestScreenLock::loginRequiredUnlocksOnlyOnSuccess()
{
    WindowFixture f;
    LockParts parts(f);
    User *store = User::instance();
    store->setHashIterations(1000);
    QCOMPARE(store->addUser("bob", "pw1", "pw1"), int(User::Ok));
    // From here on, the lock button opens the login page instead of unlocking.
    store->setUnlockNeedLogin(true);

    // The lock button opens the login page and leaves the screen locked.
    QTest::mouseClick(parts.lockButton, Qt::LeftButton);
    QVERIFY(!parts.login->isHidden());
    parts.verifyLocked(true);

    auto *user = parts.login->findChild<VirLineEdit *>("user_LineEdit");
    auto *password = parts.login->findChild<VirLineEdit *>("pass_LineEdit");
    auto *loginButton = parts.login->findChild<IconPushButton *>("login_Button");
    user->setText("bob");
    password->setText("wrong");
    // A wrong password neither unlocks the screen nor closes the login page.
    QTest::mouseClick(loginButton, Qt::LeftButton);
    parts.verifyLocked(true);
    QVERIFY(!parts.login->isHidden());

    // Cancelled, the screen stays locked.
    QTest::mouseClick(parts.login->findChild<IconPushButton *>("cancel_Button"), Qt::LeftButton);
    QVERIFY(parts.login->isHidden());
    parts.verifyLocked(true);

    // The same line edits are filled in again after the cancel, so the result does not depend on
    // whether cancelling cleared them.
    QTest::mouseClick(parts.lockButton, Qt::LeftButton);
    QVERIFY(!parts.login->isHidden());
    user->setText("bob");
    password->setText("pw1");
    QTest::mouseClick(loginButton, Qt::LeftButton);
    parts.verifyLocked(false);
    QVERIFY(parts.login->isHidden());
    QCOMPARE(store->currentUser(), QStringLiteral("bob"));
    // The login page's own text reaches the status line.
    QCOMPARE(parts.status->text(), QStringLiteral("用户:bob已登录"));
}

void TestScreenLock::everyLockAndUnlockClosesTheServiceMenu()
{
    WindowFixture f;
    LockParts parts(f);
    // As after the right service password.
    parts.serviceGate->hide();
    QTest::mouseClick(parts.lockButton, Qt::LeftButton);
    QVERIFY(!parts.home->isLocked());
    QVERIFY(!parts.serviceGate->isHidden());

    // Opens the service page again, then hides the gate and locks through setLocked rather than
    // the button. This shows that a lock made in code also closes the menu.
    f.window->intterface_Handle(Page_Service);
    parts.serviceGate->hide();
    parts.home->setLocked(true);
    QVERIFY(!parts.serviceGate->isHidden());
}

void TestScreenLock::windowTakesTheStoreAndHubWithIt()
{
    {
        WindowFixture f;
        QVERIFY(User::hasInstance());
        QVERIFY(DevParam::hasInstance());
        // Destroying the window alone, while the fixture still exists, is enough to remove both
        // the User and DevParam instances.
        f.window.reset();
        QVERIFY(!User::hasInstance());
        QVERIFY(!DevParam::hasInstance());
    }
    // A second window builds both anew.
    WindowFixture again;
    QVERIFY(User::hasInstance());
    QVERIFY(DevParam::hasInstance());
}

MARKHOST_TEST_MAIN(TestScreenLock)
#include "tst_screenlock.moc"
