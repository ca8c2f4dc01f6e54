// The user login page: first use, the result texts of a refused login, a
// login that unlocks, the remembered account (and never a remembered
// password), and the page's look.
#include "TestMain.h"

#include "SecretScope.h"
#include "Screenshots.h"
#include "widgets/IconPushButton.h"
#include "widgets/VirLineEdit.h"
#include "service/User.h"
#include "service/UserLoginWidget.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QSignalSpy>

#include <memory>

namespace {


// The page as the home page shows it: filled by loadUser(), then shown, in
// an active window; its signals written down in order, loginOk() with
// whether the page was still shown at that moment.
struct LoginPage
{
    // page must be the first member, because members are built in the order they are declared and
    // the lookups below need the page to exist.
    UserLoginWidget page;
    // Each control is found by its object name and is null when missing; complete() checks all of
    // them.
    VirLineEdit *user = page.findChild<VirLineEdit *>("user_LineEdit");
    VirLineEdit *pass = page.findChild<VirLineEdit *>("pass_LineEdit");
    QCheckBox *remUser = page.findChild<QCheckBox *>("remUser_CheckBox");
    QCheckBox *remPass = page.findChild<QCheckBox *>("remPass_CheckBox");
    IconPushButton *login = page.findChild<IconPushButton *>("login_Button");
    IconPushButton *cancel = page.findChild<IconPushButton *>("cancel_Button");
    QLabel *msg = page.findChild<QLabel *>("msg_Label");
    QStringList events;

    LoginPage()
    {
        // The page is the context object of these connections, so they end when the page is
        // destroyed.
        QObject::connect(&page, &UserLoginWidget::signalSMS, &page,
                         [this](const QString &text) { events.append("signalSMS " + text); });
        QObject::connect(&page, &UserLoginWidget::loginOk, &page, [this] {
            // The visibility at the moment of the signal shows whether the page hides itself
            // before or after it emits loginOk.
            events.append(page.isVisible() ? "loginOk, shown" : "loginOk, hidden");
        });
        open();
    }
    bool complete() const { return user && pass && remUser && remPass && login && cancel && msg; }
    void open()
    {
        // loadUser() fills the fields from the store. open() is called again in tests to read the
        // store anew.
        page.loadUser();
        page.show();
    }
    void click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }
    void tryLogin(const QString &name, const QString &password)
    {
        user->setText(name);
        pass->setText(password);
        // The login goes through a click on the button, so the button's wiring is tested too.
        click(login);
    }
};

} // namespace

class TestUserLoginWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void firstUse();
    void refused_data();
    void refused();
    void editingClearsTheMessage_data();
    void editingClearsTheMessage();
    void adminLogsInWithoutAccounts();
    void rememberedAccountButNeverPassword();
    void cancelKeepsTheFailureText();
    void destroyedWhileAFieldHasTheFocus();
    void look();

private:
    std::unique_ptr<SecretScope> m_scope;
    std::unique_ptr<User> m_store;
};

void TestUserLoginWidget::init()
{
    m_scope = std::make_unique<SecretScope>(QStringList {"zebra"});
    QVERIFY(m_scope->isValid());
    m_store.reset(User::instance());
    // A low iteration count, as in tst_user, keeps hashing fast.
    m_store->setHashIterations(64);
}

void TestUserLoginWidget::cleanup()
{
    m_store.reset();
    const QString leaks = SecretScope::close(m_scope);
    QVERIFY2(leaks.isEmpty(), qPrintable(leaks));
}

void TestUserLoginWidget::firstUse()
{
    LoginPage p;
    QVERIFY(p.complete());
    QCOMPARE(p.user->text(), QString());
    QCOMPARE(p.pass->text(), QString());
    QVERIFY(!p.remUser->isChecked());
    QVERIFY(!p.remPass->isChecked());
    // With no account stored, remember-password starts disabled.
    QVERIFY(!p.remPass->isEnabled());

    // Ticking and unticking "记住账号" never opens "记住密码".
    for (const bool ticked : {true, false}) {
        p.click(p.remUser);
        QCOMPARE(p.remUser->isChecked(), ticked);
        QVERIFY(!p.remPass->isEnabled());
        QVERIFY(!p.remPass->isChecked());
    }
    // A click on the disabled box changes nothing.
    p.click(p.remPass);
    QVERIFY(!p.remPass->isChecked());
}

