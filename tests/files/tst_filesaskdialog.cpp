// The fetch dialog over a fetch against the fake printer on 127.0.0.1: what
// it shows (the file coming and its bar, a row for every file stored or
// refused, each with its reason and its kind's bound, the end and how it
// came), that its list scrolls inside the window however many files there
// are, and that closing it ends the fetch. What the fetch stores and
// refuses is tst_fetchtransfer's.
#include "TestMain.h"

#include "EventLogLines.h"
#include "FakePrinter.h"
#include "ModalDialogWatcher.h"
#include "PassTimers.h"
#include "Screenshots.h"
#include "TransferTestSupport.h"

#include "widgets/TextSize.h"
#include "files/FetchTransfer.h"
#include "files/FilesAskDialog.h"
#include "model/FileKinds.h"

#include <QScrollBar>

#include <memory>

namespace {

const QString kAllIn = QStringLiteral("所有文件接收完毕");
const QString kSome = QStringLiteral("接收结束，有文件未接收");
const QString kLost = QStringLiteral("连接已断开，传输未完成");
const QString kBound = QStringLiteral("已达自动接收上限\n其余文件未接收");
const QString kLoopback = QStringLiteral("127.0.0.1");
const QString kCancel = QStringLiteral("取消");
const QString kDone = QStringLiteral("完成");
const QString kTitle = QStringLiteral("接收文件");
// The silence as a hang guard; a last file settles soon.
const FetchTiming kTiming {kPatienceMs, 100};
constexpr qint64 kDataOver = FileKinds::kMaxDataFileBytes / 1024 + 1;
constexpr qint64 kFontOver = FileKinds::kMaxFontBytes / 1024 + 2;

// A fetch of the names from the fake printer, shown by its dialog.
struct Shown
{
    Shown(FakeFilePeer *peer, const QStringList &names, const FetchTiming &timing = kTiming)
        : transfer(kLoopback, names, false, peer->port(), timing)
    {
    }
    // Starts the fetch under the dialog.
    void start()
    {
        dialog = std::make_unique<FilesAskDialog>(&transfer);
        transfer.start();
    }

    FetchTransfer transfer;
    std::unique_ptr<FilesAskDialog> dialog;
};

// Each row's name and its result side by side, inside the list's width, the
// result whole.
void checkRowsFit(const QDialog *dialog)
{
    const auto *list = dialog->findChild<QTreeWidget *>();
    QVERIFY(list);
    QVERIFY(list->columnWidth(0) + list->columnWidth(1) <= list->viewport()->width());
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = list->topLevelItem(i);
        // With a few pixels of the cell's margins to spare.
        QVERIFY2(list->fontMetrics().horizontalAdvance(item->text(1)) + 8 <= list->columnWidth(1),
                 qPrintable(item->text(1)));
    }
}

} // namespace

class TestFilesAskDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void appearance();
    void fileComing();
    void endTexts_data();
    void endTexts();
    void namesEveryFile();
    void manyFilesScrollInside();
    void longNamesInTheList();
    void droppedAgainIsShown_data();
    void droppedAgainIsShown();
    void noAddress();
    void closeEndsTheFetch_data();
    void closeEndsTheFetch();
    void closedAsTheBoundStops();
    void thousandsOfNames();
};

// The program's text size, as its start sets it.
void TestFilesAskDialog::initTestCase()
{
    QFont font = QApplication::font();
    font.setPixelSize(TextSize::kProgram);
    QApplication::setFont(font);
}

void TestFilesAskDialog::appearance()
{
    TestWorkDir wd;
    FakePrinter printer;
    QVERIFY2(printer.start(), qPrintable(printer.errorString()));
    printer.files()->setFile("a.csv", "1,2\n");
    Shown s(printer.files(), {"a.csv"});
    s.start();
    QTRY_COMPARE(labelText(s.dialog.get()), kAllIn);

    QCOMPARE(progressBar(s.dialog.get())->value(), 4);
    QCOMPARE(progressBar(s.dialog.get())->maximum(), 4);
    QCOMPARE(buttonText(s.dialog.get()), kDone);
    QCOMPARE(listRows(s.dialog.get()), QStringList {"a.csv 已接收"});
    s.dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(s.dialog.get(), kPatienceMs));
    checkListFrame(s.dialog.get(), kTitle);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(saveScreenshot(s.dialog.get(), QStringLiteral("files_ask_done")));
}

