// The fetch dialog against the fake printer on 127.0.0.1: for each way the
// printer may answer, the bytes stored (compared whole), every file left in
// the working directory (no temporary file among them), the label and the
// button, also after the printer has closed the connection; and where its
// bound stops it.
#include "TestMain.h"

#include "FakePrinter.h"
#include "FileSizeLimit.h"
#include "ModalDialogWatcher.h"
#include "PassTimers.h"
#include "Screenshots.h"
#include "TransferTestSupport.h"

#include "files/FilesAskDialog.h"

#include <QFileInfo>

#include <limits>
#include <memory>

using FileMap = QMap<QString, QByteArray>;

Q_DECLARE_METATYPE(FetchBound)

namespace {

const QString kAllIn = QStringLiteral("所有文件接收完毕");
const QString kLost = QStringLiteral("连接已断开，传输未完成");
const QString kLoopback = QStringLiteral("127.0.0.1");
const QString kCancel = QStringLiteral("取消");
const QString kDone = QStringLiteral("完成");
const QString kBound = QStringLiteral("已达自动接收上限\n其余文件未接收");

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
    void sizeBeyondIntCountsKibibytes();
    void noAddress();
    void noListener();
    void cancelEndsExecRejected();
    void appearance();
    void bound_data();
    void bound();
    void boundAppearance();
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
    const QString cannot = QStringLiteral("文件无法保存:");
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

    FakeFileAnswer surplus;
    surplus.surplus = "SURPLUS" + replyHeader("b.ttf", 3) + "xyz";
    QTest::newRow("surplus after the content dropped")
        << QStringList {"a.csv", "b.ttf"} << false << QList<FakeFileAnswer> {surplus} << none
        << QStringList {"a.csv", "b.ttf"}
        << FileMap {{"config/datafile/a.csv", p["a.csv"]}, {"userdata/fonts/b.ttf", p["b.ttf"]}} << kAllIn << kDone;

    QTest::newRow("upper-case extension not requested")
        << QStringList {"a.csv", "A.TTF", "b.ttf"} << false << whole << none << QStringList {"a.csv"}
        << FileMap {{"config/datafile/a.csv", p["a.csv"]}} << cannot + "A.TTF" << kCancel;
    QTest::newRow("two dots not requested, also in report mode")
        << QStringList {"a.b.ttf", "a.csv"} << true << whole << none << QStringList() << none << cannot + "a.b.ttf"
        << kCancel;
    QTest::newRow("name over 255 bytes not requested")
        << QStringList {kLongName} << false << whole << none << QStringList() << none << cannot + kLongName << kCancel;

    // The printer answers a.csv with another name; the real reply follows
    // in a write of its own, beginning 1B 02.
    FakeFileAnswer otherName;
    otherName.name = QStringLiteral("x.msg");
    otherName.surplus = replyHeader("a.csv", p["a.csv"].size()) + p["a.csv"];
    otherName.cuts = {12 + p["a.csv"].size()};
    QTest::newRow("reply for another name")
        << QStringList {"a.csv", "b.ttf"} << false << QList<FakeFileAnswer> {otherName}
        << FileMap {{"config/mesg/x.msg", "old message"}} << QStringList {"a.csv"}
        << FileMap {{"config/mesg/x.msg", "old message"}} << cannot + "a.csv" << kCancel;

    QTest::newRow("missing folders are made")
        << QStringList {"m.msg", "x.bmp"} << false << whole << none << QStringList {"m.msg", "x.bmp"}
        << FileMap {{"config/mesg/m.msg", p["m.msg"]}, {"config/picture/x.bmp", p["x.bmp"]}} << kAllIn << kDone;
    QTest::newRow("data-file folder is a plain file")
        << QStringList {"a.csv", "b.ttf"} << false << whole << FileMap {{"config/datafile", "in the way"}}
        << QStringList {"a.csv"} << FileMap {{"config/datafile", "in the way"}} << cannot + "a.csv" << kCancel;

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

