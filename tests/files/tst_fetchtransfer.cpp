// The fetch itself, without a window, against the fake printer on
// 127.0.0.1: for each way the printer may answer, the bytes stored (compared
// whole), every file left in the working directory (no temporary file among
// them), what became of each name and how the fetch ended, also after the
// printer has closed the connection; where its bound stops it; no file
// larger than a fetch stores of its kind or announced larger than listed is
// kept; and a file not kept, or one the printer stops sending, ends that
// file only (bytes past a file's size: tst_fetchsurplus). No wait here bounds how fast the printer or the machine is:
// a silence is made short only once the printer has gone quiet, and bytes
// that must come late are written once the fetch has gone on.
#include "TestMain.h"

#include "FetchTestSupport.h"
#include "FileSizeLimit.h"
#include "PassTimers.h"

#include "model/JsonText.h"
#include "model/UnwrittenFiles.h"

#include <QSignalSpy>

#include <limits>
#include <memory>

class TestFetchTransfer : public QObject
{
    Q_OBJECT
private slots:
    void replies_data();
    void replies();
    void fullDiskKeepsTheOlderFile_data();
    void fullDiskKeepsTheOlderFile();
    void destroyedMidFile();
    void closedMidFile();
    void noAddress();
    void noListener();
    void bound_data();
    void bound();
    void readBound_data();
    void readBound();
    void listedSizes_data();
    void listedSizes();
    void everyFileWithItsOwnBound();
    void announcedBeyondListed_data();
    void announcedBeyondListed();
    void silentMidFile_data();
    void silentMidFile();
    void linkDown_data();
    void linkDown();
    void refusedForThreeReasonsThenTheBound();
};

void TestFetchTransfer::replies_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("reportMode");
    QTest::addColumn<QList<FakeFileAnswer>>("answers"); // for the requests in order; then whole replies
    QTest::addColumn<FileMap>("before");                // files in the working directory
    QTest::addColumn<QStringList>("requests");          // what the printer was asked for
    QTest::addColumn<FileMap>("after");                 // every file in the working directory
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<QString>("ending");

    const FileMap p = printerFiles();
    const QList<FakeFileAnswer> whole;
    const FileMap none;
    // "a.csv" travels with a header of 7 + 5 bytes.
    const int aHeader = 12;

    QTest::newRow("whole replies, one after the other")
        << QStringList {"a.csv", "b.ttf"} << false << whole << none << QStringList {"a.csv", "b.ttf"}
        << FileMap {{"config/datafile/a.csv", p["a.csv"]}, {"userdata/fonts/b.ttf", p["b.ttf"]}}
        << QStringList {"a.csv stored", "b.ttf stored"} << kDone;
    QTest::newRow("header cut after its 0x1B")
        << QStringList {"a.csv"} << false << QList<FakeFileAnswer> {cutAt({1})} << none << QStringList {"a.csv"}
        << FileMap {{"config/datafile/a.csv", p["a.csv"]}} << QStringList {"a.csv stored"} << kDone;
    QTest::newRow("header cut before N")
        << QStringList {"a.csv"} << false << QList<FakeFileAnswer> {cutAt({6})} << none << QStringList {"a.csv"}
        << FileMap {{"config/datafile/a.csv", p["a.csv"]}} << QStringList {"a.csv stored"} << kDone;
    QTest::newRow("header cut inside the name")
        << QStringList {"a.csv"} << false << QList<FakeFileAnswer> {cutAt({9})} << none << QStringList {"a.csv"}
        << FileMap {{"config/datafile/a.csv", p["a.csv"]}} << QStringList {"a.csv stored"} << kDone;
    QTest::newRow("content in three writes")
        << QStringList {"a.csv", "e.txt"} << false << QList<FakeFileAnswer> {cutAt({aHeader + 2, aHeader + 9})}
        << none << QStringList {"a.csv", "e.txt"}
        << FileMap {{"config/datafile/a.csv", p["a.csv"]}, {"config/datafile/e.txt", ""}}
        << QStringList {"a.csv stored", "e.txt stored"} << kDone;
    QTest::newRow("size 0 stores an empty file and goes on")
        << QStringList {"e.txt", "a.csv"} << false << whole << none << QStringList {"e.txt", "a.csv"}
        << FileMap {{"config/datafile/e.txt", ""}, {"config/datafile/a.csv", p["a.csv"]}}
        << QStringList {"e.txt stored", "a.csv stored"} << kDone;

    // More than announced: the file is not kept; the next one comes on a
    // new connection.
    FakeFileAnswer surplus;
    surplus.surplus = "SURPLUS" + replyHeader("b.ttf", 3) + "xyz";
    QTest::newRow("surplus after the content")
        << QStringList {"a.csv", "b.ttf"} << false << QList<FakeFileAnswer> {surplus}
        << FileMap {{"config/datafile/a.csv", "older"}} << QStringList {"a.csv", "b.ttf"}
        << FileMap {{"config/datafile/a.csv", "older"}, {"userdata/fonts/b.ttf", p["b.ttf"]}}
        << QStringList {"a.csv size mismatch", "b.ttf stored"} << kDone;

    // Refused by their names: the others are still fetched.
    QTest::newRow("upper-case extension not requested")
        << QStringList {"a.csv", "A.TTF", "b.ttf"} << false << whole << none << QStringList {"a.csv", "b.ttf"}
        << FileMap {{"config/datafile/a.csv", p["a.csv"]}, {"userdata/fonts/b.ttf", p["b.ttf"]}}
        << QStringList {"a.csv stored", "A.TTF cannot store", "b.ttf stored"} << kDone;
    QTest::newRow("two dots not requested, also in report mode")
        << QStringList {"a.b.ttf", "a.csv"} << true << whole << none << QStringList {"a.csv"}
        << FileMap {{"config/report/a.csv", p["a.csv"]}} << QStringList {"a.b.ttf cannot store", "a.csv stored"}
        << kDone;
    QTest::newRow("name over 255 bytes not requested")
        << QStringList {kLongName} << false << whole << none << QStringList() << none
        << QStringList {kLongName + " cannot store"} << kDone;

    // The printer answers a.csv with another name; the real reply follows
    // in a write of its own, beginning 1B 02.
    FakeFileAnswer otherName;
    otherName.name = QStringLiteral("x.msg");
    otherName.surplus = replyHeader("a.csv", p["a.csv"].size()) + p["a.csv"];
    otherName.cuts = {12 + p["a.csv"].size()};
    QTest::newRow("reply for another name")
        << QStringList {"a.csv", "b.ttf"} << false << QList<FakeFileAnswer> {otherName}
        << FileMap {{"config/mesg/x.msg", "old message"}} << QStringList {"a.csv", "b.ttf"}
        << FileMap {{"config/mesg/x.msg", "old message"}, {"userdata/fonts/b.ttf", p["b.ttf"]}}
        << QStringList {"a.csv cannot store", "b.ttf stored"} << kDone;

    QTest::newRow("missing folders are made")
        << QStringList {"m.msg", "x.bmp"} << false << whole << none << QStringList {"m.msg", "x.bmp"}
        << FileMap {{"config/mesg/m.msg", p["m.msg"]}, {"config/picture/x.bmp", p["x.bmp"]}}
        << QStringList {"m.msg stored", "x.bmp stored"} << kDone;
    QTest::newRow("data-file folder is a plain file")
        << QStringList {"a.csv", "b.ttf"} << false << whole << FileMap {{"config/datafile", "in the way"}}
        << QStringList {"a.csv", "b.ttf"}
        << FileMap {{"config/datafile", "in the way"}, {"userdata/fonts/b.ttf", p["b.ttf"]}}
        << QStringList {"a.csv cannot store", "b.ttf stored"} << kDone;

    FakeFileAnswer cut;
    cut.closeAfterContent = 70000;
    QTest::newRow("connection closed mid-file")
        << QStringList {"b.ttf", "a.csv"} << false << QList<FakeFileAnswer> {cut}
        << FileMap {{"userdata/fonts/b.ttf", "older font"}} << QStringList {"b.ttf"}
        << FileMap {{"userdata/fonts/b.ttf", "older font"}} << QStringList() << kLost;
    QTest::newRow("no answer, then closed")
        << QStringList {"a.csv"} << false << QList<FakeFileAnswer> {silentAnswer()} << none << QStringList {"a.csv"}
        << none << QStringList() << kLost;

    QTest::newRow("empty list") << QStringList() << false << whole << none << QStringList() << none << QStringList()
                                << kDone;
    QTest::newRow("report mode")
        << QStringList {"daily.csv", "x.bmp"} << true << whole << none << QStringList {"daily.csv", "x.bmp"}
        << FileMap {{"config/report/daily.csv", p["daily.csv"]}, {"config/report/x.bmp", p["x.bmp"]}}
        << QStringList {"daily.csv stored", "x.bmp stored"} << kDone;
    QTest::newRow("data file without report mode")
        << QStringList {"daily.csv"} << false << whole << none << QStringList {"daily.csv"}
        << FileMap {{"config/datafile/daily.csv", p["daily.csv"]}} << QStringList {"daily.csv stored"} << kDone;
    QTest::newRow("an older file is replaced when the new one is whole")
        << QStringList {"dir/daily.csv"} << false << whole << FileMap {{"config/datafile/daily.csv", "older"}}
        << QStringList {"daily.csv"} << FileMap {{"config/datafile/daily.csv", p["daily.csv"]}}
        << QStringList {"daily.csv stored"} << kDone;
}

