// A file the operator had written whose write failed waits with its bytes:
// named among the files not written, written by the retries of the
// window's clock once it can be, never over a newer file: a newer write of
// it takes its place, and a file someone else wrote meanwhile is left as
// it is. Kept in a store for the next start, it is read back there as
// outside input: bounded before it is read, opened only as a regular file,
// in the order of the files' names.
#include "TestMain.h"

#include "EventLogLines.h"
#include "FifoHangGuard.h"
#include "FileSizeLimit.h"
#include "FolderFault.h"
#include "RetryClock.h"
#include "StoredSaves.h"
#include "TestWorkDir.h"
#include "model/FileReason.h"
#include "model/UnwrittenFiles.h"
#include "model/WaitingWrites.h"

#include <QDir>

#include <cerrno>
#include <functional>
#include <memory>
#include <sys/stat.h>

namespace {

using File = UnwrittenFiles::File;

// What keeps a write from going in while it lives; why it could not be
// made here (empty when it holds).
struct Held
{
    std::shared_ptr<void> fault;
    QString whyNot;
};
using Obstacle = std::function<Held()>;

// The store file of the save of m/<name>.
QString storeFileOf(const QString &name)
{
    return StoredSaves::storeFileOf(QStringLiteral("store"), name);
}

// A save of m/<name> in the store, as a run leaves it, of a file that did
// not exist when its write failed.
bool writeStored(const QString &name, const QByteArray &bytes, qint64 announced = -1)
{
    return StoredSaves::write(QStringLiteral("store"), name, bytes, FileIdentity(), QByteArray(), announced);
}

// What a store holds beside a save, one kind a row.
enum class Entry {
    Garbage,
    CutShort,
    NameOutside,
    Fifo,
    LinkToFifo,
    Folder,
    LinkToASave,
    LargerThanAnyWait,
    SaveLargerThanTheBound,
};

} // namespace

Q_DECLARE_METATYPE(Obstacle)
Q_DECLARE_METATYPE(Entry)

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
    void storedWaitOutlivesItsOwner();
    void changedWhileNoProgramRanIsSetAside_data();
    void changedWhileNoProgramRanIsSetAside();
    void startReadsBackAtMostTheBound_data();
    void startReadsBackAtMostTheBound();
    void startOpensOnlyRegularFiles_data();
    void startOpensOnlyRegularFiles();
    void startLooksAtABoundedNumberOfNames();
    void startTakesSavesInTheOrderOfTheirNames();
    void failedWriteOverAFifoDoesNotBlock();
};

