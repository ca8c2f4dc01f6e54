// The send dialog against the fake printer on 127.0.0.1: what arrives, byte
// for byte, and what the dialog shows, for whole transfers, refused files,
// connections that fail or break, a printer that talks back, and the user
// closing or destroying the dialog.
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

#include <QElapsedTimer>

#include <memory>

namespace {

const QString kAllSent = QStringLiteral("所有文件发送完毕\n字体文件重启机器生效");
const QString kLost = QStringLiteral("连接已断开，传输未完成");
const QString kLoopback = QStringLiteral("127.0.0.1");

// A fake printer and a working directory, for each test function.
struct SendFixture
{
    SendFixture() { started = printer.start(); }

    // Writes a file of the size below the working directory; its full path.
    QString file(const QString &name, int size, int seed = 0)
    {
        wd.writeFile(name, patternBytes(size, seed));
        return wd.filePath(name);
    }

    // A sparse file of zeros, larger than all the socket buffers can hold
    // by default: while the printer does not take it all it is still going
    // out. Empty when it cannot be made.
    QString bigFile(qint64 size = 32 * 1024 * 1024)
    {
        QFile big(wd.filePath(QStringLiteral("big.ttf")));
        if (!big.open(QIODevice::WriteOnly) || !big.resize(size))
            return QString();
        return big.fileName();
    }

    TestWorkDir wd;
    FakePrinter printer;
    bool started = false;
    FakeFilePeer *peer() { return printer.files(); }
    quint16 port() { return printer.files()->port(); }
};

} // namespace

class TestFilesSendingDialog : public QObject
{
    Q_OBJECT
private slots:
    void oneFile_data();
    void oneFile();
    void threeFilesInOrder();
    void barChangesAtMostEvery50ms();
    void emptyList();
    void unreadableSecondPath();
    void refusedBeforeSending_data();
    void refusedBeforeSending();
    void noListener();
    void peerClosesMidFile();
    void peerTalksBack();
    void noAddress();
    void cancelEndsExecRejected_data();
    void cancelEndsExecRejected();
    void destroyedDuringThePause();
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
    const QString path = f.file("sub/数据.csv", size, 3);
    FilesSendingDialog dialog(kLoopback, {path}, f.port());
    QTRY_COMPARE(labelText(&dialog), kAllSent);

    const QByteArray content = patternBytes(size, 3);
    QCOMPARE(f.peer()->rawStreams(), QList<QByteArray> {FileTransferProtocol::sendHeader(path, size) + content});
    const QList<FakeSentFile> sent = f.peer()->sentFiles();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.at(0).name, QStringLiteral("数据.csv"));
    QCOMPARE(sent.at(0).size, quint32(size));
    QVERIFY(sent.at(0).bytes == content);
    QCOMPARE(progressBar(&dialog)->value(), value);
    QCOMPARE(progressBar(&dialog)->maximum(), maximum);
    QCOMPARE(buttonText(&dialog), QStringLiteral("取消"));
}

void TestFilesSendingDialog::threeFilesInOrder()
{
    SendFixture f;
    QVERIFY(f.started);
    const QList<QByteArray> contents {patternBytes(25000, 1), QByteArray(), patternBytes(10240, 2)};
    const QStringList names {"a.ttf", "b.csv", "c.txt"};
    QStringList paths;
    for (int i = 0; i < names.size(); ++i) {
        QVERIFY(f.wd.writeFile(names.at(i), contents.at(i)));
        paths.append(f.wd.filePath(names.at(i)));
    }
    FilesSendingDialog dialog(kLoopback, paths, f.port());
    // The label as each file is complete at the printer.
    QStringList labels;
    connect(f.peer(), &FakeFilePeer::fileReceived, this, [&] { labels.append(labelText(&dialog)); });
    QTRY_COMPARE(labelText(&dialog), kAllSent);

    QCOMPARE(labels.size(), 3);
    QCOMPARE(labels.at(0), QStringLiteral("发送文件中:a.ttf"));
    QCOMPARE(labels.at(1), QStringLiteral("发送文件中:b.csv"));
    // The third file's pause may or may not be over; it is never done earlier.
    QByteArray stream;
    for (int i = 0; i < paths.size(); ++i)
        stream += FileTransferProtocol::sendHeader(paths.at(i), contents.at(i).size()) + contents.at(i);
    QCOMPARE(f.peer()->rawStreams(), QList<QByteArray> {stream});
    QCOMPARE(f.peer()->connectionCount(), 1);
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
    FilesSendingDialog dialog(kLoopback, paths, f.port());
    QProgressBar *bar = progressBar(&dialog);
    QList<qint64> changedAt;
    QList<int> values;
    connect(bar, &QProgressBar::valueChanged, this, [&](int value) {
        changedAt.append(clock.elapsed());
        values.append(value);
    });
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
    FilesSendingDialog dialog(kLoopback, {}, f.port());
    QCOMPARE(labelText(&dialog), QString());
    QTRY_COMPARE(labelText(&dialog), kAllSent);
    QCOMPARE(f.peer()->connectionCount(), 1);
    QCOMPARE(f.peer()->rawStreams(), QList<QByteArray> {QByteArray()});
}