void TestFetchTransfer::replies()
{
    QFETCH(QStringList, names);
    QFETCH(bool, reportMode);
    QFETCH(QList<FakeFileAnswer>, answers);
    QFETCH(FileMap, before);
    QFETCH(QStringList, requests);
    QFETCH(FileMap, after);
    QFETCH(QStringList, results);
    QFETCH(QString, ending);

    TestWorkDir wd;
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        QVERIFY(wd.writeFile(it.key(), it.value()));
    FakePrinter printer;
    QVERIFY2(printer.start(), qPrintable(printer.errorString()));
    FakeFilePeer *peer = printer.files();
    serveAll(peer);
    for (const FakeFileAnswer &answer : answers)
        peer->queueAnswer(answer);

    FetchTransfer transfer(kLoopback, names, reportMode, peer->port(), kTiming);
    QSignalSpy ended(&transfer, &FetchTransfer::ended);
    transfer.start();
    QTRY_COMPARE(peer->requests(), requests);
    if (ending != kLost) {
        QTRY_COMPARE(::ending(transfer), ending);
        QTRY_COMPARE(::results(transfer), results);
    }
    // Whatever the printer still has to write arrives, then the connection
    // ends: the outcome stays.
    peer->closeConnections();
    QTRY_COMPARE(socketOf(&transfer)->state(), QAbstractSocket::UnconnectedState);
    QTRY_COMPARE(::ending(transfer), ending);
    QCOMPARE(::results(transfer), results);
    QCOMPARE(ended.count(), 1);
    QCOMPARE(peer->requests(), requests);
    QTRY_COMPARE(storedFiles(), after);
}

void TestFetchTransfer::fullDiskKeepsTheOlderFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");

    // 300 bytes: they reach the disk only at the last flush.
    QTest::newRow("small file") << "x.bmp" << "config/picture/x.bmp";
    // Beyond the write buffer: a write itself fails.
    QTest::newRow("large file") << "b.ttf" << "userdata/fonts/b.ttf";
}

