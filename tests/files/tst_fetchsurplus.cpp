// Bytes past a file's announced size, against the fake printer on
// 127.0.0.1: in the same read or a later one, while the next name is awaited
// or once the last file is in place, however late, they are that file's:
// it is not kept (or dropped again), never the file after it, and the names
// after it are asked for on a new connection. An older file the dropped one
// replaced is put back with its bytes, also where the file system gives it
// no second name; where not even a copy of it can be made, the new file
// stays, the one file of its name, and is told as such.
#include "TestMain.h"

#include "FetchTestSupport.h"
#include "PassTimers.h"

#include "files/OffThreadStore.h"
#include "model/FileIdentity.h"

#include <QTemporaryDir>

#include <cerrno>
#include <optional>
#include <unistd.h>

namespace {

// Gives the file second names in the folder until the file system refuses
// one for the file's link limit; false when it sets none within 100,000, or
// refuses for another reason.
bool fillLinks(const QString &file, const QString &folder)
{
    const QByteArray from = QFile::encodeName(file);
    for (int i = 0; i < 100000; ++i) {
        if (::link(from.constData(), QFile::encodeName(folder + QStringLiteral("/%1").arg(i)).constData()) != 0)
            return errno == EMLINK;
    }
    return false;
}

} // namespace

class TestFetchSurplus : public QObject
{
    Q_OBJECT
private slots:
    void pastItsSize_data();
    void pastItsSize();
    void surplusBlamedOnTheFileItFollows_data();
    void surplusBlamedOnTheFileItFollows();
    void surplusInALaterRead_data();
    void surplusInALaterRead();
    void lateSurplusKeepsTheOlderFile_data();
    void lateSurplusKeepsTheOlderFile();
    void lateSurplusAfterALaterFetchOfTheName();
};

void TestFetchSurplus::pastItsSize_data()
{
    // What the printer does after the file it announced: the answers to the
    // requests in order; bytes it writes once the fetch has asked for
    // `requests`, and, when storedFirst, once the file of the first request
    // has been stored (empty: none). What the fetch stores, says and leaves
    // open: each file it does not keep ends its connection, the name asked
    // for after it comes on a new one.
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<FakeFileAnswer>>("answers");
    QTest::addColumn<QByteArray>("later");
    QTest::addColumn<bool>("storedFirst");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<int>("connections");
    QTest::addColumn<int>("open");

    FakeFileAnswer endless;
    endless.endless = true;
    FakeFileAnswer huge = endless;
    huge.size = 0xFFFFFFFFu;
    const QList<FakeFileAnswer> whole;
    const QString tooLarge = kDataTooLarge;

    QTest::newRow("announced small, streams on")
        << QStringList {"a.csv", "daily.csv"} << QList<FakeFileAnswer> {endless} << QByteArray() << false
        << QStringList {"a.csv", "daily.csv"} << QStringList {"a.csv size mismatch", "daily.csv stored"} << 2 << 1;
    QTest::newRow("announced at the largest size read, streams on")
        << QStringList {"big.csv", "a.csv"} << QList<FakeFileAnswer> {endless} << QByteArray() << false
        << QStringList {"big.csv", "a.csv"} << QStringList {"big.csv size mismatch", "a.csv stored"} << 2 << 1;
    QTest::newRow("announced 4 GiB, streams on")
        << QStringList {"a.csv"} << QList<FakeFileAnswer> {huge} << QByteArray() << false << QStringList {"a.csv"}
        << QStringList {"a.csv " + tooLarge} << 1 << 0;
    // Every kind, also those read whatever their size.
    QTest::newRow("font announced small, streams on")
        << QStringList {"b.ttf"} << QList<FakeFileAnswer> {endless} << QByteArray() << false << QStringList {"b.ttf"}
        << QStringList {"b.ttf size mismatch"} << 1 << 0;
    // Bytes after the last file, once it has been put in place: it is
    // dropped again, and the older file back.
    QTest::newRow("bytes after the last file, once stored")
        << QStringList {"a.csv"} << whole << QByteArray("MORE") << true << QStringList {"a.csv"}
        << QStringList {"a.csv size mismatch"} << 1 << 0;
    // Bytes while the next reply is awaited are more of the file before:
    // that file is not kept, and the name awaited is asked for again.
    QTest::newRow("bytes while the next reply is awaited")
        << QStringList {"a.csv", "b.ttf"} << QList<FakeFileAnswer> {FakeFileAnswer(), silentAnswer()}
        << QByteArray("LATE") << false << QStringList {"a.csv", "b.ttf", "b.ttf"}
        << QStringList {"a.csv size mismatch", "b.ttf stored"} << 2 << 1;
}

