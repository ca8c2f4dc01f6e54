// The tool that replaces an entry of the built-in secrets (set-credential),
// run as a program in the test's working directory: each entry it sets and
// what then logs in, the choices it refuses, and its profile folder option.
#include "TestMain.h"

#include "CredentialFiles.h"
#include "FileSizeLimit.h"
#include "SecretScope.h"
#include "ServiceLogin.h"
#include "model/FileReason.h"
#include "service/PasswordHash.h"
#include "service/User.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <cerrno>
#include <memory>

using namespace CredentialFiles;

namespace {

// The result of one run of the tool. The exit code stays -1 when the tool does not start, does not
// finish within kPatienceMs, or ends other than normally, so a comparison with 0, 1 or 2 then
// fails.
struct ToolRun
{
    int exitCode = -1;
    QByteArray output; // standard output and error
};

// Runs the built set-credential in the working directory with input on its
// standard input.
ToolRun runTool(const QStringList &arguments, const QByteArray &input)
{
    ToolRun run;
    QProcess tool;
    // Both channels are merged into one, so the tests can search a single text for the tool's
    // messages and check that the password never shows in it.
    tool.setProcessChannelMode(QProcess::MergedChannels);
    // The tool's path comes from the environment; initTestCase stops the whole case early if that
    // path does not name an executable.
    tool.start(qEnvironmentVariable("MARKHOST_SET_CREDENTIAL"), arguments);
    if (!tool.waitForStarted(kPatienceMs))
        return run;
    // All input is written at once. Closing the write channel then gives the tool an end of input,
    // so the "no input" row reads an empty standard input instead of waiting until the timeout.
    tool.write(input);
    tool.closeWriteChannel();
    // A crash counts as a failed run, because exitCode() carries no useful value after an abnormal
    // exit.
    if (!tool.waitForFinished(kPatienceMs) || tool.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = tool.exitCode();
    // This is read only after the process has finished, so the text holds everything the tool
    // printed.
    run.output = tool.readAll();
    return run;
}

} // namespace

class TestSetCredential : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void toolSetsAdmin_data();
    void toolSetsAdmin();
    void toolOnAFullDiskChangesNothing();
    void toolSetsServiceInLowerCase();
    void toolSetsAccessCodeExactly();
    void toolRefuses_data();
    void toolRefuses();
    void toolProfileDirOption();

private:
    std::unique_ptr<SecretScope> m_scope;
};

void TestSetCredential::initTestCase()
{
    QVERIFY2(QFileInfo(qEnvironmentVariable("MARKHOST_SET_CREDENTIAL")).isExecutable(),
             "MARKHOST_SET_CREDENTIAL names the built tool");
}

void TestSetCredential::init()
{
    // Each test starts with a new SecretScope built from the plain passwords it types. cleanup()
    // fails the test with the text that close() returns when that text is not empty.
    m_scope = std::make_unique<SecretScope>(QStringList {"Orchid", "Falcon", "AbC9"});
    QVERIFY(m_scope->isValid());
}

void TestSetCredential::cleanup()
{
    const QString leaks = SecretScope::close(m_scope);
    QVERIFY2(leaks.isEmpty(), qPrintable(leaks));
}

void TestSetCredential::toolSetsAdmin_data()
{
    QTest::addColumn<QByteArray>("input");
    // All three rows must store "Orchid-22". Only the first line is read, and its LF or CR LF end
    // is dropped, so "rest" in the third row is ignored.
    QTest::newRow("line") << QByteArray("Orchid-22\n");
    QTest::newRow("no line end") << QByteArray("Orchid-22");
    QTest::newRow("CR LF line end, a second line ignored") << QByteArray("Orchid-22\r\nrest\n");
}

void TestSetCredential::toolSetsAdmin()
{
    QFETCH(QByteArray, input);

    const ToolRun run = runTool({"admin"}, input);
    QCOMPARE(run.exitCode, 0);
    // The typed password must not be echoed in the tool's output.
    QVERIFY2(!run.output.contains("Orchid"), run.output.constData());

    const QJsonObject entries = entriesIn(m_scope->dir().readFile(kFile));
    // Exactly the three entries are present. Only "admin" changes: the other two keep their
    // default hashes, and the new hash uses 100,000 iterations rather than any count set in a
    // test.
    QCOMPARE(entries.keys(), (QStringList {"accessCode", "admin", "service"}));
    QCOMPARE(entries.value("service").toString(), Credentials::defaultHash(Entry::Service));
    QCOMPARE(entries.value("accessCode").toString(), Credentials::defaultHash(Entry::AccessCode));
    QVERIFY(entries.value("admin").toString().startsWith("pbkdf2-sha256$100000$"));

    // A store built after the run reads the new file. The factory password is refused both for
    // login and for deleteAll, and only the new password logs in.
    std::unique_ptr<User> store(User::instance());
    QCOMPARE(store->login("admin", "tulip"), int(User::PasswordWrong));
    QCOMPARE(store->deleteAll("admin", "tulip"), int(User::PasswordWrong));
    QCOMPARE(store->login("admin", "Orchid-22"), int(User::Ok));
}