// A fetched file that cannot be stored whole (a full disk, played by the
// file-size limit) is not stored: an older file of the name stays as it
// was, nothing is left beside it, the fetch says so and goes on with the
// next (small enough to be stored).
void TestFetchTransfer::fullDiskKeepsTheOlderFile()
{
    QFETCH(QString, name);
    QFETCH(QString, path);

    TestWorkDir wd;
    QVERIFY(wd.writeFile(path, "older"));
    QVERIFY(wd.mkpath("config")); // where the event log is kept
    FakePrinter printer;
    QVERIFY2(printer.start(), qPrintable(printer.errorString()));
    FakeFilePeer *peer = printer.files();
    serveAll(peer);
    {
        FileSizeLimit limit(16);
        QVERIFY(limit.isHeld());
        FetchTransfer transfer(kLoopback, {name, "a.csv"}, false, peer->port(), kTiming);
        transfer.start();
        QTRY_COMPARE(ending(transfer), kDone);
        QCOMPARE(results(transfer), (QStringList {name + " cannot store", "a.csv stored"}));
        QCOMPARE(transfer.outcome().files, 1);
        QCOMPARE(peer->requests(), (QStringList {name, "a.csv"}));
    }
    // What could not be written is dropped off the window's thread.
    QTRY_COMPARE(filesBelow(), (FileMap {{path, "older"}, {"config/datafile/a.csv", printerFiles()["a.csv"]}}));
    // The event log, written once there is room, names the file once and
    // says why in words.
    UnwrittenFiles::instance().retry();
    QCOMPARE(eventLogLines().size(), 1);
    const QString event = eventLogLines().first();
    QVERIFY2(event.endsWith("_File fetch could not store " + name + ": 文件超出系统允许的大小"), qPrintable(event));
    QCOMPARE(event.count(name), 1);
}

// Destroyed in the middle of a file: nothing of it is stored, the
// connection ends, and a new fetch starts afresh, its first reply a header.
void TestFetchTransfer::destroyedMidFile()
{
    TestWorkDir wd;
    QVERIFY(wd.writeFile("userdata/fonts/b.ttf", "older font"));
    FakePrinter printer;
    QVERIFY2(printer.start(), qPrintable(printer.errorString()));
    FakeFilePeer *peer = printer.files();
    const FileMap served = printerFiles();
    peer->setFile("b.ttf", served["b.ttf"]);
    peer->setFile("a.csv", served["a.csv"]);
    FakeFileAnswer held;
    held.cuts = {12 + 1000};
    held.gapMs = 600000; // the rest would follow much later
    peer->queueAnswer(held);

    auto transfer = std::make_unique<FetchTransfer>(kLoopback, QStringList {"b.ttf"}, false, peer->port(), kTiming);
    Progress progress(*transfer);
    transfer->start();
    QTRY_COMPARE(progress.bytes, qint64(1000));
    QCOMPARE(progress.name, QStringLiteral("b.ttf"));
    QCOMPARE(progress.announced, qint64(served["b.ttf"].size()));
    transfer.reset();
    // Dropped off the window's thread.
    QTRY_COMPARE(filesBelow(), (FileMap {{"userdata/fonts/b.ttf", "older font"}}));
    QTRY_COMPARE(peer->openConnections(), 0);

    FetchTransfer next(kLoopback, {"a.csv"}, false, peer->port(), kTiming);
    next.start();
    QTRY_COMPARE(ending(next), kDone);
    QCOMPARE(filesBelow(),
             (FileMap {{"userdata/fonts/b.ttf", "older font"}, {"config/datafile/a.csv", served["a.csv"]}}));
}

// Closed by the user while a file comes and while the last one settles:
// neither is stored, the connection ends, what was stored stays, and it
// says it was closed, once.
void TestFetchTransfer::closedMidFile()
{
    Served s;
    QVERIFY2(s.started, qPrintable(s.printer.errorString()));
    QVERIFY(s.wd.writeFile("userdata/fonts/b.ttf", "older font"));
    FakeFilePeer *peer = s.peer();
    FakeFileAnswer stalled;
    stalled.stallAfterContent = 1000;
    peer->queueAnswer(FakeFileAnswer());
    peer->queueAnswer(stalled);

    FetchTransfer transfer(kLoopback, {"a.csv", "b.ttf", "daily.csv"}, false, peer->port(), kTiming);
    Progress progress(transfer);
    QSignalSpy ended(&transfer, &FetchTransfer::ended);
    transfer.start();
    QTRY_COMPARE(progress.bytes, qint64(1000));
    QCOMPARE(progress.name, QStringLiteral("b.ttf"));
    transfer.close();
    QCOMPARE(ending(transfer), QStringLiteral("stopped: closed"));
    QCOMPARE(ended.count(), 1);
    QTRY_COMPARE(peer->openConnections(), 0);
    QTRY_COMPARE(results(transfer), QStringList {"a.csv stored"});
    QTRY_COMPARE(storedFiles(), (FileMap {{"userdata/fonts/b.ttf", "older font"},
                                          {"config/datafile/a.csv", printerFiles()["a.csv"]}}));
    QCOMPARE(peer->requests(), (QStringList {"a.csv", "b.ttf"}));

    // The last file whole, settling for as long as a hang guard: closing
    // drops it too.
    FetchTransfer settling(kLoopback, {"daily.csv"}, false, peer->port(), {kPatienceMs, kPatienceMs});
    Progress last(settling);
    settling.start();
    QTRY_COMPARE(last.bytes, qint64(printerFiles()["daily.csv"].size()));
    settling.close();
    QVERIFY(passTimers(100));
    QCOMPARE(results(settling), QStringList());
    QCOMPARE(ending(settling), QStringLiteral("stopped: closed"));
    QTRY_COMPARE(storedFiles(), (FileMap {{"userdata/fonts/b.ttf", "older font"},
                                          {"config/datafile/a.csv", printerFiles()["a.csv"]}}));
}

