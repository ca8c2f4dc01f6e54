// The fetch dialog against the fake printer on 127.0.0.1: for each way the
// printer may answer, the bytes stored (compared whole), every file left in
// the working directory (no temporary file among them), the label and the
// button, also after the printer has closed the connection; where its bound
// stops it; no file larger than a fetch stores of its kind, announced larger
// than listed, or followed by more than it announced, is kept, and a file
// not kept, or one the printer stops sending, ends that file only.
#include "TestMain.h"

#include "EventLogLines.h"
#include "FakePrinter.h"
#include "FileSizeLimit.h"
#include "ModalDialogWatcher.h"
#include "PassTimers.h"
#include "Screenshots.h"
#include "TransferTestSupport.h"

#include "files/FilesAskDialog.h"
#include "model/EventLog.h"
#include "model/FileKinds.h"
#include "model/JsonText.h"

#include <QFileInfo>

#include <limits>
#include <memory>

using FileMap = QMap<QString, QByteArray>;

Q_DECLARE_METATYPE(FetchBound)
Q_DECLARE_METATYPE(FileEntry)

namespace {

const QString kAllIn = QStringLiteral("所有文件接收完毕");
const QString kLost = QStringLiteral("连接已断开，传输未完成");
const QString kLoopback = QStringLiteral("127.0.0.1");
const QString kCancel = QStringLiteral("取消");
const QString kDone = QStringLiteral("完成");
const QString kBound = QStringLiteral("已达自动接收上限\n其余文件未接收");
const QString kTooLarge = QStringLiteral("文件过大，未接收:");
const QString kPastSize = QStringLiteral("文件大小不符:");
const QString kStored = QStringLiteral("已接收:");
const QString kCannot = QStringLiteral("文件无法保存:");
const QString kNoAnswer = QStringLiteral("喷码机无响应，未接收:");
// The silence bound as a hang guard, for the tests of everything else; a
// file settles soon.
const FetchTiming kTiming {kPatienceMs, 100, 250};
// The largest data file the program reads.
constexpr int kDataBound = int(FileKinds::kMaxDataFileBytes);

// "字" is three bytes of UTF-8: 84 of them and "abcd.ttf" make 260 bytes.
const QString kLongName = QString(84, QChar(0x5B57)) + QStringLiteral("abcd.ttf");

// What the printer holds.
FileMap printerFiles()
{
    return FileMap {
        {"a.csv", "alpha,1\nbeta,2\n"},
        {"b.ttf", patternBytes(150000, 5)}, // more than one read of the dialog
        {"daily.csv", "day,count\n1,20\n"},
        {"e.txt", QByteArray()},
        {"m.msg", "{\"Mesg\":{}}"},
        {"x.bmp", patternBytes(300, 9)},
        {"A.TTF", "upper"},
        {"a.b.ttf", "dots"},
        {kLongName, "long"},
    };
}

// The peer serves every file the printer holds.
void serveAll(FakeFilePeer *peer)
{
    const FileMap served = printerFiles();
    for (auto it = served.cbegin(); it != served.cend(); ++it)
        peer->setFile(it.key(), it.value());
}

QByteArray replyHeader(const QByteArray &name, quint32 size)
{
    QByteArray out = QByteArray::fromHex("1B02");
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(char(quint8(size >> shift)));
    out.append(char(quint8(name.size())));
    return out + name;
}

FakeFileAnswer cutAt(const QList<int> &cuts)
{
    FakeFileAnswer answer;
    answer.cuts = cuts;
    return answer;
}

// The end text as the dialog's label shows it: a line wider than the label
// goes on after its ":" on a line of its own, where a name still too long is
// shortened in the middle, its count kept.
QString fitted(const QDialog *dialog, const QString &text)
{
    const QLabel *label = dialog->findChild<QLabel *>();
    const QFontMetrics metrics = label->fontMetrics();
    const int width = label->maximumWidth();
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        const int colon = line.indexOf(QLatin1Char(':'));
        if (colon < 0 || metrics.horizontalAdvance(line) <= width)
            continue;
        const int count = line.lastIndexOf(QStringLiteral(" 等"));
        const int end = count > colon ? count : line.size();
        const QString tail = line.mid(end);
        line = line.left(colon + 1) + QLatin1Char('\n')
            + metrics.elidedText(line.mid(colon + 1, end - colon - 1), Qt::ElideMiddle,
                                 width - metrics.horizontalAdvance(tail))
            + tail;
    }
    return lines.join(QLatin1Char('\n'));
}

// The files below the working directory but the event log, which a refusal
// writes to.
FileMap storedFiles()
{
    FileMap files = filesBelow();
    files.remove(QDir::cleanPath(eventLogPath()));
    return files;
}

// A working directory with its config folder (the event log's), and the fake
// printer's file peer serving every file the printer holds.
struct Served
{
    Served()
    {
        started = wd.mkpath("config") && printer.start();
        if (started)
            serveAll(printer.files());
    }
    FakeFilePeer *peer() { return printer.files(); }

    TestWorkDir wd;
    FakePrinter printer;
    bool started = false;
};

} // namespace

class TestFilesAskDialog : public QObject
{
    Q_OBJECT
private slots:
    void replies_data();
    void replies();
    void fullDiskKeepsTheOlderFile_data();
    void fullDiskKeepsTheOlderFile();
    void destroyedMidFile();
    void noAddress();
    void noListener();
    void cancelEndsExecRejected();
    void appearance();
    void bound_data();
    void bound();
    void boundAppearance();
    void readBound_data();
    void readBound();
    void pastItsSize_data();
    void pastItsSize();
    void listedSizes_data();
    void listedSizes();
    void announcedBeyondListed_data();
    void announcedBeyondListed();
    void surplusInALaterRead_data();
    void surplusInALaterRead();
    void silentMidFile_data();
    void silentMidFile();
    void linkDown();
    void longNamesInTheEndText();
    void endTextWithinFiveLines();
};

