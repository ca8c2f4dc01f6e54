// The user-management page and its three account pages: the account table
// (names only, never a password or its hash), the current user and the
// unlock switch, what each account page does with its fields, their texts,
// and their look. No field text and no hash reaches the log.
#include "TestMain.h"

#include "MessageBoxAnswerer.h"
#include "PageRequests.h"
#include "Screenshots.h"
#include "ServiceTables.h"
#include "SecretScope.h"
#include "widgets/IconPushButton.h"
#include "widgets/VirLineEdit.h"
#include "service/ServeMenuCUChildWidget.h"
#include "service/ServeMenuCUWidget.h"
#include "service/User.h"

#include <QComboBox>
#include <QLabel>
#include <QTextEdit>

#include <memory>

namespace {

using ServiceTables::row;

// Account passwords are hashed at a low count here; the sanitizer build
// takes about half a second for the default count.
constexpr int kTestIterations = 64;

// The fields and buttons of one account page.
struct AccountPage
{
    // The widget members below are found by object name when the struct is built, which works only
    // because page is declared before them and so is set first; moving page further down would
    // make those lookups read an unset pointer.
    explicit AccountPage(ServeMenuCUChildWidget *page)
        : page(page)
    {
    }
    // True only when every widget was found; the tests check this before using any of them.
    bool complete() const { return page && name && pass && confirm && hint && enter && back; }
    // Sets the texts directly, with no key events, so no validation while typing is exercised.
    void fill(const QString &n, const QString &p, const QString &c)
    {
        name->setText(n);
        pass->setText(p);
        confirm->setText(c);
    }
    // The order is name, password, confirmation, the same order as the "entered" column.
    QStringList fields() const { return {name->text(), pass->text(), confirm->text()}; }

    ServeMenuCUChildWidget *page;
    VirLineEdit *name = page->findChild<VirLineEdit *>("name_LineEdit");
    VirLineEdit *pass = page->findChild<VirLineEdit *>("pass_LineEdit");
    VirLineEdit *confirm = page->findChild<VirLineEdit *>("confirm_LineEdit");
    QLabel *hint = page->findChild<QLabel *>("hint_Label");
    IconPushButton *enter = page->findChild<IconPushButton *>("enter_Button");
    IconPushButton *back = page->findChild<IconPushButton *>("return_Button");
};

// Mode 0 is adding an account, 1 is deleting one and 2 is deleting all; QList::value gives nullptr
// for a mode outside 0 to 2.
ServeMenuCUChildWidget *pageOfMode(ServeMenuCUWidget &users, int mode)
{
    const QList<ServeMenuCUChildWidget *> pages {users.addUser_Page, users.delete_Page, users.deleteAll_Page};
    return pages.value(mode);
}

} // namespace

class TestServeMenuCUWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void tableWithoutAccounts_data();
    void tableWithoutAccounts();
    void tableListsNamesOnly_data();
    void tableListsNamesOnly();
    void currentUserAndUnlockSwitch();
    void buttons_data();
    void buttons();
    void accountPages_data();
    void accountPages();
    void accountPageTexts_data();
    void accountPageTexts();
    void openingEmptiesTheFields();
    void returnChangesNoAccount();
    void look();

private:
    // The page as the service hub builds it, with the store it creates; the
    // accounts "abc" (password "kiwi9") and "Abc" ("mango7") when asked.
    std::unique_ptr<ServeMenuCUWidget> makePage(bool withAccounts);

    std::unique_ptr<SecretScope> m_scope;
};

void TestServeMenuCUWidget::init()
{
    // The passwords the tests type: those of the two accounts, plum55 as a wrong administrator
    // password and pw7 for new accounts.
    m_scope = std::make_unique<SecretScope>(QStringList {"kiwi9", "mango7", "plum55", "pw7"});
    QVERIFY(m_scope->isValid());
    // No store exists yet, so the instance() call in makePage creates the one that belongs to the
    // new page.
    QVERIFY(!User::hasInstance());
}