void TestFetchTransfer::noAddress()
{
    TestWorkDir wd;
    FakePrinter printer;
    QVERIFY2(printer.start(), qPrintable(printer.errorString()));
    FetchTransfer transfer(QString(), {"a.csv"}, false, printer.files()->port());
    QSignalSpy ended(&transfer, &FetchTransfer::ended);
    transfer.start();
    QCOMPARE(ending(transfer), QStringLiteral("no printer"));
    QCOMPARE(ended.count(), 1);
    QVERIFY(passTimers(100));
    QCOMPARE(printer.files()->connectionCount(), 0);
    QCOMPARE(results(transfer), QStringList());
}

void TestFetchTransfer::noListener()
{
    TestWorkDir wd;
    const quint16 port = closedPort();
    QVERIFY(port != 0);
    FetchTransfer transfer(kLoopback, {"a.csv"}, false, port, kTiming);
    transfer.start();
    QTRY_COMPARE(ending(transfer), kNoConnection);
    QCOMPARE(results(transfer), QStringList());
    QCOMPARE(filesBelow(), FileMap());
}

void TestFetchTransfer::bound_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<FetchBound>("bound");
    QTest::addColumn<FakeFileAnswer>("answer");  // to the first request; then whole replies
    QTest::addColumn<QStringList>("requests");   // what the printer was asked for
    QTest::addColumn<QStringList>("stored");     // the files in the working directory, each whole
    QTest::addColumn<bool>("boundReached");

    const FileMap p = printerFiles();
    const qint64 both = p["a.csv"].size() + p["daily.csv"].size();
    const qint64 max = std::numeric_limits<qint64>::max();
    const QString a = QStringLiteral("config/datafile/a.csv");
    const QString daily = QStringLiteral("config/datafile/daily.csv");
    const QString e = QStringLiteral("config/datafile/e.txt");
    const FakeFileAnswer whole;

    QTest::newRow("unbounded") << QStringList {"a.csv", "e.txt", "daily.csv"} << FetchBound() << whole
                               << QStringList {"a.csv", "e.txt", "daily.csv"} << QStringList {a, e, daily}
                               << false;
    // An empty file counts as a file.
    QTest::newRow("files: as many names as the bound")
        << QStringList {"a.csv", "e.txt"} << FetchBound {2, max} << whole << QStringList {"a.csv", "e.txt"}
        << QStringList {a, e} << false;
    QTest::newRow("files: the name beyond the bound not requested")
        << QStringList {"a.csv", "e.txt", "daily.csv"} << FetchBound {2, max} << whole
        << QStringList {"a.csv", "e.txt"} << QStringList {a, e} << true;
    QTest::newRow("files: none") << QStringList {"a.csv"} << FetchBound {0, max} << whole << QStringList()
                                 << QStringList() << true;
    QTest::newRow("bytes: exactly the bound") << QStringList {"a.csv", "daily.csv"} << FetchBound {9, both} << whole
                                             << QStringList {"a.csv", "daily.csv"} << QStringList {a, daily}
                                             << false;
    QTest::newRow("bytes: one short, the last file refused whole")
        << QStringList {"a.csv", "daily.csv", "e.txt"} << FetchBound {9, both - 1} << whole
        << QStringList {"a.csv", "daily.csv"} << QStringList {a} << true;
    // Refused by its header (a font, within the bound of its kind): the
    // printer may go on sending, nothing is kept.
    FakeFileAnswer large;
    large.size = 100 * 1024 * 1024;
    QTest::newRow("bytes: a file announced beyond the bound")
        << QStringList {"b.ttf", "e.txt"} << FetchBound {9, 64 * 1024 * 1024} << large << QStringList {"b.ttf"}
        << QStringList() << true;
}

// Where the bound stops the fetch: no request beyond its files, no byte of
// a file beyond its bytes; the outcome counts only the files that came
// whole.
void TestFetchTransfer::bound()
{
    QFETCH(QStringList, names);
    QFETCH(FetchBound, bound);
    QFETCH(FakeFileAnswer, answer);
    QFETCH(QStringList, requests);
    QFETCH(QStringList, stored);
    QFETCH(bool, boundReached);

    TestWorkDir wd;
    FakePrinter printer;
    QVERIFY2(printer.start(), qPrintable(printer.errorString()));
    FakeFilePeer *peer = printer.files();
    serveAll(peer);
    peer->queueAnswer(answer);

    FetchTransfer transfer(kLoopback, names, false, peer->port(), kTiming);
    transfer.setBound(bound);
    transfer.start();
    QStringList storedNames;
    QStringList storedResults;
    for (const QString &path : stored) {
        storedNames.append(QFileInfo(path).fileName());
        storedResults.append(QFileInfo(path).fileName() + " stored");
    }
    const QString expectedEnding = boundReached ? kBound : kDone;
    QTRY_COMPARE(ending(transfer), expectedEnding);
    QTRY_COMPARE(results(transfer), storedResults);
    QCOMPARE(peer->requests(), requests);
    peer->closeConnections();
    QTRY_COMPARE(socketOf(&transfer)->state(), QAbstractSocket::UnconnectedState);
    QCOMPARE(ending(transfer), expectedEnding);
    QCOMPARE(peer->requests(), requests);

    FileMap after;
    qint64 bytes = 0;
    const FileMap served = printerFiles();
    for (const QString &path : stored) {
        const QByteArray content = served[QFileInfo(path).fileName()];
        after.insert(path, content);
        bytes += content.size();
    }
    QCOMPARE(filesBelow(), after);
    const FetchOutcome outcome = transfer.outcome();
    QCOMPARE(outcome.files, stored.size());
    QCOMPARE(outcome.stored, storedNames);
    QCOMPARE(outcome.bytes, bytes);
    QCOMPARE(outcome.boundReached, boundReached);
}