void TestFilesAskDialog::replies_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("reportMode");
    QTest::addColumn<QList<FakeFileAnswer>>("answers"); // for the requests in order; then whole replies
    QTest::addColumn<FileMap>("before");                // files in the working directory
    QTest::addColumn<QStringList>("requests");          // what the printer was asked for
    QTest::addColumn<FileMap>("after");                 // every file in the working directory
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("button");

    const FileMap p = printerFiles();
    const QList<FakeFileAnswer> whole;
    const FileMap none;
    const QString cannot = kCannot;
    // "a.csv" travels with a header of 7 + 5 bytes.
    const int aHeader = 12;

    QTest::newRow("whole replies, one after the other")
        << QStringList {"a.csv", "b.ttf"} << false << whole << none << QStringList {"a.csv", "b.ttf"}
        << FileMap {{"config/datafile/a.csv", p["a.csv"]}, {"userdata/fonts/b.ttf", p["b.ttf"]}} << kAllIn << kDone;
    QTest::newRow("header cut after its 0x1B")
        << QStringList {"a.csv"} << false << QList<FakeFileAnswer> {cutAt({1})} << none << QStringList {"a.csv"}
        << FileMap {{"config/datafile/a.csv", p["a.csv"]}} << kAllIn << kDone;
    QTest::newRow("header cut before N")
        << QStringList {"a.csv"} << false << QList<FakeFileAnswer> {cutAt({6})} << none << QStringList {"a.csv"}
        << FileMap {{"config/datafile/a.csv", p["a.csv"]}} << kAllIn << kDone;
    QTest::newRow("header cut inside the name")
        << QStringList {"a.csv"} << false << QList<FakeFileAnswer> {cutAt({9})} << none << QStringList {"a.csv"}
        << FileMap {{"config/datafile/a.csv", p["a.csv"]}} << kAllIn << kDone;
    QTest::newRow("content in three writes")
        << QStringList {"a.csv", "e.txt"} << false << QList<FakeFileAnswer> {cutAt({aHeader + 2, aHeader + 9})}
        << none << QStringList {"a.csv", "e.txt"}
        << FileMap {{"config/datafile/a.csv", p["a.csv"]}, {"config/datafile/e.txt", ""}} << kAllIn << kDone;
    QTest::newRow("size 0 stores an empty file and goes on")
        << QStringList {"e.txt", "a.csv"} << false << whole << none << QStringList {"e.txt", "a.csv"}
        << FileMap {{"config/datafile/e.txt", ""}, {"config/datafile/a.csv", p["a.csv"]}} << kAllIn << kDone;

    // More than announced: the file is not kept; the next one comes on a
    // new connection.
    FakeFileAnswer surplus;
    surplus.surplus = "SURPLUS" + replyHeader("b.ttf", 3) + "xyz";
    QTest::newRow("surplus after the content")
        << QStringList {"a.csv", "b.ttf"} << false << QList<FakeFileAnswer> {surplus}
        << FileMap {{"config/datafile/a.csv", "older"}} << QStringList {"a.csv", "b.ttf"}
        << FileMap {{"config/datafile/a.csv", "older"}, {"userdata/fonts/b.ttf", p["b.ttf"]}}
        << kStored + "b.ttf\n" + kPastSize + "a.csv" << kDone;

    // Refused by their names: the others are still fetched.
    QTest::newRow("upper-case extension not requested")
        << QStringList {"a.csv", "A.TTF", "b.ttf"} << false << whole << none << QStringList {"a.csv", "b.ttf"}
        << FileMap {{"config/datafile/a.csv", p["a.csv"]}, {"userdata/fonts/b.ttf", p["b.ttf"]}}
        << kStored + "a.csv 等2个\n" + cannot + "A.TTF" << kDone;
    QTest::newRow("two dots not requested, also in report mode")
        << QStringList {"a.b.ttf", "a.csv"} << true << whole << none << QStringList {"a.csv"}
        << FileMap {{"config/report/a.csv", p["a.csv"]}} << kStored + "a.csv\n" + cannot + "a.b.ttf" << kDone;
    // The name gives way in its middle to stay inside the label (fitted()).
    QTest::newRow("name over 255 bytes not requested")
        << QStringList {kLongName} << false << whole << none << QStringList() << none << cannot + kLongName << kDone;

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
        << kStored + "b.ttf\n" + cannot + "a.csv" << kDone;

    QTest::newRow("missing folders are made")
        << QStringList {"m.msg", "x.bmp"} << false << whole << none << QStringList {"m.msg", "x.bmp"}
        << FileMap {{"config/mesg/m.msg", p["m.msg"]}, {"config/picture/x.bmp", p["x.bmp"]}} << kAllIn << kDone;
    QTest::newRow("data-file folder is a plain file")
        << QStringList {"a.csv", "b.ttf"} << false << whole << FileMap {{"config/datafile", "in the way"}}
        << QStringList {"a.csv", "b.ttf"}
        << FileMap {{"config/datafile", "in the way"}, {"userdata/fonts/b.ttf", p["b.ttf"]}}
        << kStored + "b.ttf\n" + cannot + "a.csv" << kDone;

    FakeFileAnswer cut;
    cut.closeAfterContent = 70000;
    QTest::newRow("connection closed mid-file")
        << QStringList {"b.ttf", "a.csv"} << false << QList<FakeFileAnswer> {cut}
        << FileMap {{"userdata/fonts/b.ttf", "older font"}} << QStringList {"b.ttf"}
        << FileMap {{"userdata/fonts/b.ttf", "older font"}} << kLost << kCancel;
    FakeFileAnswer silent;
    silent.silent = true;
    QTest::newRow("no answer, then closed")
        << QStringList {"a.csv"} << false << QList<FakeFileAnswer> {silent} << none << QStringList {"a.csv"} << none
        << kLost << kCancel;

    QTest::newRow("empty list") << QStringList() << false << whole << none << QStringList() << none << kAllIn << kDone;
    QTest::newRow("report mode")
        << QStringList {"daily.csv", "x.bmp"} << true << whole << none << QStringList {"daily.csv", "x.bmp"}
        << FileMap {{"config/report/daily.csv", p["daily.csv"]}, {"config/report/x.bmp", p["x.bmp"]}} << kAllIn
        << kDone;
    QTest::newRow("data file without report mode")
        << QStringList {"daily.csv"} << false << whole << none << QStringList {"daily.csv"}
        << FileMap {{"config/datafile/daily.csv", p["daily.csv"]}} << kAllIn << kDone;
    QTest::newRow("an older file is replaced when the new one is whole")
        << QStringList {"dir/daily.csv"} << false << whole << FileMap {{"config/datafile/daily.csv", "older"}}
        << QStringList {"daily.csv"} << FileMap {{"config/datafile/daily.csv", p["daily.csv"]}} << kAllIn << kDone;
}