// A printer that sends more than it announced is cut off: the fetch closes
// the connection, which is all that ends its stream, and keeps nothing of the
// file those bytes followed; an older file of that name stays. The names
// after it are asked for on a new connection.
void TestFetchSurplus::pastItsSize()
{
    QFETCH(QStringList, names);
    QFETCH(QList<FakeFileAnswer>, answers);
    QFETCH(QByteArray, later);
    QFETCH(bool, storedFirst);
    QFETCH(QStringList, requests);
    QFETCH(QStringList, results);
    QFETCH(int, connections);
    QFETCH(int, open);

    TestWorkDir wd;
    QVERIFY(wd.mkpath("config"));
    FileMap expected;
    for (const QString &name : names) {
        QVERIFY(wd.writeFile(targetOf(name), "older"));
        expected.insert(targetOf(name), "older");
    }
    FakePrinter printer;
    QVERIFY2(printer.start(), qPrintable(printer.errorString()));
    FakeFilePeer *peer = printer.files();
    serveAll(peer);
    const QByteArray big = bigData();
    peer->setFile("big.csv", big);
    for (const FakeFileAnswer &answer : answers)
        peer->queueAnswer(answer);

    FetchTransfer transfer(kLoopback, names, false, peer->port(), kTiming);
    transfer.start();
    if (!later.isEmpty()) {
        QTRY_COMPARE(peer->requests(), names);
        if (storedFirst) {
            QTRY_COMPARE(transfer.outcome().stored, QStringList {names.first()});
            QTRY_COMPARE(storedFiles().value(targetOf(names.first())), printerFiles()[names.first()]);
        }
        peer->writeBack(later);
    }
    QTRY_COMPARE(::results(transfer), results);
    QTRY_COMPARE(ending(transfer), kDone);
    // Closed by the fetch: the printer closes nothing.
    QCOMPARE(peer->connectionCount(), connections);
    QTRY_COMPARE(peer->openConnections(), open);
    if (open == 0)
        QCOMPARE(socketOf(&transfer)->state(), QAbstractSocket::UnconnectedState);
    QCOMPARE(peer->requests(), requests);
    QStringList stored;
    for (const QString &name : names) {
        if (results.contains(name + " stored")) {
            expected.insert(targetOf(name), name == QLatin1String("big.csv") ? big : printerFiles()[name]);
            stored.append(name);
        }
    }
    // Closed as the operator closes its dialog: the older file a last one
    // replaced, kept while bytes could still follow, is let go.
    transfer.close();
    QTRY_COMPARE(storedFiles(), expected);
    QCOMPARE(transfer.outcome().stored, stored);
    QCOMPARE(transfer.outcome().files, stored.size());
    QCOMPARE(eventLogLines().size(), 1);
}

void TestFetchSurplus::surplusBlamedOnTheFileItFollows_data()
{
    // The names; whether the surplus comes after the next name was asked
    // for (otherwise once the first file is stored, no name left); whether
    // it waits for the settle time to pass first. 1 MiB, as the printers
    // that did it sent.
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("pastTheSettle");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QStringList>("results");

    const QStringList two {"b.ttf", "a.csv"};
    const QStringList blamed {"b.ttf size mismatch", "a.csv stored"};
    QTest::newRow("while the next name is awaited, soon") << two << false << QStringList {"b.ttf", "a.csv", "a.csv"}
                                                          << blamed;
    QTest::newRow("while the next name is awaited, past the settle time")
        << two << true << QStringList {"b.ttf", "a.csv", "a.csv"} << blamed;
    QTest::newRow("after the last file was stored") << QStringList {"b.ttf"} << true << QStringList {"b.ttf"}
                                                    << QStringList {"b.ttf size mismatch"};
}

