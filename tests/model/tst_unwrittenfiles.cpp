// The list of files whose write failed: each file once, told once until
// every writer of it has written it, retried in order.
#include "TestMain.h"

#include "model/UnwrittenFiles.h"

#include <QSignalSpy>
#include <QStringList>

namespace {

using File = UnwrittenFiles::File;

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

    files.failed(&a, "p/Shared.json", "full 1", {});
    files.failed(&b, "p/Shared.json", "full 2", {});
    QCOMPARE(failing.count(), 1);
    QCOMPARE(files.files(), (QList<File> {{"p/Shared.json", "full 2"}}));
    QVERIFY(files.hasUntold());
    QCOMPARE(files.takeUntold(), (QList<File> {{"p/Shared.json", "full 2"}}));
    QVERIFY(!files.hasUntold());

    // Failing again, and one of the two writing it: still told.
    files.failed(&a, "p/Shared.json", "full 3", {});
    files.written(&b);
    files.failed(&b, "p/Shared.json", "full 4", {});
    QCOMPARE(failing.count(), 1);
    QVERIFY(files.takeUntold().isEmpty());

    // Another file, while the first still fails: told, and only it.
    files.failed(&c, "p/Other.json", "no room", {});
    QCOMPARE(failing.count(), 2);
    QCOMPARE(failing.at(1), (QList<QVariant> {"p/Other.json", "no room"}));
    QCOMPARE(files.takeUntold(), (QList<File> {{"p/Other.json", "no room"}}));
    QCOMPARE(pathsOf(files.files()), (QStringList {"p/Shared.json", "p/Other.json"}));

    // Both writers wrote the file: its next failure is told anew.
    files.written(&a);
    files.written(&b);
    QCOMPARE(pathsOf(files.files()), QStringList {"p/Other.json"});
    files.failed(&a, "p/Shared.json", "full 5", {});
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
    files.failed(&a, "blocked/Misc.json", "no folder", {});
    QCOMPARE(files.takeUntold().size(), 1);
    files.failed(&a, "config/profile/Misc.json", "full", {});
    QCOMPARE(failing.count(), 2);
    QCOMPARE(files.files(), (QList<File> {{"config/profile/Misc.json", "full"}}));
    QCOMPARE(files.takeUntold(), (QList<File> {{"config/profile/Misc.json", "full"}}));
    // Back to the first: not told since, so told again.
    files.failed(&a, "blocked/Misc.json", "no folder", {});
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

MARKHOST_TEST_MAIN(TestUnwrittenFiles)
#include "tst_unwrittenfiles.moc"