void TestFilesAskDialog::replies()
{
    QFETCH(QStringList, names);
    QFETCH(bool, reportMode);
    QFETCH(QList<FakeFileAnswer>, answers);
    QFETCH(FileMap, before);
    QFETCH(QStringList, requests);
    QFETCH(FileMap, after);
    QFETCH(QString, label);
    QFETCH(QString, button);

    TestWorkDir wd;
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        QVERIFY(wd.writeFile(it.key(), it.value()));
    FakePrinter printer;
    QVERIFY2(printer.start(), qPrintable(printer.errorString()));
    FakeFilePeer *peer = printer.files();
    serveAll(peer);
    for (const FakeFileAnswer &answer : answers)
        peer->queueAnswer(answer);

    FilesAskDialog dialog(kLoopback, names, reportMode, nullptr, peer->port(), kTiming);
    QTRY_COMPARE(peer->requests(), requests);
    label = fitted(&dialog, label);
    if (label != kLost)
        QTRY_COMPARE(labelText(&dialog), label);
    // Whatever the printer still has to write arrives, then the connection
    // ends: the outcome stays.
    peer->closeConnections();
    QTRY_COMPARE(socketOf(&dialog)->state(), QAbstractSocket::UnconnectedState);
    QCOMPARE(labelText(&dialog), label);
    QCOMPARE(buttonText(&dialog), button);
    QCOMPARE(peer->requests(), requests);
    QCOMPARE(storedFiles(), after);
}

void TestFilesAskDialog::fullDiskKeepsTheOlderFile_data()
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
// was, nothing is left beside it, the dialog says so and goes on with the
// next (small enough to be stored).
void TestFilesAskDialog::fullDiskKeepsTheOlderFile()
{
    QFETCH(QString, name);
    QFETCH(QString, path);

    TestWorkDir wd;
    QVERIFY(wd.writeFile(path, "older"));
    FakePrinter printer;
    QVERIFY2(printer.start(), qPrintable(printer.errorString()));
    FakeFilePeer *peer = printer.files();
    serveAll(peer);
    {
        FileSizeLimit limit(16);
        QVERIFY(limit.isHeld());
        FilesAskDialog dialog(kLoopback, {name, "a.csv"}, false, nullptr, peer->port(), kTiming);
        QTRY_COMPARE(labelText(&dialog), kStored + "a.csv\n" + kCannot + name);
        QCOMPARE(buttonText(&dialog), kDone);
        QCOMPARE(dialog.outcome().files, 1);
        QCOMPARE(peer->requests(), (QStringList {name, "a.csv"}));
    }
    QCOMPARE(filesBelow(), (FileMap {{path, "older"}, {"config/datafile/a.csv", printerFiles()["a.csv"]}}));
}

void TestFilesAskDialog::destroyedMidFile()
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

    auto dialog = std::make_unique<FilesAskDialog>(kLoopback, QStringList {"b.ttf"}, false, nullptr, peer->port(),
                                                   kTiming);
    QTRY_COMPARE(progressBar(dialog.get())->value(), 1000);
    QCOMPARE(progressBar(dialog.get())->maximum(), served["b.ttf"].size());
    QCOMPARE(labelText(dialog.get()), QStringLiteral("接收文件中:b.ttf"));
    dialog.reset();
    // Dropped off the window's thread.
    QTRY_COMPARE(filesBelow(), (FileMap {{"userdata/fonts/b.ttf", "older font"}}));
    QTRY_COMPARE(peer->openConnections(), 0);

    // A new dialog starts afresh: its first reply is a header.
    FilesAskDialog next(kLoopback, {"a.csv"}, false, nullptr, peer->port(), kTiming);
    QTRY_COMPARE(labelText(&next), kAllIn);
    QCOMPARE(filesBelow(),
             (FileMap {{"userdata/fonts/b.ttf", "older font"}, {"config/datafile/a.csv", served["a.csv"]}}));
}

void TestFilesAskDialog::noAddress()
{
    TestWorkDir wd;
    FakePrinter printer;
    QVERIFY2(printer.start(), qPrintable(printer.errorString()));
    FilesAskDialog dialog(QString(), {"a.csv"}, false, nullptr, printer.files()->port());
    QCOMPARE(labelText(&dialog), QStringLiteral("未连接设备"));
    QVERIFY(passTimers(100));
    QCOMPARE(printer.files()->connectionCount(), 0);
    QCOMPARE(labelText(&dialog), QStringLiteral("未连接设备"));
    QCOMPARE(buttonText(&dialog), kCancel);
}

