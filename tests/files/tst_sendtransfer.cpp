// The send itself, without a window, against the fake printer on
// 127.0.0.1: what arrives, byte for byte, and how the send ends, for whole
// transfers, refused files, connections that fail or break, a printer that
// talks back or stops reading, and a send destroyed in its pause.
#include "TestMain.h"

#include "FakePrinter.h"
#include "PassTimers.h"
#include "TransferTestSupport.h"

#include "files/FileSendPacing.h"
#include "files/FileTransferProtocol.h"
#include "files/SendTransfer.h"

#include <QSignalSpy>

#include <memory>

namespace {

const QString kLoopback = QStringLiteral("127.0.0.1");

// How the send ended: "done", "stopped: ...", "no printer"; "running"
// before it has.
QString ending(const SendTransfer &transfer)
{
    switch (transfer.state()) {
    case SendTransfer::State::Done: return QStringLiteral("done");
    case SendTransfer::State::NoPrinter: return QStringLiteral("no printer");
    case SendTransfer::State::Stopped: break;
    default: return QStringLiteral("running");
    }
    switch (transfer.stopReason()) {
    case SendTransfer::Stop::CannotConnect: return QStringLiteral("stopped: cannot connect");
    case SendTransfer::Stop::ConnectionLost: return QStringLiteral("stopped: connection lost");
    case SendTransfer::Stop::NoAnswer: return QStringLiteral("stopped: no answer");
    case SendTransfer::Stop::CannotOpen: return QStringLiteral("stopped: cannot open ") + transfer.stoppedAt();
    case SendTransfer::Stop::TooLarge: return QStringLiteral("stopped: too large ") + transfer.stoppedAt();
    case SendTransfer::Stop::NameTooLong: return QStringLiteral("stopped: name too long ") + transfer.stoppedAt();
    case SendTransfer::Stop::None: break;
    }
    return QStringLiteral("?");
}

} // namespace

class TestSendTransfer : public QObject
{
    Q_OBJECT
private slots:
    void oneFile_data();
    void oneFile();
    void threeFilesInOrder();
    void emptyList();
    void unreadableSecondPath();
    void refusedBeforeSending_data();
    void refusedBeforeSending();
    void noListener();
    void peerClosesMidFile();
    void peerTalksBack();
    void printerStopsReading_data();
    void printerStopsReading();
    void noAddress();
    void destroyedDuringThePause();
};

void TestSendTransfer::oneFile_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("chunks");
    QTest::addColumn<int>("maximum");

    QTest::newRow("empty") << 0 << 0 << 1;
    QTest::newRow("one whole chunk") << 10240 << 1 << 2;
    QTest::newRow("one chunk and a byte") << 10241 << 2 << 2;
    QTest::newRow("two chunks and a byte") << 20481 << 3 << 3;
}

// The header and the content, nothing else, and the chunks counted as they
// go out.
void TestSendTransfer::oneFile()
{
    QFETCH(int, size);
    QFETCH(int, chunks);
    QFETCH(int, maximum);

    SendFixture f;
    QVERIFY(f.started);
    const QString path = f.file("sub/数据.csv", size, 3);
    SendTransfer transfer(kLoopback, {path}, f.port());
    QSignalSpy started(&transfer, &SendTransfer::fileStarted);
    QSignalSpy written(&transfer, &SendTransfer::chunkWritten);
    QSignalSpy ended(&transfer, &SendTransfer::ended);
    transfer.start();
    QTRY_COMPARE(ending(transfer), QStringLiteral("done"));

    const QByteArray content = patternBytes(size, 3);
    QTRY_COMPARE(f.peer()->rawStreams(), QList<QByteArray> {FileTransferProtocol::sendHeader(path, size) + content});
    const QList<FakeSentFile> sent = f.peer()->sentFiles();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.at(0).name, QStringLiteral("数据.csv"));
    QCOMPARE(sent.at(0).size, quint32(size));
    QVERIFY(sent.at(0).bytes == content);
    QCOMPARE(started.count(), 1);
    QCOMPARE(started.at(0), (QList<QVariant> {QStringLiteral("数据.csv"), maximum}));
    QCOMPARE(written.count(), chunks);
    QCOMPARE(transfer.chunks(), chunks);
    QCOMPARE(transfer.chunkMaximum(), maximum);
    QCOMPARE(ended.count(), 1);
    // Done once the printer took it all, every chunk counted as taken.
    QCOMPARE(transfer.bytesTaken(), qint64(size));
    QCOMPARE(transfer.chunksTaken(), chunks);
    QVERIFY(!transfer.waitsForPrinter());
}