void TestServeMenuCUWidget::cleanup()
{
    // The store went with the page that created it.
    QVERIFY(!User::hasInstance());
    // A non-empty report from close fails the test and becomes its message.
    const QString leaks = SecretScope::close(m_scope);
    QVERIFY2(leaks.isEmpty(), qPrintable(leaks));
}

std::unique_ptr<ServeMenuCUWidget> TestServeMenuCUWidget::makePage(bool withAccounts)
{
    auto page = std::make_unique<ServeMenuCUWidget>(nullptr);
    User *store = User::instance();
    // A store with any other parent would outlive the page and leak into later tests; returning
    // nullptr makes the caller's QVERIFY fail.
    if (store->parent() != page.get())
        return nullptr;
    // Set before any account is added, so both accounts are hashed at the low count.
    store->setHashIterations(kTestIterations);
    // addUser takes name, password and confirmation; any result other than Ok gives nullptr.
    if (withAccounts
        && (store->addUser("abc", "kiwi9", "kiwi9") != User::Ok
            || store->addUser("Abc", "mango7", "mango7") != User::Ok))
        return nullptr;
    return page;
}

void TestServeMenuCUWidget::tableWithoutAccounts_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<QString>("document");

    // The header row is not closed: the next row closes it when read.
    QTest::newRow("left to right")
        << Qt::LeftToRight
        << ServiceTables::head() + " <tr>  <th>序号</th>  <th>用户名</th>  <th>密码</th>"
            + row("0", "admin", "******") + ServiceTables::end();
    QTest::newRow("right to left")
        << Qt::RightToLeft
        << ServiceTables::rtlHead() + " <tr>  <th>密码</th>  <th>用户名</th>  <th>序号</th>"
            + row("******", "admin", "0") + ServiceTables::end();
}

void TestServeMenuCUWidget::tableWithoutAccounts()
{
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(QString, document);

    auto page = makePage(false);
    QVERIFY(page);
    // The administrator row comes only from the whole document: userTableRows of a page with no
    // accounts is empty.
    QCOMPARE(userTableHtml(User::instance()->users().keys(), direction), document);
    QCOMPARE(userTableRows(page.get()), QString());

    page->setLayoutDirection(direction);
    page->setParam();
    const QString shown = page->findChild<QTextEdit *>("user_TextEdit")->toPlainText();
    // Checked on the plain text, because QTextEdit keeps its own HTML rather than the document it
    // was given.
    for (const char *text : {"序号", "用户名", "密码", "0", "admin", "******"})
        QVERIFY2(shown.contains(QString::fromUtf8(text)), text);
}

void TestServeMenuCUWidget::tableListsNamesOnly_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<QString>("rows");

    // Map order: the capital first.
    QTest::newRow("left to right") << Qt::LeftToRight << row("1", "Abc", "******") + row("2", "abc", "******");
    QTest::newRow("right to left") << Qt::RightToLeft << row("******", "Abc", "1") + row("******", "abc", "2");
}

void TestServeMenuCUWidget::tableListsNamesOnly()
{
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(QString, rows);

    auto page = makePage(true);
    QVERIFY(page);
    page->setLayoutDirection(direction);
    QCOMPARE(userTableRows(page.get()), rows);

    const QString document = userTableHtml(User::instance()->users().keys(), direction);
    // The built document ends with exactly these rows and then the closing part.
    QVERIFY(document.endsWith(rows + ServiceTables::end()));
    page->setParam();
    const QString shown = page->findChild<QTextEdit *>("user_TextEdit")->toHtml();
    // users() maps each name to its stored hash; no hash may appear in the built document or in
    // the HTML the text edit holds.
    for (const QString &hash : User::instance()->users()) {
        QVERIFY(!hash.isEmpty());
        QVERIFY(!document.contains(hash));
        QVERIFY(!shown.contains(hash));
    }
    QVERIFY(!shown.contains("pbkdf2"));
    QVERIFY(!shown.contains("kiwi9") && !shown.contains("mango7"));
}