void TestFilesSendingDialog::unreadableSecondPath()
{
    SendFixture f;
    QVERIFY(f.started);
    const QString missing = f.wd.filePath("gone/b.csv");
    const QStringList paths {f.file("a.csv", 300), missing, f.file("c.csv", 5)};
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    FilesSendingDialog dialog(kLoopback, paths, f.port());
    QTRY_COMPARE(answers.boxes().size(), 1);

    const MessageBox::Request box = answers.boxes().at(0);
    QCOMPARE(box.kind, MessageBox::Kind::Warning);
    QCOMPARE(box.title, QString());
    QCOMPARE(box.text, QStringLiteral("打开文件失败:") + missing);
    QCOMPARE(box.buttons, QDialogButtonBox::StandardButtons(QDialogButtonBox::Ok));
    QCOMPARE(box.defaultButton, QDialogButtonBox::Ok);
    QCOMPARE(labelText(&dialog), QStringLiteral("发送文件中:a.csv"));

    // The printer then closes: the stopped transfer shows nothing new.
    f.peer()->closeConnections();
    QTRY_COMPARE(socketOf(&dialog)->state(), QAbstractSocket::UnconnectedState);
    QCOMPARE(labelText(&dialog), QStringLiteral("发送文件中:a.csv"));
    QCOMPARE(f.peer()->sentFiles().size(), 1);
    QCOMPARE(f.peer()->sentFiles().at(0).name, QStringLiteral("a.csv"));
    QVERIFY(f.peer()->sentFiles().at(0).complete);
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
    if (size >= 0) {
        QFile sparse(path);
        QVERIFY(sparse.open(QIODevice::WriteOnly));
        if (!sparse.resize(size))
            QSKIP("the file system makes no file of that size");
    }
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    FilesSendingDialog dialog(kLoopback, {path, f.file("next.csv", 4)}, f.port());
    QTRY_COMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().at(0).title, QString());
    QCOMPARE(answers.boxes().at(0).text, reason + ":" + path);

    f.peer()->closeConnections();
    QTRY_COMPARE(socketOf(&dialog)->state(), QAbstractSocket::UnconnectedState);
    QCOMPARE(f.peer()->rawStreams(), QList<QByteArray> {QByteArray()});
    QCOMPARE(labelText(&dialog), QString());
}

void TestFilesSendingDialog::noListener()
{
    TestWorkDir wd;
    const quint16 port = closedPort();
    QVERIFY(port != 0);
    FilesSendingDialog dialog(kLoopback, {wd.filePath("a.csv")}, port);
    QTRY_COMPARE(labelText(&dialog), QStringLiteral("无法连接喷码机"));
}

void TestFilesSendingDialog::peerClosesMidFile()
{
    SendFixture f;
    QVERIFY(f.started);
    const QString big = f.bigFile();
    QVERIFY(!big.isEmpty());
    f.peer()->setCloseAfterContent(30000);
    FilesSendingDialog dialog(kLoopback, {big, f.file("after.csv", 10)}, f.port());
    QTRY_COMPARE(labelText(&dialog), kLost);
    QVERIFY(!f.peer()->sentFiles().at(0).complete);
    QCOMPARE(f.peer()->sentFiles().size(), 1);
}