// On a full disk (the file-size limit, which the tool inherits, plays it)
// the tool fails and says why, and the installation's secrets stay whole:
// the next start does not find a damaged file and fall back to the factory
// secrets.
void TestSetCredential::toolOnAFullDiskChangesNothing()
{
    // A first successful run gives "before" the contents of a file that the tool itself wrote.
    QCOMPARE(runTool({"admin"}, "Orchid-22\n").exitCode, 0);
    const QByteArray before = m_scope->dir().readFile(kFile);
    ToolRun run;
    {
        // The limit is held only inside this block. The tool inherits it, and the reads and checks
        // that follow run without it.
        FileSizeLimit limit(16);
        QVERIFY(limit.isHeld());
        run = runTool({"admin"}, "Orchid-23\n");
    }
    // Exit code 1 marks a failed write or bad input; toolRefuses shows that argument errors give
    // 2.
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.output.contains("set-credential: 无法写入文件"), run.output.constData());
    // The message carries the reason text that FileReason gives for EFBIG.
    QVERIFY2(run.output.contains(FileReason::ofCode(EFBIG).toUtf8()), run.output.constData());
    QCOMPARE(m_scope->dir().readFile(kFile), before);
    // The folder must hold only Credentials.json, hidden files included, so no temporary or partly
    // written file is left beside it.
    QCOMPARE(QDir(QFileInfo(m_scope->dir().filePath(kFile)).path()).entryList(QDir::Files | QDir::Hidden),
             QStringList {"Credentials.json"});

    std::unique_ptr<User> store(User::instance());
    QCOMPARE(store->login("admin", "tulip"), int(User::PasswordWrong));
    QCOMPARE(store->login("admin", "Orchid-23"), int(User::PasswordWrong));
    QCOMPARE(store->login("admin", "Orchid-22"), int(User::Ok));
}

void TestSetCredential::toolSetsServiceInLowerCase()
{
    const QByteArray before = m_scope->dir().readFile(kFile);
    QVERIFY(before.isNull()); // the tool writes the file when it is missing
    const ToolRun run = runTool({"service"}, "Falcon\n");
    QCOMPARE(run.exitCode, 0);
    // The tool says that the service password was lower-cased. It still prints no part of the
    // password: "alcon" would match both "Falcon" and "falcon".
    QVERIFY(run.output.contains("lower case"));
    QVERIFY(!run.output.contains("alcon"));

    const QJsonObject entries = entriesIn(m_scope->dir().readFile(kFile));
    QCOMPARE(entries.value("admin").toString(), Credentials::defaultHash(Entry::Admin));
    QCOMPARE(entries.value("accessCode").toString(), Credentials::defaultHash(Entry::AccessCode));

    ServeLoginWidget page(nullptr);
    // The service password is compared without regard to case, so "falcon" and "FALCON" are both
    // accepted. "947" is still accepted, and the accessCode entry here keeps its default hash.
    QVERIFY(enterServicePassword(page, "falcon"));
    QVERIFY(enterServicePassword(page, "FALCON"));
    QVERIFY(!enterServicePassword(page, "kestrel"));
    QVERIFY(enterServicePassword(page, "947"));
}

void TestSetCredential::toolSetsAccessCodeExactly()
{
    QCOMPARE(runTool({"accessCode"}, "AbC9\n").exitCode, 0);
    ServeLoginWidget page(nullptr);
    // The access code is compared exactly, unlike the service password. Once it is replaced, "947"
    // no longer opens the page either.
    QVERIFY(!enterServicePassword(page, "abc9"));
    QVERIFY(!enterServicePassword(page, "947"));
    QVERIFY(enterServicePassword(page, "AbC9"));
}

void TestSetCredential::toolRefuses_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");

    // Exit code 2 marks argument errors: no entry, an unknown entry, an entry name in another
    // case, or more than one entry.
    QTest::newRow("no entry") << QStringList() << QByteArray("Orchid\n") << 2;
    QTest::newRow("unknown entry") << QStringList {"root"} << QByteArray("Orchid\n") << 2;
    QTest::newRow("entry in other case") << QStringList {"Admin"} << QByteArray("Orchid\n") << 2;
    QTest::newRow("two entries") << QStringList {"admin", "service"} << QByteArray("Orchid\n") << 2;
    // Exit code 1 marks input errors. An empty first line is refused even though the next line
    // holds a password, because only the first line is read.
    QTest::newRow("no input") << QStringList {"admin"} << QByteArray() << 1;
    QTest::newRow("empty line") << QStringList {"service"} << QByteArray("\nOrchid\n") << 1;
}

void TestSetCredential::toolRefuses()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(int, exitCode);

    // A known admin entry is written first, so the test can show that a refused run leaves the
    // file byte for byte the same.
    QVERIFY(m_scope->dir().writeFile(kFile, fileWith("admin", PasswordHash::make("Orchid", kTestIterations))));
    const QByteArray before = m_scope->dir().readFile(kFile);
    const ToolRun run = runTool(arguments, input);
    QCOMPARE(run.exitCode, exitCode);
    // Every refusal is reported with the tool's name as a prefix.
    QVERIFY(run.output.contains("set-credential: "));
    QCOMPARE(m_scope->dir().readFile(kFile), before);
}

void TestSetCredential::toolProfileDirOption()
{
    // The relative profile folder is taken from the working directory. The file is written there,
    // and the default config/profile folder is never created.
    QCOMPARE(runTool({"--profile-dir", "site/profile", "admin"}, "Orchid-22\n").exitCode, 0);
    QVERIFY(!QFileInfo::exists(m_scope->dir().filePath("config/profile")));
    const QJsonObject entries = entriesIn(m_scope->dir().readFile("site/profile/Credentials.json"));
    QCOMPARE(entries.value("service").toString(), Credentials::defaultHash(Entry::Service));
    QVERIFY(PasswordHash::matches("Orchid-22", entries.value("admin").toString()));
}

MARKHOST_TEST_MAIN(TestSetCredential)
#include "tst_setcredential.moc"
