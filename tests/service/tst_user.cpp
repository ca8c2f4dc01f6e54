// The account store: the result codes of every operation in their order,
// what each leaves behind, the current and the remembered user, and the
// password hashes the accounts hold.
#include "TestMain.h"

#include "SecretScope.h"
#include "service/PasswordHash.h"
#include "service/User.h"

#include <memory>

namespace {

// Account passwords in the tests are hashed at a low count: the sanitizer
// build derives 100,000 iterations in about half a second.
constexpr int kTestIterations = 64;

// The factory administrator password; a fresh store accepts it for "admin".
const QString kAdminPassword = QStringLiteral("tulip");

// Selects which store call one row of operations() makes.
enum class Op { Add, Delete, DeleteAll, Login };


} // namespace

// Needed so that Op can be used as the type of a QTest data column.
Q_DECLARE_METATYPE(Op)

class TestUser : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void operations_data();
    void operations();
    void isAlphanumeric_data();
    void isAlphanumeric();
    void freshStore();
    void loginAdminWithoutPassword();
    void deletingTheLoggedInRememberedAccount();
    void noPasswordIsKept();
    void newHashesUseTheDefaultCount();
    void storeGoesWithItsParent();

private:
    // A store in a fresh working directory, with two accounts:
    //   "Zed" / "zebra": a capital, so it sorts before "abc"
    //   "abc" / "xyz": name and password of exactly 3 characters,
    //                  logged in, so a change of the current user shows
    User *storeWithAccounts();

    std::unique_ptr<SecretScope> m_scope;
    std::unique_ptr<User> m_store;
};

void TestUser::init()
{
    m_scope = std::make_unique<SecretScope>(QStringList {"zebra", "xyz", "secret", "pwd"});
    QVERIFY(m_scope->isValid());
    // No store exists before the test, so instance() builds a new one, and the test owns it
    // through m_store.
    QVERIFY(!User::hasInstance());
    m_store.reset(User::instance());
    m_store->setHashIterations(kTestIterations);
}

void TestUser::cleanup()
{
    // The store is destroyed before the scope is closed. The check after close() shows that
    // destroying the store clears the shared instance.
    m_store.reset();
    const QString leaks = SecretScope::close(m_scope);
    QVERIFY(!User::hasInstance()); // destroying the store let go of it
    QVERIFY2(leaks.isEmpty(), qPrintable(leaks));
}

User *TestUser::storeWithAccounts()
{
    User *store = m_store.get();
    // Zed is added first and abc is logged in last, which makes abc the current user. Any step
    // that fails returns nullptr, so the caller's QVERIFY stops the test.
    if (store->addUser("Zed", "zebra", "zebra") != User::Ok
        || store->addUser("abc", "xyz", "xyz") != User::Ok || store->login("abc", "xyz") != User::Ok)
        return nullptr;
    return store;
}