void TestFilesSendingDialog::peerTalksBack()
{
    SendFixture f;
    QVERIFY(f.started);
    const QString big = f.bigFile();
    QVERIFY(!big.isEmpty());
    // The printer stops reading, so the file stays on its way, and writes
    // back more than the socket buffers hold.
    f.peer()->holdReading(true);
    FilesSendingDialog dialog(kLoopback, {big}, f.port());
    QTRY_COMPARE(labelText(&dialog), QStringLiteral("发送文件中:big.ttf"));
    f.peer()->writeBack(QByteArray(16 * 1024 * 1024, 'r'));
    QTRY_COMPARE(f.peer()->bytesWaiting(), qint64(0));

    f.peer()->closeConnections();
    QTRY_COMPARE(labelText(&dialog), kLost);
}

void TestFilesSendingDialog::noAddress()
{
    SendFixture f;
    QVERIFY(f.started);
    FilesSendingDialog dialog(QString(), {f.file("a.csv", 3)}, f.port());
    QCOMPARE(labelText(&dialog), QStringLiteral("未连接设备"));
    QVERIFY(passTimers(100));
    QCOMPARE(f.peer()->connectionCount(), 0);
    QCOMPARE(labelText(&dialog), QStringLiteral("未连接设备"));
}

void TestFilesSendingDialog::cancelEndsExecRejected_data()
{
    QTest::addColumn<bool>("waitForTheEnd");
    QTest::newRow("while connected, before the end") << false;
    QTest::newRow("after the final text") << true;
}

void TestFilesSendingDialog::cancelEndsExecRejected()
{
    QFETCH(bool, waitForTheEnd);

    SendFixture f;
    QVERIFY(f.started);
    if (!waitForTheEnd)
        f.peer()->holdReading(true);
    const QString big = waitForTheEnd ? f.bigFile(100) : f.bigFile();
    QVERIFY(!big.isEmpty());
    FilesSendingDialog dialog(kLoopback, {big}, f.port());
    ModalDialogWatcher watcher;
    watcher.onNext([&](QDialog *d) {
        QCOMPARE(d, &dialog);
        QTRY_COMPARE(labelText(d), waitForTheEnd ? kAllSent : QStringLiteral("发送文件中:big.ttf"));
        QCOMPARE(buttonText(d), QStringLiteral("取消"));
        ModalDialogWatcher::pressButton(d);
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QCOMPARE(watcher.shown(), QStringList {"FilesSendingDialog"});
}

void TestFilesSendingDialog::destroyedDuringThePause()
{
    SendFixture f;
    QVERIFY(f.started);
    auto dialog = std::make_unique<FilesSendingDialog>(kLoopback, QStringList {f.file("empty.csv", 0), f.file("b.csv", 9)},
                                                       f.port());
    // An empty file ends at the header's written-notification; this slot
    // runs after the dialog's own, so the pause has begun.
    QTcpSocket *socket = socketOf(dialog.get());
    bool destroyed = false;
    connect(socket, &QTcpSocket::bytesWritten, this, [&] {
        if (!destroyed) {
            destroyed = true;
            dialog.release()->deleteLater();
        }
    });
    QTRY_VERIFY(destroyed);
    QTRY_COMPARE(f.peer()->openConnections(), 0);
    QVERIFY(passTimers(3 * FileTransferProtocol::kPauseMs));
    QCOMPARE(f.peer()->sentFiles().size(), 1);
    QCOMPARE(f.peer()->sentFiles().at(0).name, QStringLiteral("empty.csv"));
}

void TestFilesSendingDialog::appearance()
{
    SendFixture f;
    QVERIFY(f.started);
    FilesSendingDialog dialog(kLoopback, {f.file("a.ttf", 20000)}, f.port());
    QTRY_COMPARE(labelText(&dialog), kAllSent);

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog, kPatienceMs));
    checkFrame(&dialog, QStringLiteral("发送文件"));
    if (QTest::currentTestFailed())
        return;
    QVERIFY(saveScreenshot(&dialog, QStringLiteral("files_sending_done")));
}

MARKHOST_TEST_MAIN(TestFilesSendingDialog)
#include "tst_filessendingdialog.moc"