// Bytes that come after a file and before the next file's header are that
// file's, however late they come: it is not kept, or dropped again and the
// older file put back, it is named for its size, and the next file is
// fetched as if nothing had happened, on a new connection. Never the next,
// innocent file. The settle time is the real one.
void TestFetchSurplus::surplusBlamedOnTheFileItFollows()
{
    QFETCH(QStringList, names);
    QFETCH(bool, pastTheSettle);
    QFETCH(QStringList, requests);
    QFETCH(QStringList, results);

    Served s;
    QVERIFY2(s.started, qPrintable(s.printer.errorString()));
    QVERIFY(s.wd.writeFile("userdata/fonts/b.ttf", "older font"));
    FakeFilePeer *peer = s.peer();
    // The answer to the second request waits for the surplus.
    peer->queueAnswer(FakeFileAnswer());
    peer->queueAnswer(silentAnswer());

    FetchTransfer transfer(kLoopback, names, false, peer->port());
    transfer.start();
    if (names.size() > 1) {
        QTRY_COMPARE(peer->requests(), names);
        // The settle time, started as the first file completed, before it
        // was asked for the next, has passed.
        if (pastTheSettle)
            QVERIFY(passTimers(FetchTiming().settleMs));
    } else {
        QTRY_COMPARE(transfer.outcome().stored, names);
        QTRY_COMPARE(storedFiles().value("userdata/fonts/b.ttf"), printerFiles()["b.ttf"]);
    }
    peer->writeBack(QByteArray(1 << 20, 'Z'));
    QTRY_COMPARE(::results(transfer), results);
    QTRY_COMPARE(ending(transfer), kDone);
    QCOMPARE(peer->requests(), requests);
    FileMap expected {{"userdata/fonts/b.ttf", "older font"}};
    if (names.contains("a.csv"))
        expected.insert("config/datafile/a.csv", printerFiles()["a.csv"]);
    QTRY_COMPARE(storedFiles(), expected);
    QCOMPARE(transfer.outcome().refusedForSize, QStringList {"b.ttf"});
    QCOMPARE(transfer.outcome().files, names.size() - 1);
    const QStringList lines = eventLogLines();
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(QStringLiteral("b.ttf")) && lines.first().contains(QStringLiteral("more than")),
             qPrintable(lines.first()));
}

void TestFetchSurplus::surplusInALaterRead_data()
{
    // The names, the first one followed by more bytes than it announced, in
    // a write of their own; what is stored then.
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QByteArray>("surplus");
    QTest::addColumn<QStringList>("results");

    QTest::newRow("the last file") << QStringList {"b.ttf"} << QByteArray(10000, 'Z')
                                   << QStringList {"b.ttf size mismatch"};
    // The surplus is no header of another file, however it begins.
    QTest::newRow("the last file, a header follows") << QStringList {"b.ttf"} << replyHeader("evil.msg", 5) + "EVIL!"
                                                     << QStringList {"b.ttf size mismatch"};
    QTest::newRow("a file before another") << QStringList {"b.ttf", "a.csv"} << QByteArray(10000, 'Z')
                                           << QStringList {"b.ttf size mismatch", "a.csv stored"};
    // Nothing more, and the answer to the next request comes cut after its
    // first byte: the file ended where it was announced to.
    QTest::newRow("a file before another, none")
        << QStringList {"b.ttf", "a.csv"} << QByteArray() << QStringList {"b.ttf stored", "a.csv stored"};
}

// Bytes past a file's announced size that arrive after its last byte, in a
// later read, keep it from being stored: the fetch waits for the stream to
// show where the file ended before it puts the file in place. The settle
// time is as long as the hang guard, so the surplus comes within it however
// busy the machine; the last file, when nothing follows it, is shown to end
// by the printer closing the connection.
void TestFetchSurplus::surplusInALaterRead()
{
    QFETCH(QStringList, names);
    QFETCH(QByteArray, surplus);
    QFETCH(QStringList, results);

    Served s;
    QVERIFY2(s.started, qPrintable(s.printer.errorString()));
    QVERIFY(s.wd.writeFile("userdata/fonts/b.ttf", "older font"));
    FakeFilePeer *peer = s.peer();
    const FileMap served = printerFiles();
    FakeFileAnswer late;
    // "b.ttf" travels with a header of 7 + 5 bytes.
    late.cuts = {12 + served["b.ttf"].size()};
    late.surplus = surplus;
    peer->queueAnswer(late);
    peer->queueAnswer(cutAt({1}));

    FetchTransfer transfer(kLoopback, names, false, peer->port(), {kPatienceMs, kPatienceMs});
    Progress progress(transfer);
    transfer.start();
    QTRY_COMPARE(peer->requests().value(names.size() - 1), names.last());
    if (results.last().endsWith(QLatin1String(" stored"))) {
        // The last file whole, then the printer's close shows it ended.
        QTRY_COMPARE(::results(transfer), results.mid(0, results.size() - 1));
        QTRY_VERIFY(progress.name == names.last() && progress.bytes == served[names.last()].size());
        peer->closeConnections();
    }
    QTRY_COMPARE(::results(transfer), results);
    QTRY_COMPARE(ending(transfer), kDone);
    QCOMPARE(peer->requests().first(), QStringLiteral("b.ttf"));
    FileMap expected {{"userdata/fonts/b.ttf", "older font"}};
    QStringList stored;
    for (const QString &name : names) {
        if (results.contains(name + " stored")) {
            expected.insert(targetOf(name), served[name]);
            stored.append(name);
        }
    }
    QTRY_COMPARE(storedFiles(), expected);
    QCOMPARE(transfer.outcome().stored, stored);
    QCOMPARE(transfer.outcome().refusedForSize,
             surplus.isEmpty() ? QStringList() : QStringList {"b.ttf"});
}