void TestWaitingWrites::waitsUntilItCanBeWritten_data()
{
    QTest::addColumn<Obstacle>("obstacle");
    QTest::addColumn<int>("error");

    QTest::newRow("a full disk") << Obstacle([] {
        auto limit = std::make_shared<FileSizeLimit>(4);
        return Held {limit, limit->isHeld() ? QString() : QStringLiteral("no file-size limit")};
    }) << EFBIG;
    // A folder's faults met for real, its files seen through them as they
    // are: the wait writes them once the folder is as it was. A full or
    // read-only folder takes a mount, which only root may make: elsewhere
    // those rows skip (a full disk is the row above, by the file-size limit);
    // a folder without permission is made by its mode, for root as well.
    const auto folder = [](FolderFault::Kind kind) {
        return Obstacle([kind] {
            auto fault = std::make_shared<FolderFault>(QStringLiteral("m"), kind);
            return Held {fault, fault->isHeld() ? QString() : fault->whyNot()};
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
        const Held held = obstacle();
        if (!held.whyNot.isEmpty())
            QSKIP(qPrintable(held.whyNot));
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

// A wait kept in the store goes on after its owner: the next owner over
// the same store takes it at its start (takeStored()), lists it as kept,
// and writes it once there is room. Nothing stays in the store after. The
// folder's fault is its mode, which every user's process can meet.
void TestWaitingWrites::storedWaitOutlivesItsOwner()
{
    TestWorkDir wd;
    RetryClock clock;
    QVERIFY(wd.writeFile("m/a.msg", "old"));
    QVERIFY(wd.mkpath("store"));
    {
        WaitingWrites writes(QStringLiteral("m"), QStringLiteral("store"));
        FolderFault noPermission(QStringLiteral("m"), FolderFault::Kind::NoPermission);
        QVERIFY2(noPermission.isHeld(), qPrintable(noPermission.whyNot()));
        WaitingWrites::Held held = WaitingWrites::Held::None;
        QVERIFY(!writes.write("m/a.msg", "the operator's save", nullptr, &held));
        QCOMPARE(held, WaitingWrites::Held::Stored);
        QCOMPARE(WaitingWrites::heldInMemoryOnly(), QStringList());
    }
    QVERIFY(UnwrittenFiles::instance().files().isEmpty());
    QCOMPARE(QDir("store").entryList(QDir::Files), QStringList {storeFileOf("a.msg").mid(6)});
    {
        FolderFault noPermission(QStringLiteral("m"), FolderFault::Kind::NoPermission);
        QVERIFY(noPermission.isHeld());
        WaitingWrites writes(QStringLiteral("m"), QStringLiteral("store"));
        // Nothing is read back before its owner asks.
        QVERIFY(UnwrittenFiles::instance().files().isEmpty());
        QVERIFY(writes.waiting("m/a.msg").isNull());
        const WaitingWrites::Stored stored = writes.takeStored();
        QVERIFY(stored.changed.isEmpty());
        QVERIFY(stored.leftForLater.isEmpty());
        QCOMPARE(UnwrittenFiles::instance().files(),
                 (QList<File> {{"m/a.msg", FileReason::ofCode(EACCES), true, true}}));
        QCOMPARE(writes.waiting("m/a.msg"), QByteArray("the operator's save"));
        // Once only.
        QVERIFY(writes.takeStored().changed.isEmpty());
        clock.tick(30);
        QCOMPARE(wd.readFile("m/a.msg"), QByteArray("old"));
    }
    WaitingWrites writes(QStringLiteral("m"), QStringLiteral("store"));
    writes.takeStored();
    clock.tick(10);
    QCOMPARE(wd.readFile("m/a.msg"), QByteArray("the operator's save"));
    QVERIFY(UnwrittenFiles::instance().files().isEmpty());
    QCOMPARE(QDir("store").entryList(QDir::Files), QStringList());
}

void TestWaitingWrites::changedWhileNoProgramRanIsSetAside_data()
{
    QTest::addColumn<QByteArray>("theirs"); // another copy put in the file's place; null: none
    QTest::addColumn<QString>("renamedTo"); // where the file went; empty: nowhere, or removed

    QTest::newRow("replaced by another copy") << QByteArray("fetched from the printer") << QString();
    QTest::newRow("renamed away") << QByteArray() << QStringLiteral("m/a-old.msg");
    QTest::newRow("deleted") << QByteArray() << QString();
}

// A stored save whose file someone changed, renamed or removed while no
// program ran is neither written over it nor dropped at the next start: it
// comes back to its owner with its bytes and stays in the store, at a
// later start too, until the owner settles it. A newer write of the file
// takes its place.
void TestWaitingWrites::changedWhileNoProgramRanIsSetAside()
{
    QFETCH(QByteArray, theirs);
    QFETCH(QString, renamedTo);

    TestWorkDir wd;
    QVERIFY(wd.mkpath("config")); // for the event log
    RetryClock clock;
    QVERIFY(wd.writeFile("m/a.msg", "old"));
    {
        WaitingWrites writes(QStringLiteral("m"), QStringLiteral("store"));
        FolderFault noPermission(QStringLiteral("m"), FolderFault::Kind::NoPermission);
        QVERIFY2(noPermission.isHeld(), qPrintable(noPermission.whyNot()));
        QVERIFY(!writes.write("m/a.msg", "the operator's save"));
    }
    if (!theirs.isNull())
        QVERIFY(wd.writeFile("m/a.msg", theirs));
    else if (!renamedTo.isEmpty())
        QVERIFY(QFile::rename("m/a.msg", renamedTo));
    else
        QVERIFY(QFile::remove("m/a.msg"));

    const auto takenAtAStart = [&wd, &theirs, &clock] {
        WaitingWrites writes(QStringLiteral("m"), QStringLiteral("store"));
        const WaitingWrites::Stored stored = writes.takeStored();
        QCOMPARE(stored.changed.size(), 1);
        QCOMPARE(stored.changed.first().path, QStringLiteral("m/a.msg"));
        QCOMPARE(stored.changed.first().bytes, QByteArray("the operator's save"));
        QVERIFY(writes.waiting("m/a.msg").isNull());
        QCOMPARE(writes.held("m/a.msg"), WaitingWrites::Held::Stored);
        QVERIFY(UnwrittenFiles::instance().files().isEmpty());
        clock.tick(10);
        QCOMPARE(wd.readFile("m/a.msg"), theirs);
        QVERIFY(QFile::exists(storeFileOf("a.msg")));
    };
    takenAtAStart();
    if (QTest::currentTestFailed())
        return;
    // Still there for a later start: nobody has chosen yet.
    takenAtAStart();
    if (QTest::currentTestFailed())
        return;
    if (!renamedTo.isEmpty())
        QCOMPARE(wd.readFile(renamedTo), QByteArray("old"));
    const QStringList events = eventLogLines();
    QVERIFY2(events.size() == 2 && events.first().contains("a.msg") && events.first().contains("kept until"),
             qPrintable(events.join('\n')));

    {
        // Settled by its owner: gone.
        WaitingWrites writes(QStringLiteral("m"), QStringLiteral("store"));
        QCOMPARE(writes.takeStored().changed.size(), 1);
        writes.settle(QStringLiteral("m/a.msg"));
        QCOMPARE(writes.held("m/a.msg"), WaitingWrites::Held::None);
        QVERIFY(!QFile::exists(storeFileOf("a.msg")));
    }
    QVERIFY(writeStored("a.msg", "an older save"));
    QVERIFY(wd.writeFile("m/a.msg", "theirs"));
    WaitingWrites writes(QStringLiteral("m"), QStringLiteral("store"));
    QCOMPARE(writes.takeStored().changed.size(), 1);
    // A write of the file takes its place, and its store file goes.
    QVERIFY(writes.write("m/a.msg", "the operator's newer save"));
    QCOMPARE(wd.readFile("m/a.msg"), QByteArray("the operator's newer save"));
    QVERIFY(!QFile::exists(storeFileOf("a.msg")));
    // Settling what is no longer there changes nothing.
    writes.settle(QStringLiteral("m/a.msg"));
    QCOMPARE(wd.readFile("m/a.msg"), QByteArray("the operator's newer save"));
}

void TestWaitingWrites::startReadsBackAtMostTheBound_data()
{
    QTest::addColumn<int>("waits");      // the bound's count
    QTest::addColumn<qint64>("bytes");   // the bound's bytes
    QTest::addColumn<QList<int>>("sizes"); // of the saves of a.msg, b.msg, ... in the store
    QTest::addColumn<int>("taken");      // how many of them, in the order of their names, the start takes

    QTest::newRow("more saves than the count") << 2 << qint64(1000) << QList<int> {10, 20, 30, 40} << 2;
    QTest::newRow("the count reached exactly") << 3 << qint64(1000) << QList<int> {10, 20, 30} << 3;
    // Taken in order until one would pass the bytes: those after wait for
    // a later start, even where one would still fit.
    QTest::newRow("more bytes than the bytes") << 16 << qint64(100) << QList<int> {60, 50, 10} << 1;
    QTest::newRow("the bytes reached exactly") << 16 << qint64(100) << QList<int> {60, 40} << 2;
}

// A start reads back no more saves than the bound, by count and by bytes,
// each save judged by its store file's size before it is read; those
// written at once count as much as those that wait. The rest stay in the
// store, unread, named for a later start, which takes them.
void TestWaitingWrites::startReadsBackAtMostTheBound()
{
    QFETCH(int, waits);
    QFETCH(qint64, bytes);
    QFETCH(QList<int>, sizes);
    QFETCH(int, taken);

    TestWorkDir wd;
    QVERIFY(wd.mkpath("config")); // for the event log
    RetryClock clock;
    QVERIFY(wd.mkpath("m"));
    QStringList names;
    for (int i = 0; i < sizes.size(); ++i) {
        names << QStringLiteral("%1.msg").arg(QChar('a' + i));
        QVERIFY(writeStored(names.last(), QByteArray(sizes.at(i), 'a' + i)));
    }
    {
        WaitingWrites writes(QStringLiteral("m"), QStringLiteral("store"));
        writes.setBound(waits, bytes);
        const WaitingWrites::Stored stored = writes.takeStored();
        QStringList later;
        for (const QString &name : names.mid(taken))
            later << QStringLiteral("m/") + name;
        QCOMPARE(stored.leftForLater, later);
        for (int i = 0; i < sizes.size(); ++i) {
            QCOMPARE(wd.readFile(QStringLiteral("m/") + names.at(i)),
                     i < taken ? QByteArray(sizes.at(i), 'a' + i) : QByteArray());
            QCOMPARE(QFile::exists(storeFileOf(names.at(i))), i >= taken);
        }
        if (taken < sizes.size()) {
            const QStringList events = eventLogLines();
            QCOMPARE(events.size(), 1);
            QVERIFY2(events.first().contains(QStringLiteral("left for a later start: ") + later.first()),
                     qPrintable(events.first()));
            // The operator saves the last of them meanwhile: the older save
            // left for later goes, never to be written over the newer one.
            QVERIFY(writes.write(later.last(), "newer"));
            QVERIFY(!QFile::exists(storeFileOf(names.last())));
        }
    }
    // A later start, with a bound for all of them.
    WaitingWrites writes(QStringLiteral("m"), QStringLiteral("store"));
    QVERIFY(writes.takeStored().leftForLater.isEmpty());
    for (int i = 0; i < sizes.size(); ++i) {
        const bool newer = taken < sizes.size() && i == sizes.size() - 1;
        QCOMPARE(wd.readFile(QStringLiteral("m/") + names.at(i)),
                 newer ? QByteArray("newer") : QByteArray(sizes.at(i), 'a' + i));
    }
    QCOMPARE(QDir("store").entryList(QDir::Files), QStringList());
}

void TestWaitingWrites::startOpensOnlyRegularFiles_data()
{
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<bool>("removed"); // the entry goes; otherwise it is left as it is
    QTest::addColumn<QString>("logged"); // what the event log's line says of it

    QTest::newRow("garbage") << Entry::Garbage << true << "hold no save, removed: ";
    QTest::newRow("a save cut short") << Entry::CutShort << true << "hold no save, removed: ";
    QTest::newRow("a name outside the folder") << Entry::NameOutside << true << "hold no save, removed: ";
    // Opened the usual way, either would hold the start for good.
    QTest::newRow("a FIFO") << Entry::Fifo << false << "left as they are: ";
    QTest::newRow("a link to a FIFO") << Entry::LinkToFifo << false << "left as they are: ";
    QTest::newRow("a folder") << Entry::Folder << false << "left as they are: ";
    // The program makes no links there: whatever it leads to is not read.
    QTest::newRow("a link to a save") << Entry::LinkToASave << false << "left as they are: ";
    // Sparse: no disk. Read whole, it would take 128 MiB.
    QTest::newRow("larger than any wait") << Entry::LargerThanAnyWait << false << "left as they are: ";
    // Whole, but more than the bound lets wait (a bound of another
    // version): not a save that holds nothing, and not to be read.
    QTest::newRow("a save larger than the bound") << Entry::SaveLargerThanTheBound << false << "left as they are: ";
}

// Whatever lies in the store beside a save, the start neither blocks on it
// nor reads more of it than a save's first line, nor takes it for a save:
// the save beside it is written, what holds no save is removed, what is no
// regular file (or larger than any wait) is left as it is, and the event
// log names it in one line.
void TestWaitingWrites::startOpensOnlyRegularFiles()
{
    QFETCH(Entry, entry);
    QFETCH(bool, removed);
    QFETCH(QString, logged);

    TestWorkDir wd;
    QVERIFY(wd.mkpath("config")); // for the event log
    RetryClock clock;
    QVERIFY(wd.mkpath("m"));
    QVERIFY(writeStored("a.msg", "the operator's save"));
    const QString path = QStringLiteral("store/x.wait");
    std::unique_ptr<FifoHangGuard> guard;
    switch (entry) {
    case Entry::Garbage:
        QVERIFY(wd.writeFile(path, QByteArray(200, '\x9c')));
        break;
    case Entry::CutShort:
        QVERIFY(writeStored("b.msg", "{\"Mesg\":{}}", 111));
        QVERIFY(QFile::rename(storeFileOf("b.msg"), path));
        break;
    case Entry::NameOutside:
        QVERIFY(writeStored("../x.msg", "{\"Mesg\":{}}"));
        QVERIFY(QFile::rename(storeFileOf("../x.msg"), path));
        break;
    case Entry::Fifo:
    case Entry::LinkToFifo:
    case Entry::Folder: {
        bool made = false;
        guard = putNoRegularFile(entry == Entry::Fifo         ? NoRegularFile::Fifo
                                 : entry == Entry::LinkToFifo ? NoRegularFile::LinkToFifo
                                                              : NoRegularFile::Folder,
                                 wd.filePath(path), &made);
        QVERIFY(made);
        break;
    }
    case Entry::LinkToASave:
        QVERIFY(writeStored("b.msg", "not to be read"));
        QVERIFY(QFile::rename(storeFileOf("b.msg"), "b.wait"));
        QVERIFY(QFile::link(wd.filePath("b.wait"), wd.filePath(storeFileOf("b.msg"))));
        break;
    case Entry::LargerThanAnyWait: {
        const qint64 size = WaitingWrites::MaxWaitingBytes + WaitingWrites::MaxHeadBytes + 1;
        QVERIFY(writeStored("b.msg", "", size - 100));
        QFile big(wd.filePath(storeFileOf("b.msg")));
        QVERIFY(big.resize(size));
        QVERIFY(QFile::rename(storeFileOf("b.msg"), path));
        break;
    }
    case Entry::SaveLargerThanTheBound: {
        // Sparse, its bytes filling the file exactly.
        const qint64 bytes = WaitingWrites::MaxWaitingBytes + 100;
        QVERIFY(writeStored("b.msg", "", bytes));
        QFile big(wd.filePath(storeFileOf("b.msg")));
        QVERIFY(big.resize(big.size() + bytes));
        break;
    }
    }
    // Under the name of its save's store file where it is one.
    const QString name = entry == Entry::LinkToASave || entry == Entry::SaveLargerThanTheBound
                             ? storeFileOf("b.msg").mid(6)
                             : QStringLiteral("x.wait");
    struct stat before {};
    QCOMPARE(::lstat(QFile::encodeName(QStringLiteral("store/") + name).constData(), &before), 0);

    WaitingWrites writes(QStringLiteral("m"), QStringLiteral("store"));
    const WaitingWrites::Stored stored = writes.takeStored();
    QVERIFY2(!guard || !guard->releasedAReader(), "the start waited for a writer of the FIFO");
    QVERIFY(stored.changed.isEmpty());
    QVERIFY(stored.leftForLater.isEmpty());
    QCOMPARE(wd.readFile("m/a.msg"), QByteArray("the operator's save"));
    QVERIFY(!QFile::exists("m/b.msg"));
    QVERIFY(!QFile::exists("m/x.msg") && !QFile::exists("x.msg"));
    struct stat after {};
    const bool there = ::lstat(QFile::encodeName(QStringLiteral("store/") + name).constData(), &after) == 0;
    QCOMPARE(there, !removed);
    if (there) {
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_size, before.st_size);
    }
    const QStringList events = eventLogLines();
    QCOMPARE(events.size(), 1);
    QVERIFY2(events.first().contains(logged + name), qPrintable(events.first()));
}

// A store of more names than a start looks at: the start looks at
// MaxStoreNames of them and no more, says so, and a later start gets on
// with the rest.
void TestWaitingWrites::startLooksAtABoundedNumberOfNames()
{
    TestWorkDir wd;
    QVERIFY(wd.mkpath("config")); // for the event log
    const int files = WaitingWrites::MaxStoreNames + 100;
    for (int i = 0; i < files; ++i)
        QVERIFY(wd.writeFile(QStringLiteral("store/g%1.wait").arg(i, 5, 10, QChar('0')), "garbage"));
    {
        WaitingWrites writes(QStringLiteral("m"), QStringLiteral("store"));
        writes.takeStored();
    }
    QCOMPARE(QDir("store").entryList(QDir::Files).size(), files - WaitingWrites::MaxStoreNames);
    const QStringList events = eventLogLines();
    QCOMPARE(events.size(), 1);
    QVERIFY2(events.first().contains(QStringLiteral("hold no save, removed: ")), qPrintable(events.first()));
    QVERIFY2(events.first().contains(QStringLiteral(" and %1 more").arg(WaitingWrites::MaxStoreNames - 5)),
             qPrintable(events.first()));
    QVERIFY2(events.first().endsWith(QStringLiteral("more than %1 names, the rest not looked at")
                                         .arg(WaitingWrites::MaxStoreNames)),
             qPrintable(events.first()));
    WaitingWrites writes(QStringLiteral("m"), QStringLiteral("store"));
    writes.takeStored();
    QCOMPARE(QDir("store").entryList(QDir::Files), QStringList());
}

// Saves that still cannot be written wait in the order of their files'
// names, whatever the names of their store files: the notice of the files
// not written lists them so.
void TestWaitingWrites::startTakesSavesInTheOrderOfTheirNames()
{
    TestWorkDir wd;
    RetryClock clock;
    QVERIFY(wd.mkpath("m"));
    const QStringList names {"lot 2.msg", "a.msg", "ser.msg", "B.msg", "lot 10.msg", "z.msg"};
    for (const QString &name : names)
        QVERIFY(writeStored(name, name.toUtf8()));
    FolderFault noPermission(QStringLiteral("m"), FolderFault::Kind::NoPermission);
    QVERIFY2(noPermission.isHeld(), qPrintable(noPermission.whyNot()));
    WaitingWrites writes(QStringLiteral("m"), QStringLiteral("store"));
    writes.takeStored();
    QStringList listed;
    for (const File &file : UnwrittenFiles::instance().files())
        listed << file.path;
    QStringList sorted = names;
    sorted.sort();
    for (QString &name : sorted)
        name.prepend(QStringLiteral("m/"));
    QCOMPARE(listed, sorted);
}

// A write that fails (its folder without permission) over a FIFO the
// operator's folder holds under the file's name does not block on it: the
// FIFO holds no bytes of a save, and its bytes wait.
void TestWaitingWrites::failedWriteOverAFifoDoesNotBlock()
{
    TestWorkDir wd;
    RetryClock clock;
    QVERIFY(wd.mkpath("m"));
    const std::unique_ptr<FifoHangGuard> guard = FifoHangGuard::make(wd.filePath("m/a.msg"));
    QVERIFY(guard);
    WaitingWrites writes;
    {
        FolderFault noPermission(QStringLiteral("m"), FolderFault::Kind::NoPermission);
        QVERIFY2(noPermission.isHeld(), qPrintable(noPermission.whyNot()));
        QVERIFY(!writes.write("m/a.msg", "the operator's save"));
        clock.tick(10);
        QVERIFY2(!guard->releasedAReader(), "the write waited for a writer of the FIFO");
    }
    QCOMPARE(writes.held("m/a.msg"), WaitingWrites::Held::Memory);
}

MARKHOST_TEST_MAIN(TestWaitingWrites)
#include "tst_waitingwrites.moc"
