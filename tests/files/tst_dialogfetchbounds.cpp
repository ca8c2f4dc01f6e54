// What a fetch through the dialog behind the printer file list stores is
// bounded, wired as the program wires it (the hub on a link to the fake
// printer on 127.0.0.1, the list's fetcher made by dialogFileFetcher()): the
// automatic fetch stops at its bound per connection and says so; no fetch,
// automatic, a panel's or the operator's, stores a data file larger than
// the program reads, or a stream past its announced size, and such a file
// ends that file only, whether the printer lists it in KiB as the
// simulated printer does or announces it.
#include "TestMain.h"

#include "EventLogLines.h"
#include "ModalDialogWatcher.h"
#include "PassTimers.h"
#include "PrinterRequests.h"
#include "PrinterSimulator.h"
#include "TransferTestSupport.h"
#include "WiredHub.h"

#include "files/FilesOperatorWidget.h"
#include "model/DevFileList.h"
#include "model/FileKinds.h"

#include <QJsonArray>
#include <QTableWidget>
#include <QTemporaryDir>

class TestDialogFetchBounds : public QObject
{
    Q_OBJECT
private slots:
    void boundStopsTheAutomaticFetch_data();
    void boundStopsTheAutomaticFetch();
    void tooLargeForEveryFetch_data();
    void tooLargeForEveryFetch();
    void simulatedPrinterListingInKibibytes_data();
    void simulatedPrinterListingInKibibytes();
};

void TestDialogFetchBounds::boundStopsTheAutomaticFetch_data()
{
    // The printer lists this many data files of this size in every reply,
    // and delivers each; the bound (the program's own when its bytes are 0)
    // stops the fetch at `stored` files, after asking for `requested`, and
    // the log line says so.
    QTest::addColumn<int>("listed");
    QTest::addColumn<int>("size");
    QTest::addColumn<qint64>("boundBytes");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("requested");
    QTest::addColumn<QString>("logged");
    // The 33rd name is not asked for.
    QTest::newRow("by count") << 40 << 16 << qint64(0) << 32 << 32
                              << "bound of 32 files, 64.0 MiB per connection (stored: 32 files, 0.0 MiB)";
    // The third file is refused by its header. (The program's own 64 MiB
    // would take sixteen data files of 4 MiB to reach.)
    QTest::newRow("by size") << 5 << 40000 << qint64(100000) << 2 << 3
                             << "bound of 32 files, 0.1 MiB per connection (stored: 2 files, 0.1 MiB)";
}

