// The list of files whose write failed: each file once, by its path under
// the working directory, told once until every writer of it has written it,
// retried in order, each file backing off on its own while its writes keep
// failing.
#include "TestMain.h"

#include "model/UnwrittenFiles.h"

#include <QDir>
#include <QSignalSpy>
#include <QStringList>

#include <functional>

namespace {

using File = UnwrittenFiles::File;

// A retry that makes nothing: the tests of telling need no write.
const std::function<void()> kAgain = [] {};

// The list on a clock of its own, which the test moves.
struct ClockedFiles
{
    ClockedFiles()
    {
        files.setClock([this] { return nowMs; });
    }
    // The clock's ticks, a second apart, up to second `until`.
    void tickUntil(double until)
    {
        while (nowMs + 1000 <= qint64(until * 1000)) {
            nowMs += 1000;
            files.retryDue();
        }
    }

    UnwrittenFiles files;
    qint64 nowMs = 0;
};

// The paths of files, in their order.
QStringList pathsOf(const QList<File> &files)
{
    QStringList paths;
    for (const File &file : files)
        paths << file.path;
    return paths;
}

} // namespace

class TestUnwrittenFiles : public QObject
{
    Q_OBJECT
private slots:
    void eachFileToldOnceUntilWritten();
    void writerMovesToAnotherFile();
    void retryInOrderSkipsWritersGone();
    void namedUnderTheWorkingDirectory_data();
    void namedUnderTheWorkingDirectory();
    void eachFileBacksOffOnItsOwn();
    void roomNoticedWithinTenSeconds_data();
    void roomNoticedWithinTenSeconds();
    void notRetriedToldAgain();
};

// Two writers share a file (as the serial-number counters share one): the
// file stands once, with the reason of its latest writer, and stays told
// while either still fails; a file that starts failing while another is
// told is told on its own.
void TestUnwrittenFiles::eachFileToldOnceUntilWritten()
{
    UnwrittenFiles files;
    QSignalSpy failing(&files, &UnwrittenFiles::fileFailing);
    const int a = 0, b = 0, c = 0;

    files.failed(&a, "p/Shared.json", "full 1", kAgain);
    files.failed(&b, "p/Shared.json", "full 2", kAgain);
    QCOMPARE(failing.count(), 1);
    QCOMPARE(files.files(), (QList<File> {{"p/Shared.json", "full 2"}}));
    QVERIFY(files.hasUntold());
    QCOMPARE(files.takeUntold(), (QList<File> {{"p/Shared.json", "full 2"}}));
    QVERIFY(!files.hasUntold());

    // Failing again, and one of the two writing it: still told.
    files.failed(&a, "p/Shared.json", "full 3", kAgain);
    files.written(&b);
    files.failed(&b, "p/Shared.json", "full 4", kAgain);
    QCOMPARE(failing.count(), 1);
    QVERIFY(files.takeUntold().isEmpty());

    // Another file, while the first still fails: told, and only it.
    files.failed(&c, "p/Other.json", "no room", kAgain);
    QCOMPARE(failing.count(), 2);
    QCOMPARE(failing.at(1), (QList<QVariant> {"p/Other.json", "no room"}));
    QCOMPARE(files.takeUntold(), (QList<File> {{"p/Other.json", "no room"}}));
    QCOMPARE(pathsOf(files.files()), (QStringList {"p/Shared.json", "p/Other.json"}));

    // Both writers wrote the file: its next failure is told anew.
    files.written(&a);
    files.written(&b);
    QCOMPARE(pathsOf(files.files()), QStringList {"p/Other.json"});
    files.failed(&a, "p/Shared.json", "full 5", kAgain);
    QCOMPARE(failing.count(), 3);
    QCOMPARE(files.takeUntold(), (QList<File> {{"p/Shared.json", "full 5"}}));
    QCOMPARE(pathsOf(files.files()), (QStringList {"p/Other.json", "p/Shared.json"}));
}

// A writer whose file moves (another profile folder) leaves the old file
// behind it: that one is no longer unwritten, and the new one is told.
void TestUnwrittenFiles::writerMovesToAnotherFile()
{
    UnwrittenFiles files;
    QSignalSpy failing(&files, &UnwrittenFiles::fileFailing);
    const int a = 0;
    files.failed(&a, "blocked/Misc.json", "no folder", kAgain);
    QCOMPARE(files.takeUntold().size(), 1);
    files.failed(&a, "config/profile/Misc.json", "full", kAgain);
    QCOMPARE(failing.count(), 2);
    QCOMPARE(files.files(), (QList<File> {{"config/profile/Misc.json", "full"}}));
    QCOMPARE(files.takeUntold(), (QList<File> {{"config/profile/Misc.json", "full"}}));
    // Back to the first: not told since, so told again.
    files.failed(&a, "blocked/Misc.json", "no folder", kAgain);
    QCOMPARE(failing.count(), 3);
    QCOMPARE(files.takeUntold(), (QList<File> {{"blocked/Misc.json", "no folder"}}));
}

// retry() makes each write again once, in the order the writers first
// failed; a retry that writes another writer's file (or makes it go)
// spares that one its turn.
void TestUnwrittenFiles::retryInOrderSkipsWritersGone()
{
    UnwrittenFiles files;
    const int a = 0, b = 0, c = 0;
    QStringList made;
    files.failed(&a, "a", "r", [&] { made << "a"; });
    files.failed(&b, "b", "r", [&] {
        made << "b";
        files.written(&c);
        files.written(&b);
    });
    files.failed(&c, "c", "r", [&] { made << "c"; });
    // A later failure keeps the writer's place.
    files.failed(&a, "a", "r2", [&] { made << "a2"; });

    files.retry();
    QCOMPARE(made, (QStringList {"a2", "b"}));
    QCOMPARE(pathsOf(files.files()), QStringList {"a"});
}