void TestFilesAskDialog::noListener()
{
    TestWorkDir wd;
    const quint16 port = closedPort();
    QVERIFY(port != 0);
    FilesAskDialog dialog(kLoopback, {"a.csv"}, false, nullptr, port, kTiming);
    QTRY_COMPARE(labelText(&dialog), QStringLiteral("无法连接喷码机"));
    QCOMPARE(buttonText(&dialog), kCancel);
    QCOMPARE(filesBelow(), FileMap());
}

void TestFilesAskDialog::cancelEndsExecRejected()
{
    TestWorkDir wd;
    FakePrinter printer;
    QVERIFY2(printer.start(), qPrintable(printer.errorString()));
    printer.files()->setFile("a.csv", "1,2\n");

    // Closed with "完成" once everything is in ...
    FilesAskDialog done(kLoopback, {"a.csv"}, false, nullptr, printer.files()->port(), kTiming);
    ModalDialogWatcher watcher;
    watcher.onNext([&](QDialog *d) {
        QCOMPARE(d, &done);
        QTRY_COMPARE(buttonText(d), kDone);
        ModalDialogWatcher::pressButton(d);
    });
    QCOMPARE(done.exec(), int(QDialog::Rejected));

    // ... and with "取消" while waiting for an answer that never comes.
    FakeFileAnswer silent;
    silent.silent = true;
    printer.files()->queueAnswer(silent);
    FilesAskDialog waiting(kLoopback, {"a.csv"}, false, nullptr, printer.files()->port(), kTiming);
    watcher.onNext([&](QDialog *d) {
        QTRY_COMPARE(printer.files()->requests().size(), 2);
        QCOMPARE(buttonText(d), kCancel);
        ModalDialogWatcher::pressButton(d);
    });
    QCOMPARE(waiting.exec(), int(QDialog::Rejected));
    QCOMPARE(watcher.shown(), (QStringList {"FilesAskDialog", "FilesAskDialog"}));
}

void TestFilesAskDialog::appearance()
{
    TestWorkDir wd;
    FakePrinter printer;
    QVERIFY2(printer.start(), qPrintable(printer.errorString()));
    printer.files()->setFile("a.csv", "1,2\n");
    FilesAskDialog dialog(kLoopback, {"a.csv"}, false, nullptr, printer.files()->port(), kTiming);
    QTRY_COMPARE(labelText(&dialog), kAllIn);

    QCOMPARE(progressBar(&dialog)->value(), 4);
    QCOMPARE(progressBar(&dialog)->maximum(), 4);
    QCOMPARE(buttonText(&dialog), kDone);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog, kPatienceMs));
    checkFrame(&dialog, QStringLiteral("接收文件"));
    if (QTest::currentTestFailed())
        return;
    QVERIFY(saveScreenshot(&dialog, QStringLiteral("files_ask_done")));
}

void TestFilesAskDialog::bound_data()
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

// Where the bound stops the dialog: no request beyond its files, no byte of
// a file beyond its bytes; the label says so, and the outcome counts only
// the files that came whole.
void TestFilesAskDialog::bound()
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

    FilesAskDialog dialog(kLoopback, names, false, nullptr, peer->port(), kTiming);
    dialog.setBound(bound);
    // The bound, then what came whole before it.
    QStringList storedNames;
    for (const QString &path : stored)
        storedNames.append(QFileInfo(path).fileName());
    QString label = kAllIn;
    if (boundReached) {
        label = kBound;
        if (!storedNames.isEmpty())
            label += "\n" + kStored + storedNames.first()
                + (storedNames.size() > 1 ? QStringLiteral(" 等%1个").arg(storedNames.size()) : QString());
    }
    QTRY_COMPARE(labelText(&dialog), label);
    QCOMPARE(peer->requests(), requests);
    peer->closeConnections();
    QTRY_COMPARE(socketOf(&dialog)->state(), QAbstractSocket::UnconnectedState);
    QCOMPARE(labelText(&dialog), label);
    QCOMPARE(buttonText(&dialog), boundReached ? kCancel : kDone);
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
    const FetchOutcome outcome = dialog.outcome();
    QCOMPARE(outcome.files, stored.size());
    QCOMPARE(outcome.stored, storedNames);
    QCOMPARE(outcome.bytes, bytes);
    QCOMPARE(outcome.boundReached, boundReached);
}

void TestFilesAskDialog::boundAppearance()
{
    TestWorkDir wd;
    FakePrinter printer;
    QVERIFY2(printer.start(), qPrintable(printer.errorString()));
    printer.files()->setFile("a.csv", "1,2\n");
    FilesAskDialog dialog(kLoopback, {"a.csv", "b.csv"}, false, nullptr, printer.files()->port(), kTiming);
    dialog.setBound({1, 1000});
    const QString text = kBound + "\n" + kStored + "a.csv";
    QTRY_COMPARE(labelText(&dialog), text);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog, kPatienceMs));
    checkFrame(&dialog, QStringLiteral("接收文件"));
    if (QTest::currentTestFailed())
        return;
    // Each line whole inside the label, the label inside the dialog.
    const QLabel *label = dialog.findChild<QLabel *>();
    for (const QString &line : text.split(QLatin1Char('\n')))
        QVERIFY2(label->fontMetrics().horizontalAdvance(line) <= label->contentsRect().width(), qPrintable(line));
    QVERIFY(label->height() >= label->sizeHint().height());
    QVERIFY(dialog.rect().contains(label->geometry()));
    QCOMPARE(buttonText(&dialog), kCancel);
    QVERIFY(saveScreenshot(&dialog, QStringLiteral("files_ask_bound")));
}