void TestFetchTransfer::readBound_data()
{
    // The file the printer serves under the name, and the size its reply
    // announces instead of the content's (0: the content's). What becomes of
    // it: stored whole, taken (its header accepted, bytes coming) or refused
    // by its header.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("reportMode");
    QTest::addColumn<int>("content");
    QTest::addColumn<qint64>("announced");
    QTest::addColumn<QString>("outcome");

    const qint64 json = MaxJsonFileSize;
    QTest::newRow("data file of the largest size read") << "d.csv" << false << kDataBound << qint64(0) << "stored";
    QTest::newRow("data file one byte larger") << "d.csv" << false << kDataBound + 1 << qint64(0) << "refused";
    QTest::newRow("tab-separated data file one byte larger")
        << "d.txt" << false << kDataBound + 1 << qint64(0) << "refused";
    QTest::newRow("workbook one byte larger") << "d.xlsx" << false << 100 << qint64(kDataBound) + 1 << "refused";
    QTest::newRow("data file announced 4 GiB") << "d.csv" << false << 5000 << qint64(0xFFFFFFFFu) << "refused";
    QTest::newRow("message of the largest size read") << "m.msg" << false << 100 << json << "taken";
    QTest::newRow("message one byte larger") << "m.msg" << false << 100 << json + 1 << "refused";
    const qint64 picture = FileKinds::kMaxPictureBytes;
    QTest::newRow("picture of the largest size read") << "x.bmp" << false << 5000 << picture << "taken";
    QTest::newRow("picture one byte larger") << "x.bmp" << false << 5000 << picture + 1 << "refused";
    // Read whatever their size, stored within a bound of their own.
    const qint64 font = FileKinds::kMaxFontBytes;
    QTest::newRow("font of the largest size stored") << "b.ttf" << false << 5000 << font << "taken";
    QTest::newRow("font one byte larger") << "b.ttf" << false << 5000 << font + 1 << "refused";
    QTest::newRow("font announced 4 GiB") << "b.ttf" << false << 5000 << qint64(0xFFFFFFFFu) << "refused";
    // Reports are stored, never read: a bound of their own, whatever their
    // extension.
    QTest::newRow("report past the data files' bound") << "d.csv" << true << kDataBound + 1 << qint64(0) << "stored";
    const qint64 report = FileKinds::kMaxReportBytes;
    QTest::newRow("report of the largest size stored") << "d.csv" << true << 5000 << report << "taken";
    QTest::newRow("report one byte larger") << "d.csv" << true << 5000 << report + 1 << "refused";
    QTest::newRow("report announced 4 GiB") << "m.msg" << true << 5000 << qint64(0xFFFFFFFFu) << "refused";
}

// A file larger than a fetch stores of its kind is refused by the size its
// reply announces, before a byte of it is stored: the fetch names it with
// its kind's bound, logs it, closes the connection and asks for the next
// file on a new one; an older file of the name stays. Every kind is held to
// its own bound, and a file of the largest size is fetched.
void TestFetchTransfer::readBound()
{
    QFETCH(QString, name);
    QFETCH(bool, reportMode);
    QFETCH(int, content);
    QFETCH(qint64, announced);
    QFETCH(QString, outcome);

    TestWorkDir wd;
    const QString target = targetOf(name, reportMode);
    QVERIFY(wd.writeFile(target, "older"));
    QVERIFY(wd.mkpath("config"));
    FakePrinter printer;
    QVERIFY2(printer.start(), qPrintable(printer.errorString()));
    FakeFilePeer *peer = printer.files();
    serveAll(peer);
    const QByteArray bytes = patternBytes(content, 3);
    peer->setFile(name, bytes);
    FakeFileAnswer answer;
    if (announced > 0)
        answer.size = quint32(announced);
    peer->queueAnswer(answer);

    FetchTransfer transfer(kLoopback, {name, "a.csv"}, reportMode, peer->port(), kTiming);
    Progress progress(transfer);
    transfer.start();
    const QString next = targetOf("a.csv", reportMode);
    if (outcome == QLatin1String("refused")) {
        const QString bound = QStringLiteral("too large (%1)").arg(FileKinds::fetchBound(name, reportMode));
        QTRY_COMPARE(ending(transfer), kDone);
        QTRY_COMPARE(results(transfer), (QStringList {name + " " + bound, "a.csv stored"}));
        // The fetch ends the printer's stream, not the printer: the next
        // file comes on a connection of its own.
        QCOMPARE(peer->connectionCount(), 2);
        QTRY_COMPARE(peer->openConnections(), 1);
        QCOMPARE(storedFiles(), (FileMap {{target, "older"}, {next, printerFiles()["a.csv"]}}));
        const QStringList lines = eventLogLines();
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().contains(QStringLiteral("File fetch refused %1: %2 bytes announced")
                                            .arg(name)
                                            .arg(announced > 0 ? announced : content)),
                 qPrintable(lines.first()));
    } else if (outcome == QLatin1String("taken")) {
        QTRY_COMPARE(progress.bytes, qint64(content));
        QCOMPARE(progress.name, name);
        QCOMPARE(ending(transfer), QStringLiteral("running"));
        QCOMPARE(storedFiles(), (FileMap {{target, "older"}}));
    } else {
        QTRY_COMPARE(ending(transfer), kDone);
        QTRY_COMPARE(storedFiles(), (FileMap {{target, bytes}, {next, printerFiles()["a.csv"]}}));
        QCOMPARE(results(transfer), (QStringList {name + " stored", "a.csv stored"}));
        QCOMPARE(eventLogLines(), QStringList());
    }
    const QStringList requests = outcome == QLatin1String("taken") ? QStringList {name} : QStringList {name, "a.csv"};
    QCOMPARE(peer->requests(), requests);
}