// The file coming: its name in the label, its bytes on the bar, the button
// "取消".
void TestFilesAskDialog::fileComing()
{
    TestWorkDir wd;
    FakePrinter printer;
    QVERIFY2(printer.start(), qPrintable(printer.errorString()));
    const QByteArray font = patternBytes(150000, 5);
    printer.files()->setFile("b.ttf", font);
    FakeFileAnswer stalled;
    stalled.stallAfterContent = 1000;
    printer.files()->queueAnswer(stalled);
    Shown s(printer.files(), {"b.ttf"});
    s.start();
    QTRY_COMPARE(progressBar(s.dialog.get())->value(), 1000);
    QCOMPARE(progressBar(s.dialog.get())->maximum(), font.size());
    QCOMPARE(labelText(s.dialog.get()), QStringLiteral("接收文件中:b.ttf"));
    QCOMPARE(buttonText(s.dialog.get()), kCancel);
    QCOMPARE(listRows(s.dialog.get()), QStringList());
}

void TestFilesAskDialog::endTexts_data()
{
    // The names, the answer to the first request, the bound (files); the
    // label and button once it has ended, and the rows.
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<FakeFileAnswer>("answer");
    QTest::addColumn<int>("files");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("rows");

    const FakeFileAnswer whole;
    QTest::newRow("all in") << QStringList {"a.csv", "daily.csv"} << whole << 9 << kAllIn << kDone
                            << QStringList {"a.csv 已接收", "daily.csv 已接收"};
    QTest::newRow("some not") << QStringList {"A.TTF", "a.csv"} << whole << 9 << kSome << kDone
                              << QStringList {"A.TTF 文件无法保存", "a.csv 已接收"};
    FakeFileAnswer cut;
    cut.closeAfterContent = 3;
    QTest::newRow("connection lost") << QStringList {"a.csv", "daily.csv"} << cut << 9 << kLost << kCancel
                                     << QStringList();
    QTest::newRow("the bound") << QStringList {"a.csv", "daily.csv"} << whole << 1 << kBound << kCancel
                               << QStringList {"a.csv 已接收"};
}

// How the fetch ended, in the label, and the button: "完成" once every
// name was done with, "取消" when it stopped.
void TestFilesAskDialog::endTexts()
{
    QFETCH(QStringList, names);
    QFETCH(FakeFileAnswer, answer);
    QFETCH(int, files);
    QFETCH(QString, label);
    QFETCH(QString, button);
    QFETCH(QStringList, rows);

    TestWorkDir wd;
    FakePrinter printer;
    QVERIFY2(printer.start(), qPrintable(printer.errorString()));
    printer.files()->setFile("a.csv", "1,2\n");
    printer.files()->setFile("daily.csv", "3,4\n");
    printer.files()->queueAnswer(answer);
    Shown s(printer.files(), names);
    s.transfer.setBound({files, 1 << 20});
    s.start();
    QTRY_COMPARE(labelText(s.dialog.get()), label);
    QTRY_COMPARE(listRows(s.dialog.get()), rows);
    QCOMPARE(buttonText(s.dialog.get()), button);
    s.dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(s.dialog.get(), kPatienceMs));
    // Every line whole inside the label, the label inside the dialog.
    const QLabel *shown = s.dialog->findChild<QLabel *>();
    for (const QString &line : label.split(QLatin1Char('\n')))
        QVERIFY2(shown->fontMetrics().horizontalAdvance(line) <= shown->contentsRect().width(), qPrintable(line));
    QVERIFY(shown->height() >= shown->sizeHint().height());
    QVERIFY(s.dialog->rect().contains(shown->geometry()));
    if (label == kBound)
        QVERIFY(saveScreenshot(s.dialog.get(), QStringLiteral("files_ask_bound")));
}

