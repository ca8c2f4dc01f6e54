// The send dialog over a send to the fake printer on 127.0.0.1: what it
// shows (the file going out and the bar of its chunks the printer took,
// which changes at most every 50 ms, the end, a box for a file refused, a
// line for a connection that fails or breaks) and that the user closes it.
// What goes out is tst_sendtransfer's; a printer slower than the program
// is tst_slowprinter's.
#include "TestMain.h"

#include "FakePrinter.h"
#include "MessageBoxAnswerer.h"
#include "ModalDialogWatcher.h"
#include "PassTimers.h"
#include "Screenshots.h"
#include "TransferTestSupport.h"

#include "files/FileSendPacing.h"
#include "files/FileTransferProtocol.h"
#include "files/FilesSendingDialog.h"
#include "files/SendTransfer.h"

#include <QElapsedTimer>

#include <memory>

namespace {

const QString kAllSent = QStringLiteral("所有文件发送完毕\n字体文件重启机器生效");
const QString kLost = QStringLiteral("连接已断开，传输未完成");
const QString kLoopback = QStringLiteral("127.0.0.1");

// A send of the paths, shown by its dialog.
struct Shown
{
    Shown(const QString &address, const QStringList &paths, quint16 port, const SendTiming &timing = SendTiming())
        : transfer(address, paths, port, timing),
          dialog(&transfer)
    {
        transfer.start();
    }
    SendTransfer transfer;
    FilesSendingDialog dialog;
};

} // namespace

class TestFilesSendingDialog : public QObject
{
    Q_OBJECT
private slots:
    void oneFile_data();
    void oneFile();
    void fileNamesInOrder();
    void barChangesAtMostEvery50ms();
    void emptyList();
    void unreadableSecondPath();
    void refusedBeforeSending_data();
    void refusedBeforeSending();
    void connectionTexts();
    void noAddress();
    void cancelEndsExecRejected_data();
    void cancelEndsExecRejected();
    void appearance();
};

void TestFilesSendingDialog::oneFile_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("maximum");

    QTest::newRow("empty") << 0 << 0 << 1;
    QTest::newRow("one whole chunk") << 10240 << 1 << 2;
    QTest::newRow("one chunk and a byte") << 10241 << 2 << 2;
    QTest::newRow("two chunks and a byte") << 20481 << 3 << 3;
}

void TestFilesSendingDialog::oneFile()
{
    QFETCH(int, size);
    QFETCH(int, value);
    QFETCH(int, maximum);

    SendFixture f;
    QVERIFY(f.started);
    Shown s(kLoopback, {f.file("sub/数据.csv", size, 3)}, f.port());
    QTRY_COMPARE(labelText(&s.dialog), kAllSent);
    QTRY_COMPARE(progressBar(&s.dialog)->value(), value);
    QCOMPARE(progressBar(&s.dialog)->maximum(), maximum);
    QCOMPARE(buttonText(&s.dialog), QStringLiteral("取消"));
}

// The label names each file as it goes out.
void TestFilesSendingDialog::fileNamesInOrder()
{
    SendFixture f;
    QVERIFY(f.started);
    const QStringList paths {f.file("a.ttf", 25000, 1), f.file("b.csv", 0), f.file("c.txt", 10240, 2)};
    Shown s(kLoopback, paths, f.port());
    // The label as each file is complete at the printer.
    QStringList labels;
    connect(f.peer(), &FakeFilePeer::fileReceived, this, [&] { labels.append(labelText(&s.dialog)); });
    QTRY_COMPARE(labelText(&s.dialog), kAllSent);
    QTRY_COMPARE(labels.size(), 3);
    QCOMPARE(labels.at(0), QStringLiteral("发送文件中:a.ttf"));
    QCOMPARE(labels.at(1), QStringLiteral("发送文件中:b.csv"));
    // The third file's pause may or may not be over; it is never done earlier.
}