void TestFetchTransfer::listedSizes_data()
{
    // The names to fetch, with the sizes the printer's list gives them in
    // KiB (the peer serves each whole); what is asked for, and what became
    // of each.
    QTest::addColumn<QList<FileEntry>>("listed");
    QTest::addColumn<bool>("reportMode");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QStringList>("results");

    // The data file one byte larger than read, listed with its part KiB
    // counted whole (as the simulated printer lists it): more than 4 MiB
    // whichever way a printer rounds.
    const qint64 over = kDataBound / 1024 + 1;
    const qint64 largest = kDataBound / 1024;
    QTest::newRow("a data file listed one byte larger than read, the next fetched")
        << QList<FileEntry> {{"big.csv", over}, {"a.csv", 1}} << false << QStringList {"a.csv"}
        << QStringList {"big.csv " + kDataTooLarge, "a.csv stored"};
    QTest::newRow("listed at the largest size read")
        << QList<FileEntry> {{"big.csv", largest}, {"a.csv", 1}} << false << QStringList {"big.csv", "a.csv"}
        << QStringList {"big.csv stored", "a.csv stored"};
    QTest::newRow("two refused among three, in order")
        << QList<FileEntry> {{"a.csv", 1}, {"big.csv", over}, {"e.txt", over}, {"daily.csv", 1}} << false
        << QStringList {"a.csv", "daily.csv"}
        << QStringList {"a.csv stored", "big.csv " + kDataTooLarge, "e.txt " + kDataTooLarge, "daily.csv stored"};
    QTest::newRow("every one refused") << QList<FileEntry> {{"big.csv", over}} << false << QStringList()
                                       << QStringList {"big.csv " + kDataTooLarge};
    // Read whatever its size, stored within its own bound.
    const qint64 font = FileKinds::kMaxFontBytes / 1024;
    QTest::newRow("a font listed at its bound") << QList<FileEntry> {{"b.ttf", font}} << false
                                                 << QStringList {"b.ttf"} << QStringList {"b.ttf stored"};
    QTest::newRow("a font listed past its bound") << QList<FileEntry> {{"b.ttf", font + 2}} << false
                                                   << QStringList() << QStringList {"b.ttf " + kFontTooLarge};
    QTest::newRow("a font listed at 2 GiB") << QList<FileEntry> {{"b.ttf", 2 * 1024 * 1024}} << false
                                             << QStringList() << QStringList {"b.ttf " + kFontTooLarge};
    // Reports are never read: the bound of reports, whatever the extension.
    QTest::newRow("a report listed larger than a data file")
        << QList<FileEntry> {{"big.csv", over}} << true << QStringList {"big.csv"} << QStringList {"big.csv stored"};
    const qint64 report = FileKinds::kMaxReportBytes / 1024;
    QTest::newRow("a report listed past its bound")
        << QList<FileEntry> {{"big.csv", report + 2}, {"a.csv", 1}} << true << QStringList {"a.csv"}
        << QStringList {QStringLiteral("big.csv too large (%1)").arg(FileKinds::kMaxReportBytes), "a.csv stored"};
}

// A name whose listed size is beyond what a fetch stores of its kind is not
// asked for: the fetch goes on with the rest and names it when done, with
// one line in the event log that names each such file with its own listed
// size and bound.
void TestFetchTransfer::listedSizes()
{
    QFETCH(QList<FileEntry>, listed);
    QFETCH(bool, reportMode);
    QFETCH(QStringList, requests);
    QFETCH(QStringList, results);

    TestWorkDir wd;
    QVERIFY(wd.mkpath("config"));
    FakePrinter printer;
    QVERIFY2(printer.start(), qPrintable(printer.errorString()));
    FakeFilePeer *peer = printer.files();
    serveAll(peer);
    const FileMap served = printerFiles();
    peer->setFile("big.csv", bigData());
    QStringList names;
    for (const FileEntry &entry : listed)
        names.append(entry.name);

    FetchTransfer transfer(kLoopback, names, reportMode, peer->port(), kTiming);
    transfer.setListedSizes(listed);
    transfer.start();
    QTRY_COMPARE(ending(transfer), kDone);
    QTRY_COMPARE(::results(transfer), results);
    QCOMPARE(peer->requests(), requests);
    QCOMPARE(transfer.outcome().files, requests.size());
    QCOMPARE(transfer.outcome().stored, requests);
    QStringList refused = names;
    for (const QString &name : requests)
        refused.removeOne(name);
    QCOMPARE(transfer.outcome().refusedForSize, refused);
    FileMap stored;
    for (const QString &name : requests)
        stored.insert(targetOf(name, reportMode), name == QLatin1String("big.csv") ? bigData() : served[name]);
    QCOMPARE(storedFiles(), stored);
    const QStringList lines = eventLogLines();
    QCOMPARE(lines.size(), refused.isEmpty() ? 0 : 1);
    for (const QString &name : refused) {
        const int at = names.indexOf(name);
        const QString own = QStringLiteral("%1: listed at %2 KiB, more than the %3 bytes a fetch stores of such a file")
                                .arg(name)
                                .arg(listed.at(at).size)
                                .arg(FileKinds::fetchBound(name, reportMode));
        QVERIFY2(lines.first().contains(own), qPrintable(lines.first()));
    }
}