void TestUnwrittenFiles::namedUnderTheWorkingDirectory_data()
{
    QTest::addColumn<QString>("given"); // as the writer names it; "~/" the working directory
    QTest::addColumn<QString>("shown");

    QTest::newRow("relative") << "config/profile/Misc.json" << "config/profile/Misc.json";
    QTest::newRow("with a dot") << "./config/EventLog.log" << "config/EventLog.log";
    // The event log writes its file by its absolute path.
    QTest::newRow("absolute, within") << "~/config/EventLog.log" << "config/EventLog.log";
    QTest::newRow("outside") << "/var/markhost-test/Misc.json" << "/var/markhost-test/Misc.json";
}

// Each file is named as the operator finds it beside the program: by its
// path under the working directory, however its writer names it; one
// elsewhere by its absolute path.
void TestUnwrittenFiles::namedUnderTheWorkingDirectory()
{
    QFETCH(QString, given);
    QFETCH(QString, shown);
    if (given.startsWith("~/"))
        given = QDir::current().absoluteFilePath(given.mid(2));

    UnwrittenFiles files;
    QSignalSpy failing(&files, &UnwrittenFiles::fileFailing);
    const int a = 0;
    files.failed(&a, given, "No space left on device", kAgain);
    QCOMPARE(files.files(), (QList<File> {{shown, "No space left on device"}}));
    QCOMPARE(failing.count(), 1);
    QCOMPARE(failing.at(0).at(0).toString(), shown);
}

// While the disk stays full a file is tried a second after it failed, then
// each time twice as long after the last try, at most 8 s apart; each file
// on its own clock. A failure of new contents meanwhile (a record that
// changed) keeps its turn where it was.
void TestUnwrittenFiles::eachFileBacksOffOnItsOwn()
{
    ClockedFiles c;
    const int a = 0, b = 0;
    QList<double> triesA, triesB;
    std::function<void()> retryA, retryB;
    retryA = [&] {
        triesA << c.nowMs / 1000.0;
        c.files.failed(&a, "a", "full", retryA);
    };
    retryB = [&] {
        triesB << c.nowMs / 1000.0;
        c.files.failed(&b, "b", "full", retryB);
    };
    c.files.failed(&a, "a", "full", retryA);
    c.tickUntil(5);
    c.files.failed(&b, "b", "full", retryB);
    c.tickUntil(10);
    c.files.failed(&a, "a", "new contents, full", retryA);
    c.tickUntil(40);

    QCOMPARE(triesA, (QList<double> {1, 3, 7, 15, 23, 31, 39}));
    QCOMPARE(triesB, (QList<double> {6, 8, 12, 20, 28, 36}));
}

void TestUnwrittenFiles::roomNoticedWithinTenSeconds_data()
{
    QTest::addColumn<double>("room"); // the second room comes back
    QTest::addColumn<double>("written");

    QTest::newRow("before the first try") << 0.5 << 1.0;
    QTest::newRow("between the first tries") << 2.5 << 3.0;
    // Just after a try: the longest wait, 8 s and the clock's tick.
    QTest::newRow("just after a try at the longest gap") << 23.001 << 31.0;
    QTest::newRow("long after") << 600.5 << 607.0;
}

// However long the disk stayed full, the file goes in at most 10 s after
// room comes back.
void TestUnwrittenFiles::roomNoticedWithinTenSeconds()
{
    QFETCH(double, room);
    QFETCH(double, written);

    ClockedFiles c;
    const int a = 0;
    double writtenAt = -1;
    std::function<void()> write;
    write = [&] {
        if (c.nowMs >= qint64(room * 1000)) {
            writtenAt = c.nowMs / 1000.0;
            c.files.written(&a);
        } else {
            c.files.failed(&a, "a", "full", write);
        }
    };
    c.files.failed(&a, "a", "full", write);
    c.tickUntil(room + 20);
    QCOMPARE(writtenAt, written);
    QVERIFY(writtenAt - room <= 10);
    QVERIFY(c.files.files().isEmpty());
}

// A writer that will not try again until its contents change (what it
// holds would be refused as it is) says so, and is told again even when its
// file was told while it was retried; the clock makes nothing of it.
void TestUnwrittenFiles::notRetriedToldAgain()
{
    ClockedFiles c;
    QSignalSpy failing(&c.files, &UnwrittenFiles::fileFailing);
    const int a = 0;
    int tries = 0;
    c.files.failed(&a, "config/profile/Mesg.json", "File too large", [&] { ++tries; });
    QCOMPARE(c.files.takeUntold(), (QList<File> {{"config/profile/Mesg.json", "File too large", true}}));
    c.files.failed(&a, "config/profile/Mesg.json", "too large to read again", {});
    QCOMPARE(failing.count(), 2);
    QCOMPARE(c.files.takeUntold(), (QList<File> {{"config/profile/Mesg.json", "too large to read again", false}}));
    c.tickUntil(30);
    c.files.retry();
    QCOMPARE(tries, 0);
    QCOMPARE(c.files.files().size(), 1);
}

MARKHOST_TEST_MAIN(TestUnwrittenFiles)
#include "tst_unwrittenfiles.moc"