// A printer that lists more files than the bound and delivers them: the
// automatic fetch stops at the bound and says so in the dialog and the event
// log; on that connection no automatic fetch follows, even after the
// operator has fetched on the file page; a new connection fetches the rest.
void TestDialogFetchBounds::boundStopsTheAutomaticFetch()
{
    QFETCH(int, listed);
    QFETCH(int, size);
    QFETCH(qint64, boundBytes);
    QFETCH(int, stored);
    QFETCH(int, requested);
    QFETCH(QString, logged);

    WiredHub w;
    QVERIFY2(w.started(), qPrintable(w.printer.errorString()));
    w.list()->setFetchDelay(20);
    if (boundBytes > 0)
        w.list()->setAutomaticFetchBound({DevFileList::DefaultAutoFetchFiles, boundBytes});
    QStringList names;
    for (int i = 0; i < listed; ++i)
        names << QStringLiteral("f%1.csv").arg(i, 2, 10, QLatin1Char('0'));
    const auto content = [size](const QString &name) { return name.toUtf8().leftJustified(size, '#'); };
    w.peer()->setFileSource([&](const QString &name) -> std::optional<QByteArray> { return content(name); });
    // Listed in KiB, a part KiB counted whole.
    QJsonArray list;
    for (const QString &name : names)
        list.append(QJsonObject {{"name", name}, {"size", (size + 1023) / 1024}});
    w.printer.link()->setDefaultReply(FakeReply::frame({{"FileList", QJsonObject {{"dataList", list}}}}));

    ModalDialogWatcher watcher;
    watcher.onNext([&](QDialog *d) {
        QStringList rows;
        for (int i = 0; i < stored; ++i)
            rows.append(names.at(i) + QStringLiteral(" 已接收"));
        QTRY_COMPARE(labelText(d), QStringLiteral("已达自动接收上限\n其余文件未接收"));
        QTRY_COMPARE(listRows(d), rows);
        QCOMPARE(buttonText(d), QStringLiteral("取消"));
        ModalDialogWatcher::pressButton(d);
    });
    QVERIFY(w.link->connectPrinter(QStringLiteral("127.0.0.1")));
    QTRY_COMPARE(watcher.shown().size(), 1);
    QTRY_COMPARE(watcher.pending(), 0);
    QCOMPARE(w.peer()->requests(), names.mid(0, requested));
    QMap<QString, QByteArray> expected;
    for (const QString &name : names.mid(0, stored))
        expected.insert(name, content(name));
    QCOMPARE(filesBelow("config/datafile"), expected);
    QVERIFY(w.list()->isAutomaticFetchBounded());
    QStringList lines = eventLogLines();
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(logged), qPrintable(lines.first()));

    // The operator fetches one of the rest on the file page: stored, beyond
    // the bound; the automatic fetch stays stopped.
    FilesOperatorWidget page;
    w.showDataFiles(page);
    QCOMPARE(page.tableWidget->rowCount(), listed);
    page.tableViewClick(stored, 0);
    watcher.onNext(finish);
    page.export_Button_Clicked();
    QTRY_COMPARE(watcher.pending(), 0);
    expected.insert(names.at(stored), content(names.at(stored)));
    QCOMPARE(filesBelow("config/datafile"), expected);
    QVERIFY(PrinterRequests(w.printer.link()).waitForLater(5));
    QVERIFY(passTimers(100));
    QCOMPARE(watcher.shown().size(), 2);
    QCOMPARE(eventLogLines().size(), 1);

    // A new connection fetches the rest, within a fresh bound.
    watcher.onNext(finish);
    QVERIFY(w.linkAgain());
    QTRY_COMPARE(watcher.shown().size(), 3);
    QTRY_COMPARE(watcher.pending(), 0);
    for (const QString &name : names)
        expected.insert(name, content(name));
    QCOMPARE(filesBelow("config/datafile"), expected);
    QVERIFY(!w.list()->isAutomaticFetchBounded());
    QCOMPARE(eventLogLines().size(), 1);
}

void TestDialogFetchBounds::tooLargeForEveryFetch_data()
{
    // Which fetch asks for "big.csv" and then "ok.csv"; the size the list
    // gives "big.csv", how many bytes the peer serves for it and how it
    // answers; what the printer is asked for, what is stored of the two
    // and what the dialog says.
    QTest::addColumn<QString>("fetch");
    QTest::addColumn<qint64>("listed");
    QTest::addColumn<int>("served");
    QTest::addColumn<FakeFileAnswer>("answer");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("label");

    const int bound = int(FileKinds::kMaxDataFileBytes);
    const FakeFileAnswer whole;
    FakeFileAnswer endless;
    endless.endless = true;
    FakeFileAnswer huge = endless;
    huge.size = 0xFFFFFFFFu;
    // Sizes listed in KiB; whatever becomes of big.csv, ok.csv is fetched.
    const QString tooLarge = QStringLiteral("接收结束，有文件未接收\nbig.csv 文件过大，未接收（上限4 MiB）\nok.csv 已接收");
    for (const char *fetch : {"automatic", "panel", "operator"}) {
        QTest::addRow("%s: listed one byte larger than read", fetch)
            << fetch << qint64(bound / 1024 + 1) << bound + 1 << whole << QStringList {"ok.csv"}
            << QStringList {"ok.csv"} << tooLarge;
        // Beyond an int: once read as 0, and asked for.
        QTest::addRow("%s: listed at 2^31 KiB, served small", fetch)
            << fetch << (qint64(1) << 31) << 12 << whole << QStringList {"ok.csv"} << QStringList {"ok.csv"}
            << tooLarge;
    }
    QTest::newRow("automatic: listed at 4294967295 KiB, served small")
        << "automatic" << qint64(4294967295LL) << 12 << whole << QStringList {"ok.csv"} << QStringList {"ok.csv"}
        << tooLarge;
    // The list says little; the reply tells.
    QTest::newRow("automatic: 4 GiB announced and streamed")
        << "automatic" << qint64(12) << 12 << huge << QStringList {"big.csv", "ok.csv"} << QStringList {"ok.csv"}
        << tooLarge;
    QTest::newRow("automatic: more announced than listed")
        << "automatic" << qint64(12) << 20 * 1024 << whole << QStringList {"big.csv", "ok.csv"}
        << QStringList {"ok.csv"} << QStringLiteral("接收结束，有文件未接收\nbig.csv 文件大小不符\nok.csv 已接收");
    QTest::newRow("panel: more than announced, without end")
        << "panel" << qint64(12) << 12 << endless << QStringList {"big.csv", "ok.csv"} << QStringList {"ok.csv"}
        << QStringLiteral("接收结束，有文件未接收\nbig.csv 文件大小不符\nok.csv 已接收");
    QTest::newRow("operator: the largest size read")
        << "operator" << qint64(bound / 1024) << bound << whole << QStringList {"big.csv", "ok.csv"}
        << QStringList {"big.csv", "ok.csv"} << kAllIn + "\nbig.csv 已接收\nok.csv 已接收";
}