// Every file stored and every file refused has a row of its own, in the
// order given, each with its own reason, and a file refused for its size
// with its own kind's bound: a data file's 4 MiB, a font's 256 MiB.
void TestFilesAskDialog::namesEveryFile()
{
    TestWorkDir wd;
    FakePrinter printer;
    QVERIFY2(printer.start(), qPrintable(printer.errorString()));
    FakeFilePeer *peer = printer.files();
    peer->setFile("a.csv", "1,2\n");
    peer->setFile("c.csv", "5,6\n");
    peer->setFile("x.csv", "7,8\n");
    FakeFileAnswer silent;
    silent.silent = true;
    peer->queueAnswer(FakeFileAnswer());
    peer->queueAnswer(silent);
    Shown s(peer, {"a.csv", "b.csv", "b.ttf", "A.TTF", "x.csv", "c.csv"});
    s.transfer.setListedSizes({{"b.csv", kDataOver}, {"b.ttf", kFontOver}});
    // Quiet once x.csv is asked for: given up soon, then the hang guard
    // again for the rest.
    QObject::connect(peer, &FakeFilePeer::requestReceived, &s.transfer, [&s](const QString &name) {
        if (name == QLatin1String("x.csv"))
            s.transfer.setTiming({300, kTiming.settleMs});
    });
    QObject::connect(&s.transfer, &FetchTransfer::outcomeChanged, &s.transfer, [&s] {
        for (const FetchedFile &file : s.transfer.outcome().results) {
            if (file.name == QLatin1String("x.csv"))
                s.transfer.setTiming(kTiming);
        }
    });
    s.start();
    const QStringList rows {
        "a.csv 已接收",
        "b.csv 文件过大，未接收（上限4 MiB）",
        "b.ttf 文件过大，未接收（上限256 MiB）",
        "A.TTF 文件无法保存",
        "x.csv 喷码机无响应，未接收",
        "c.csv 已接收",
    };
    QTRY_COMPARE(listRows(s.dialog.get()), rows);
    QTRY_COMPARE(labelText(s.dialog.get()), kSome);
    s.dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(s.dialog.get(), kPatienceMs));
    checkRowsFit(s.dialog.get());
    QVERIFY(saveScreenshot(s.dialog.get(), QStringLiteral("files_ask_mixed")));
}

// Many files: the list keeps its size inside the dialog, which stays inside
// the 800 x 480 window, and scrolls to show them all.
void TestFilesAskDialog::manyFilesScrollInside()
{
    TestWorkDir wd;
    FakePrinter printer;
    QVERIFY2(printer.start(), qPrintable(printer.errorString()));
    QStringList names;
    QList<FileEntry> listed;
    for (int i = 0; i < 41; ++i) {
        const QString name = QStringLiteral("line%1.csv").arg(i, 2, 10, QLatin1Char('0'));
        names.append(name);
        if (i % 3 == 0)
            listed.append({name, kDataOver});
        else
            printer.files()->setFile(name, QByteArray::number(i) + ",1\n");
    }
    Shown s(printer.files(), names);
    s.transfer.setListedSizes(listed);
    s.start();
    QTRY_COMPARE(labelText(s.dialog.get()), kSome);
    QCOMPARE(listRows(s.dialog.get()).size(), 41);
    QCOMPARE(listRows(s.dialog.get()).first(), QStringLiteral("line00.csv 文件过大，未接收（上限4 MiB）"));
    QCOMPARE(listRows(s.dialog.get()).last(), QStringLiteral("line40.csv 已接收"));
    s.dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(s.dialog.get(), kPatienceMs));
    checkListFrame(s.dialog.get(), kTitle);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(QRect(0, 0, 800, 480).contains(QRect(QPoint(0, 0), s.dialog->size())));
    auto *list = s.dialog->findChild<QTreeWidget *>();
    QVERIFY(list->verticalScrollBar()->isVisible());
    QVERIFY(list->verticalScrollBar()->maximum() > 0);
    checkRowsFit(s.dialog.get());
    QVERIFY(saveScreenshot(s.dialog.get(), QStringLiteral("files_ask_many")));
    // Scrolled to its end, the last file shows.
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    const QRect last = list->visualItemRect(list->topLevelItem(40));
    QVERIFY(list->viewport()->rect().contains(last));
    QVERIFY(saveScreenshot(s.dialog.get(), QStringLiteral("files_ask_many_end")));
}

// A name wider than its column gives way in its middle, its end (the
// extension) kept; the whole name is the row's tip.
void TestFilesAskDialog::longNamesInTheList()
{
    TestWorkDir wd;
    FakePrinter printer;
    QVERIFY2(printer.start(), qPrintable(printer.errorString()));
    const QString longData = QStringLiteral("Batch_Codes_Line04_20261213_night_shift_all_products.csv");
    printer.files()->setFile(longData, "1,2\n");
    const QString longBig = QStringLiteral("Batch_Codes_Line04_20261214_all_lines_all_products.csv");
    Shown s(printer.files(), {longData, longBig});
    s.transfer.setListedSizes({{longBig, kDataOver}});
    s.start();
    QTRY_COMPARE(labelText(s.dialog.get()), kSome);
    QCOMPARE(listRows(s.dialog.get()),
             (QStringList {longData + " 已接收", longBig + " 文件过大，未接收（上限4 MiB）"}));
    s.dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(s.dialog.get(), kPatienceMs));
    auto *list = s.dialog->findChild<QTreeWidget *>();
    QCOMPARE(list->textElideMode(), Qt::ElideMiddle);
    QCOMPARE(list->topLevelItem(0)->toolTip(0), longData);
    QVERIFY(list->fontMetrics().horizontalAdvance(longData) > list->columnWidth(0));
    checkRowsFit(s.dialog.get());
    QVERIFY(saveScreenshot(s.dialog.get(), QStringLiteral("files_ask_long_names")));
}