void TestFilesAskDialog::readBound_data()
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
// reply announces, before a byte of it is stored: the dialog names it, logs
// it, closes the connection and asks for the next file on a new one; an older
// file of the name stays. Every kind is held to its own bound, and a file of
// the largest size is fetched.
void TestFilesAskDialog::readBound()
{
    QFETCH(QString, name);
    QFETCH(bool, reportMode);
    QFETCH(int, content);
    QFETCH(qint64, announced);
    QFETCH(QString, outcome);

    TestWorkDir wd;
    const QString target =
        QDir::cleanPath(FileKinds::fetchFolder(name, reportMode) + QLatin1Char('/') + name);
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

    FilesAskDialog dialog(kLoopback, {name, "a.csv"}, reportMode, nullptr, peer->port(), kTiming);
    const QString next = QDir::cleanPath(FileKinds::fetchFolder("a.csv", reportMode) + "/a.csv");
    if (outcome == QLatin1String("refused")) {
        QTRY_COMPARE(labelText(&dialog), kStored + "a.csv\n" + kTooLarge + name);
        // The dialog ends the printer's stream, not the printer: the next
        // file comes on a connection of its own.
        QCOMPARE(peer->connectionCount(), 2);
        QTRY_COMPARE(peer->openConnections(), 1);
        QCOMPARE(buttonText(&dialog), kDone);
        QCOMPARE(storedFiles(), (FileMap {{target, "older"}, {next, printerFiles()["a.csv"]}}));
        const QStringList lines = eventLogLines();
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().contains(QStringLiteral("File fetch refused %1: %2 bytes announced")
                                            .arg(name)
                                            .arg(announced > 0 ? announced : content)),
                 qPrintable(lines.first()));
    } else if (outcome == QLatin1String("taken")) {
        QTRY_COMPARE(progressBar(&dialog)->value(), content);
        QCOMPARE(labelText(&dialog), QStringLiteral("接收文件中:") + name);
        QCOMPARE(storedFiles(), (FileMap {{target, "older"}}));
    } else {
        QTRY_COMPARE(labelText(&dialog), kAllIn);
        QCOMPARE(storedFiles(), (FileMap {{target, bytes}, {next, printerFiles()["a.csv"]}}));
        QCOMPARE(eventLogLines(), QStringList());
    }
    const QStringList requests = outcome == QLatin1String("taken") ? QStringList {name} : QStringList {name, "a.csv"};
    QCOMPARE(peer->requests(), requests);
}

void TestFilesAskDialog::pastItsSize_data()
{
    // What the printer does after the file it announced: the answers to the
    // requests in order; bytes it writes once the dialog has asked for
    // `requests` and stored the first `stored` of them (empty: none). What
    // the dialog stores, says and leaves open: each file it does not keep
    // ends its connection, the next name comes on a new one.
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<FakeFileAnswer>>("answers");
    QTest::addColumn<QByteArray>("later");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("connections");
    QTest::addColumn<int>("open");

    FakeFileAnswer endless;
    endless.endless = true;
    FakeFileAnswer huge = endless;
    huge.size = 0xFFFFFFFFu;
    FakeFileAnswer silent;
    silent.silent = true;
    const QList<FakeFileAnswer> whole;

    QTest::newRow("announced small, streams on")
        << QStringList {"a.csv", "daily.csv"} << QList<FakeFileAnswer> {endless} << QByteArray()
        << QStringList {"a.csv", "daily.csv"} << QStringList {"daily.csv"}
        << kStored + "daily.csv\n" + kPastSize + "a.csv" << kDone << 2 << 1;
    QTest::newRow("announced at the largest size read, streams on")
        << QStringList {"big.csv", "a.csv"} << QList<FakeFileAnswer> {endless} << QByteArray()
        << QStringList {"big.csv", "a.csv"} << QStringList {"a.csv"} << kStored + "a.csv\n" + kPastSize + "big.csv"
        << kDone << 2 << 1;
    QTest::newRow("announced 4 GiB, streams on")
        << QStringList {"a.csv"} << QList<FakeFileAnswer> {huge} << QByteArray() << QStringList {"a.csv"}
        << QStringList() << kTooLarge + "a.csv" << kDone << 1 << 0;
    // Every kind, also those read whatever their size.
    QTest::newRow("font announced small, streams on")
        << QStringList {"b.ttf"} << QList<FakeFileAnswer> {endless} << QByteArray() << QStringList {"b.ttf"}
        << QStringList() << kPastSize + "b.ttf" << kDone << 1 << 0;
    // Bytes that come on their own: the files that came whole stay.
    QTest::newRow("bytes after the last file")
        << QStringList {"a.csv"} << whole << QByteArray("MORE") << QStringList {"a.csv"} << QStringList {"a.csv"}
        << kAllIn << kDone << 1 << 0;
    QTest::newRow("bytes while a reply is awaited")
        << QStringList {"a.csv", "b.ttf"} << QList<FakeFileAnswer> {FakeFileAnswer(), silent} << QByteArray("LATE")
        << QStringList {"a.csv", "b.ttf"} << QStringList {"a.csv"} << kStored + "a.csv\n" + kCannot + "b.ttf"
        << kDone << 1 << 0;
}