void TestSendTransfer::threeFilesInOrder()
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
    SendTransfer transfer(kLoopback, paths, f.port());
    // The file going out as each is complete at the printer.
    QStringList going;
    QString current;
    connect(&transfer, &SendTransfer::fileStarted, this, [&](const QString &name) { current = name; });
    connect(f.peer(), &FakeFilePeer::fileReceived, this, [&] { going.append(current); });
    transfer.start();
    QTRY_COMPARE(ending(transfer), QStringLiteral("done"));
    QTRY_COMPARE(going.size(), 3);
    QCOMPARE(going.at(0), QStringLiteral("a.ttf"));
    QCOMPARE(going.at(1), QStringLiteral("b.csv"));
    QByteArray stream;
    for (int i = 0; i < paths.size(); ++i)
        stream += FileTransferProtocol::sendHeader(paths.at(i), contents.at(i).size()) + contents.at(i);
    QTRY_COMPARE(f.peer()->rawStreams(), QList<QByteArray> {stream});
    QCOMPARE(f.peer()->connectionCount(), 1);
}

void TestSendTransfer::emptyList()
{
    SendFixture f;
    QVERIFY(f.started);
    SendTransfer transfer(kLoopback, {}, f.port());
    transfer.start();
    QCOMPARE(ending(transfer), QStringLiteral("running"));
    QTRY_COMPARE(ending(transfer), QStringLiteral("done"));
    QCOMPARE(f.peer()->connectionCount(), 1);
    QCOMPARE(f.peer()->rawStreams(), QList<QByteArray> {QByteArray()});
}

// A path that cannot be opened stops the send there: the files before it
// went out whole, none after it.
void TestSendTransfer::unreadableSecondPath()
{
    SendFixture f;
    QVERIFY(f.started);
    const QString missing = f.wd.filePath("gone/b.csv");
    const QStringList paths {f.file("a.csv", 300), missing, f.file("c.csv", 5)};
    SendTransfer transfer(kLoopback, paths, f.port());
    QSignalSpy ended(&transfer, &SendTransfer::ended);
    transfer.start();
    QTRY_COMPARE(ending(transfer), QStringLiteral("stopped: cannot open ") + missing);

    // The printer then closes: the stopped send stays as it stopped.
    f.peer()->closeConnections();
    QTRY_COMPARE(socketOf(&transfer)->state(), QAbstractSocket::UnconnectedState);
    QCOMPARE(ending(transfer), QStringLiteral("stopped: cannot open ") + missing);
    QCOMPARE(ended.count(), 1);
    QCOMPARE(f.peer()->sentFiles().size(), 1);
    QCOMPARE(f.peer()->sentFiles().at(0).name, QStringLiteral("a.csv"));
    QVERIFY(f.peer()->sentFiles().at(0).complete);
}

void TestSendTransfer::refusedBeforeSending_data()
{
    QTest::addColumn<QString>("name"); // last part of the path
    QTest::addColumn<qint64>("size");  // made sparse; -1: no file at all
    QTest::addColumn<QString>("reason");

    // "字" is three bytes of UTF-8.
    QTest::newRow("name of 256 bytes") << QString(84, QChar(0x5B57)) + "abcd" << qint64(-1) << "name too long";
    QTest::newRow("4 GiB") << "big.csv" << qint64(4294967296LL) << "too large";
}

// Refused before a byte of it goes out, and nothing after it.
void TestSendTransfer::refusedBeforeSending()
{
    QFETCH(QString, name);
    QFETCH(qint64, size);
    QFETCH(QString, reason);

    SendFixture f;
    QVERIFY(f.started);
    const QString path = f.wd.filePath(name);
    if (size >= 0 && f.sparseFile(name, size).isEmpty())
        QSKIP("the file system makes no file of that size");
    SendTransfer transfer(kLoopback, {path, f.file("next.csv", 4)}, f.port());
    transfer.start();
    QTRY_COMPARE(ending(transfer), "stopped: " + reason + " " + path);

    f.peer()->closeConnections();
    QTRY_COMPARE(socketOf(&transfer)->state(), QAbstractSocket::UnconnectedState);
    QCOMPARE(f.peer()->rawStreams(), QList<QByteArray> {QByteArray()});
}

void TestSendTransfer::noListener()
{
    TestWorkDir wd;
    const quint16 port = closedPort();
    QVERIFY(port != 0);
    SendTransfer transfer(kLoopback, {wd.filePath("a.csv")}, port);
    transfer.start();
    QTRY_COMPARE(ending(transfer), QStringLiteral("stopped: cannot connect"));
}

void TestSendTransfer::peerClosesMidFile()
{
    SendFixture f;
    QVERIFY(f.started);
    const QString big = f.bigFile();
    QVERIFY(!big.isEmpty());
    f.peer()->setCloseAfterContent(30000);
    SendTransfer transfer(kLoopback, {big, f.file("after.csv", 10)}, f.port());
    transfer.start();
    QTRY_COMPARE(ending(transfer), QStringLiteral("stopped: connection lost"));
    QVERIFY(!f.peer()->sentFiles().at(0).complete);
    QCOMPARE(f.peer()->sentFiles().size(), 1);
}