void TestFilesSendingDialog::barChangesAtMostEvery50ms()
{
    SendFixture f;
    QVERIFY(f.started);
    // Hundreds of chunks each, sent faster than 50 ms a chunk.
    const QList<int> sizes {3 * 1024 * 1024 + 5, 2 * 1024 * 1024};
    QStringList paths;
    for (int i = 0; i < sizes.size(); ++i)
        paths.append(f.file(QStringLiteral("f%1.bin").arg(i), sizes.at(i), i));
    // The bar is built with the dialog: its changes are timed from the start.
    QElapsedTimer clock;
    clock.start();
    SendTransfer transfer(kLoopback, paths, f.port());
    FilesSendingDialog dialog(&transfer);
    QProgressBar *bar = progressBar(&dialog);
    QList<qint64> changedAt;
    QList<int> values;
    connect(bar, &QProgressBar::valueChanged, this, [&](int value) {
        changedAt.append(clock.elapsed());
        values.append(value);
    });
    transfer.start();
    QTRY_COMPARE(labelText(&dialog), kAllSent);

    QCOMPARE(f.peer()->sentFiles().size(), 2);
    QVERIFY(f.peer()->sentFiles().at(1).complete);
    QVERIFY(!values.isEmpty());
    for (int i = 1; i < changedAt.size(); ++i) {
        // A precise timer may fire up to a millisecond early as the clock counts.
        QVERIFY2(changedAt.at(i) - changedAt.at(i - 1) >= FilesSendingDialog::kProgressMs - 1,
                 qPrintable(QStringLiteral("change %1 after %2 ms").arg(i).arg(changedAt.at(i) - changedAt.at(i - 1))));
    }
    // The last count is shown: every chunk of the last file.
    QCOMPARE(bar->value(), (sizes.last() + FileTransferProtocol::kChunkBytes - 1) / FileTransferProtocol::kChunkBytes);
    QCOMPARE(bar->maximum(), FileSendPacing::chunkMaximum(sizes.last()));
}

void TestFilesSendingDialog::emptyList()
{
    SendFixture f;
    QVERIFY(f.started);
    Shown s(kLoopback, {}, f.port());
    QCOMPARE(labelText(&s.dialog), QString());
    QTRY_COMPARE(labelText(&s.dialog), kAllSent);
}

void TestFilesSendingDialog::unreadableSecondPath()
{
    SendFixture f;
    QVERIFY(f.started);
    const QString missing = f.wd.filePath("gone/b.csv");
    const QStringList paths {f.file("a.csv", 300), missing, f.file("c.csv", 5)};
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    Shown s(kLoopback, paths, f.port());
    QTRY_COMPARE(answers.boxes().size(), 1);

    const MessageBox::Request box = answers.boxes().at(0);
    QCOMPARE(box.kind, MessageBox::Kind::Warning);
    QCOMPARE(box.title, QString());
    QCOMPARE(box.text, QStringLiteral("打开文件失败:") + missing);
    QCOMPARE(box.buttons, QDialogButtonBox::StandardButtons(QDialogButtonBox::Ok));
    QCOMPARE(box.defaultButton, QDialogButtonBox::Ok);
    QCOMPARE(labelText(&s.dialog), QStringLiteral("发送文件中:a.csv"));

    // The printer then closes: the stopped send shows nothing new.
    f.peer()->closeConnections();
    QTRY_COMPARE(socketOf(&s.transfer)->state(), QAbstractSocket::UnconnectedState);
    QCOMPARE(labelText(&s.dialog), QStringLiteral("发送文件中:a.csv"));
    QCOMPARE(answers.boxes().size(), 1);
}

void TestFilesSendingDialog::refusedBeforeSending_data()
{
    QTest::addColumn<QString>("name");   // last part of the path
    QTest::addColumn<qint64>("size");    // made sparse; -1: no file at all
    QTest::addColumn<QString>("reason");

    // "字" is three bytes of UTF-8.
    QTest::newRow("name of 256 bytes") << QString(84, QChar(0x5B57)) + "abcd" << qint64(-1) << "文件名过长";
    QTest::newRow("4 GiB") << "big.csv" << qint64(4294967296LL) << "文件过大";
}

void TestFilesSendingDialog::refusedBeforeSending()
{
    QFETCH(QString, name);
    QFETCH(qint64, size);
    QFETCH(QString, reason);

    SendFixture f;
    QVERIFY(f.started);
    const QString path = f.wd.filePath(name);
    if (size >= 0 && f.sparseFile(name, size).isEmpty())
        QSKIP("the file system makes no file of that size");
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    Shown s(kLoopback, {path, f.file("next.csv", 4)}, f.port());
    QTRY_COMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().at(0).title, QString());
    QCOMPARE(answers.boxes().at(0).text, reason + ":" + path);
    f.peer()->closeConnections();
    QTRY_COMPARE(socketOf(&s.transfer)->state(), QAbstractSocket::UnconnectedState);
    QCOMPARE(labelText(&s.dialog), QString());
    QCOMPARE(answers.boxes().size(), 1);
}