void TestServeMenuCUWidget::currentUserAndUnlockSwitch()
{
    auto page = makePage(true);
    QVERIFY(page);
    User *store = User::instance();
    auto *current = page->findChild<QLabel *>("curUser_Label");
    auto *unlock = page->findChild<QComboBox *>("debLocking_ComboBox");
    QVERIFY(current && unlock);
    QCOMPARE(unlock->count(), 2);
    QCOMPARE(unlock->itemText(0), QStringLiteral("是"));
    QCOMPARE(unlock->itemText(1), QStringLiteral("否"));

    // Before any login the current user is admin and the switch shows its second item.
    page->setParam();
    QCOMPARE(current->text(), QStringLiteral("admin"));
    QCOMPARE(unlock->currentText(), QStringLiteral("否"));

    // login returns an int, so the result is compared with User::Ok cast to int.
    QCOMPARE(store->login("abc", "kiwi9"), int(User::Ok));
    store->setUnlockNeedLogin(true);
    page->setParam();
    QCOMPARE(current->text(), QStringLiteral("abc"));
    QCOMPARE(unlock->currentText(), QStringLiteral("是"));

    // Choosing takes effect at once, without leaving the page.
    QTest::keyClick(unlock, Qt::Key_Down);
    QCOMPARE(unlock->currentText(), QStringLiteral("否"));
    QVERIFY(!store->unlockNeedLogin());
    QTest::keyClick(unlock, Qt::Key_Up);
    QVERIFY(store->unlockNeedLogin());
}

void TestServeMenuCUWidget::buttons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("code");

    // Each button stands 116 pixels right of the one before (114 wide with a 2-pixel gap); 501 is
    // the return code, and 521 to 523 ask for one account page each.
    QTest::newRow("return") << "return_Button" << "返回" << 53 << 501;
    QTest::newRow("add") << "addUser_Button" << "添加\n用户" << 169 << 521;
    QTest::newRow("delete") << "delete_Button" << "删除\n用户" << 285 << 522;
    QTest::newRow("delete all") << "deleteAll_Button" << "删除\n所有" << 401 << 523;
}

void TestServeMenuCUWidget::buttons()
{
    QFETCH(QString, button);
    QFETCH(QString, text);
    QFETCH(int, x);
    QFETCH(int, code);

    auto page = makePage(true);
    QVERIFY(page);
    page->show();
    // Direct children only, because each account page has its own return_Button with the same
    // object name.
    auto *pressed = page->findChild<IconPushButton *>(button, Qt::FindDirectChildrenOnly);
    QVERIFY(pressed);
    QCOMPARE(pressed->text(), text);
    QCOMPARE(pressed->geometry(), QRect(x, 364, 114, 54));
    PageRequests requests(page.get());
    tap(pressed);
    QCOMPARE(requests.codes(), QList<int>({code}));
    // The main window opens the account page; this page opens none itself.
    for (ServeMenuCUChildWidget *child : {page->addUser_Page, page->delete_Page, page->deleteAll_Page})
        QVERIFY(child->isHidden());
    // Pressing a button leaves every account as it was.
    QCOMPARE(User::instance()->users().keys(), QStringList({"Abc", "abc"}));
}

