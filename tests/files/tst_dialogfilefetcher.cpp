// The fetch dialog behind the printer file list's fetch, wired as the
// program wires it: the hub on a link to the fake printer on 127.0.0.1, the
// list's fetcher made by dialogFileFetcher() for the fake's file port.
// Missing fonts and data files open the real dialog, which stores them; one
// automatic fetch at a time, none for names the dialog would refuse, one
// per connection until the operator asks for files, within its bound, and
// one can open over a send dialog that is still open. No fetch, automatic,
// a panel's or the operator's, stores a data file larger than the program
// reads, or a stream past its announced size, and such a file ends that
// file only; the printer link going down ends the fetch.
#include "TestMain.h"

#include "EventLogLines.h"
#include "FakePrinter.h"
#include "FetchTestSupport.h"
#include "HubFixture.h"
#include "LoopbackLink.h"
#include "ModalDialogWatcher.h"
#include "PassTimers.h"
#include "PrinterRequests.h"
#include "PrinterSimulator.h"
#include "TransferTestSupport.h"

#include "files/DialogFileFetcher.h"
#include "files/FilesAskDialog.h"
#include "files/FilesOperatorWidget.h"
#include "files/FilesSendingDialog.h"
#include "files/SendTransfer.h"
#include "model/CommUI.h"
#include "model/DevFileList.h"
#include "model/DevParam.h"
#include "model/FileKinds.h"
#include "model/HubLink.h"

#include <QJsonArray>
#include <QTableWidget>
#include <QTemporaryDir>

#include <memory>

namespace {

const QString kAllIn = QStringLiteral("所有文件接收完毕");

QJsonObject report(const char *list, const QStringList &names)
{
    QJsonArray array;
    for (const QString &name : names)
        array.append(QJsonObject {{"name", name}, {"size", 4}});
    return QJsonObject {{QLatin1String(list), array}};
}

// The hub on a connected link to the fake printer, its file list fetching
// through the real dialog from the fake's file port.
class WiredHub
{
public:
    WiredHub()
    {
        if (!printer.start())
            return;
        CommUI::Config config = steadyLinkTiming(20);
        config.discoveryAddress = QHostAddress(QHostAddress::LocalHost);
        config.discoveryPort = printer.discovery()->port();
        config.linkPort = printer.link()->port();
        link = std::make_unique<CommUI>(config);
        hubLink = std::make_unique<HubLink>(f.hub, link.get());
        hubLink->connectToLink();
        list()->setFileFetcher(dialogFileFetcher(link.get(), printer.files()->port(), kTiming));
        started = true;
    }

    DevFileList *list() { return f.hub->fileList(); }
    // Ends the link and starts making it again.
    bool linkAgain()
    {
        link->disConnect();
        // Until the socket is closed for good no new connection is made.
        return QTest::qWaitFor([this] { return link->socketState() == QAbstractSocket::UnconnectedState; },
                               kPatienceMs)
               && link->connectPrinter(QStringLiteral("127.0.0.1"));
    }
    FakeFilePeer *peer() { return printer.files(); }
    // The file page on the hub's data files, fetching from the fake's peer.
    void showDataFiles(FilesOperatorWidget &page)
    {
        page.setHub(f.hub);
        page.setTransferPort(peer()->port());
        page.setFetchTiming(kTiming);
        page.updateTable(3);
    }

    HubFixture f;
    FakePrinter printer;
    std::unique_ptr<CommUI> link;
    std::unique_ptr<HubLink> hubLink;
    bool started = false;
};

// Waits in the dialog until every file is in, then closes it with "完成".
void finish(QDialog *dialog)
{
    QTRY_COMPARE(labelText(dialog), kAllIn);
    ModalDialogWatcher::pressButton(dialog);
}

} // namespace

class TestDialogFileFetcher : public QObject
{
    Q_OBJECT
private slots:
    void missingFontFetched();
    void refusedNamesOpenNoDialog_data();
    void refusedNamesOpenNoDialog();
    void dataFilesAsThePanelsFetchThem();
    void fetchOverASendDialog();
    void undeliveredFileOncePerConnection_data();
    void undeliveredFileOncePerConnection();
    void newNameInEachReply_data();
    void newNameInEachReply();
    void boundStopsTheAutomaticFetch_data();
    void boundStopsTheAutomaticFetch();
    void tooLargeForEveryFetch_data();
    void tooLargeForEveryFetch();
    void simulatedPrinterListingInKibibytes_data();
    void simulatedPrinterListingInKibibytes();
    void linkLostEndsTheFetch();
};

