// The built-in secrets: the password hashes, Credentials.json with its
// defaults and its fallbacks, and where the file lies. The tool that
// replaces an entry is tested in tst_setcredential.
#include "TestMain.h"

#include "CredentialFiles.h"
#include "EventLogLines.h"
#include "SecretScope.h"
#include "ServiceLogin.h"
#include "model/ComJsonFile.h"
#include "service/Credentials.h"
#include "service/PasswordHash.h"
#include "service/User.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <memory>

using namespace CredentialFiles;

namespace {

// Puts the profile directory back however the test ends.
struct ProfileDirGuard
{
    const QString saved = ComJsonFile::profileDir();
    ~ProfileDirGuard() { ComJsonFile::setProfileDir(saved); }
};

// A file of tests/data/credentials.
QByteArray foundFile(const char *name)
{
    QFile file(qEnvironmentVariable("MARKHOST_TEST_DATA") + QStringLiteral("/credentials/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

Q_DECLARE_METATYPE(Entry)

class TestCredentials : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void hashTexts_data();
    void hashTexts();
    void makeAndMatch();
    void defaultsAreTheFactorySecrets_data();
    void defaultsAreTheFactorySecrets();
    void freshFile_data();
    void freshFile();
    void damagedFileIsKeptAside_data();
    void damagedFileIsKeptAside();
    void damagedFileThatCannotBeMoved();
    void badEntryUsesItsDefault_data();
    void badEntryUsesItsDefault();
    void tenMillionIterationsFromAFile();
    void movedProfileDir();
    void unwritableProfileDir();

private:
    std::unique_ptr<SecretScope> m_scope;
};

void TestCredentials::init()
{
    m_scope = std::make_unique<SecretScope>(QStringList {"Orchid", "Falcon", "AbC9"});
    QVERIFY(m_scope->isValid());
}

void TestCredentials::cleanup()
{
    const QString leaks = SecretScope::close(m_scope);
    QVERIFY2(leaks.isEmpty(), qPrintable(leaks));
}

void TestCredentials::hashTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");

    const QString salt16 = QByteArray(16, 's').toBase64();
    const QString key32 = QByteArray(32, 'k').toBase64();
    const auto hash = [&](const QString &count) {
        return "pbkdf2-sha256$" + count + "$" + salt16 + "$" + key32;
    };
    QTest::newRow("one iteration") << hash("1") << true;
    // Ten times the count the program writes, no more: each check runs on
    // the window's thread.
    QTest::newRow("highest count") << hash("1000000") << true;
    QTest::newRow("count 0") << hash("0") << false;
    QTest::newRow("count above the highest") << hash("1000001") << false;
    QTest::newRow("ten million") << hash("10000000") << false;
    QTest::newRow("count beyond 32 bits") << hash("4294967297") << false;
    QTest::newRow("count with a sign") << hash("+5") << false;
    QTest::newRow("count with a blank") << hash(" 5") << false;
    QTest::newRow("count not a number") << hash("many") << false;
    QTest::newRow("count empty") << hash("") << false;
    QTest::newRow("other scheme") << "pbkdf2-sha1$5$" + salt16 + "$" + key32 << false;
    QTest::newRow("scheme in capitals") << "PBKDF2-SHA256$5$" + salt16 + "$" + key32 << false;
    QTest::newRow("salt of 15 bytes") << "pbkdf2-sha256$5$" + QByteArray(15, 's').toBase64() + "$" + key32 << false;
    QTest::newRow("salt of 32 bytes") << "pbkdf2-sha256$5$" + QByteArray(32, 's').toBase64() + "$" + key32 << true;
    QTest::newRow("salt not Base64") << "pbkdf2-sha256$5$" + QString(24, '*') + "$" + key32 << false;
    QTest::newRow("key of 31 bytes") << "pbkdf2-sha256$5$" + salt16 + "$" + QByteArray(31, 'k').toBase64() << false;
    QTest::newRow("key of 33 bytes") << "pbkdf2-sha256$5$" + salt16 + "$" + QByteArray(33, 'k').toBase64() << false;
    QTest::newRow("key not Base64") << "pbkdf2-sha256$5$" + salt16 + "$" + key32.left(40) + "!!!!" << false;
    QTest::newRow("key missing") << "pbkdf2-sha256$5$" + salt16 << false;
    QTest::newRow("field too many") << hash("5") + "$" << false;
    QTest::newRow("a password in clear") << "tulip" << false;
    QTest::newRow("empty") << "" << false;
}

void TestCredentials::hashTexts()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(PasswordHash::isValid(text), valid);
    if (!valid)
        QVERIFY(!PasswordHash::matches(QString(), text));
}

void TestCredentials::makeAndMatch()
{
    const QString hash = PasswordHash::make("Orchid-22", kTestIterations);
    QVERIFY(PasswordHash::isValid(hash));
    QVERIFY(hash.startsWith("pbkdf2-sha256$64$"));
    QVERIFY(!hash.contains("Orchid"));
    QVERIFY(PasswordHash::matches("Orchid-22", hash));
    QVERIFY(!PasswordHash::matches("orchid-22", hash));
    QVERIFY(!PasswordHash::matches("Orchid-2", hash));
    QVERIFY(!PasswordHash::matches("Orchid-22 ", hash));
    QVERIFY(!PasswordHash::matches(QString(), hash));
    // A fresh salt every time.
    QVERIFY(PasswordHash::make("Orchid-22", kTestIterations) != hash);
    // A count below 1 is raised to 1.
    const QString once = PasswordHash::make("Orchid-22", 0);
    QVERIFY(once.startsWith("pbkdf2-sha256$1$"));
    QVERIFY(PasswordHash::matches("Orchid-22", once));
    // Non-ASCII text is hashed as UTF-8.
    QVERIFY(PasswordHash::matches("密码ä", PasswordHash::make("密码ä", kTestIterations)));
}

void TestCredentials::defaultsAreTheFactorySecrets_data()
{
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QString>("secret");
    QTest::newRow("admin") << Entry::Admin << "tulip";
    QTest::newRow("service") << Entry::Service << "kestrel";
    QTest::newRow("accessCode") << Entry::AccessCode << "947";
}

void TestCredentials::defaultsAreTheFactorySecrets()
{
    QFETCH(Entry, entry);
    QFETCH(QString, secret);
    const QString hash = Credentials::defaultHash(entry);
    QVERIFY(hash.startsWith("pbkdf2-sha256$100000$"));
    QVERIFY(PasswordHash::matches(secret, hash));
}

void TestCredentials::freshFile_data()
{
    QTest::addColumn<bool>("byStore");
    QTest::newRow("the account store writes it") << true;
    QTest::newRow("the service page writes it") << false;
}

void TestCredentials::freshFile()
{
    QFETCH(bool, byStore);
    if (byStore) {
        std::unique_ptr<User> store(User::instance());
    } else {
        ServeLoginWidget page(nullptr);
    }

    const QByteArray file = m_scope->dir().readFile(kFile);
    QCOMPARE(file, defaultsFile()); // indented, the three entries in key order
    // A missing file is no damage: nothing kept aside, no event.
    QVERIFY(!QFileInfo::exists(m_scope->dir().filePath(kFile + ".bad")));
    QCOMPARE(eventLogLines(), QStringList());
    const QJsonObject root = QJsonDocument::fromJson(file).object();
    QCOMPARE(root.keys(), QStringList {"Credentials"});
    const QJsonObject entries = entriesIn(file);
    QCOMPARE(entries.keys(), (QStringList {"accessCode", "admin", "service"}));
    for (const QJsonValue value : entries)
        QVERIFY(PasswordHash::isValid(value.toString()));
    for (const char *secret : {"tulip", "kestrel", "947"})
        QVERIFY2(!file.contains(secret), secret);
}

void TestCredentials::damagedFileIsKeptAside_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("olderCopy"); // Credentials.json.bad before; null: none
    QTest::newRow("empty file") << QByteArray("") << QByteArray();
    QTest::newRow("not JSON") << QByteArray("{\"Credentials\": {\"admin\": ") << QByteArray();
    QTest::newRow("an array") << QByteArray("[1, 2]") << QByteArray();
    QTest::newRow("no Credentials member") << QByteArray("{\"Misc\": {}}") << QByteArray();
    QTest::newRow("Credentials not an object") << QByteArray("{\"Credentials\": \"tulip\"}") << QByteArray();
    QTest::newRow("cut short (found)") << foundFile("found-truncated.json") << QByteArray();
    QTest::newRow("over an older copy") << QByteArray("[3]") << QByteArray("an older damage");
}