void TestUser::operations_data()
{
    QTest::addColumn<Op>("op");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QString>("remembered"); // before the operation
    // Codes are compared as plain ints: 0 ok, 1 name "admin" refused, 2 deleteAll by a name other
    // than "admin", 3 name exists, 4 no such name, 5 not alphanumeric, 6 name too short, 7 empty
    // name, 9 password too short, 10 empty password, 11 wrong password, 12 confirmation differs.
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("names");  // after, in the store's order
    QTest::addColumn<QString>("current");    // after
    QTest::addColumn<QString>("rememberedAfter");

    const QStringList both {"Zed", "abc"};
    const QString none;

    // login
    QTest::newRow("login admin") << Op::Login << "admin" << kAdminPassword << none << none << 0 << both << "admin" << none;
    QTest::newRow("login account") << Op::Login << "Zed" << "zebra" << none << none << 0 << both << "Zed" << none;
    // A refused login leaves "abc" as the current user.
    QTest::newRow("login unknown name") << Op::Login << "nobody" << "zebra" << none << none << 4 << both << "abc" << none;
    QTest::newRow("login name in other case") << Op::Login << "ABC" << "xyz" << none << none << 4 << both << "abc" << none;
    // Names are matched with case, so "Admin" is simply an unknown account and gives 4.
    QTest::newRow("login Admin is no administrator") << Op::Login << "Admin" << kAdminPassword << none << none << 4 << both << "abc" << none;
    QTest::newRow("login admin, empty password") << Op::Login << "admin" << "" << none << none << 10 << both << "abc" << none;
    QTest::newRow("login admin, password in capitals") << Op::Login << "admin" << "TULIP" << none << none << 11 << both << "abc" << none;
    QTest::newRow("login account, wrong password") << Op::Login << "Zed" << "xyz" << none << none << 11 << both << "abc" << none;
    QTest::newRow("login empty name") << Op::Login << "" << kAdminPassword << none << none << 7 << both << "abc" << none;
    QTest::newRow("login empty name and password") << Op::Login << "" << "" << none << none << 7 << both << "abc" << none;

    // addUser
    QTest::newRow("add 3 and 3 characters") << Op::Add << "abd" << "pwd" << "pwd" << none << 0 << QStringList {"Zed", "abc", "abd"} << "abc" << none;
    QTest::newRow("add name of 2") << Op::Add << "ab" << "pwd" << "pwd" << none << 6 << both << "abc" << none;
    QTest::newRow("add password of 2") << Op::Add << "abd" << "pw" << "pw" << none << 9 << both << "abc" << none;
    QTest::newRow("add underscore") << Op::Add << "a_b" << "pwd" << "pwd" << none << 5 << both << "abc" << none;
    // Three Chinese characters pass the length check but fail the character check (5). Two of them
    // fail the length check first (6), so length is checked before the character set.
    QTest::newRow("add three Chinese") << Op::Add << "张三丰" << "pwd" << "pwd" << none << 5 << both << "abc" << none;
    QTest::newRow("add two Chinese: short first") << Op::Add << "张三" << "pwd" << "pwd" << none << 6 << both << "abc" << none;
    QTest::newRow("add admin") << Op::Add << "admin" << "pwd" << "pwd" << none << 1 << both << "abc" << none;
    // "Admin" is an ordinary name. Upper-case letters sort before lower-case ones, so it comes
    // ahead of "Zed" and "abc".
    QTest::newRow("add Admin: ordinary, sorts first") << Op::Add << "Admin" << "secret" << "secret" << none << 0 << QStringList {"Admin", "Zed", "abc"} << "abc" << none;
    QTest::newRow("add existing, new password") << Op::Add << "abc" << "secret" << "secret" << none << 3 << both << "abc" << none;
    // An existing name is reported (3) before the missing password.
    QTest::newRow("add existing, empty password") << Op::Add << "abc" << "" << "" << none << 3 << both << "abc" << none;
    QTest::newRow("add, empty password") << Op::Add << "abd" << "" << "" << none << 10 << both << "abc" << none;
    QTest::newRow("add, confirmation differs") << Op::Add << "abd" << "pwd" << "pwe" << none << 12 << both << "abc" << none;
    // An empty name is reported (7) before the empty password.
    QTest::newRow("add, empty everything") << Op::Add << "" << "" << "" << none << 7 << both << "abc" << none;

    // deleteUser
    QTest::newRow("delete admin, empty password") << Op::Delete << "admin" << "" << none << none << 1 << both << "abc" << none;
    // For deleteUser, an unknown name is reported (4) before the missing password.
    QTest::newRow("delete missing, empty password") << Op::Delete << "nobody" << "" << none << none << 4 << both << "abc" << none;
    QTest::newRow("delete empty name") << Op::Delete << "" << "xyz" << none << none << 7 << both << "abc" << none;
    QTest::newRow("delete, empty password") << Op::Delete << "abc" << "" << none << "abc" << 10 << both << "abc" << "abc";
    QTest::newRow("delete, wrong password") << Op::Delete << "abc" << "zebra" << none << "abc" << 11 << both << "abc" << "abc";
    // Deleting the account that is logged in and remembered makes admin the current user and
    // clears the remembered name.
    QTest::newRow("delete the logged-in, remembered one") << Op::Delete << "abc" << "xyz" << none << "abc" << 0 << QStringList {"Zed"} << "admin" << none;
    QTest::newRow("delete another") << Op::Delete << "Zed" << "zebra" << none << "abc" << 0 << QStringList {"abc"} << "abc" << "abc";

    // deleteAll
    QTest::newRow("delete all as Admin") << Op::DeleteAll << "Admin" << kAdminPassword << none << "admin" << 2 << both << "abc" << "admin";
    QTest::newRow("delete all, wrong password") << Op::DeleteAll << "admin" << "zebra" << none << "admin" << 11 << both << "abc" << "admin";
    // deleteAll reports an empty password as wrong (11), where the other operations give 10.
    QTest::newRow("delete all, empty password") << Op::DeleteAll << "admin" << "" << none << "admin" << 11 << both << "abc" << "admin";
    // After deleteAll the remembered name survives only when it was "admin"; a remembered account
    // name is cleared.
    QTest::newRow("delete all, admin remembered") << Op::DeleteAll << "admin" << kAdminPassword << none << "admin" << 0 << QStringList() << "admin" << "admin";
    QTest::newRow("delete all, account remembered") << Op::DeleteAll << "admin" << kAdminPassword << none << "Zed" << 0 << QStringList() << "admin" << none;
}