void TestUserLoginWidget::refused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("message");

    QTest::newRow("unknown account") << "nobody" << "zebra" << "用户不存在" << "用户不存在,请重新输入";
    // Names are matched with case, so "ADMIN" is an unknown account.
    QTest::newRow("administrator in capitals") << "ADMIN" << "tulip" << "用户不存在" << "用户不存在,请重新输入";
    QTest::newRow("no account") << "" << "tulip" << "请输入用户名" << "请输入用户名";
    QTest::newRow("no password") << "Zed" << "" << "请输入密码" << "请输入密码";
    QTest::newRow("wrong password") << "admin" << "zebra" << "用户名密码不匹配" << "用户名密码不匹配，请重新输入";
}

void TestUserLoginWidget::refused()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, status);
    QFETCH(QString, message);

    // Zed is logged in and remembered, so a refused login can show that the store is left as it
    // was, even though the page's box is unticked.
    QCOMPARE(m_store->addUser("Zed", "zebra", "zebra"), int(User::Ok));
    QCOMPARE(m_store->login("Zed", "zebra"), int(User::Ok));
    m_store->setRememberUser(true);
    m_store->setRememberedUser("Zed");

    LoginPage p;
    p.remUser->setChecked(false);
    p.tryLogin(name, password);

    // Exactly one status signal is sent, and loginOk is not emitted.
    QCOMPARE(p.events, QStringList {"signalSMS " + status});
    QCOMPARE(p.msg->text(), message);
    QCOMPARE(p.msg->palette().color(QPalette::WindowText), QColor(Qt::red));
    QVERIFY(p.page.isVisible());
    QCOMPARE(p.user->text(), name);
    QCOMPARE(p.pass->text(), password);
    // Nothing changed in the store.
    QCOMPARE(m_store->currentUser(), QStringLiteral("Zed"));
    QVERIFY(m_store->rememberUser());
    QCOMPARE(m_store->rememberedUser(), QStringLiteral("Zed"));
}

void TestUserLoginWidget::editingClearsTheMessage_data()
{
    QTest::addColumn<bool>("accountField");
    QTest::newRow("account field") << true;
    QTest::newRow("password field") << false;
}

void TestUserLoginWidget::editingClearsTheMessage()
{
    QFETCH(bool, accountField);

    LoginPage p;
    // The window must be active before a field can take the focus.
    QApplication::setActiveWindow(&p.page);
    QVERIFY(QTest::qWaitForWindowActive(&p.page, kPatienceMs));
    VirLineEdit *edited = accountField ? p.user : p.pass;
    VirLineEdit *other = accountField ? p.pass : p.user;
    // The focus starts in the other field, so the tap on the edited field moves the focus.
    other->setFocus(Qt::OtherFocusReason);
    p.tryLogin("", "");
    QCOMPARE(p.msg->text(), QStringLiteral("请输入用户名"));

    // A tap selects the field; the message goes when the entry is confirmed.
    p.click(edited);
    QVERIFY(edited->hasFocus());
    QTest::keyClicks(edited, "adm");
    // Typing leaves the message in place. It is cleared only when the focus moves on to the other
    // field.
    QCOMPARE(p.msg->text(), QStringLiteral("请输入用户名"));
    p.click(other);
    QCOMPARE(p.msg->text(), QString());
}

void TestUserLoginWidget::adminLogsInWithoutAccounts()
{
    QVERIFY(m_store->users().isEmpty());
    m_store->setRememberPassword(true);
    LoginPage p;
    p.tryLogin("admin", "tulip");

    // The admin logs in with no accounts stored. The box is unticked, so rememberUser is saved as
    // false, and rememberPassword is reset.
    QCOMPARE(p.events, (QStringList {"signalSMS 用户:admin已登录", "loginOk, hidden"}));
    QVERIFY(p.page.isHidden());
    QCOMPARE(m_store->currentUser(), QStringLiteral("admin"));
    QVERIFY(!m_store->rememberUser());
    QVERIFY(!m_store->rememberPassword()); // a login always clears it
}