// A damaged file brings the factory secrets back: it is kept beside as
// "Credentials.json.bad" and one event says so, before the defaults are
// written.
void TestCredentials::damagedFileIsKeptAside()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, olderCopy);
    QVERIFY(!content.isNull());
    QVERIFY(m_scope->dir().writeFile(kFile, content));
    if (!olderCopy.isNull())
        QVERIFY(m_scope->dir().writeFile(kFile + ".bad", olderCopy));

    const Credentials credentials = Credentials::load();
    QCOMPARE(m_scope->dir().readFile(kFile), defaultsFile());
    QCOMPARE(credentials.hash(Entry::Admin), Credentials::defaultHash(Entry::Admin));
    QCOMPARE(m_scope->dir().readFile(kFile + ".bad"), content);
    QCOMPARE(Credentials::damagedFilePath(), Credentials::filePath() + ".bad");
    const QStringList events = eventLogLines();
    QCOMPARE(events.size(), 1);
    QVERIFY2(events.first().endsWith(
                 "_Credentials.json damaged: the factory secrets hold; the damaged file is kept as Credentials.json.bad"),
             qPrintable(events.first()));

    // The file written is sound: the next load neither moves nor logs anything.
    Credentials::load();
    QCOMPARE(eventLogLines(), events);
    QCOMPARE(m_scope->dir().readFile(kFile + ".bad"), content);
}