// A printer that sends more than it announced is cut off: the dialog closes
// the connection, which is all that ends its stream, and keeps nothing of the
// file those bytes came with; an older file of that name stays. The names
// after it are asked for on a new connection.
void TestFilesAskDialog::pastItsSize()
{
    QFETCH(QStringList, names);
    QFETCH(QList<FakeFileAnswer>, answers);
    QFETCH(QByteArray, later);
    QFETCH(QStringList, requests);
    QFETCH(QStringList, stored);
    QFETCH(QString, label);
    QFETCH(QString, button);
    QFETCH(int, connections);
    QFETCH(int, open);

    TestWorkDir wd;
    QVERIFY(wd.mkpath("config"));
    FileMap expected;
    for (const QString &name : names) {
        const QString target = FileKinds::fetchFolder(name, false) + QLatin1Char('/') + name;
        QVERIFY(wd.writeFile(target, "older"));
        expected.insert(QDir::cleanPath(target), "older");
    }
    FakePrinter printer;
    QVERIFY2(printer.start(), qPrintable(printer.errorString()));
    FakeFilePeer *peer = printer.files();
    serveAll(peer);
    const QByteArray big = patternBytes(kDataBound, 6);
    peer->setFile("big.csv", big);
    for (const FakeFileAnswer &answer : answers)
        peer->queueAnswer(answer);

    FilesAskDialog dialog(kLoopback, names, false, nullptr, peer->port(), kTiming);
    if (!later.isEmpty()) {
        QTRY_COMPARE(peer->requests(), requests);
        QTRY_COMPARE(dialog.outcome().files, 1);
        peer->writeBack(later);
    }
    QTRY_COMPARE(labelText(&dialog), label);
    // Closed by the dialog: the printer closes nothing.
    QCOMPARE(peer->connectionCount(), connections);
    QTRY_COMPARE(peer->openConnections(), open);
    if (open == 0)
        QCOMPARE(socketOf(&dialog)->state(), QAbstractSocket::UnconnectedState);
    QCOMPARE(buttonText(&dialog), button);
    QCOMPARE(peer->requests(), requests);
    for (const QString &name : stored)
        expected.insert(QDir::cleanPath(FileKinds::fetchFolder(name, false) + QLatin1Char('/') + name),
                        printerFiles()[name]);
    QCOMPARE(storedFiles(), expected);
    QCOMPARE(dialog.outcome().stored, stored);
    QCOMPARE(eventLogLines().size(), label == kAllIn ? 0 : 1);
}

void TestFilesAskDialog::listedSizes_data()
{
    // The names to fetch, with the sizes the printer's list gives them in
    // KiB (the peer serves each whole); what is asked for, stored and shown.
    QTest::addColumn<QList<FileEntry>>("listed");
    QTest::addColumn<bool>("reportMode");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QString>("label");

    // The data file one byte larger than read, listed with its part KiB
    // counted whole (as the simulated printer lists it): more than 4 MiB
    // whichever way a printer rounds.
    const qint64 over = kDataBound / 1024 + 1;
    const qint64 largest = kDataBound / 1024;
    QTest::newRow("a data file listed one byte larger than read, the next fetched")
        << QList<FileEntry> {{"big.csv", over}, {"a.csv", 1}} << false << QStringList {"a.csv"}
        << kStored + "a.csv\n" + kTooLarge + "big.csv";
    QTest::newRow("listed at the largest size read")
        << QList<FileEntry> {{"big.csv", largest}, {"a.csv", 1}} << false << QStringList {"big.csv", "a.csv"}
        << kAllIn;
    QTest::newRow("two refused among three, in order")
        << QList<FileEntry> {{"a.csv", 1}, {"big.csv", over}, {"e.txt", over}, {"daily.csv", 1}} << false
        << QStringList {"a.csv", "daily.csv"}
        << kStored + "a.csv 等2个\n" + kTooLarge + QStringLiteral("big.csv 等2个");
    QTest::newRow("every one refused") << QList<FileEntry> {{"big.csv", over}} << false << QStringList()
                                       << kTooLarge + "big.csv";
    // Read whatever its size, stored within its own bound.
    const qint64 font = FileKinds::kMaxFontBytes / 1024;
    QTest::newRow("a font listed at its bound") << QList<FileEntry> {{"b.ttf", font}} << false
                                                 << QStringList {"b.ttf"} << kAllIn;
    QTest::newRow("a font listed past its bound") << QList<FileEntry> {{"b.ttf", font + 2}} << false
                                                   << QStringList() << kTooLarge + "b.ttf";
    QTest::newRow("a font listed at 2 GiB") << QList<FileEntry> {{"b.ttf", 2 * 1024 * 1024}} << false
                                             << QStringList() << kTooLarge + "b.ttf";
    // Reports are never read: the bound of reports, whatever the extension.
    QTest::newRow("a report listed larger than a data file")
        << QList<FileEntry> {{"big.csv", over}} << true << QStringList {"big.csv"} << kAllIn;
    const qint64 report = FileKinds::kMaxReportBytes / 1024;
    QTest::newRow("a report listed past its bound")
        << QList<FileEntry> {{"big.csv", report + 2}, {"a.csv", 1}} << true << QStringList {"a.csv"}
        << kStored + "a.csv\n" + kTooLarge + "big.csv";
}

// A name whose listed size is beyond what a fetch stores of its kind is not
// asked for: the dialog goes on with the rest and names it when done, with
// one line in the event log.
void TestFilesAskDialog::listedSizes()
{
    QFETCH(QList<FileEntry>, listed);
    QFETCH(bool, reportMode);
    QFETCH(QStringList, requests);
    QFETCH(QString, label);

    TestWorkDir wd;
    QVERIFY(wd.mkpath("config"));
    FakePrinter printer;
    QVERIFY2(printer.start(), qPrintable(printer.errorString()));
    FakeFilePeer *peer = printer.files();
    serveAll(peer);
    const FileMap served = printerFiles();
    peer->setFile("big.csv", patternBytes(kDataBound, 6));
    QStringList names;
    for (const FileEntry &entry : listed)
        names.append(entry.name);

    FilesAskDialog dialog(kLoopback, names, reportMode, nullptr, peer->port(), kTiming);
    dialog.setListedSizes(listed);
    QTRY_COMPARE(labelText(&dialog), fitted(&dialog, label));
    QCOMPARE(buttonText(&dialog), kDone);
    QCOMPARE(peer->requests(), requests);
    QCOMPARE(dialog.outcome().files, requests.size());
    QCOMPARE(dialog.outcome().stored, requests);
    QStringList refused = names;
    for (const QString &name : requests)
        refused.removeOne(name);
    QCOMPARE(dialog.outcome().refusedForSize, refused);
    FileMap stored;
    for (const QString &name : requests) {
        stored.insert(QDir::cleanPath(FileKinds::fetchFolder(name, reportMode) + QLatin1Char('/') + name),
                      name == QLatin1String("big.csv") ? patternBytes(kDataBound, 6) : served[name]);
    }
    QCOMPARE(storedFiles(), stored);
    const QStringList lines = eventLogLines();
    QCOMPARE(lines.size(), refused.isEmpty() ? 0 : 1);
    if (!refused.isEmpty()) {
        const QString more = refused.size() > 1 ? QStringLiteral(" and %1 more").arg(refused.size() - 1) : QString();
        QVERIFY2(lines.first().contains(QStringLiteral("File fetch refused %1%2: listed at %3 KiB")
                                            .arg(refused.first(), more)
                                            .arg(listed.at(names.indexOf(refused.first())).size)),
                 qPrintable(lines.first()));
    }
}