// A data file larger than the program reads (listed so, or announced so by
// its reply), announced larger than listed, or one whose printer sends on
// past its size, is refused by whichever fetch asks for it: nothing of it is
// stored, the dialog names it and the event log has a line; the file after
// it is fetched all the same, and so is one of the largest size read.
void TestDialogFetchBounds::tooLargeForEveryFetch()
{
    QFETCH(QString, fetch);
    QFETCH(qint64, listed);
    QFETCH(int, served);
    QFETCH(FakeFileAnswer, answer);
    QFETCH(QStringList, requests);
    QFETCH(QStringList, stored);
    QFETCH(QString, label);

    WiredHub w;
    QVERIFY2(w.started(), qPrintable(w.printer.errorString()));
    const bool automatic = fetch == QLatin1String("automatic");
    // Only the fetch under test runs.
    w.list()->setFetchDelay(automatic ? 20 : 10 * kPatienceMs);
    const QMap<QString, QByteArray> content {{"big.csv", patternBytes(served, 8)}, {"ok.csv", "1,2\n"}};
    for (auto it = content.cbegin(); it != content.cend(); ++it)
        w.peer()->setFile(it.key(), it.value());
    w.peer()->queueAnswer(answer);
    const QJsonArray list {QJsonObject {{"name", "big.csv"}, {"size", listed}},
                           QJsonObject {{"name", "ok.csv"}, {"size", 4}}};
    w.printer.link()->setDefaultReply(FakeReply::frame({{"FileList", QJsonObject {{"dataList", list}}}}));

    ModalDialogWatcher watcher;
    QString shownLabel;
    watcher.onNext([&](QDialog *d) {
        QTRY_COMPARE(fetchView(d), label);
        shownLabel = fetchView(d);
        QCOMPARE(buttonText(d), QStringLiteral("完成"));
        // Refused by its reply: the dialog, not the printer, ended that
        // stream; the next file came on a new connection.
        const int cut = requests.size() > stored.size() ? 1 : 0;
        QCOMPARE(w.peer()->connectionCount(), 1 + cut);
        QTRY_COMPARE(w.peer()->openConnections(), 1);
        ModalDialogWatcher::pressButton(d);
    });
    QVERIFY(w.link->connectPrinter(QStringLiteral("127.0.0.1")));
    QTRY_COMPARE(w.list()->dataFileNames(), (QStringList {"big.csv", "ok.csv"}));
    if (fetch == QLatin1String("panel")) {
        w.list()->fetch(w.list()->missingDataFiles());
    } else if (fetch == QLatin1String("operator")) {
        FilesOperatorWidget page;
        w.showDataFiles(page);
        QCOMPARE(page.tableWidget->rowCount(), 2);
        page.tableViewClick(0, 0);
        page.tableViewClick(1, 0);
        page.export_Button_Clicked();
    }
    QTRY_COMPARE(watcher.shown(), QStringList {"FilesAskDialog"});
    QTRY_COMPARE(watcher.pending(), 0);
    QCOMPARE(shownLabel, label);
    QCOMPARE(w.peer()->requests(), requests);
    QMap<QString, QByteArray> expected;
    for (const QString &name : stored)
        expected.insert(name, content[name]);
    QCOMPARE(filesBelow("config/datafile"), expected);
    const QStringList lines = eventLogLines();
    QCOMPARE(lines.size(), label.startsWith(kAllIn) ? 0 : 1);
    if (!lines.isEmpty())
        QVERIFY2(lines.first().contains(QStringLiteral("big.csv")), qPrintable(lines.first()));
}