// Where the damaged file cannot be kept aside (a folder holds the name),
// it is not overwritten: the defaults hold in memory, and the event says so.
void TestCredentials::damagedFileThatCannotBeMoved()
{
    const QByteArray damaged = foundFile("found-truncated.json");
    QVERIFY(m_scope->dir().writeFile(kFile, damaged));
    QVERIFY(m_scope->dir().writeFile(kFile + ".bad/inside", "x"));

    const Credentials credentials = Credentials::load();
    for (const Entry entry : {Entry::Admin, Entry::Service, Entry::AccessCode})
        QCOMPARE(credentials.hash(entry), Credentials::defaultHash(entry));
    QCOMPARE(m_scope->dir().readFile(kFile), damaged);
    QCOMPARE(m_scope->dir().readFile(kFile + ".bad/inside"), QByteArray("x"));
    const QStringList events = eventLogLines();
    QCOMPARE(events.size(), 1);
    QVERIFY2(events.first().endsWith("_Credentials.json damaged: the factory secrets hold; the file is left as it "
                                     "is, as it cannot be kept as Credentials.json.bad: 该名称是一个文件夹"),
             qPrintable(events.first()));
}

void TestCredentials::badEntryUsesItsDefault_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value"); // undefined: the entry is missing
    QTest::addColumn<Entry>("entry");

    const QString count = "pbkdf2-sha256$abc$" + QByteArray(16, 's').toBase64() + "$" + QByteArray(32, 'k').toBase64();
    QTest::newRow("service missing") << "service" << QJsonValue(QJsonValue::Undefined) << Entry::Service;
    QTest::newRow("service a number") << "service" << QJsonValue(947) << Entry::Service;
    QTest::newRow("service in clear") << "service" << QJsonValue("kestrel") << Entry::Service;
    QTest::newRow("service with a bad count") << "service" << QJsonValue(count) << Entry::Service;
    QTest::newRow("admin at 1000001 iterations")
        << "admin"
        << QJsonValue(QString("pbkdf2-sha256$1000001$" + QByteArray(16, 's').toBase64() + "$"
                              + QByteArray(32, 'k').toBase64()))
        << Entry::Admin;
    QTest::newRow("admin empty") << "admin" << QJsonValue("") << Entry::Admin;
    QTest::newRow("accessCode null") << "accessCode" << QJsonValue() << Entry::AccessCode;
}

