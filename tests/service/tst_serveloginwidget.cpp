// The service login page: which entries open the service menu, what the page
// shows after a refusal and after an acceptance, and its look.
#include "TestMain.h"

#include "SecretScope.h"
#include "Screenshots.h"
#include "ServiceLogin.h"

#include <QLabel>

#include <memory>

namespace {

// The exact text msg_Label holds after a refused entry; entries and showingAgain compare against
// it, so a change to the page's refusal wording must be made here too.
const QString kRefused = QStringLiteral("密码错误，请重新输入。");

} // namespace

class TestServeLoginWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void entries_data();
    void entries();
    void showingAgain();
    void resetLoginLeavesTheField();
    void look();

private:
    std::unique_ptr<SecretScope> m_scope;
};

void TestServeLoginWidget::init()
{
    // A fresh scope for each test function, built with an empty list; isValid must hold, or the
    // test stops before any page is built.
    m_scope = std::make_unique<SecretScope>(QStringList());
    QVERIFY(m_scope->isValid());
}

void TestServeLoginWidget::cleanup()
{
    // A non-empty text from close fails the test, and that text becomes the failure message.
    const QString leaks = SecretScope::close(m_scope);
    QVERIFY2(leaks.isEmpty(), qPrintable(leaks));
}

void TestServeLoginWidget::entries_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");

    // Letter case is ignored for the service password, but blanks are not trimmed and a prefix is
    // not enough.
    QTest::newRow("service password") << "kestrel" << true;
    QTest::newRow("in capitals") << "KESTREL" << true;
    QTest::newRow("mixed case") << "KeStReL" << true;
    QTest::newRow("leading blank") << " kestrel" << false;
    QTest::newRow("trailing blank") << "kestrel " << false;
    QTest::newRow("part of it") << "kestre" << false;
    // The access code matches only as typed, so "0947" is refused rather than read as the same
    // number.
    QTest::newRow("access code") << "947" << true;
    QTest::newRow("access code, leading zero") << "0947" << false;
    QTest::newRow("access code, trailing blank") << "947 " << false;
    // The administrator password is refused here, like any other text.
    QTest::newRow("administrator password") << "tulip" << false;
    QTest::newRow("empty") << "" << false;
}

void TestServeLoginWidget::entries()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);

    // A parentless page for each row, so no message carries over from one row to the next.
    ServeLoginWidget page(nullptr);
    auto *field = page.findChild<VirLineEdit *>("pass_LineEdit");
    auto *msg = page.findChild<QLabel *>("msg_Label");
    QVERIFY(field && msg);
    // A refusal first, so that an acceptance has a message to clear.
    QVERIFY(!enterServicePassword(page, "x"));
    QCOMPARE(msg->text(), kRefused);

    // The field is emptied after every entry; the message clears only on acceptance, so a refused
    // row still shows kRefused from both entries.
    QCOMPARE(enterServicePassword(page, text), accepted);
    QCOMPARE(field->text(), QString());
    QCOMPARE(msg->text(), accepted ? QString() : kRefused);
}

void TestServeLoginWidget::showingAgain()
{
    ServeLoginWidget page(nullptr);
    auto *msg = page.findChild<QLabel *>("msg_Label");
    auto *prompt = page.findChild<QLabel *>("prompt_Label");

    // Shown again after a lock, a refusal text is still there.
    QVERIFY(!enterServicePassword(page, "falcon"));
    // Hiding and showing again stands in for the lock.
    page.hide();
    page.show();
    QCOMPARE(msg->text(), kRefused);

    // After an acceptance the next showing asks afresh.
    QVERIFY(enterServicePassword(page, "947"));
    page.show();
    QCOMPARE(msg->text(), QString());
    QCOMPARE(prompt->text(), QStringLiteral("请输入服务密码"));
    QCOMPARE(page.findChild<VirLineEdit *>("pass_LineEdit")->text(), QString());
}

void TestServeLoginWidget::resetLoginLeavesTheField()
{
    ServeLoginWidget page(nullptr);
    QVERIFY(!enterServicePassword(page, ""));
    auto *field = page.findChild<VirLineEdit *>("pass_LineEdit");
    field->setText("kes");
    // resetLogin clears the message but keeps whatever is half-typed in the field.
    page.resetLogin();
    QCOMPARE(page.findChild<QLabel *>("msg_Label")->text(), QString());
    QCOMPARE(field->text(), QStringLiteral("kes"));
}

void TestServeLoginWidget::look()
{
    // Built as the service hub builds it: a child of the hub's full size.
    MWidget hub;
    hub.setFixedSize(800, 422);
    auto *page = new ServeLoginWidget(&hub);
    hub.show();
    QCOMPARE(page->parentWidget(), &hub);
    // The page fills its parent exactly, from (0, 0) to 800 x 422.
    QCOMPARE(page->geometry(), QRect(0, 0, 800, 422));

    auto *background = page->findChild<QLabel *>("background_Label");
    auto *prompt = page->findChild<QLabel *>("prompt_Label");
    auto *field = page->findChild<VirLineEdit *>("pass_LineEdit");
    auto *enter = page->findChild<IconPushButton *>("enter_Button");
    QVERIFY(background && prompt && field && enter);
    QCOMPARE(background->geometry(), QRect(10, 0, 780, 360));
    QCOMPARE(prompt->text(), QStringLiteral("请输入服务密码"));
    QVERIFY(prompt->isVisible());
    QCOMPARE(field->size(), QSize(240, 30));
    QCOMPARE(field->echoMode(), QLineEdit::Password);
    QVERIFY(field->geometry().intersects(background->geometry()));
    QCOMPARE(enter->geometry(), QRect(53, 364, 114, 54));
    QCOMPARE(enter->text(), QStringLiteral("确定"));

    const QImage shot = page->grab().toImage();
    // (20, 20) lies inside the panel, which spans x 10 to 789 and y 0 to 359; (5, 5) is left of it
    // and (400, 400) is below it.
    QCOMPARE(shot.pixelColor(20, 20), QColor(240, 240, 240)); // the panel
    QCOMPARE(shot.pixelColor(5, 5), QColor(204, 204, 204));   // the page beside it
    QCOMPARE(shot.pixelColor(400, 400), QColor(204, 204, 204)); // and below it

    // A refusal comes before the screenshot, so the saved image shows the message.
    QVERIFY(!enterServicePassword(*page, "x"));
    QVERIFY(saveScreenshot(page, "serveloginwidget"));
}

MARKHOST_TEST_MAIN(TestServeLoginWidget)
#include "tst_serveloginwidget.moc"