void TestUserLoginWidget::rememberedAccountButNeverPassword()
{
    QCOMPARE(m_store->addUser("Zed", "zebra", "zebra"), int(User::Ok));
    LoginPage p;
    p.click(p.remUser);
    p.tryLogin("Zed", "zebra");
    QCOMPARE(p.events, (QStringList {"signalSMS 用户:Zed已登录", "loginOk, hidden"}));
    QCOMPARE(m_store->currentUser(), QStringLiteral("Zed"));
    QVERIFY(m_store->rememberUser());
    QCOMPARE(m_store->rememberedUser(), QStringLiteral("Zed"));
    QVERIFY(!m_store->rememberPassword());

    // Even a remember-password switch set elsewhere fills no password.
    m_store->setRememberPassword(true);
    // Reopening reads the store again: the account is filled, but no password, and the box stays
    // disabled.
    p.open();
    QCOMPARE(p.user->text(), QStringLiteral("Zed"));
    QVERIFY(p.remUser->isChecked());
    QCOMPARE(p.pass->text(), QString());
    QVERIFY(!p.remPass->isChecked());
    QVERIFY(!p.remPass->isEnabled());

    // A login with the box cleared stops filling the account; the name
    // itself stays stored.
    p.click(p.remUser);
    // Logging in with the box unticked turns rememberUser off, but the stored name stays Zed.
    p.tryLogin("admin", "tulip");
    QVERIFY(p.page.isHidden());
    QVERIFY(!m_store->rememberUser());
    QCOMPARE(m_store->rememberedUser(), QStringLiteral("Zed"));
    p.open();
    QCOMPARE(p.user->text(), QString());
    QVERIFY(!p.remUser->isChecked());
}

void TestUserLoginWidget::cancelKeepsTheFailureText()
{
    LoginPage p;
    p.tryLogin("nobody", "zebra");
    // Cancel hides the page without emitting loginOk and leaves admin as the current user.
    p.click(p.cancel);
    QVERIFY(p.page.isHidden());
    QCOMPARE(p.events, QStringList {"signalSMS 用户不存在"});
    QCOMPARE(m_store->currentUser(), QStringLiteral("admin"));

    p.open();
    // Reopening keeps the failure message, but the account field is empty because no account is
    // remembered.
    QCOMPARE(p.msg->text(), QStringLiteral("用户不存在,请重新输入"));
    QCOMPARE(p.user->text(), QString());
}

void TestUserLoginWidget::destroyedWhileAFieldHasTheFocus()
{
    // The page is held in a unique_ptr, so it can be destroyed while a field still has the focus.
    auto p = std::make_unique<LoginPage>();
    QApplication::setActiveWindow(&p->page);
    QVERIFY(QTest::qWaitForWindowActive(&p->page, kPatienceMs));
    p->click(p->pass);
    QVERIFY(p->pass->hasFocus());
    // The field's focus loss while the window goes reaches no slot of the
    // half-destroyed page (the sanitizers watch).
    p.reset();
}

void TestUserLoginWidget::look()
{
    LoginPage p;
    QVERIFY(p.complete());
    auto *box = p.page.findChild<QGroupBox *>("login_GroupBox");
    QVERIFY(box);
    // Fixed sizes: the page, the group box and both fields must come out exactly as given.
    QCOMPARE(p.page.size(), QSize(800, 235));
    QCOMPARE(box->title(), QStringLiteral("用户登录"));
    QCOMPARE(box->size(), QSize(400, 230));
    // Centred, whole: its lower edge inside the page.
    QVERIFY((box->geometry().center() - p.page.rect().center()).manhattanLength() <= 1);
    QVERIFY(p.page.rect().contains(box->geometry()));
    QCOMPARE(p.page.findChild<QLabel *>("user_Label")->text(), QStringLiteral("账号"));
    QCOMPARE(p.page.findChild<QLabel *>("pass_Label")->text(), QStringLiteral("密码"));
    QCOMPARE(p.user->size(), QSize(240, 30));
    QCOMPARE(p.pass->size(), QSize(240, 30));
    QCOMPARE(p.pass->echoMode(), QLineEdit::Password);
    QCOMPARE(p.remUser->text(), QStringLiteral("记住账号"));
    QCOMPARE(p.remPass->text(), QStringLiteral("记住密码"));

    // The button image from the resources. Its pixel at x = 4, half-way down, is compared with the
    // grabbed button to show that the button draws this image.
    const QImage face(":/icon/image_Default/button/loginButton_Release.bmp");
    QVERIFY(!face.isNull());
    for (const auto &[button, text] : {std::pair(p.login, "登录"), std::pair(p.cancel, "取消")}) {
        QCOMPARE(button->text(), QString::fromUtf8(text));
        QCOMPARE(button->size(), face.size());
        const QImage shot = button->grab().toImage();
        QCOMPARE(shot.pixelColor(4, face.height() / 2), face.pixelColor(4, face.height() / 2));
    }
    // "登录" stands left of "取消", both below the check boxes.
    QVERIFY(p.login->x() < p.cancel->x());
    QVERIFY(p.login->y() > p.remUser->y());

    p.tryLogin("admin", "zebra");
    // The screenshot is taken after a refused login, so it shows the red message.
    QVERIFY(saveScreenshot(&p.page, "userloginwidget"));
}

MARKHOST_TEST_MAIN(TestUserLoginWidget)
#include "tst_userloginwidget.moc"