void TestUser::operations()
{
    QFETCH(Op, op);
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, confirm);
    QFETCH(QString, remembered);
    QFETCH(int, code);
    QFETCH(QStringList, names);
    QFETCH(QString, current);
    QFETCH(QString, rememberedAfter);

    User *store = storeWithAccounts();
    QVERIFY(store);
    // All switches are turned on, so each row can show that no operation turns them off. "before"
    // keeps every name with its hash.
    store->setRememberUser(true);
    store->setRememberPassword(true);
    store->setUnlockNeedLogin(true);
    store->setRememberedUser(remembered);
    const QMap<QString, QString> before = store->users();

    int result = -1;
    switch (op) {
    case Op::Add:
        result = store->addUser(name, password, confirm);
        break;
    case Op::Delete:
        result = store->deleteUser(name, password);
        break;
    case Op::DeleteAll:
        result = store->deleteAll(name, password);
        break;
    case Op::Login:
        result = store->login(name, password);
        break;
    }

    QCOMPARE(result, code);
    QCOMPARE(store->users().keys(), names);
    QCOMPARE(store->currentUser(), current);
    QCOMPARE(store->rememberedUser(), rememberedAfter);
    // No operation touches the switches.
    QVERIFY(store->rememberUser());
    QVERIFY(store->rememberPassword());
    QVERIFY(store->unlockNeedLogin());
    // A refused operation changes no hash at all. For Add, the new name has no earlier value, so
    // the per-account comparison runs only for the other operations.
    if (code != User::Ok) {
        QCOMPARE(store->users(), before); // not even a password changed
    } else if (op != Op::Add) {
        for (const QString &kept : names)
            QCOMPARE(store->users().value(kept), before.value(kept));
    }
}

void TestUser::isAlphanumeric_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("alphanumeric");

    // An empty text counts as alphanumeric, so addUser refuses empty names through its own
    // empty-name check. Only ASCII letters and digits pass; Latin-1 letters, Chinese and
    // full-width digits do not.
    QTest::newRow("empty") << "" << true;
    QTest::newRow("letters and digits") << "AZaz09" << true;
    QTest::newRow("space") << "ab c" << false;
    QTest::newRow("underscore") << "a_b" << false;
    QTest::newRow("Latin-1 letter") << "café" << false;
    QTest::newRow("Chinese") << "张三丰" << false;
    QTest::newRow("full-width digit") << "ab１" << false;
}

void TestUser::isAlphanumeric()
{
    QFETCH(QString, text);
    QFETCH(bool, alphanumeric);
    QCOMPARE(User::isAlphanumeric(text), alphanumeric);
}

void TestUser::freshStore()
{
    User *store = m_store.get();
    // A fresh store has admin as the current user, no accounts and every switch off, and
    // instance() returns the same object while it exists.
    QCOMPARE(store->currentUser(), QStringLiteral("admin"));
    QVERIFY(store->users().isEmpty());
    QVERIFY(store->rememberedUser().isEmpty());
    QVERIFY(!store->unlockNeedLogin());
    QVERIFY(!store->rememberUser());
    QVERIFY(!store->rememberPassword());
    QCOMPARE(User::instance(), store);
    // Only "admin" logs in.
    QCOMPARE(store->login("admin", kAdminPassword), int(User::Ok));
    QCOMPARE(store->login("abc", "xyz"), int(User::NoSuchName));
}

