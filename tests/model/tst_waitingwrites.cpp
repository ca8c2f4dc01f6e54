// A file the operator had written whose write failed waits with its bytes:
// named among the files not written, written by the retries of the
// window's clock once it can be, never over a newer file: a newer write of
// it takes its place, and a file someone else wrote meanwhile is left as
// it is.
#include "TestMain.h"

#include "EventLogLines.h"
#include "FileSizeLimit.h"
#include "FolderFault.h"
#include "RetryClock.h"
#include "TestWorkDir.h"
#include "model/FileReason.h"
#include "model/UnwrittenFiles.h"
#include "model/WaitingWrites.h"

#include <QDir>


#include <cerrno>
#include <functional>
#include <memory>

namespace {

using File = UnwrittenFiles::File;

// What keeps a write from going in while it lives.
using Obstacle = std::function<std::shared_ptr<void>()>;

} // namespace

Q_DECLARE_METATYPE(Obstacle)

class TestWaitingWrites : public QObject
{
    Q_OBJECT
private slots:
    void waitsUntilItCanBeWritten_data();
    void waitsUntilItCanBeWritten();
    void newerWriteTakesItsPlace_data();
    void newerWriteTakesItsPlace();
    void newerFileOfSomeoneElseIsLeft_data();
    void newerFileOfSomeoneElseIsLeft();
    void goneWithItsOwner();
    void pastTheBoundNothingWaits();
    void storedWaitOutlivesItsOwner_data();
    void storedWaitOutlivesItsOwner();
};

void TestWaitingWrites::waitsUntilItCanBeWritten_data()
{
    QTest::addColumn<Obstacle>("obstacle");
    QTest::addColumn<int>("error");

    QTest::newRow("a full disk") << Obstacle([] { return std::make_shared<FileSizeLimit>(4); }) << EFBIG;
    // A folder's faults met for real, its files seen through them as they
    // are: the wait writes them once the folder is as it was.
    const auto folder = [](FolderFault::Kind kind) {
        return Obstacle([kind] {
            auto fault = std::make_shared<FolderFault>(QStringLiteral("m"), kind);
            if (!fault->isHeld())
                qWarning("%s", qPrintable(fault->whyNot()));
            return fault;
        });
    };
    QTest::newRow("a full folder") << folder(FolderFault::Kind::Full) << ENOSPC;
    QTest::newRow("a read-only folder") << folder(FolderFault::Kind::ReadOnly) << EROFS;
    QTest::newRow("a folder without permission") << folder(FolderFault::Kind::NoPermission) << EACCES;
}

// The write fails and the old file stays; the bytes wait, named by their
// path with the reason, and read as the file's newest; the clock's retries
// fail while the obstacle stays and write them within 10 s once it goes.
void TestWaitingWrites::waitsUntilItCanBeWritten()
{
    QFETCH(Obstacle, obstacle);
    QFETCH(int, error);

    TestWorkDir wd;
    RetryClock clock;
    QVERIFY(wd.writeFile("m/a.msg", "old"));
    WaitingWrites writes;
    {
        const std::shared_ptr<void> held = obstacle();
        QString reason;
        QVERIFY(!writes.write("m/a.msg", "the operator's save", &reason));
        QCOMPARE(reason, FileReason::notWritten("m/a.msg", FileReason::ofCode(error)));
        QCOMPARE(UnwrittenFiles::instance().files(), (QList<File> {{"m/a.msg", FileReason::ofCode(error)}}));
        QCOMPARE(writes.waiting("m/a.msg"), QByteArray("the operator's save"));
        QCOMPARE(writes.waiting(wd.filePath("m/a.msg")), QByteArray("the operator's save"));
        QVERIFY(writes.waiting("m/b.msg").isNull());
        clock.tick(30);
        QCOMPARE(wd.readFile("m/a.msg"), QByteArray("old"));
        QCOMPARE(UnwrittenFiles::instance().files().size(), 1);
    }
    clock.tick(10);
    QCOMPARE(wd.readFile("m/a.msg"), QByteArray("the operator's save"));
    QVERIFY(UnwrittenFiles::instance().files().isEmpty());
    QVERIFY(writes.waiting("m/a.msg").isNull());
}