void TestFilesAskDialog::announcedBeyondListed_data()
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
// mode too: nothing of it is stored, the dialog names it and the next file
// is still fetched.
void TestFilesAskDialog::announcedBeyondListed()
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

    FilesAskDialog dialog(kLoopback, {name, "a.csv"}, reportMode, nullptr, peer->port(), kTiming);
    dialog.setListedSizes(list);
    const QString label = kept ? kAllIn : kStored + "a.csv\n" + kPastSize + name;
    QTRY_COMPARE(labelText(&dialog), label);
    QCOMPARE(buttonText(&dialog), kDone);
    QCOMPARE(peer->requests(), (QStringList {name, "a.csv"}));
    const auto path = [reportMode](const QString &file) {
        return QDir::cleanPath(FileKinds::fetchFolder(file, reportMode) + QLatin1Char('/') + file);
    };
    FileMap stored {{path("a.csv"), printerFiles()["a.csv"]}};
    if (kept)
        stored.insert(path(name), bytes);
    QCOMPARE(storedFiles(), stored);
    QCOMPARE(dialog.outcome().refusedForSize, kept ? QStringList() : QStringList {name});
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

void TestFilesAskDialog::surplusInALaterRead_data()
{
    // The names, the first one followed by more bytes than it announced, in
    // a write of their own; what is stored then.
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QByteArray>("surplus");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("label");

    QTest::newRow("the last file") << QStringList {"b.ttf"} << QByteArray(10000, 'Z') << QStringList()
                                   << kPastSize + "b.ttf";
    // The surplus is no header of another file, however it begins.
    QTest::newRow("the last file, a header follows") << QStringList {"b.ttf"} << replyHeader("evil.msg", 5) + "EVIL!"
                                                     << QStringList() << kPastSize + "b.ttf";
    QTest::newRow("a file before another") << QStringList {"b.ttf", "a.csv"} << QByteArray(10000, 'Z')
                                           << QStringList {"a.csv"} << kStored + "a.csv\n" + kPastSize + "b.ttf";
    // Nothing more, and the answer to the next request comes cut after its
    // first byte: the file ended where it was announced to.
    QTest::newRow("a file before another, none")
        << QStringList {"b.ttf", "a.csv"} << QByteArray() << QStringList {"b.ttf", "a.csv"} << kAllIn;
}

// Bytes past a file's announced size that arrive after its last byte, in a
// later read, keep it from being stored: the dialog waits for the stream to
// show where the file ended before it puts the file in place.
void TestFilesAskDialog::surplusInALaterRead()
{
    QFETCH(QStringList, names);
    QFETCH(QByteArray, surplus);
    QFETCH(QStringList, stored);
    QFETCH(QString, label);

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

    // A settle time far beyond the pause before the surplus.
    FilesAskDialog dialog(kLoopback, names, false, nullptr, peer->port(), {kPatienceMs, 2000, 250});
    QTRY_COMPARE(labelText(&dialog), label);
    QCOMPARE(buttonText(&dialog), kDone);
    QCOMPARE(peer->requests().first(), QStringLiteral("b.ttf"));
    QCOMPARE(peer->requests().last(), names.last());
    FileMap expected {{"userdata/fonts/b.ttf", "older font"}};
    for (const QString &name : stored)
        expected.insert(QDir::cleanPath(FileKinds::fetchFolder(name, false) + QLatin1Char('/') + name), served[name]);
    QCOMPARE(storedFiles(), expected);
    QCOMPARE(dialog.outcome().stored, stored);
    QCOMPARE(dialog.outcome().refusedForSize, label == kAllIn ? QStringList() : QStringList {"b.ttf"});
}

void TestFilesAskDialog::silentMidFile_data()
{
    // How long the dialog waits; whether the printer stops in the middle of
    // the file or sends nothing at all for it.
    QTest::addColumn<int>("silenceMs");
    QTest::addColumn<bool>("midFile");
    QTest::newRow("in the middle of a file") << 300 << true;
    QTest::newRow("no answer") << 300 << false;
    QTest::newRow("in the middle of a file, real length") << FetchTiming().silenceMs << true;
}