void TestServeMenuCUWidget::accountPages_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("entered"); // name, password, confirmation
    QTest::addColumn<QString>("refusal");     // empty: accepted
    QTest::addColumn<QStringList>("accounts"); // afterwards

    const QStringList both {"Abc", "abc"};
    const QString ok;

    // After "Zoe" is added the keys read Abc, Zoe, abc: 'Z' (0x5A) sorts before 'a'.
    QTest::newRow("add") << 0 << QStringList {"Zoe", "pw7", "pw7"} << ok << QStringList {"Abc", "Zoe", "abc"};
    QTest::newRow("add, all empty") << 0 << QStringList {"", "", ""} << "请输入用户名" << both;
    QTest::newRow("add admin") << 0 << QStringList {"admin", "pw7", "pw7"} << "管理员账号已存在，不能添加" << both;
    QTest::newRow("add existing") << 0 << QStringList {"abc", "pw7", "pw7"} << "用户已经存在" << both;
    QTest::newRow("add a_b") << 0 << QStringList {"a_b", "pw7", "pw7"} << "用户名只能包含字母或者数字" << both;
    QTest::newRow("add 2 characters") << 0 << QStringList {"ab", "pw7", "pw7"} << "用户名至少包含3个字符" << both;
    QTest::newRow("add, password of 2") << 0 << QStringList {"Zoe", "pw", "pw"} << "密码至少包含3个字符" << both;
    QTest::newRow("add, no password") << 0 << QStringList {"Zoe", "", ""} << "密码为空,请输入密码" << both;
    QTest::newRow("add, confirmation differs") << 0 << QStringList {"Zoe", "pw7", "pw8"}
                                               << "两次密码输入不一致，请重新输入" << both;

    // Deleting needs that account's own password; the confirmation field is not used.
    QTest::newRow("delete") << 1 << QStringList {"abc", "kiwi9", ""} << ok << QStringList {"Abc"};
    QTest::newRow("delete admin") << 1 << QStringList {"admin", "", ""} << "管理员账号不能删除" << both;
    QTest::newRow("delete unknown") << 1 << QStringList {"nobody", "", ""} << "用户不存在" << both;
    QTest::newRow("delete, no name") << 1 << QStringList {"", "kiwi9", ""} << "请输入用户名" << both;
    QTest::newRow("delete, no password") << 1 << QStringList {"abc", "", ""} << "密码为空,请输入密码" << both;
    QTest::newRow("delete, other's password") << 1 << QStringList {"abc", "mango7", ""} << "用户名密码不匹配"
                                              << both;

    // Deleting all needs the administrator's name exactly as written and the administrator
    // password, and removes every other account.
    QTest::newRow("delete all") << 2 << QStringList {"admin", "tulip", ""} << ok << QStringList();
    QTest::newRow("delete all as Admin") << 2 << QStringList {"Admin", "tulip", ""} << "请输入管理员账号" << both;
    QTest::newRow("delete all, wrong password") << 2 << QStringList {"admin", "plum55", ""}
                                                << "用户名密码不匹配，请重新输入" << both;
}

void TestServeMenuCUWidget::accountPages()
{
    QFETCH(int, mode);
    QFETCH(QStringList, entered);
    QFETCH(QString, refusal);
    QFETCH(QStringList, accounts);

    auto users = makePage(true);
    QVERIFY(users);
    User *store = User::instance();
    // The logged-in account is abc, so accepted deletions can show the current user falling back
    // to admin, and refusals can show it staying abc.
    QCOMPARE(store->login("abc", "kiwi9"), int(User::Ok));
    AccountPage account(pageOfMode(*users, mode));
    QVERIFY(account.complete());
    users->show();
    account.page->show();
    // setParam empties the fields, so they are filled only after it.
    account.page->setParam();
    account.fill(entered.at(0), entered.at(1), entered.at(2));

    PageRequests requests(account.page);
    MessageBoxAnswerer answers;
    // An OK press is set up only when a box is expected; otherwise none is set up and no box may
    // appear.
    if (!refusal.isEmpty())
        answers.press(QDialogButtonBox::Ok);
    tap(account.enter);

    QCOMPARE(store->users().keys(), accounts);
    if (refusal.isEmpty()) {
        // Acceptance asks for 511, the same code the return button sends.
        QCOMPARE(requests.codes(), QList<int>({511}));
        QCOMPARE(answers.boxes().size(), 0);
        if (mode != 0)
            QCOMPARE(store->currentUser(), QStringLiteral("admin")); // the logged-in account went
        // Back on the user page, the table and the current user follow.
        users->setParam();
        QCOMPARE(users->findChild<QLabel *>("curUser_Label")->text(), store->currentUser());
        // The table holds one row per remaining account.
        QCOMPARE(userTableRows(users.get()).count("<tr>"), accounts.size());
        return;
    }
    const QStringList titles {"新增用户", "删除用户", "删除所有用户"};
    QCOMPARE(requests.codes(), QList<int>());
    QCOMPARE(answers.boxes().size(), 1);
    const MessageBox::Request box = answers.boxes().first();
    QCOMPARE(box.kind, MessageBox::Kind::Warning);
    QCOMPARE(box.title, titles.at(mode));
    QCOMPARE(box.text, refusal);
    QCOMPARE(box.buttons, QDialogButtonBox::StandardButtons(QDialogButtonBox::Ok));
    QCOMPARE(box.defaultButton, QDialogButtonBox::Ok);
    // A refusal leaves all three entries in place to be corrected.
    QCOMPARE(account.fields(), entered);
    QCOMPARE(store->currentUser(), QStringLiteral("abc"));
}