void TestFilesAskDialog::droppedAgainIsShown_data()
{
    // Whether the older file the last one replaced could be kept beside it
    // (a folder of its kept name in the way: no second name, no copy); its
    // row and the label once bytes followed it.
    QTest::addColumn<bool>("kept");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("label");
    QTest::newRow("the older file put back") << true << "a.csv 文件大小不符" << kSome;
    QTest::newRow("nothing of the older file kept") << false << "a.csv 已接收，其后有多余数据" << kAllIn;
}

// The last file shown as received, then bytes past its end: its row says
// what became of it.
void TestFilesAskDialog::droppedAgainIsShown()
{
    QFETCH(bool, kept);
    QFETCH(QString, row);
    QFETCH(QString, label);

    TestWorkDir wd;
    QVERIFY(wd.writeFile("config/datafile/a.csv", "older"));
    if (!kept)
        QVERIFY(wd.writeFile("config/datafile/.a.csv.kept/in the way", "x"));
    FakePrinter printer;
    QVERIFY2(printer.start(), qPrintable(printer.errorString()));
    printer.files()->setFile("a.csv", "1,2\n");
    Shown s(printer.files(), {"a.csv"});
    s.start();
    QTRY_COMPARE(listRows(s.dialog.get()), QStringList {"a.csv 已接收"});
    QTRY_COMPARE(labelText(s.dialog.get()), kAllIn);
    printer.files()->writeBack("MORE");
    QTRY_COMPARE(listRows(s.dialog.get()), QStringList {row});
    // Told once the file it replaced is back.
    QTRY_COMPARE(labelText(s.dialog.get()), label);
    QCOMPARE(buttonText(s.dialog.get()), kDone);
    QTRY_COMPARE(wd.readFile("config/datafile/a.csv"), kept ? QByteArray("older") : QByteArray("1,2\n"));
    if (kept)
        return;
    s.dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(s.dialog.get(), kPatienceMs));
    checkRowsFit(s.dialog.get());
    QVERIFY(saveScreenshot(s.dialog.get(), QStringLiteral("files_ask_stored_despite_surplus")));
}

void TestFilesAskDialog::noAddress()
{
    TestWorkDir wd;
    FakePrinter printer;
    QVERIFY2(printer.start(), qPrintable(printer.errorString()));
    FetchTransfer transfer(QString(), {"a.csv"}, false, printer.files()->port());
    transfer.start();
    // Shown after it has ended: the dialog says so all the same.
    FilesAskDialog dialog(&transfer);
    QCOMPARE(labelText(&dialog), QStringLiteral("未连接设备"));
    QVERIFY(passTimers(100));
    QCOMPARE(printer.files()->connectionCount(), 0);
    QCOMPARE(labelText(&dialog), QStringLiteral("未连接设备"));
    QCOMPARE(buttonText(&dialog), kCancel);
}

void TestFilesAskDialog::closeEndsTheFetch_data()
{
    QTest::addColumn<bool>("waitForTheEnd");
    QTest::newRow("\"完成\" once everything is in") << true;
    QTest::newRow("\"取消\" while an answer is awaited") << false;
}

// The button ends exec() rejected and the fetch where it is: its
// connection closes, and nothing more is asked for.
void TestFilesAskDialog::closeEndsTheFetch()
{
    QFETCH(bool, waitForTheEnd);

    TestWorkDir wd;
    FakePrinter printer;
    QVERIFY2(printer.start(), qPrintable(printer.errorString()));
    printer.files()->setFile("a.csv", "1,2\n");
    if (!waitForTheEnd) {
        FakeFileAnswer silent;
        silent.silent = true;
        printer.files()->queueAnswer(silent);
    }
    Shown s(printer.files(), {"a.csv", "daily.csv"});
    printer.files()->setFile("daily.csv", "3,4\n");
    s.start();
    ModalDialogWatcher watcher;
    watcher.onNext([&](QDialog *d) {
        QCOMPARE(d, s.dialog.get());
        if (waitForTheEnd)
            QTRY_COMPARE(buttonText(d), kDone);
        else
            QTRY_COMPARE(printer.files()->requests().size(), 1);
        QCOMPARE(buttonText(d), waitForTheEnd ? kDone : kCancel);
        ModalDialogWatcher::pressButton(d);
    });
    QCOMPARE(s.dialog->exec(), int(QDialog::Rejected));
    QCOMPARE(watcher.shown(), QStringList {"FilesAskDialog"});
    QTRY_COMPARE(printer.files()->openConnections(), 0);
    QCOMPARE(s.transfer.hasEnded(), true);
    QCOMPARE(s.transfer.state(), waitForTheEnd ? FetchTransfer::State::Done : FetchTransfer::State::Stopped);
    QCOMPARE(printer.files()->requests().size(), waitForTheEnd ? 2 : 1);
}