void TestDialogFileFetcher::missingFontFetched()
{
    WiredHub w;
    QVERIFY2(w.started, qPrintable(w.printer.errorString()));
    w.peer()->setFile("a.ttf", "font bytes");
    w.peer()->setFile("c.ttf", "other font");
    ModalDialogWatcher watcher;
    bool secondReportApplied = false;
    watcher.onNext([&](QDialog *d) {
        QVERIFY(qobject_cast<FilesAskDialog *>(d));
        QVERIFY(d->parentWidget() == nullptr);
        QTRY_COMPARE(labelText(d), kAllIn);
        // Another report while this fetch is open opens no second dialog.
        secondReportApplied = w.list()->receive(report("fontList", {"a.ttf", "c.ttf"}));
        QVERIFY(passTimers(2 * DevFileList::DefaultFetchDelayMs));
        ModalDialogWatcher::pressButton(d);
    });

    w.printer.link()->queueReply(FakeReply::frame({{"FileList", report("fontList", {"a.ttf"})}}));
    QVERIFY(w.link->connectPrinter(QStringLiteral("127.0.0.1")));
    QTRY_COMPARE(watcher.shown(), QStringList {"FilesAskDialog"});
    QTRY_COMPARE(watcher.pending(), 0);
    QVERIFY(secondReportApplied);
    QCOMPARE(w.f.wd.readFile("userdata/fonts/a.ttf"), QByteArray("font bytes"));
    QCOMPARE(w.peer()->requests(), QStringList {"a.ttf"});

    // Once closed: with the font present, a later report fetches nothing.
    QVERIFY(w.list()->receive(report("fontList", {"a.ttf"})));
    QVERIFY(passTimers(2 * DevFileList::DefaultFetchDelayMs));
    QCOMPARE(watcher.shown().size(), 1);
    QCOMPARE(w.peer()->requests(), QStringList {"a.ttf"});
}

void TestDialogFileFetcher::refusedNamesOpenNoDialog_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("upper-case extension") << "A.TTF";
    QTest::newRow("two dots") << "a.b.ttf";
    QTest::newRow("name of 256 bytes") << QString(84, QChar(0x5B57)) + ".ttf"; // 252 + 4
}

void TestDialogFileFetcher::refusedNamesOpenNoDialog()
{
    QFETCH(QString, name);

    WiredHub w;
    QVERIFY2(w.started, qPrintable(w.printer.errorString()));
    w.list()->setFetchDelay(20);
    QVERIFY(w.link->connectPrinter(QStringLiteral("127.0.0.1")));
    QTRY_VERIFY(CommUI::isConnected());
    ModalDialogWatcher watcher;
    QVERIFY(w.list()->receive(report("fontList", {name})));
    QVERIFY(passTimers(100));
    QCOMPARE(watcher.shown(), QStringList());
    QCOMPARE(w.peer()->connectionCount(), 0);
}

void TestDialogFileFetcher::dataFilesAsThePanelsFetchThem()
{
    WiredHub w;
    QVERIFY2(w.started, qPrintable(w.printer.errorString()));
    w.list()->setFetchDelay(20);
    w.peer()->setFile("d.csv", "1,2\n");
    w.peer()->setFile("D.CSV", "3,4\n");
    QVERIFY(w.link->connectPrinter(QStringLiteral("127.0.0.1")));
    QTRY_VERIFY(CommUI::isConnected());
    ModalDialogWatcher watcher;
    watcher.onNext(finish);
    watcher.onNext(finish);

    // The automatic fetch ...
    QVERIFY(w.list()->receive(report("dataList", {"D.CSV", "d.csv"})));
    QTRY_COMPARE(watcher.pending(), 1);
    QCOMPARE(w.peer()->requests(), QStringList {"d.csv"});

    // ... and a data-file panel's, through the list's own missing names.
    QVERIFY(QFile::remove("config/datafile/d.csv"));
    QCOMPARE(w.list()->missingDataFiles(), QStringList {"d.csv"});
    w.list()->fetch(w.list()->missingDataFiles());
    QCOMPARE(watcher.pending(), 0);
    QCOMPARE(w.peer()->requests(), (QStringList {"d.csv", "d.csv"}));
    QCOMPARE(filesBelow("config/datafile"), (QMap<QString, QByteArray> {{"d.csv", "1,2\n"}}));

}