void TestServeMenuCUWidget::accountPageTexts_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("captions"); // name, password, confirmation
    QTest::addColumn<QString>("hint");
    QTest::addColumn<bool>("confirmShown");

    QTest::newRow("add") << 0 << QStringList {"新增用户", "设置密码", "确认密码"} << "" << true;
    QTest::newRow("delete") << 1 << QStringList {"用户", "密码", "确认密码"} << "请输入您需要删除的用户名及其密码"
                            << false;
    // The administrator's password is not given away.
    QTest::newRow("delete all") << 2 << QStringList {"管理员账号", "管理员密码", "确认密码"}
                                << "请输入管理员账号密码" << false;
}

void TestServeMenuCUWidget::accountPageTexts()
{
    QFETCH(int, mode);
    QFETCH(QStringList, captions);
    QFETCH(QString, hint);
    QFETCH(bool, confirmShown);

    auto users = makePage(false);
    QVERIFY(users);
    AccountPage account(pageOfMode(*users, mode));
    QVERIFY(account.complete());
    account.page->show();

    QStringList shown;
    for (const char *name : {"name_Label", "pass_Label", "confirm_Label"})
        shown.append(account.page->findChild<QLabel *>(name)->text());
    QCOMPARE(shown, captions);
    QCOMPARE(account.hint->text(), hint);
    // isVisibleTo judges against the account page itself, so the result does not depend on the
    // user page being hidden.
    QCOMPARE(account.confirm->isVisibleTo(account.page), confirmShown);
    QCOMPARE(account.page->findChild<QLabel *>("confirm_Label")->isVisibleTo(account.page), confirmShown);
    QCOMPARE(account.pass->echoMode(), QLineEdit::Password);
    QCOMPARE(account.confirm->echoMode(), QLineEdit::Password);
    QCOMPARE(account.name->echoMode(), QLineEdit::Normal);
    QCOMPARE(account.back->geometry(), QRect(53, 364, 114, 54));
    QCOMPARE(account.enter->geometry(), QRect(169, 364, 114, 54));
    QCOMPARE(account.back->text(), QStringLiteral("返回"));
    QCOMPARE(account.enter->text(), QStringLiteral("确定"));
}

void TestServeMenuCUWidget::openingEmptiesTheFields()
{
    auto users = makePage(true);
    QVERIFY(users);
    for (int mode = 0; mode < 3; ++mode) {
        AccountPage account(pageOfMode(*users, mode));
        account.fill("abc", "kiwi9", "kiwi9");
        // setParam empties all three fields even though the page was never shown.
        account.page->setParam();
        QCOMPARE(account.fields(), QStringList({"", "", ""}));
    }
}