void TestDialogFetchBounds::simulatedPrinterListingInKibibytes_data()
{
    QTest::addColumn<QString>("fetch");
    QTest::newRow("operator") << "operator";
    QTest::newRow("automatic, on two connections") << "automatic";
}

// The simulated printer lists its files in KiB, a part KiB counted whole:
// a data file of 4 MiB and one byte is not fetched, whichever fetch asks for
// it, and the file listed after it is; on the next connection the automatic
// fetch brings a file added meanwhile and names the large one again.
void TestDialogFetchBounds::simulatedPrinterListingInKibibytes()
{
    QFETCH(QString, fetch);

    WiredHub w;
    QVERIFY2(w.started(), qPrintable(w.printer.errorString()));
    const bool automatic = fetch == QLatin1String("automatic");
    // Only the fetch under test runs.
    w.list()->setFetchDelay(automatic ? 20 : 10 * kPatienceMs);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QByteArray small = "1,2\n3,4\n";
    const auto put = [&folder](const QString &name, const QByteArray &bytes) {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    QVERIFY(put("big.csv", patternBytes(int(FileKinds::kMaxDataFileBytes) + 1, 3)));
    QVERIFY(put("small.csv", small));
    SimulatorOptions options;
    options.fileFolder = folder.path();
    PrinterSimulator simulator(&w.printer, options);
    QVERIFY2(simulator.isValid(), qPrintable(simulator.errorString()));

    const QString label = QStringLiteral("接收结束，有文件未接收\nbig.csv 文件过大，未接收（上限4 MiB）\nsmall.csv 已接收");
    QString shown;
    const auto closeOnceDone = [&](QDialog *d) {
        QTRY_COMPARE(buttonText(d), QStringLiteral("完成"));
        shown = fetchView(d);
        ModalDialogWatcher::pressButton(d);
    };
    ModalDialogWatcher watcher;
    watcher.onNext(closeOnceDone);
    QVERIFY(w.link->connectPrinter(QStringLiteral("127.0.0.1")));
    QTRY_COMPARE(w.list()->dataFileNames(), (QStringList {"big.csv", "small.csv"}));
    QCOMPARE(w.list()->dataList().first().size, qint64(4097));
    if (!automatic) {
        FilesOperatorWidget page;
        w.showDataFiles(page);
        page.tableViewClick(0, 0);
        page.tableViewClick(1, 0);
        page.export_Button_Clicked();
    }
    QTRY_COMPARE(watcher.shown().size(), 1);
    QTRY_COMPARE(watcher.pending(), 0);
    QCOMPARE(shown, label);
    QCOMPARE(w.peer()->requests(), QStringList {"small.csv"});
    QCOMPARE(filesBelow("config/datafile"), (QMap<QString, QByteArray> {{"small.csv", small}}));
    if (!automatic)
        return;

    // A file added: listed with the next reply; this connection's automatic
    // fetch has run.
    QVERIFY(put("small2.csv", "5,6\n"));
    QTRY_COMPARE(w.list()->dataFileNames(), (QStringList {"big.csv", "small.csv", "small2.csv"}));
    watcher.onNext(closeOnceDone);
    QVERIFY(w.linkAgain());
    QTRY_COMPARE(watcher.shown().size(), 2);
    QTRY_COMPARE(watcher.pending(), 0);
    QCOMPARE(shown, QStringLiteral("接收结束，有文件未接收\nbig.csv 文件过大，未接收（上限4 MiB）\nsmall2.csv 已接收"));
    QCOMPARE(w.peer()->requests(), (QStringList {"small.csv", "small2.csv"}));
    QCOMPARE(filesBelow("config/datafile"),
             (QMap<QString, QByteArray> {{"small.csv", small}, {"small2.csv", "5,6\n"}}));
}

MARKHOST_TEST_MAIN(TestDialogFetchBounds)
#include "tst_dialogfetchbounds.moc"
