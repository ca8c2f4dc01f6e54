// The fetch dialog behind the printer file list's fetch, wired as the
// program wires it: the hub on a link to the fake printer on 127.0.0.1, the
// list's fetcher made by dialogFileFetcher() for the fake's file port.
// Missing fonts and data files open the real dialog, which stores them; one
// automatic fetch at a time, none for names the dialog would refuse, one
// per connection until the operator asks for files, and one can open over a
// send dialog that is still open; the printer link going down ends the
// fetch. (What a fetch stores is bounded: tst_dialogfetchbounds.)
#include "TestMain.h"

#include "EventLogLines.h"
#include "ModalDialogWatcher.h"
#include "PassTimers.h"
#include "PrinterRequests.h"
#include "TransferTestSupport.h"
#include "WiredHub.h"

#include "files/FilesAskDialog.h"
#include "files/FilesOperatorWidget.h"
#include "files/FilesSendingDialog.h"
#include "files/SendTransfer.h"
#include "model/CommUI.h"
#include "model/DevFileList.h"

#include <QTableWidget>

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
    void linkLostEndsTheFetch();
};

void TestDialogFileFetcher::missingFontFetched()
{
    WiredHub w;
    QVERIFY2(w.started(), qPrintable(w.printer.errorString()));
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
    QVERIFY2(w.started(), qPrintable(w.printer.errorString()));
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
    QVERIFY2(w.started(), qPrintable(w.printer.errorString()));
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
    QVERIFY2(w.started(), qPrintable(w.printer.errorString()));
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
    QVERIFY2(w.started(), qPrintable(w.printer.errorString()));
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
    QVERIFY2(w.started(), qPrintable(w.printer.errorString()));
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

// The printer link goes down while the automatic fetch waits for the rest
// of a file that does not come: the dialog says the connection is lost at
// once, stores nothing of the file and asks for nothing more.
void TestDialogFileFetcher::linkLostEndsTheFetch()
{
    WiredHub w;
    QVERIFY2(w.started(), qPrintable(w.printer.errorString()));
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