void TestDialogFileFetcher::fetchOverASendDialog()
{
    WiredHub w;
    QVERIFY2(w.started, qPrintable(w.printer.errorString()));
    w.list()->setFetchDelay(20);
    w.peer()->setFile("c.ttf", "fetched font");
    QVERIFY(w.f.wd.writeFile("send.csv", patternBytes(30000, 4)));
    QVERIFY(w.link->connectPrinter(QStringLiteral("127.0.0.1")));
    QTRY_VERIFY(CommUI::isConnected());

    SendTransfer send(QStringLiteral("127.0.0.1"), {w.f.wd.filePath("send.csv")}, w.peer()->port());
    FilesSendingDialog sending(&send);
    send.start();
    ModalDialogWatcher watcher;
    int openDuringFetch = 0;
    watcher.onNext([&](QDialog *d) {
        // A report comes in while the send dialog is open: the fetch opens over it.
        QVERIFY(w.list()->receive(report("fontList", {"c.ttf"})));
        QTRY_COMPARE(watcher.shown().size(), 2);
        QTRY_COMPARE(watcher.pending(), 0);
        QTRY_COMPARE(labelText(d), QStringLiteral("所有文件发送完毕\n字体文件重启机器生效"));
        ModalDialogWatcher::pressButton(d);
    });
    watcher.onNext([&](QDialog *d) {
        QTRY_COMPARE(labelText(d), kAllIn);
        openDuringFetch = w.peer()->openConnections();
        ModalDialogWatcher::pressButton(d);
    });
    QCOMPARE(sending.exec(), int(QDialog::Rejected));

    QCOMPARE(watcher.shown(), (QStringList {"FilesSendingDialog", "FilesAskDialog"}));
    QCOMPARE(openDuringFetch, 2);
    QCOMPARE(w.peer()->connectionCount(), 2);
    QCOMPARE(w.f.wd.readFile("userdata/fonts/c.ttf"), QByteArray("fetched font"));
    QCOMPARE(w.peer()->sentFiles().size(), 1);
    QVERIFY(w.peer()->sentFiles().at(0).bytes == patternBytes(30000, 4));
}

void TestDialogFileFetcher::undeliveredFileOncePerConnection_data()
{
    // How the printer fails to deliver the file it lists, and the label the
    // dialog then shows; empty: it keeps waiting for the answer.
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("label");
    QTest::newRow("silent") << "silent" << QString();
    QTest::newRow("answering another name") << "other name" << QStringLiteral("接收结束，有文件未接收\na.csv 文件无法保存");
    QTest::newRow("transfer port closed") << "port closed" << QStringLiteral("无法连接喷码机");
}

// The printer lists a data file in every reply and never delivers it: the
// fetch dialog opens once on a connection, and once the user has closed it
// further replies open none; the next connection asks once again.
void TestDialogFileFetcher::undeliveredFileOncePerConnection()
{
    QFETCH(QString, failure);
    QFETCH(QString, label);

    WiredHub w;
    QVERIFY2(w.started, qPrintable(w.printer.errorString()));
    w.list()->setFetchDelay(20);
    if (failure == QLatin1String("other name")) {
        w.peer()->setFile("a.csv", "1,2\n");
        FakeFileAnswer renamed;
        renamed.name.emplace(QStringLiteral("b.csv"));
        for (int connection = 0; connection < 2; ++connection)
            w.peer()->queueAnswer(renamed);
    } else if (failure == QLatin1String("port closed")) {
        w.list()->setFileFetcher(dialogFileFetcher(w.link.get(), closedPort(), kTiming));
    }
    // As the printer repeats its lists with every reply.
    w.printer.link()->setDefaultReply(FakeReply::frame({{"FileList", report("dataList", {"a.csv"})}}));

    ModalDialogWatcher watcher;
    for (int connection = 1; connection <= 2; ++connection) {
        watcher.onNext([&](QDialog *d) {
            if (label.isEmpty())
                QTRY_COMPARE(w.peer()->requests().size(), connection);
            else
                QTRY_COMPARE(fetchView(d), label);
            // Replies go on while the dialog is open.
            QVERIFY(PrinterRequests(w.printer.link()).waitForLater(2));
            ModalDialogWatcher::pressButton(d);
        });
        QVERIFY(w.link->connectPrinter(QStringLiteral("127.0.0.1")));
        QTRY_COMPARE(watcher.shown().size(), connection);
        QTRY_COMPARE(watcher.pending(), 0);

        // Closed: the replies that follow, each listing the file, open none.
        QVERIFY(PrinterRequests(w.printer.link()).waitForLater(5));
        QVERIFY(passTimers(100));
        QCOMPARE(watcher.shown().size(), connection);
        QVERIFY(CommUI::isConnected());
        QVERIFY(!QFile::exists("config/datafile/a.csv"));

        // Until the socket is closed for good a new connection is not made.
        w.link->disConnect();
        QTRY_COMPARE(w.link->socketState(), QAbstractSocket::UnconnectedState);
    }
    const QStringList asked = failure == QLatin1String("port closed") ? QStringList() : QStringList {"a.csv", "a.csv"};
    QCOMPARE(w.peer()->requests(), asked);
}