void TestFetchSurplus::lateSurplusKeepsTheOlderFile_data()
{
    // The name fetched, over an older file of its name; what stands in the
    // way of keeping the older file beside the new one while bytes may still
    // follow it; what becomes of the name once they do, and whether the
    // older file is the one left under it (otherwise the new one).
    // How the older file was kept: "second name" (the same file back),
    // "copy" (its bytes in another file), "" nothing kept.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("olderLeft");
    QTest::addColumn<QString>("keptAs");

    QTest::newRow("nothing in the way") << "a.csv" << "" << "size mismatch" << true << "second name";
    // A crash's leftover under the kept name: replaced, never put back.
    QTest::newRow("a leftover under the kept name")
        << "a.csv" << "leftover" << "size mismatch" << true << "second name";
    // No second name: the older file is copied. Where the file system sets
    // no link limit (a tmpfs), the limit is met as the store is told it.
    QTest::newRow("the older file at its link limit") << "a.csv" << "link limit" << "size mismatch" << true << "copy";
    // A file system that gives no second name at all (vfat, a share).
    QTest::newRow("link refused: the older file kept as a copy")
        << "a.csv" << "link refused" << "size mismatch" << true << "copy";
    // Neither a second name nor a copy can be made: the new file is the one
    // file of the name, and stays.
    QTest::newRow("the kept name taken by a folder")
        << "a.csv" << "folder" << "stored despite a surplus" << false << "";
    QTest::newRow("link and copy refused: stored despite a surplus, and told")
        << "a.csv" << "link and copy refused" << "stored despite a surplus" << false << "";
}