// A printer that stops sending without closing the connection (a pulled
// cable): after the silence time the dialog gives up that file, stores
// nothing of it, says so and fetches the next on a new connection.
void TestFilesAskDialog::silentMidFile()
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

    FilesAskDialog dialog(kLoopback, {"b.ttf", "a.csv"}, false, nullptr, peer->port(), {silenceMs, 100, 250});
    if (midFile)
        QTRY_COMPARE(progressBar(&dialog)->value(), 1000);
    const QString label = kStored + "a.csv\n" + kNoAnswer + "b.ttf";
    QTRY_COMPARE(labelText(&dialog), label);
    QCOMPARE(buttonText(&dialog), kDone);
    QCOMPARE(peer->requests(), (QStringList {"b.ttf", "a.csv"}));
    QCOMPARE(peer->connectionCount(), 2);
    QTRY_COMPARE(peer->openConnections(), 1);
    QCOMPARE(storedFiles(), (FileMap {{"userdata/fonts/b.ttf", "older font"},
                                      {"config/datafile/a.csv", printerFiles()["a.csv"]}}));
    QCOMPARE(dialog.outcome().stored, QStringList {"a.csv"});
    const QStringList lines = eventLogLines();
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(QStringLiteral("File fetch gave up b.ttf: nothing from the printer for %1 ms")
                                        .arg(silenceMs)),
             qPrintable(lines.first()));
    if (silenceMs != FetchTiming().silenceMs)
        return;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog, kPatienceMs));
    QVERIFY(saveScreenshot(&dialog, QStringLiteral("files_ask_silent")));
}

// The printer link going down ends the transfer: the file coming is not
// stored, the dialog says the connection is lost, and asks for nothing more.
void TestFilesAskDialog::linkDown()
{
    Served s;
    QVERIFY2(s.started, qPrintable(s.printer.errorString()));
    FakeFilePeer *peer = s.peer();
    FakeFileAnswer stalled;
    stalled.stallAfterContent = 1000;
    peer->queueAnswer(FakeFileAnswer());
    peer->queueAnswer(stalled);

    bool linkUp = true;
    FilesAskDialog dialog(kLoopback, {"a.csv", "b.ttf", "daily.csv"}, false, nullptr, peer->port(), kTiming);
    dialog.setLinkCheck([&linkUp] { return linkUp; });
    QTRY_COMPARE(progressBar(&dialog)->value(), 1000);
    linkUp = false;
    QTRY_COMPARE(labelText(&dialog), kLost + "\n" + kStored + "a.csv");
    QCOMPARE(buttonText(&dialog), kCancel);
    QTRY_COMPARE(peer->openConnections(), 0);
    QCOMPARE(peer->requests(), (QStringList {"a.csv", "b.ttf"}));
    QCOMPARE(storedFiles(), (FileMap {{"config/datafile/a.csv", printerFiles()["a.csv"]}}));
    QCOMPARE(eventLogLines().size(), 1);
}

// A fetch that stored some files and refused others names both, each line
// inside the label.
void TestFilesAskDialog::longNamesInTheEndText()
{
    Served s;
    QVERIFY2(s.started, qPrintable(s.printer.errorString()));
    FakeFilePeer *peer = s.peer();
    const QString longData = QStringLiteral("Batch_Codes_Line04_20261213_night_shift.csv");
    peer->setFile(longData, "1,2\n");
    const QString longBig = QStringLiteral("Batch_Codes_Line04_20261214_all_lines.csv");
    const QStringList names {longData, "a.csv", longBig, "big.csv"};
    FilesAskDialog dialog(kLoopback, names, false, nullptr, peer->port(), kTiming);
    const qint64 over = kDataBound / 1024 + 1;
    dialog.setListedSizes({{longBig, over}, {"big.csv", over}});
    QTRY_COMPARE(buttonText(&dialog), kDone);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog, kPatienceMs));
    checkFrame(&dialog, QStringLiteral("接收文件"));
    if (QTest::currentTestFailed())
        return;
    const QLabel *label = dialog.findChild<QLabel *>();
    // Each name and its count on a line of its own, below what became of it.
    const QStringList lines = labelText(&dialog).split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.at(0), kStored);
    QVERIFY2(lines.at(1).startsWith(QStringLiteral("Batch_")) && lines.at(1).endsWith(QStringLiteral("csv 等2个")),
             qPrintable(lines.at(1)));
    QCOMPARE(lines.at(2), kTooLarge);
    QVERIFY2(lines.at(3).startsWith(QStringLiteral("Batch_")) && lines.at(3).endsWith(QStringLiteral("csv 等2个")),
             qPrintable(lines.at(3)));
    for (const QString &line : lines)
        QVERIFY2(label->fontMetrics().horizontalAdvance(line) <= label->contentsRect().width(), qPrintable(line));
    QVERIFY(label->height() >= label->sizeHint().height());
    QVERIFY(dialog.rect().contains(label->geometry()));
    QVERIFY(saveScreenshot(&dialog, QStringLiteral("files_ask_mixed")));
}

// A fetch stopped by its bound after files refused for three reasons: the
// text stays within the five lines the label holds, every file not received
// counted on one line.
void TestFilesAskDialog::endTextWithinFiveLines()
{
    Served s;
    QVERIFY2(s.started, qPrintable(s.printer.errorString()));
    FakeFilePeer *peer = s.peer();
    peer->setFile("big.csv", "1,2\n");
    peer->setFile("x.csv", "3,4\n");
    FakeFileAnswer silent;
    silent.silent = true;
    peer->queueAnswer(silent);
    FilesAskDialog dialog(kLoopback, {"big.csv", "A.TTF", "x.csv", "a.csv", "e.txt"}, false, nullptr, peer->port(),
                          {300, 100, 250});
    dialog.setListedSizes({{"big.csv", kDataBound / 1024 + 1}});
    dialog.setBound({1, 1000});
    const QString text = kBound + "\n" + kStored + "a.csv\n" + QStringLiteral("未接收:big.csv 等3个");
    QTRY_COMPARE(labelText(&dialog), text);
    QCOMPARE(peer->requests(), (QStringList {"x.csv", "a.csv"}));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog, kPatienceMs));
    const QLabel *label = dialog.findChild<QLabel *>();
    QVERIFY(label->height() >= label->sizeHint().height());
    QVERIFY(dialog.rect().contains(label->geometry()));
}

MARKHOST_TEST_MAIN(TestFilesAskDialog)
#include "tst_filesaskdialog.moc"
