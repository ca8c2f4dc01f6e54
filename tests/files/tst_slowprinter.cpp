// A send to a printer that takes what it is sent slowly, against the fake
// printer on 127.0.0.1 reading at a rate: waited for as long as it takes
// bytes, and the file arrives whole.
#include "TestMain.h"

#include "FakePrinter.h"
#include "TransferTestSupport.h"

#include "files/SendTransfer.h"

namespace {

const QString kLoopback = QStringLiteral("127.0.0.1");

// How the send ended: "done", "stopped", "running" before it has.
QString ending(const SendTransfer &transfer)
{
    switch (transfer.state()) {
    case SendTransfer::State::Done: return QStringLiteral("done");
    case SendTransfer::State::Stopped: return QStringLiteral("stopped");
    default: return QStringLiteral("running");
    }
}

} // namespace

class TestSlowPrinter : public QObject
{
    Q_OBJECT
private slots:
    void slowPrinterIsWaitedFor_data();
    void slowPrinterIsWaitedFor();
};

void TestSlowPrinter::slowPrinterIsWaitedFor_data()
{
    // What the printer takes a second, against a silence of a second (a
    // tenth of the real one): the system hears of its takes as its
    // receive window opens again, some 100 KB at a time, every 1.5 s or so
    // at 64 KB a second (as at 6.4 KB a second against the real silence),
    // every 0.4 s at 256 KB a second.
    QTest::addColumn<int>("bytesPerSecond");
    QTest::newRow("64 KB a second") << 64 * 1024;
    QTest::newRow("256 KB a second") << 256 * 1024;
}

// A printer that takes what it is sent slowly: the socket's buffers fill,
// and the system hears of the bytes it takes only as its receive window
// opens again, longer than the silence apart while it takes bytes all
// along. Every byte it takes counts: the send goes on, and once the printer
// reads at speed the file arrives whole.
void TestSlowPrinter::slowPrinterIsWaitedFor()
{
    QFETCH(int, bytesPerSecond);

    SendFixture f;
    QVERIFY(f.started);
    // Larger than the socket buffers hold (some 3 MB on loopback).
    const qint64 size = 8 * 1024 * 1024;
    const QString big = f.bigFile(size);
    QVERIFY(!big.isEmpty());
    f.peer()->setReadRate(bytesPerSecond);
    const int silenceMs = 1000;
    SendTransfer transfer(kLoopback, {big}, f.port(), SendTiming {silenceMs});
    transfer.start();
    const auto received = [&f] {
        const QList<FakeSentFile> files = f.peer()->sentFiles();
        return files.isEmpty() ? qint64(0) : qint64(files.first().bytes.size());
    };
    // Four silences' worth of slow reading, nearly all of it with the
    // buffers full (they fill at once), unless the send stopped first.
    const qint64 fourSilences = qint64(bytesPerSecond) * 4 * silenceMs / 1000;
    QTRY_VERIFY(received() >= fourSilences || ending(transfer) != QStringLiteral("running"));
    QCOMPARE(ending(transfer), QStringLiteral("running"));
    QVERIFY2(received() < size, "the buffers never filled");

    f.peer()->setReadRate(0);
    QTRY_COMPARE(ending(transfer), QStringLiteral("done"));
    QTRY_VERIFY(f.peer()->sentFiles().value(0).complete);
    const FakeSentFile arrived = f.peer()->sentFiles().value(0);
    QCOMPARE(arrived.name, QStringLiteral("big.ttf"));
    QCOMPARE(arrived.bytes, QByteArray(int(size), '\0'));
    QCOMPARE(f.peer()->connectionCount(), 1);
}

MARKHOST_TEST_MAIN(TestSlowPrinter)
#include "tst_slowprinter.moc"