// The last file is put in place while the connection stays open, then
// bytes follow it: it is dropped again only where the older file it
// replaced can be put back, with its bytes; otherwise it stays, told as
// such. Never is the name left without a file.
void TestFetchSurplus::lateSurplusKeepsTheOlderFile()
{
    QFETCH(QString, name);
    QFETCH(QString, obstacle);
    QFETCH(QString, result);
    QFETCH(bool, olderLeft);
    QFETCH(QString, keptAs);

    Served s;
    QVERIFY2(s.started, qPrintable(s.printer.errorString()));
    const QString target = targetOf(name);
    QVERIFY(s.wd.writeFile(target, "older"));
    const FileIdentity older = FileIdentity::of(s.wd.filePath(target));
    // Refusals made up for the store, taken back whatever the row's end.
    struct Refused
    {
        explicit Refused(const OffThreadStore::Refusals &r) { OffThreadStore::setRefusals(r); }
        ~Refused() { OffThreadStore::setRefusals({}); }
        Q_DISABLE_COPY(Refused)
    };
    std::optional<Refused> refused;
    const QByteArray fetched = "fetched,1\n";
    s.peer()->setFile(name, fetched);
    FileMap expected {{target, olderLeft ? QByteArray("older") : fetched}};
    // Second names of the older file outside the working directory, on the
    // same file system.
    QTemporaryDir links;
    if (obstacle == QLatin1String("link limit")) {
        QVERIFY(links.isValid());
        if (!fillLinks(s.wd.filePath(target), links.path()))
            refused.emplace(OffThreadStore::Refusals {EMLINK, 0});
    } else if (obstacle == QLatin1String("link refused")) {
        refused.emplace(OffThreadStore::Refusals {EPERM, 0});
    } else if (obstacle == QLatin1String("link and copy refused")) {
        refused.emplace(OffThreadStore::Refusals {EPERM, ENOSPC});
    } else if (obstacle == QLatin1String("leftover")) {
        QVERIFY(s.wd.writeFile(QStringLiteral("config/datafile/.%1.kept").arg(name), "leftover"));
    } else if (obstacle == QLatin1String("folder")) {
        const QString inTheWay = QStringLiteral("config/datafile/.%1.kept/in the way").arg(name);
        QVERIFY(s.wd.writeFile(inTheWay, "x"));
        expected.insert(inTheWay, "x");
    }

    FetchTransfer transfer(kLoopback, {name}, false, s.peer()->port(), kTiming);
    transfer.start();
    QTRY_COMPARE(transfer.outcome().stored, QStringList {name});
    QTRY_COMPARE(storedFiles().value(target), fetched);
    s.peer()->writeBack("MORE");
    QTRY_COMPARE(results(transfer), QStringList {name + QLatin1Char(' ') + result});
    QTRY_COMPARE(storedFiles(), expected);
    QCOMPARE(transfer.outcome().stored, olderLeft ? QStringList() : QStringList {name});
    const QStringList lines = eventLogLines();
    QCOMPARE(lines.size(), 1);
    const QString told = olderLeft
        ? QStringLiteral("File fetch dropped %1 again: the printer sent more than the %2 bytes it announced after "
                         "it had been stored; the older file is put back")
        : QStringLiteral("File fetch kept %1 although the printer sent more than the %2 bytes it announced after "
                         "it had been stored: nothing of the older file it replaced could be kept to be put back");
    QVERIFY2(lines.first().contains(told.arg(name).arg(fetched.size())), qPrintable(lines.first()));
    if (obstacle == QLatin1String("link and copy refused"))
        QVERIFY2(lines.first().endsWith(QStringLiteral("(磁盘空间不足)")), qPrintable(lines.first()));
    // The older file back as it was kept: the same file, or its bytes in another.
    const FileIdentity left = FileIdentity::of(s.wd.filePath(target));
    if (keptAs == QLatin1String("second name"))
        QVERIFY(left.sameFile(older));
    else if (keptAs == QLatin1String("copy"))
        QVERIFY(left.exists && !left.sameFile(older));
    // Closed as the operator closes its dialog: nothing changes.
    transfer.close();
    QTRY_VERIFY(transfer.isSettled());
    QCOMPARE(storedFiles(), expected);
}

// A fetch's last file is in place, its older file kept while bytes may
// follow; another fetch stores the name meanwhile (the file page's fetch
// while the automatic one's dialog is open). Bytes that then follow the
// first fetch's file do not bring back what it replaced over the later
// file, and leave nothing beside it.
void TestFetchSurplus::lateSurplusAfterALaterFetchOfTheName()
{
    Served s;
    QVERIFY2(s.started, qPrintable(s.printer.errorString()));
    QVERIFY(s.wd.writeFile("config/datafile/a.csv", "older"));
    s.peer()->setFile("a.csv", "first");
    FakeFilePeer later;
    QVERIFY(later.listen(QHostAddress::LocalHost));
    later.setFile("a.csv", "later");
    later.setFile("e.txt", "");

    FetchTransfer first(kLoopback, {"a.csv"}, false, s.peer()->port(), kTiming);
    first.start();
    QTRY_COMPARE(first.outcome().stored, QStringList {"a.csv"});
    // Put in place as the answer to its next request begins: not kept.
    FetchTransfer second(kLoopback, {"a.csv", "e.txt"}, false, later.port(), kTiming);
    second.start();
    QTRY_COMPARE(ending(second), kDone);
    QTRY_COMPARE(storedFiles().value("config/datafile/a.csv"), QByteArray("later"));

    s.peer()->writeBack("MORE");
    QTRY_COMPARE(results(first), QStringList {"a.csv size mismatch"});
    QTRY_VERIFY(first.isSettled());
    QCOMPARE(storedFiles(), (FileMap {{"config/datafile/a.csv", "later"}, {"config/datafile/e.txt", ""}}));
}

MARKHOST_TEST_MAIN(TestFetchSurplus)
#include "tst_fetchsurplus.moc"