void TestDialogFileFetcher::newNameInEachReply_data()
{
    // Whether the printer's file peer delivers every file it names.
    QTest::addColumn<bool>("delivered");
    QTest::newRow("delivered") << true;
    QTest::newRow("never delivered") << false;
}

// The printer names a new data file in each reply, and delivers it or not:
// once the user has closed the automatic fetch, with "完成" or "取消", the
// replies that follow open no dialog on that connection. Fetching on the
// file page lets the automatic fetch go on; so does a new connection.
void TestDialogFileFetcher::newNameInEachReply()
{
    QFETCH(bool, delivered);

    WiredHub w;
    QVERIFY2(w.started, qPrintable(w.printer.errorString()));
    w.list()->setFetchDelay(20);
    FakeLinkServer *printerLink = w.printer.link();
    int replies = 0;
    QObject::connect(printerLink, &FakeLinkServer::frameReceived, printerLink, [&] {
        const QString name = QStringLiteral("r%1.csv").arg(replies++);
        printerLink->queueReply(FakeReply::frame({{"FileList", report("dataList", {name})}}));
    });
    if (delivered) {
        w.peer()->setFileSource([](const QString &name) -> std::optional<QByteArray> {
            return QStringLiteral("%1,1\n").arg(name).toUtf8();
        });
    }

    ModalDialogWatcher watcher;
    // Closes once the dialog has asked for its one file, the file is in when
    // the printer delivers, and replies went on.
    int dialogs = 0;
    const auto closeWhenAsked = [&](QDialog *d) {
        ++dialogs;
        QTRY_COMPARE(w.peer()->requests().size(), dialogs);
        if (delivered)
            QTRY_COMPARE(labelText(d), kAllIn);
        const int before = replies;
        QTRY_VERIFY(replies > before + 2);
        ModalDialogWatcher::pressButton(d);
    };
    // Replies, each naming a new file, go on and open no dialog.
    const auto noFurtherDialog = [&] {
        const int shown = watcher.shown().size();
        const int before = replies;
        QTRY_VERIFY(replies > before + 5);
        QVERIFY(passTimers(100));
        QCOMPARE(watcher.shown().size(), shown);
    };

    watcher.onNext(closeWhenAsked);
    QVERIFY(w.link->connectPrinter(QStringLiteral("127.0.0.1")));
    QTRY_COMPARE(watcher.shown().size(), 1);
    QTRY_COMPARE(watcher.pending(), 0);
    noFurtherDialog();
    if (QTest::currentTestFailed())
        return;

    // The user fetches the listed file on the file page: that dialog, then
    // the automatic fetch for a file a later reply names.
    FilesOperatorWidget page;
    w.showDataFiles(page);
    QCOMPARE(page.tableWidget->rowCount(), 1);
    page.tableViewClick(0, 0);
    const QStringList ticked = page.tickedNames();
    QCOMPARE(ticked.size(), 1);
    watcher.onNext(closeWhenAsked);
    watcher.onNext(closeWhenAsked);
    page.export_Button_Clicked();
    QTRY_COMPARE(watcher.shown().size(), 3);
    QTRY_COMPARE(watcher.pending(), 0);
    QCOMPARE(w.peer()->requests().at(1), ticked.first());
    noFurtherDialog();
    if (QTest::currentTestFailed())
        return;

    // A new connection: one automatic fetch again.
    watcher.onNext(closeWhenAsked);
    QVERIFY(w.linkAgain());
    QTRY_COMPARE(watcher.shown().size(), 4);
    QTRY_COMPARE(watcher.pending(), 0);
    noFurtherDialog();

    QCOMPARE(watcher.shown(), QStringList({"FilesAskDialog", "FilesAskDialog", "FilesAskDialog", "FilesAskDialog"}));
    const QStringList requests = w.peer()->requests();
    QCOMPARE(requests.size(), 4);
    // One file for each dialog, nothing else.
    QMap<QString, QByteArray> stored;
    for (const QString &name : requests) {
        if (delivered)
            stored.insert(name, QStringLiteral("%1,1\n").arg(name).toUtf8());
    }
    QCOMPARE(filesBelow("config/datafile"), stored);
    QCOMPARE(eventLogLines(), QStringList());
}