// Closed the moment the bound stops the fetch, while the last file it took
// is still being put in place: exec() returns once that file is in, so that
// whoever reads the outcome (the automatic fetch counting what it stored, a
// data file read at once) finds it, and the file, there.
void TestFilesAskDialog::closedAsTheBoundStops()
{
    TestWorkDir wd;
    FakePrinter printer;
    QVERIFY2(printer.start(), qPrintable(printer.errorString()));
    printer.files()->setFile("a.csv", "1,2\n");
    printer.files()->setFile("daily.csv", "3,4\n");
    printer.files()->setFile("x.csv", "5,6\n");
    Shown s(printer.files(), {"a.csv", "daily.csv", "x.csv"});
    s.transfer.setBound({2, 1 << 20});
    s.start();
    // The operator taps "取消" the moment the fetch stops, before its last
    // file is in.
    QObject::connect(&s.transfer, &FetchTransfer::ended, s.dialog.get(), [&s] { s.dialog->reject(); });
    QCOMPARE(s.dialog->exec(), int(QDialog::Rejected));
    QCOMPARE(s.transfer.outcome().stored, (QStringList {"a.csv", "daily.csv"}));
    QCOMPARE(filesBelow("config/datafile"), (QMap<QString, QByteArray> {{"a.csv", "1,2\n"}, {"daily.csv", "3,4\n"}}));
    QCOMPARE(listRows(s.dialog.get()), (QStringList {"a.csv 已接收", "daily.csv 已接收"}));
    QCOMPARE(printer.files()->requests(), (QStringList {"a.csv", "daily.csv"}));
}

// A printer listing thousands of names, each larger than a fetch stores:
// a row for each, in order, with its own reason; the event log keeps a few
// bounded lines for them, the first with their count.
void TestFilesAskDialog::thousandsOfNames()
{
    TestWorkDir wd;
    QVERIFY(wd.mkpath("config"));
    FakePrinter printer;
    QVERIFY2(printer.start(), qPrintable(printer.errorString()));
    constexpr int kNames = 2000;
    QStringList names;
    QList<FileEntry> listed;
    for (int i = 0; i < kNames; ++i) {
        names.append(QStringLiteral("%1.csv").arg(i, 4, 10, QLatin1Char('0')));
        listed.append({names.last(), 5000});
    }
    Shown s(printer.files(), names);
    s.transfer.setListedSizes(listed);
    s.start();
    QTRY_COMPARE(labelText(s.dialog.get()), kSome);
    const QStringList rows = listRows(s.dialog.get());
    QCOMPARE(rows.size(), kNames);
    for (int i = 0; i < kNames; ++i)
        QCOMPARE(rows.at(i), names.at(i) + QStringLiteral(" 文件过大，未接收（上限4 MiB）"));
    QCOMPARE(printer.files()->requests(), QStringList());

    const QStringList lines = eventLogLines();
    QCOMPARE(lines.size(), FetchTransfer::kPassedOverLines);
    // Newest first.
    QVERIFY2(lines.last().contains(QStringLiteral("File fetch refused 2000 names listed larger than a fetch stores "
                                                  "of their kind: 0000.csv: listed at 5000 KiB, more than the "
                                                  "4194304 bytes a fetch stores of such a file; 0001.csv")),
             qPrintable(lines.last()));
    int named = 0;
    for (const QString &line : lines) {
        // The time stamp before the text.
        QVERIFY2(line.size() <= FetchTransfer::kPassedOverLineChars + 20, qPrintable(line));
        named += line.count(QStringLiteral(": listed at 5000 KiB"));
    }
    QVERIFY(named > 0 && named < kNames);
    QVERIFY2(lines.first().endsWith(QStringLiteral(" (and %1 more, not named here)").arg(kNames - named)),
             qPrintable(lines.first()));
}

MARKHOST_TEST_MAIN(TestFilesAskDialog)
#include "tst_filesaskdialog.moc"