// Files of different kinds refused for their listed size, and others
// stored: each is named with what became of it, a refused one with its own
// kind's bound, in the outcome, and in the event log's line.
void TestFetchTransfer::everyFileWithItsOwnBound()
{
    Served s;
    QVERIFY2(s.started, qPrintable(s.printer.errorString()));
    FakeFilePeer *peer = s.peer();
    const QStringList names {"a.csv", "b.csv", "b.ttf", "daily.csv"};
    const qint64 csvOver = kDataBound / 1024 + 1;
    const qint64 fontOver = FileKinds::kMaxFontBytes / 1024 + 2;
    FetchTransfer transfer(kLoopback, names, false, peer->port(), kTiming);
    transfer.setListedSizes({{"a.csv", 1}, {"b.csv", csvOver}, {"b.ttf", fontOver}, {"daily.csv", 1}});
    transfer.start();
    QTRY_COMPARE(ending(transfer), kDone);
    QTRY_COMPARE(results(transfer),
                 (QStringList {"a.csv stored", "b.csv " + kDataTooLarge, "b.ttf " + kFontTooLarge, "daily.csv stored"}));
    const QStringList lines = eventLogLines();
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(QStringLiteral("b.csv: listed at %1 KiB, more than the %2 bytes")
                                        .arg(csvOver)
                                        .arg(FileKinds::kMaxDataFileBytes)),
             qPrintable(lines.first()));
    QVERIFY2(lines.first().contains(QStringLiteral("b.ttf: listed at %1 KiB, more than the %2 bytes")
                                        .arg(fontOver)
                                        .arg(FileKinds::kMaxFontBytes)),
             qPrintable(lines.first()));
}

void TestFetchTransfer::announcedBeyondListed_data()
{
    // The file fetched before "a.csv" (listed at 1 KiB), the size the
    // printer's list gives it (KiB; -1: not listed) and the bytes its reply
    // announces and sends; whether it is kept.
    QTest::addColumn<bool>("reportMode");
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("listed");
    QTest::addColumn<int>("sent");
    QTest::addColumn<bool>("kept");

    // A printer may drop a part KiB or count it whole: a file listed at n
    // KiB holds less than n + 1 KiB.
    QTest::newRow("report listed at 1 KiB, sent 1 MiB") << true << "r.txt" << qint64(1) << (1 << 20) << false;
    QTest::newRow("report listed at 1 KiB, sent 2047 bytes") << true << "r.txt" << qint64(1) << 2047 << true;
    QTest::newRow("report listed at 1 KiB, sent 2048 bytes") << true << "r.txt" << qint64(1) << 2048 << false;
    QTest::newRow("data file listed at 0, sent 1023 bytes") << false << "d.csv" << qint64(0) << 1023 << true;
    QTest::newRow("data file listed at 0, sent 1024 bytes") << false << "d.csv" << qint64(0) << 1024 << false;
    QTest::newRow("data file listed below 0, sent 1024 bytes") << false << "d.csv" << qint64(-5) << 1024 << false;
    QTest::newRow("font listed at 4 KiB, sent 60 KiB") << false << "f.ttf" << qint64(4) << 60 * 1024 << false;
    // Nothing to compare with: the bound of its kind alone.
    QTest::newRow("font not listed, sent 1 MiB") << false << "f.ttf" << qint64(-1) << (1 << 20) << true;
}

// A file whose reply announces more than the printer lists for it, allowing
// for the list's KiB and its rounding, is refused by its header, in report
// mode too: nothing of it is stored, the fetch names it and the next file is
// still fetched.
void TestFetchTransfer::announcedBeyondListed()
{
    QFETCH(bool, reportMode);
    QFETCH(QString, name);
    QFETCH(qint64, listed);
    QFETCH(int, sent);
    QFETCH(bool, kept);

    Served s;
    QVERIFY2(s.started, qPrintable(s.printer.errorString()));
    FakeFilePeer *peer = s.peer();
    const QByteArray bytes = patternBytes(sent, 4);
    peer->setFile(name, bytes);
    QList<FileEntry> list {{"a.csv", 1}};
    if (listed != -1)
        list.prepend({name, listed});

    FetchTransfer transfer(kLoopback, {name, "a.csv"}, reportMode, peer->port(), kTiming);
    transfer.setListedSizes(list);
    transfer.start();
    QTRY_COMPARE(ending(transfer), kDone);
    QTRY_COMPARE(results(transfer), (QStringList {name + (kept ? " stored" : " size mismatch"), "a.csv stored"}));
    QCOMPARE(peer->requests(), (QStringList {name, "a.csv"}));
    FileMap stored {{targetOf("a.csv", reportMode), printerFiles()["a.csv"]}};
    if (kept)
        stored.insert(targetOf(name, reportMode), bytes);
    QCOMPARE(storedFiles(), stored);
    QCOMPARE(transfer.outcome().refusedForSize, kept ? QStringList() : QStringList {name});
    const QStringList lines = eventLogLines();
    QCOMPARE(lines.size(), kept ? 0 : 1);
    if (!kept) {
        QVERIFY2(lines.first().contains(QStringLiteral("File fetch refused %1: %2 bytes announced, more than the %3 "
                                                       "KiB the printer lists for it")
                                            .arg(name)
                                            .arg(sent)
                                            .arg(listed)),
                 qPrintable(lines.first()));
    }
}

void TestFetchTransfer::silentMidFile_data()
{
    // How long the fetch waits once the printer has gone quiet; whether the
    // printer stops in the middle of the file or sends nothing at all for
    // it.
    QTest::addColumn<int>("silenceMs");
    QTest::addColumn<bool>("midFile");
    QTest::newRow("in the middle of a file") << 300 << true;
    QTest::newRow("no answer") << 300 << false;
    QTest::newRow("in the middle of a file, real length") << FetchTiming().silenceMs << true;
}