void TestWaitingWrites::newerWriteTakesItsPlace_data()
{
    QTest::addColumn<bool>("newerGoesIn");

    QTest::newRow("the newer write goes in") << true;
    QTest::newRow("the newer write fails too") << false;
}

// A save while an older one waits: written, the older one never follows
// it; failed, its bytes wait instead, and the retries write them.
void TestWaitingWrites::newerWriteTakesItsPlace()
{
    QFETCH(bool, newerGoesIn);

    TestWorkDir wd;
    RetryClock clock;
    QVERIFY(wd.mkpath("m"));
    WaitingWrites writes;
    {
        FileSizeLimit full(4);
        QVERIFY(full.isHeld());
        QVERIFY(!writes.write("m/a.msg", "older save"));
        clock.tick(3);
        if (!newerGoesIn)
            QVERIFY(!writes.write("m/a.msg", "newer save"));
    }
    if (newerGoesIn)
        QVERIFY(writes.write("m/a.msg", "newer save"));
    QCOMPARE(writes.waiting("m/a.msg"), newerGoesIn ? QByteArray() : QByteArray("newer save"));
    clock.tick(10);
    QCOMPARE(wd.readFile("m/a.msg"), QByteArray("newer save"));
    QVERIFY(UnwrittenFiles::instance().files().isEmpty());
}

void TestWaitingWrites::newerFileOfSomeoneElseIsLeft_data()
{
    QTest::addColumn<QByteArray>("theirs"); // null: the file removed

    QTest::newRow("a file put in its place") << QByteArray("fetched from the printer");
    QTest::newRow("the file removed") << QByteArray();
}

// Someone else wrote the file (a fetch, a copy by hand) or removed it while
// the save waited: the save no longer reads as the file's, the retry leaves
// the file as it is, and the event log says so.
void TestWaitingWrites::newerFileOfSomeoneElseIsLeft()
{
    QFETCH(QByteArray, theirs);

    TestWorkDir wd;
    RetryClock clock;
    QVERIFY(wd.mkpath("config"));
    QVERIFY(wd.writeFile("m/a.msg", "old"));
    WaitingWrites writes;
    {
        FileSizeLimit full(2);
        QVERIFY(full.isHeld());
        QVERIFY(!writes.write("m/a.msg", "the operator's save"));
    }
    if (theirs.isNull())
        QVERIFY(QFile::remove("m/a.msg"));
    else
        QVERIFY(wd.writeFile("m/a.msg", theirs));
    QVERIFY(writes.waiting("m/a.msg").isNull());
    clock.tick(10);
    QCOMPARE(wd.readFile("m/a.msg"), theirs);
    QVERIFY(UnwrittenFiles::instance().files().isEmpty());
    const QStringList events = eventLogLines();
    QCOMPARE(events.size(), 1);
    QVERIFY2(events.first().endsWith("_m/a.msg changed while a save waited to be written to it: the waiting save is "
                                     "dropped, the file is left as it is"),
             qPrintable(events.first()));
}

// What waits goes with its owner (the program stopping): nothing is left
// to retry, and the list names nothing.
void TestWaitingWrites::goneWithItsOwner()
{
    TestWorkDir wd;
    RetryClock clock;
    QVERIFY(wd.mkpath("m"));
    {
        WaitingWrites writes;
        FileSizeLimit full(4);
        QVERIFY(full.isHeld());
        QVERIFY(!writes.write("m/a.msg", "lost with a restart"));
        QCOMPARE(UnwrittenFiles::instance().files().size(), 1);
    }
    QVERIFY(UnwrittenFiles::instance().files().isEmpty());
    clock.tick(10);
    QVERIFY(!QFile::exists("m/a.msg"));
}