void TestServeMenuCUWidget::returnChangesNoAccount()
{
    auto users = makePage(true);
    QVERIFY(users);
    for (int mode = 0; mode < 3; ++mode) {
        AccountPage account(pageOfMode(*users, mode));
        account.page->show();
        // Entries that "确定" would carry out.
        account.fill(mode == 0 ? "Zoe" : mode == 1 ? "abc" : "admin", mode == 2 ? "tulip" : "kiwi9",
                     mode == 0 ? "kiwi9" : "");
        PageRequests requests(account.page);
        tap(account.back);
        // Return asks for 511 on every page and carries out none of the entries.
        QCOMPARE(requests.codes(), QList<int>({511}));
        QCOMPARE(User::instance()->users().keys(), QStringList({"Abc", "abc"}));
    }
}

void TestServeMenuCUWidget::look()
{
    auto users = makePage(true);
    QVERIFY(users);
    users->show();
    users->setParam();

    auto *table = users->findChild<QTextEdit *>("user_TextEdit");
    auto *info = users->findChild<QWidget *>("info_Widget");
    auto *combo = users->findChild<QComboBox *>("debLocking_ComboBox");
    // The table (325 high) and the bar below it (35 high) together take the 360 pixels the panel
    // takes on the other pages.
    QCOMPARE(table->geometry(), QRect(10, 0, 780, 325));
    QCOMPARE(info->geometry(), QRect(10, 325, 780, 35));
    QCOMPARE(combo->size(), QSize(120, 30));
    QVERIFY(table->isReadOnly());
    QCOMPARE(table->textInteractionFlags(), Qt::NoTextInteraction);
    // Caption, name, the switch's caption and the switch, left to right.
    const QList<QWidget *> bar {users->findChild<QLabel *>("curUserCaption_Label"),
                                users->findChild<QLabel *>("curUser_Label"),
                                users->findChild<QLabel *>("debLocking_Label"), combo};
    QCOMPARE(qobject_cast<QLabel *>(bar.at(0))->text(), QStringLiteral("当前用户："));
    QCOMPARE(qobject_cast<QLabel *>(bar.at(2))->text(), QStringLiteral("屏幕解锁是否需要用户登录"));
    for (int i = 0; i < bar.size(); ++i) {
        QVERIFY(bar.at(i)->isVisible());
        QCOMPARE(bar.at(i)->parentWidget(), info);
        if (i > 0)
            QVERIFY(bar.at(i - 1)->geometry().right() < bar.at(i)->geometry().left());
    }

    // The name is laid out whole once the bar has taken its new width.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    auto *name = qobject_cast<QLabel *>(bar.at(1));
    QCOMPARE(name->text(), QStringLiteral("admin"));
    QVERIFY(name->width() >= name->sizeHint().width());

    QImage shot = users->grab().toImage();
    QCOMPARE(shot.pixelColor(5, 5), QColor(204, 204, 204));
    // (12, 330) lies inside the bar, which runs from y 325 to 359.
    QCOMPARE(shot.pixelColor(12, 330), QColor(Qt::white)); // the bar
    QCOMPARE(shot.pixelColor(400, 400), QColor(204, 204, 204));
    QVERIFY(saveScreenshot(shot, "servemenucuwidget"));

    AccountPage add(users->addUser_Page);
    add.page->show();
    add.fill("Zoe", "pw7", "pw7");
    // The fields are stacked top to bottom in the order name, password, confirmation.
    QVERIFY(add.name->y() < add.pass->y() && add.pass->y() < add.confirm->y());
    for (VirLineEdit *field : {add.name, add.pass, add.confirm})
        QCOMPARE(field->size(), QSize(240, 30));
    shot = add.page->grab().toImage();
    QCOMPARE(shot.pixelColor(20, 5), QColor(240, 240, 240)); // the panel
    QCOMPARE(shot.pixelColor(5, 5), QColor(204, 204, 204));
    QVERIFY(saveScreenshot(shot, "servemenucuchildwidget-add"));
}

MARKHOST_TEST_MAIN(TestServeMenuCUWidget)
#include "tst_servemenucuwidget.moc"