    FilesAskDialog dialog(kLoopback, names, reportMode, nullptr, peer->port());
    QTRY_COMPARE(peer->requests(), requests);
    if (label != kLost)
        QTRY_COMPARE(labelText(&dialog), label);
    // Whatever the printer still has to write arrives, then the connection
    // ends: the outcome stays.
    peer->closeConnections();
    QTRY_COMPARE(socketOf(&dialog)->state(), QAbstractSocket::UnconnectedState);
    QCOMPARE(labelText(&dialog), label);
    QCOMPARE(buttonText(&dialog), button);
    QCOMPARE(peer->requests(), requests);
    QCOMPARE(filesBelow(), after);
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
// was, nothing is left beside it, the transfer stops and says so.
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
        FilesAskDialog dialog(kLoopback, {name, "a.csv"}, false, nullptr, peer->port());
        QTRY_COMPARE(labelText(&dialog), QStringLiteral("文件无法保存:") + name);
        QCOMPARE(buttonText(&dialog), kCancel);
        QCOMPARE(dialog.outcome().files, 0);
        QCOMPARE(peer->requests(), QStringList {name});
    }
    QCOMPARE(filesBelow(), (FileMap {{path, "older"}}));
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

    auto dialog = std::make_unique<FilesAskDialog>(kLoopback, QStringList {"b.ttf"}, false, nullptr, peer->port());
    QTRY_COMPARE(progressBar(dialog.get())->value(), 1000);
    QCOMPARE(progressBar(dialog.get())->maximum(), served["b.ttf"].size());
    QCOMPARE(labelText(dialog.get()), QStringLiteral("接收文件中:b.ttf"));
    dialog.reset();
    QCOMPARE(filesBelow(), (FileMap {{"userdata/fonts/b.ttf", "older font"}}));
    QTRY_COMPARE(peer->openConnections(), 0);

    // A new dialog starts afresh: its first reply is a header.
    FilesAskDialog next(kLoopback, {"a.csv"}, false, nullptr, peer->port());
    QTRY_COMPARE(labelText(&next), kAllIn);
    QCOMPARE(filesBelow(),
             (FileMap {{"userdata/fonts/b.ttf", "older font"}, {"config/datafile/a.csv", served["a.csv"]}}));
}

void TestFilesAskDialog::sizeBeyondIntCountsKibibytes()
{
    TestWorkDir wd;
    FakePrinter printer;
    QVERIFY2(printer.start(), qPrintable(printer.errorString()));
    FakeFilePeer *peer = printer.files();
    peer->setFile("huge.csv", patternBytes(5000, 2));
    FakeFileAnswer huge;
    huge.size = 0xFFFFFFFFu; // announced; only 5000 bytes follow
    peer->queueAnswer(huge);

    FilesAskDialog dialog(kLoopback, {"huge.csv"}, false, nullptr, peer->port());
    QTRY_COMPARE(progressBar(&dialog)->value(), 4); // 5000 bytes
    QCOMPARE(progressBar(&dialog)->maximum(), 4194303);
    QCOMPARE(labelText(&dialog), QStringLiteral("接收文件中:huge.csv"));

    peer->closeConnections();
    QTRY_COMPARE(labelText(&dialog), kLost);
    QCOMPARE(filesBelow(), FileMap());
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
    FilesAskDialog dialog(kLoopback, {"a.csv"}, false, nullptr, port);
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
    FilesAskDialog done(kLoopback, {"a.csv"}, false, nullptr, printer.files()->port());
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
    FilesAskDialog waiting(kLoopback, {"a.csv"}, false, nullptr, printer.files()->port());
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
    FilesAskDialog dialog(kLoopback, {"a.csv"}, false, nullptr, printer.files()->port());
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
    // Refused by its header: the printer may go on sending, nothing is kept.
    FakeFileAnswer huge;
    huge.size = 0xFFFFFFFFu;
    QTest::newRow("bytes: a file announced beyond the bound")
        << QStringList {"a.csv", "e.txt"} << FetchBound {9, 64 * 1024 * 1024} << huge << QStringList {"a.csv"}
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

    FilesAskDialog dialog(kLoopback, names, false, nullptr, peer->port());
    dialog.setBound(bound);
    const QString label = boundReached ? kBound : kAllIn;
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
    QCOMPARE(outcome.bytes, bytes);
    QCOMPARE(outcome.boundReached, boundReached);
}

void TestFilesAskDialog::boundAppearance()
{
    TestWorkDir wd;
    FakePrinter printer;
    QVERIFY2(printer.start(), qPrintable(printer.errorString()));
    printer.files()->setFile("a.csv", "1,2\n");
    FilesAskDialog dialog(kLoopback, {"a.csv", "b.csv"}, false, nullptr, printer.files()->port());
    dialog.setBound({1, 1000});
    QTRY_COMPARE(labelText(&dialog), kBound);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog, kPatienceMs));
    checkFrame(&dialog, QStringLiteral("接收文件"));
    if (QTest::currentTestFailed())
        return;
    // Each line whole inside the label, the label inside the dialog.
    const QLabel *label = dialog.findChild<QLabel *>();
    for (const QString &line : kBound.split(QLatin1Char('\n')))
        QVERIFY2(label->fontMetrics().horizontalAdvance(line) <= label->contentsRect().width(), qPrintable(line));
    QVERIFY(label->height() >= label->sizeHint().height());
    QVERIFY(dialog.rect().contains(label->geometry()));
    QCOMPARE(buttonText(&dialog), kCancel);
    QVERIFY(saveScreenshot(&dialog, QStringLiteral("files_ask_bound")));
}

MARKHOST_TEST_MAIN(TestFilesAskDialog)
#include "tst_filesaskdialog.moc"