void TestDialogFileFetcher::boundStopsTheAutomaticFetch_data()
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
void TestDialogFileFetcher::boundStopsTheAutomaticFetch()
{
    QFETCH(int, listed);
    QFETCH(int, size);
    QFETCH(qint64, boundBytes);
    QFETCH(int, stored);
    QFETCH(int, requested);
    QFETCH(QString, logged);

    WiredHub w;
    QVERIFY2(w.started, qPrintable(w.printer.errorString()));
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

void TestDialogFileFetcher::tooLargeForEveryFetch_data()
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
void TestDialogFileFetcher::tooLargeForEveryFetch()
{
    QFETCH(QString, fetch);
    QFETCH(qint64, listed);
    QFETCH(int, served);
    QFETCH(FakeFileAnswer, answer);
    QFETCH(QStringList, requests);
    QFETCH(QStringList, stored);
    QFETCH(QString, label);

    WiredHub w;
    QVERIFY2(w.started, qPrintable(w.printer.errorString()));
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

void TestDialogFileFetcher::simulatedPrinterListingInKibibytes_data()
{
    QTest::addColumn<QString>("fetch");
    QTest::newRow("operator") << "operator";
    QTest::newRow("automatic, on two connections") << "automatic";
}

// The simulated printer lists its files in KiB, a part KiB counted whole:
// a data file of 4 MiB and one byte is not fetched, whichever fetch asks for
// it, and the file listed after it is; on the next connection the automatic
// fetch brings a file added meanwhile and names the large one again.
void TestDialogFileFetcher::simulatedPrinterListingInKibibytes()
{
    QFETCH(QString, fetch);

    WiredHub w;
    QVERIFY2(w.started, qPrintable(w.printer.errorString()));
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

// The printer link goes down while the automatic fetch waits for the rest
// of a file that does not come: the dialog says the connection is lost at
// once, stores nothing of the file and asks for nothing more.
void TestDialogFileFetcher::linkLostEndsTheFetch()
{
    WiredHub w;
    QVERIFY2(w.started, qPrintable(w.printer.errorString()));
    w.list()->setFetchDelay(20);
    w.peer()->setFile("a.csv", patternBytes(5000, 1));
    w.peer()->setFile("b.csv", "1,2\n");
    FakeFileAnswer stalled;
    stalled.stallAfterContent = 1000;
    w.peer()->queueAnswer(stalled);
    w.printer.link()->setDefaultReply(FakeReply::frame({{"FileList", report("dataList", {"a.csv", "b.csv"})}}));

    ModalDialogWatcher watcher;
    QString shown;
    watcher.onNext([&](QDialog *d) {
        QTRY_COMPARE(progressBar(d)->value(), 1000);
        w.link->disConnect();
        QTRY_COMPARE(labelText(d), QStringLiteral("连接已断开，传输未完成"));
        shown = labelText(d);
        ModalDialogWatcher::pressButton(d);
    });
    QVERIFY(w.link->connectPrinter(QStringLiteral("127.0.0.1")));
    QTRY_COMPARE(watcher.shown().size(), 1);
    QTRY_COMPARE(watcher.pending(), 0);
    QCOMPARE(w.peer()->requests(), QStringList {"a.csv"});
    QTRY_COMPARE(filesBelow("config/datafile"), (QMap<QString, QByteArray>()));
    QTRY_COMPARE(w.peer()->openConnections(), 0);
}

MARKHOST_TEST_MAIN(TestDialogFileFetcher)
#include "tst_dialogfilefetcher.moc"