void TestUser::loginAdminWithoutPassword()
{
    User *store = m_store.get();
    // loginAdmin makes admin the current user without a password and returns 0, whether or not
    // another account was logged in.
    QCOMPARE(store->loginAdmin(), 0);
    QCOMPARE(store->currentUser(), QStringLiteral("admin"));

    QVERIFY(storeWithAccounts());
    QCOMPARE(store->currentUser(), QStringLiteral("abc"));
    QCOMPARE(store->loginAdmin(), 0);
    QCOMPARE(store->currentUser(), QStringLiteral("admin"));
}

void TestUser::deletingTheLoggedInRememberedAccount()
{
    User *store = storeWithAccounts();
    QVERIFY(store);
    store->setRememberUser(true);
    store->setRememberedUser("abc");
    QCOMPARE(store->deleteUser("abc", "xyz"), int(User::Ok));

    QCOMPARE(store->currentUser(), QStringLiteral("admin"));
    QCOMPARE(store->rememberedUser(), QString());
    // The remember-account switch stays on even though the remembered name is cleared.
    QVERIFY(store->rememberUser());
    QCOMPARE(store->rememberedPassword(), QString());
    QCOMPARE(store->users().keys(), QStringList {"Zed"});
}

void TestUser::noPasswordIsKept()
{
    User *store = m_store.get();
    QCOMPARE(store->addUser("Anna", "same-secret", "same-secret"), int(User::Ok));
    QCOMPARE(store->addUser("Bert", "same-secret", "same-secret"), int(User::Ok));
    // The password equals the name, so the check below also shows that the stored hash does not
    // contain the name.
    QCOMPARE(store->addUser("Carl", "Carl", "Carl"), int(User::Ok)); // password = name

    const QMap<QString, QString> users = store->users();
    QCOMPARE(users.size(), 3);
    for (auto it = users.cbegin(); it != users.cend(); ++it) {
        QVERIFY2(!it.value().contains("same-secret") && !it.value().contains("Carl"), qPrintable(it.key()));
        QVERIFY(PasswordHash::isValid(it.value()));
        // Each hash starts with the iteration count given to setHashIterations.
        QVERIFY(it.value().startsWith(QStringLiteral("pbkdf2-sha256$%1$").arg(kTestIterations)));
    }
    // A fresh salt per account: one password, two different hashes.
    QVERIFY(users.value("Anna") != users.value("Bert"));
    QVERIFY(PasswordHash::matches("same-secret", users.value("Anna")));
    QVERIFY(PasswordHash::matches("same-secret", users.value("Bert")));

    // Nothing fills a password field, not even for the administrator.
    store->setRememberUser(true);
    store->setRememberPassword(true);
    for (const QString &name : {QStringLiteral("admin"), QStringLiteral("Anna")}) {
        store->setRememberedUser(name);
        QCOMPARE(store->rememberedPassword(), QString());
    }
    // Asking for the remembered password changes none of the hashes.
    QCOMPARE(store->users(), users);
}

void TestUser::newHashesUseTheDefaultCount()
{
    // The old store must be destroyed first, or instance() would return it. The new store keeps
    // the default of 100,000 iterations because setHashIterations is not called on it.
    m_store.reset();
    m_store.reset(User::instance());
    QCOMPARE(m_store->addUser("Dora", "pwd", "pwd"), int(User::Ok));
    QVERIFY(m_store->users().value("Dora").startsWith(QStringLiteral("pbkdf2-sha256$100000$")));
    QCOMPARE(m_store->login("Dora", "pwd"), int(User::Ok));
}

void TestUser::storeGoesWithItsParent()
{
    m_store.reset();
    // m_store was reset above, so deleting the parent below is the only deletion of this store.
    auto *page = new QObject;
    User *store = User::instance(page);
    QCOMPARE(store->parent(), page);
    // Later calls return the existing store and ignore the parent given; its parent stays "page".
    QCOMPARE(User::instance(nullptr), store); // later arguments are ignored
    QCOMPARE(store->parent(), page);
    // Deleting the parent deletes the store with it and clears the instance.
    delete page;
    QVERIFY(!User::hasInstance());

    // The next call builds a new store, in the state of a fresh start.
    m_store.reset(User::instance());
    QCOMPARE(m_store->parent(), nullptr);
    QVERIFY(m_store->users().isEmpty());
}

MARKHOST_TEST_MAIN(TestUser)
#include "tst_user.moc"