// What the printer writes back is read and dropped, however much: the send
// never stalls on it.
void TestSendTransfer::peerTalksBack()
{
    SendFixture f;
    QVERIFY(f.started);
    const QString big = f.bigFile();
    QVERIFY(!big.isEmpty());
    // The printer stops reading, so the file stays on its way, and writes
    // back more than the socket buffers hold.
    f.peer()->holdReading(true);
    // Waited for as long as the test waits: it ends by the printer's close.
    SendTransfer transfer(kLoopback, {big}, f.port(), SendTiming {kPatienceMs});
    QSignalSpy started(&transfer, &SendTransfer::fileStarted);
    transfer.start();
    QTRY_COMPARE(started.count(), 1);
    f.peer()->writeBack(QByteArray(16 * 1024 * 1024, 'r'));
    QTRY_COMPARE(f.peer()->bytesWaiting(), qint64(0));

    f.peer()->closeConnections();
    QTRY_COMPARE(ending(transfer), QStringLiteral("stopped: connection lost"));
}

void TestSendTransfer::printerStopsReading_data()
{
    // How long the send waits once the printer has stopped taking bytes.
    QTest::addColumn<int>("silenceMs");
    QTest::newRow("short") << 300;
    QTest::newRow("real length") << SendTiming().silenceMs;
}

// A printer that stops reading while a file goes out (the kernel's buffers
// fill and nothing more can be written): after three silences the send
// stops and says why, the connection is cut, and the files after it do not
// start. The silence is the hang guard until the file has begun going out.
void TestSendTransfer::printerStopsReading()
{
    QFETCH(int, silenceMs);

    SendFixture f;
    QVERIFY(f.started);
    const QString big = f.bigFile();
    QVERIFY(!big.isEmpty());
    f.peer()->holdReading(true);
    SendTransfer transfer(kLoopback, {big, f.file("after.csv", 10)}, f.port(), SendTiming {kPatienceMs});
    QSignalSpy started(&transfer, &SendTransfer::fileStarted);
    QSignalSpy ended(&transfer, &SendTransfer::ended);
    transfer.start();
    QTRY_COMPARE(started.count(), 1);
    transfer.setTiming({silenceMs});
    QTRY_COMPARE(ending(transfer), QStringLiteral("stopped: no answer"));
    QCOMPARE(ended.count(), 1);
    QCOMPARE(socketOf(&transfer)->state(), QAbstractSocket::UnconnectedState);
    // Reading again, the printer finds the connection gone.
    f.peer()->holdReading(false);
    QTRY_COMPARE(f.peer()->openConnections(), 0);
    QVERIFY(passTimers(3 * FileTransferProtocol::kPauseMs));
    QCOMPARE(started.count(), 1);
    QCOMPARE(ending(transfer), QStringLiteral("stopped: no answer"));
    QCOMPARE(f.peer()->connectionCount(), 1);
}

void TestSendTransfer::noAddress()
{
    SendFixture f;
    QVERIFY(f.started);
    SendTransfer transfer(QString(), {f.file("a.csv", 3)}, f.port());
    QSignalSpy ended(&transfer, &SendTransfer::ended);
    transfer.start();
    QCOMPARE(ending(transfer), QStringLiteral("no printer"));
    QCOMPARE(ended.count(), 1);
    QVERIFY(passTimers(100));
    QCOMPARE(f.peer()->connectionCount(), 0);
}

// Destroyed during the pause after a file: the next file never starts, the
// connection ends.
void TestSendTransfer::destroyedDuringThePause()
{
    SendFixture f;
    QVERIFY(f.started);
    auto transfer = std::make_unique<SendTransfer>(kLoopback, QStringList {f.file("empty.csv", 0), f.file("b.csv", 9)},
                                                   f.port());
    // An empty file ends at the header's written-notification; this slot
    // runs after the transfer's own, so the pause has begun.
    QTcpSocket *socket = socketOf(transfer.get());
    bool destroyed = false;
    connect(socket, &QTcpSocket::bytesWritten, this, [&] {
        if (!destroyed) {
            destroyed = true;
            transfer.release()->deleteLater();
        }
    });
    transfer->start();
    QTRY_VERIFY(destroyed);
    QTRY_COMPARE(f.peer()->openConnections(), 0);
    QVERIFY(passTimers(3 * FileTransferProtocol::kPauseMs));
    QCOMPARE(f.peer()->sentFiles().size(), 1);
    QCOMPARE(f.peer()->sentFiles().at(0).name, QStringLiteral("empty.csv"));
}

MARKHOST_TEST_MAIN(TestSendTransfer)
#include "tst_sendtransfer.moc"