// A connection that cannot be made, one lost while a file goes out, and a
// printer that stops taking the file (quiet for the send's silence time,
// the hang guard until the file has begun going out).
void TestFilesSendingDialog::connectionTexts()
{
    SendFixture f;
    QVERIFY(f.started);
    const quint16 port = closedPort();
    QVERIFY(port != 0);
    Shown refused(kLoopback, {f.wd.filePath("a.csv")}, port);
    QTRY_COMPARE(labelText(&refused.dialog), QStringLiteral("无法连接喷码机"));

    const QString big = f.bigFile();
    QVERIFY(!big.isEmpty());
    f.peer()->setCloseAfterContent(30000);
    Shown lost(kLoopback, {big, f.file("after.csv", 10)}, f.port());
    QTRY_COMPARE(labelText(&lost.dialog), kLost);

    SendFixture g;
    QVERIFY(g.started);
    g.peer()->holdReading(true);
    Shown stalled(kLoopback, {g.bigFile(), g.file("after.csv", 10)}, g.port(), SendTiming {kPatienceMs});
    QTRY_COMPARE(labelText(&stalled.dialog), QStringLiteral("发送文件中:big.ttf"));
    stalled.transfer.setTiming({300});
    QTRY_COMPARE(labelText(&stalled.dialog), QStringLiteral("喷码机无响应，传输未完成"));
    QCOMPARE(buttonText(&stalled.dialog), QStringLiteral("取消"));
    stalled.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stalled.dialog, kPatienceMs));
    const auto *shown = stalled.dialog.findChild<QLabel *>();
    QVERIFY(shown->fontMetrics().horizontalAdvance(shown->text()) <= shown->contentsRect().width());
    QVERIFY(saveScreenshot(&stalled.dialog, QStringLiteral("files_sending_no_answer")));
}

void TestFilesSendingDialog::noAddress()
{
    SendFixture f;
    QVERIFY(f.started);
    Shown s(QString(), {f.file("a.csv", 3)}, f.port());
    QCOMPARE(labelText(&s.dialog), QStringLiteral("未连接设备"));
    QVERIFY(passTimers(100));
    QCOMPARE(f.peer()->connectionCount(), 0);
    QCOMPARE(labelText(&s.dialog), QStringLiteral("未连接设备"));
}

void TestFilesSendingDialog::cancelEndsExecRejected_data()
{
    QTest::addColumn<bool>("holdReading"); // the printer reads nothing
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("label");    // when the button is pressed

    QTest::newRow("while connected, before the end") << true << qint64(32 * 1024 * 1024)
                                                     << QStringLiteral("发送文件中:big.ttf");
    // Smaller than the system takes at once: written whole, not taken.
    QTest::newRow("while it waits for the printer") << true << qint64(400 * 1024)
                                                    << QStringLiteral("发送文件中:big.ttf\n等待喷码机接收...");
    QTest::newRow("after the final text") << false << qint64(100) << kAllSent;
}

void TestFilesSendingDialog::cancelEndsExecRejected()
{
    QFETCH(bool, holdReading);
    QFETCH(qint64, size);
    QFETCH(QString, label);

    SendFixture f;
    QVERIFY(f.started);
    // A small buffer: the printer's system takes little of what it does not read.
    QVERIFY(f.peer()->setReceiveBufferSize(4096));
    f.peer()->holdReading(holdReading);
    const QString big = f.bigFile(size);
    QVERIFY(!big.isEmpty());
    // A printer that reads nothing is waited for as long as the test waits.
    Shown s(kLoopback, {big}, f.port(), SendTiming {kPatienceMs});
    ModalDialogWatcher watcher;
    watcher.onNext([&](QDialog *d) {
        QCOMPARE(d, &s.dialog);
        QTRY_COMPARE(labelText(d), label);
        QCOMPARE(buttonText(d), QStringLiteral("取消"));
        ModalDialogWatcher::pressButton(d);
    });
    QCOMPARE(s.dialog.exec(), int(QDialog::Rejected));
    QCOMPARE(watcher.shown(), QStringList {"FilesSendingDialog"});
}

void TestFilesSendingDialog::appearance()
{
    SendFixture f;
    QVERIFY(f.started);
    Shown s(kLoopback, {f.file("a.ttf", 20000)}, f.port());
    QTRY_COMPARE(labelText(&s.dialog), kAllSent);

    s.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s.dialog, kPatienceMs));
    checkFrame(&s.dialog, QStringLiteral("发送文件"));
    if (QTest::currentTestFailed())
        return;
    QVERIFY(saveScreenshot(&s.dialog, QStringLiteral("files_sending_done")));
}

MARKHOST_TEST_MAIN(TestFilesSendingDialog)
#include "tst_filessendingdialog.moc"