// Past its bound (files and bytes) a failed write does not wait and says
// so; a wait that the refused bytes would have replaced stays as it was,
// and is written once there is room.
void TestWaitingWrites::pastTheBoundNothingWaits()
{
    TestWorkDir wd;
    RetryClock clock;
    QVERIFY(wd.mkpath("m"));
    WaitingWrites writes;
    writes.setBound(2, 100);
    using Held = WaitingWrites::Held;
    {
        FileSizeLimit full(4);
        QVERIFY(full.isHeld());
        Held held = Held::Stored;
        QVERIFY(!writes.write("m/a.msg", QByteArray(40, 'a'), nullptr, &held));
        QCOMPARE(held, Held::Memory);
        QVERIFY(!writes.write("m/b.msg", QByteArray(50, 'b'), nullptr, &held));
        QCOMPARE(held, Held::Memory);
        // A third file, and more bytes for the first than the bound leaves.
        QVERIFY(!writes.write("m/c.msg", QByteArray(10, 'c'), nullptr, &held));
        QCOMPARE(held, Held::None);
        QVERIFY(!writes.write("m/a.msg", QByteArray(60, 'A'), nullptr, &held));
        QCOMPARE(held, Held::None);
        QCOMPARE(writes.waiting("m/a.msg"), QByteArray(40, 'a'));
        QVERIFY(writes.waiting("m/c.msg").isNull());
        QCOMPARE(UnwrittenFiles::instance().files().size(), 2);
        // Within it again once the first's bytes are fewer.
        QVERIFY(!writes.write("m/a.msg", QByteArray(50, 'A'), nullptr, &held));
        QCOMPARE(held, Held::Memory);
    }
    clock.tick(10);
    QCOMPARE(wd.readFile("m/a.msg"), QByteArray(50, 'A'));
    QCOMPARE(wd.readFile("m/b.msg"), QByteArray(50, 'b'));
    QVERIFY(!QFile::exists("m/c.msg"));
    QVERIFY(UnwrittenFiles::instance().files().isEmpty());
}

void TestWaitingWrites::storedWaitOutlivesItsOwner_data()
{
    QTest::addColumn<QByteArray>("theirs"); // what another writer put there meanwhile; null: nobody

    QTest::newRow("the file as it was") << QByteArray();
    QTest::newRow("a file put in its place") << QByteArray("fetched from the printer");
}

// A wait kept in the store goes on after its owner: the next owner over
// the same store lists it as kept, and writes it once there is room,
// unless someone else wrote the file meanwhile. Nothing stays in the store
// after.
void TestWaitingWrites::storedWaitOutlivesItsOwner()
{
    QFETCH(QByteArray, theirs);

    TestWorkDir wd;
    RetryClock clock;
    QVERIFY(wd.writeFile("m/a.msg", "old"));
    QVERIFY(wd.mkpath("store"));
    {
        WaitingWrites writes(QStringLiteral("m"), QStringLiteral("store"));
        FolderFault readOnly(QStringLiteral("m"), FolderFault::Kind::ReadOnly);
        if (!readOnly.isHeld())
            QSKIP(qPrintable(readOnly.whyNot()));
        WaitingWrites::Held held = WaitingWrites::Held::None;
        QVERIFY(!writes.write("m/a.msg", "the operator's save", nullptr, &held));
        QCOMPARE(held, WaitingWrites::Held::Stored);
        QCOMPARE(WaitingWrites::heldInMemoryOnly(), QStringList());
    }
    QVERIFY(UnwrittenFiles::instance().files().isEmpty());
    QCOMPARE(QDir("store").entryList(QDir::Files).size(), 1);
    if (!theirs.isNull())
        QVERIFY(wd.writeFile("m/a.msg", theirs));
    {
        FolderFault readOnly(QStringLiteral("m"), FolderFault::Kind::ReadOnly);
        QVERIFY(readOnly.isHeld());
        WaitingWrites writes(QStringLiteral("m"), QStringLiteral("store"));
        if (theirs.isNull()) {
            QCOMPARE(UnwrittenFiles::instance().files(),
                     (QList<File> {{"m/a.msg", FileReason::ofCode(EROFS), true, true}}));
            QCOMPARE(writes.waiting("m/a.msg"), QByteArray("the operator's save"));
        } else {
            QVERIFY(UnwrittenFiles::instance().files().isEmpty());
        }
        clock.tick(30);
        QCOMPARE(wd.readFile("m/a.msg"), theirs.isNull() ? QByteArray("old") : theirs);
    }
    WaitingWrites writes(QStringLiteral("m"), QStringLiteral("store"));
    clock.tick(10);
    QCOMPARE(wd.readFile("m/a.msg"), theirs.isNull() ? QByteArray("the operator's save") : theirs);
    QVERIFY(UnwrittenFiles::instance().files().isEmpty());
    QCOMPARE(QDir("store").entryList(QDir::Files), QStringList());
}

MARKHOST_TEST_MAIN(TestWaitingWrites)
#include "tst_waitingwrites.moc"