// A printer that stops sending without closing the connection (a pulled
// cable): after the silence time the fetch gives up that file, stores
// nothing of it, says so and fetches the next on a new connection. The
// silence is the hang guard until the printer has gone quiet, and again
// from the moment that file is given up: only the quiet printer is timed.
void TestFetchTransfer::silentMidFile()
{
    QFETCH(int, silenceMs);
    QFETCH(bool, midFile);

    Served s;
    QVERIFY2(s.started, qPrintable(s.printer.errorString()));
    QVERIFY(s.wd.writeFile("userdata/fonts/b.ttf", "older font"));
    FakeFilePeer *peer = s.peer();
    FakeFileAnswer stalled;
    stalled.stallAfterContent = midFile ? 1000 : -1;
    stalled.silent = !midFile;
    peer->queueAnswer(stalled);

    FetchTransfer transfer(kLoopback, {"b.ttf", "a.csv"}, false, peer->port(), kTiming);
    Progress progress(transfer);
    connect(&transfer, &FetchTransfer::outcomeChanged, this, [&transfer] {
        if (!transfer.outcome().results.isEmpty())
            transfer.setTiming(kTiming);
    });
    transfer.start();
    if (midFile)
        QTRY_COMPARE(progress.bytes, qint64(1000));
    else
        QTRY_COMPARE(peer->requests(), QStringList {"b.ttf"});
    transfer.setTiming({silenceMs, kTiming.settleMs});
    QTRY_COMPARE(ending(transfer), kDone);
    QTRY_COMPARE(results(transfer), (QStringList {"b.ttf no answer", "a.csv stored"}));
    QCOMPARE(peer->requests(), (QStringList {"b.ttf", "a.csv"}));
    QCOMPARE(peer->connectionCount(), 2);
    QTRY_COMPARE(peer->openConnections(), 1);
    // What came of the file given up is dropped off the window's thread.
    QTRY_COMPARE(storedFiles(), (FileMap {{"userdata/fonts/b.ttf", "older font"},
                                          {"config/datafile/a.csv", printerFiles()["a.csv"]}}));
    QCOMPARE(transfer.outcome().stored, QStringList {"a.csv"});
    const QStringList lines = eventLogLines();
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(QStringLiteral("File fetch gave up b.ttf: nothing from the printer for %1 ms")
                                        .arg(silenceMs)),
             qPrintable(lines.first()));
}

void TestFetchTransfer::linkDown_data()
{
    // Whether the link was up when the fetch began (it then follows its
    // state as it changes), and whether its going down stops the fetch.
    QTest::addColumn<bool>("upAtStart");
    QTest::addColumn<bool>("stops");
    QTest::newRow("up, then down") << true << true;
    // Never seen up: a state that is not up tells nothing new.
    QTest::newRow("never up") << false << false;
}

// The printer link going down, as its signal says, ends the transfer: the
// file coming is not stored, it says the connection is lost, and asks for
// nothing more.
void TestFetchTransfer::linkDown()
{
    QFETCH(bool, upAtStart);
    QFETCH(bool, stops);

    Served s;
    QVERIFY2(s.started, qPrintable(s.printer.errorString()));
    FakeFilePeer *peer = s.peer();
    FakeFileAnswer stalled;
    stalled.stallAfterContent = 1000;
    peer->queueAnswer(FakeFileAnswer());
    peer->queueAnswer(stalled);

    FetchTransfer transfer(kLoopback, {"a.csv", "b.ttf", "daily.csv"}, false, peer->port(), kTiming);
    transfer.setLinkUp(upAtStart);
    Progress progress(transfer);
    transfer.start();
    QTRY_COMPARE(progress.bytes, qint64(1000));
    transfer.linkStateChanged(QAbstractSocket::ClosingState);
    transfer.linkStateChanged(QAbstractSocket::UnconnectedState);
    if (!stops) {
        QCOMPARE(ending(transfer), QStringLiteral("running"));
        QCOMPARE(eventLogLines().size(), 0);
        return;
    }
    QCOMPARE(ending(transfer), kLost);
    QTRY_COMPARE(results(transfer), QStringList {"a.csv stored"});
    QTRY_COMPARE(peer->openConnections(), 0);
    QCOMPARE(peer->requests(), (QStringList {"a.csv", "b.ttf"}));
    QTRY_COMPARE(storedFiles(), (FileMap {{"config/datafile/a.csv", printerFiles()["a.csv"]}}));
    QCOMPARE(eventLogLines().size(), 1);
}

// A fetch stopped by its bound after files refused for three reasons: each
// named with its own reason, in the order given, and the rest not asked for.
void TestFetchTransfer::refusedForThreeReasonsThenTheBound()
{
    Served s;
    QVERIFY2(s.started, qPrintable(s.printer.errorString()));
    FakeFilePeer *peer = s.peer();
    peer->setFile("big.csv", "1,2\n");
    peer->setFile("x.csv", "3,4\n");
    peer->queueAnswer(silentAnswer());
    FetchTransfer transfer(kLoopback, {"big.csv", "A.TTF", "x.csv", "a.csv", "e.txt"}, false, peer->port(), kTiming);
    transfer.setListedSizes({{"big.csv", kDataBound / 1024 + 1}});
    transfer.setBound({1, 1000});
    connect(&transfer, &FetchTransfer::outcomeChanged, this, [&transfer] {
        if (transfer.outcome().results.size() >= 3)
            transfer.setTiming(kTiming);
    });
    transfer.start();
    QTRY_COMPARE(peer->requests(), QStringList {"x.csv"});
    transfer.setTiming({300, kTiming.settleMs});
    QTRY_COMPARE(ending(transfer), kBound);
    QTRY_COMPARE(results(transfer),
                 (QStringList {"big.csv " + kDataTooLarge, "A.TTF cannot store", "x.csv no answer", "a.csv stored"}));
    QCOMPARE(peer->requests(), (QStringList {"x.csv", "a.csv"}));
    QVERIFY(transfer.outcome().boundReached);
}

MARKHOST_TEST_MAIN(TestFetchTransfer)
#include "tst_fetchtransfer.moc"