void TestCredentials::badEntryUsesItsDefault()
{
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QFETCH(Entry, entry);

    // The two other entries hold hashes of their own, which must be kept.
    QJsonObject entries;
    for (const Entry other : {Entry::Admin, Entry::Service, Entry::AccessCode})
        entries.insert(Credentials::key(other), PasswordHash::make("Orchid", kTestIterations));
    if (value.isUndefined())
        entries.remove(key);
    else
        entries.insert(key, value);
    const QByteArray file = QJsonDocument(QJsonObject {{"Credentials", entries}}).toJson();
    QVERIFY(m_scope->dir().writeFile(kFile, file));

    const Credentials credentials = Credentials::load();
    for (const Entry other : {Entry::Admin, Entry::Service, Entry::AccessCode}) {
        const QString expected = other == entry ? Credentials::defaultHash(other)
                                                : entries.value(Credentials::key(other)).toString();
        QCOMPARE(credentials.hash(other), expected);
    }
    QCOMPARE(m_scope->dir().readFile(kFile), file); // a readable file is left as it is
}

// Every entry hashed at ten million iterations: malformed, so each keeps its
// factory value, and a check costs what the program's own hashes cost. The
// file is readable: it stays as it is.
void TestCredentials::tenMillionIterationsFromAFile()
{
    const QByteArray file = foundFile("found-ten-million-iterations.json");
    QVERIFY(file.contains("$10000000$"));
    QVERIFY(m_scope->dir().writeFile(kFile, file));

    const Credentials credentials = Credentials::load();
    for (const Entry entry : {Entry::Admin, Entry::Service, Entry::AccessCode})
        QCOMPARE(credentials.hash(entry), Credentials::defaultHash(entry));
    QCOMPARE(m_scope->dir().readFile(kFile), file);
    QVERIFY(!QFileInfo::exists(m_scope->dir().filePath(kFile + ".bad")));

    // The login checks against the factory hash, at the default count (17 s
    // a check at the file's count): the file's keys match no password.
    QVERIFY(Credentials::defaultHash(Entry::Admin)
                .startsWith(QStringLiteral("pbkdf2-sha256$%1$").arg(PasswordHash::kDefaultIterations)));
    std::unique_ptr<User> store(User::instance());
    QCOMPARE(store->login("admin", "tulip"), int(User::Ok));
}

void TestCredentials::movedProfileDir()
{
    ProfileDirGuard guard;
    ComJsonFile::setProfileDir("site/profile");
    std::unique_ptr<User> store(User::instance());
    QCOMPARE(m_scope->dir().readFile("site/profile/Credentials.json"), defaultsFile());
    QVERIFY(!QFileInfo::exists(m_scope->dir().filePath("config/profile")));

    // What is stored there is what the store and the page read.
    Credentials credentials = Credentials::load();
    QVERIFY(credentials.setHash(Entry::Admin, PasswordHash::make("Orchid-22", kTestIterations)));
    QVERIFY(credentials.setHash(Entry::Service, PasswordHash::make("falcon", kTestIterations)));
    QVERIFY(credentials.save());
    store.reset(); // a new store reads the file anew
    store.reset(User::instance());
    QCOMPARE(store->login("admin", "Orchid-22"), int(User::Ok));
    ServeLoginWidget page(nullptr);
    QVERIFY(enterServicePassword(page, "Falcon"));
    QVERIFY(!QFileInfo::exists(m_scope->dir().filePath("config/profile")));
}

void TestCredentials::unwritableProfileDir()
{
    // A file stands where the profile directory's parent should be created.
    QVERIFY(m_scope->dir().writeFile("blocker", "a file"));
    ProfileDirGuard guard;
    ComJsonFile::setProfileDir("blocker/profile");

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Credentials: the defaults hold; .*blocker/profile"));
    std::unique_ptr<User> store(User::instance());
    // The warning reaches the log (cleanup() checks it names no secret).
    QCOMPARE(m_scope->log().linesWith({"the defaults hold"}).size(), 1);
    QCOMPARE(store->login("admin", "tulip"), int(User::Ok));
}

MARKHOST_TEST_MAIN(TestCredentials)
#include "tst_credentials.moc"
