// A send to a printer that takes what it is sent slowly, against the fake
// printer on 127.0.0.1 reading at a rate: waited for as long as it takes
// bytes, the file arrives whole, and the send dialog shows what the printer
// took, not what was handed to the system: its bar never runs ahead of the
// printer, and it says that every file went out only once the printer has
// them. How long the send waits against how often the system hears of a
// slow printer's takes is bench_filesend's figure: a test waits only as a
// hang guard.
#include "TestMain.h"

#include "FakePrinter.h"
#include "Screenshots.h"
#include "TransferTestSupport.h"

#include "files/FileSendPacing.h"
#include "files/FilesSendingDialog.h"
#include "files/SendTransfer.h"

#include <algorithm>
#include <memory>

namespace {

const QString kLoopback = QStringLiteral("127.0.0.1");
const QString kAllSent = QStringLiteral("所有文件发送完毕\n字体文件重启机器生效");
const QString kNoAnswer = QStringLiteral("喷码机无响应，传输未完成");

// A printer of 64 KB a second whose system takes little more than it has
// read (asked for 4 KB, it keeps some 8 KB): the program's system takes a
// file of a few hundred KB at once, the printer needs seconds for it.
constexpr qint64 kSlowRate = 64 * 1024;
constexpr int kSmallBuffer = 4096;

QString sending(const QString &name)
{
    return QStringLiteral("发送文件中:") + name;
}

QString waiting(const QString &name)
{
    return sending(name) + QStringLiteral("\n等待喷码机接收...");
}

// How the send ended: "done", "stopped", "running" before it has.
QString ending(const SendTransfer &transfer)
{
    switch (transfer.state()) {
    case SendTransfer::State::Done: return QStringLiteral("done");
    case SendTransfer::State::Stopped: return QStringLiteral("stopped");
    default: return QStringLiteral("running");
    }
}

// Content bytes of the file of that name the printer has read.
qint64 readOf(FakeFilePeer *peer, const QString &name)
{
    const QList<FakeSentFile> files = peer->sentFiles();
    for (const FakeSentFile &file : files) {
        if (file.name == name)
            return file.bytes.size();
    }
    return 0;
}

// A send of files to a slow printer, shown by its dialog, with what the
// dialog showed checked against what the printer had at every change: the
// bar never past the chunks the printer has (read, or held unread in its
// buffers), a file named only once those before it are at the printer, and
// every file said to be sent only once all of them are. Each is looked at
// as the dialog has just changed it.
struct SlowSend : QObject
{
    SlowSend(SendFixture &fixture, const QList<int> &fileSizes)
        : f(fixture)
    {
        for (int i = 0; i < fileSizes.size(); ++i) {
            names.append(QStringLiteral("f%1.csv").arg(i));
            sizes.append(fileSizes.at(i));
            paths.append(f.file(names.last(), fileSizes.at(i), i + 1));
        }
    }

    // The fake printer slow and of a small buffer, then the send started.
    bool start()
    {
        if (!f.peer()->setReceiveBufferSize(kSmallBuffer))
            return false;
        f.peer()->setReadRate(kSlowRate);
        mostUnread = f.peer()->mostUnread();
        if (mostUnread <= 0)
            return false;
        transfer.reset(new SendTransfer(kLoopback, paths, f.port(), SendTiming {kPatienceMs}));
        // Before the dialog's: the bar it resets for the new file is that file's.
        connect(transfer.get(), &SendTransfer::fileStarted, this, [this](const QString &name) {
            current = name;
            values.insert(name, {});
        });
        dialog.reset(new FilesSendingDialog(transfer.get()));
        QProgressBar *bar = progressBar(dialog.get());
        connect(transfer.get(), &SendTransfer::fileStarted, this, &SlowSend::lookAtTheLabel);
        connect(transfer.get(), &SendTransfer::waitingForPrinter, this, &SlowSend::lookAtTheLabel);
        connect(transfer.get(), &SendTransfer::ended, this, &SlowSend::lookAtTheLabel);
        connect(bar, &QProgressBar::valueChanged, this, &SlowSend::lookAtTheBar);
        transfer->start();
        return true;
    }

    // The printer has the file in its buffers or has read it.
    bool atThePrinter(int index) const
    {
        return readOf(f.peer(), names.at(index)) + mostUnread >= sizes.at(index);
    }

    void lookAtTheLabel()
    {
        const QString text = labelText(dialog.get());
        if (labels.isEmpty() || labels.last() != text)
            labels.append(text);
        const int named = text == kAllSent ? names.size() : names.indexOf(current);
        for (int i = 0; i < named; ++i) {
            if (!atThePrinter(i))
                faults.append(QStringLiteral("\"%1\" while the printer had %2 of %3 bytes of %4")
                                    .arg(text)
                                    .arg(readOf(f.peer(), names.at(i)))
                                    .arg(sizes.at(i))
                                    .arg(names.at(i)));
        }
    }

    void lookAtTheBar(int value)
    {
        const int index = names.indexOf(current);
        if (index < 0)
            return;
        values[current].append(value);
        const qint64 read = readOf(f.peer(), current);
        const int most = FileSendPacing::chunksWhole(read + mostUnread, sizes.at(index));
        if (value > most)
            faults.append(QStringLiteral("the bar at %1 of %2 while the printer had %3 of %4 bytes of %5")
                                .arg(value)
                                .arg(progressBar(dialog.get())->maximum())
                                .arg(read)
                                .arg(sizes.at(index))
                                .arg(current));
    }

    // The first faults and their count, to read in a failure.
    QString faultsSeen() const
    {
        return QStringLiteral("%1 faults, first: ").arg(faults.size()) + faults.mid(0, 3).join(QStringLiteral("; "));
    }

    SendFixture &f;
    QStringList names;
    QList<qint64> sizes;
    QStringList paths;
    qint64 mostUnread = 0;
    std::unique_ptr<SendTransfer> transfer;
    std::unique_ptr<FilesSendingDialog> dialog;
    QString current;                 // the file going out
    QStringList labels;              // each text the label showed, in turn
    QMap<QString, QList<int>> values; // each file's bar values, in turn
    QStringList faults;
};

} // namespace

class TestSlowPrinter : public QObject
{
    Q_OBJECT
private slots:
    void slowPrinterIsWaitedFor_data();
    void slowPrinterIsWaitedFor();
    void barFollowsThePrinter_data();
    void barFollowsThePrinter();
    void printerStopsPartWay_data();
    void printerStopsPartWay();
};

void TestSlowPrinter::slowPrinterIsWaitedFor_data()
{
    // What the printer takes a second, and how much of the file it takes so
    // (well past the system's buffers, which fill at once).
    QTest::addColumn<int>("bytesPerSecond");
    QTest::addColumn<int>("slowBytes");
    QTest::newRow("64 KB a second") << 64 * 1024 << 256 * 1024;
    QTest::newRow("256 KB a second") << 256 * 1024 << 512 * 1024;
}

// A printer that takes what it is sent slowly: the socket's buffers fill,
// and the system hears of the bytes it takes only as its receive window
// opens again. The send goes on, and once the printer reads at speed the
// file arrives whole.
void TestSlowPrinter::slowPrinterIsWaitedFor()
{
    QFETCH(int, bytesPerSecond);
    QFETCH(int, slowBytes);

    SendFixture f;
    QVERIFY(f.started);
    // Larger than the socket buffers hold (some 4 MB on loopback).
    const qint64 size = 8 * 1024 * 1024;
    const QString big = f.bigFile(size);
    QVERIFY(!big.isEmpty());
    f.peer()->setReadRate(bytesPerSecond);
    SendTransfer transfer(kLoopback, {big}, f.port(), SendTiming {kPatienceMs});
    transfer.start();
    const auto received = [&f] {
        const QList<FakeSentFile> files = f.peer()->sentFiles();
        return files.isEmpty() ? qint64(0) : qint64(files.first().bytes.size());
    };
    QTRY_VERIFY(received() >= slowBytes || ending(transfer) != QStringLiteral("running"));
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

void TestSlowPrinter::barFollowsThePrinter_data()
{
    // Each file at least 20 KB: more than the printer's system takes while
    // the program writes it, so each waits for the printer once written.
    QTest::addColumn<QList<int>>("sizes");
    QTest::newRow("one file of 400 KB") << QList<int> {400 * 1024};
    // A short last chunk, a file of three chunks, whole chunks.
    QTest::newRow("three files") << QList<int> {160 * 1024 + 5, 3 * 10240, 120 * 1024};
}

// Sent to a printer of 64 KB a second: the bar of each file follows what
// the printer took of it, the label says that the send waits for the
// printer once a file is written, and that every file went out only once
// the printer has them all.
void TestSlowPrinter::barFollowsThePrinter()
{
    QFETCH(QList<int>, sizes);

    SendFixture f;
    QVERIFY(f.started);
    SlowSend s(f, sizes);
    QVERIFY(s.start());
    QTRY_COMPARE(labelText(s.dialog.get()), kAllSent);

    QVERIFY2(s.faults.isEmpty(), qPrintable(s.faultsSeen()));
    QStringList labels;
    for (const QString &name : qAsConst(s.names))
        labels << sending(name) << waiting(name);
    labels << kAllSent;
    QCOMPARE(s.labels, labels);
    QTRY_COMPARE(f.peer()->sentFiles().size(), sizes.size());
    for (int i = 0; i < sizes.size(); ++i) {
        QTRY_VERIFY(f.peer()->sentFiles().at(i).complete);
        QVERIFY(f.peer()->sentFiles().at(i).bytes == patternBytes(sizes.at(i), i + 1));
        // The bar went up step by step, not at once, to every chunk.
        const QList<int> values = s.values.value(s.names.at(i));
        QVERIFY2(std::is_sorted(values.begin(), values.end()), qPrintable(s.names.at(i)));
        QCOMPARE(values.value(values.size() - 1), FileSendPacing::chunksWhole(sizes.at(i), sizes.at(i)));
        if (sizes.at(i) >= 100 * 1024)
            QVERIFY2(values.size() >= 4, qPrintable(s.names.at(i)));
    }
    QCOMPARE(progressBar(s.dialog.get())->value(),
             FileSendPacing::chunksWhole(sizes.last(), sizes.last()));
    QCOMPARE(f.peer()->connectionCount(), 1);
}

void TestSlowPrinter::printerStopsPartWay_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("stopAfter"); // content bytes the printer reads
    QTest::addColumn<bool>("written");  // the file is written whole by then

    // Larger than the program's system takes at once: still being written.
    QTest::newRow("while the file is written") << 8 * 1024 * 1024 << 300 * 1024 << false;
    QTest::newRow("once the file is written whole") << 400 * 1024 << 100 * 1024 << true;
}

// A printer that stops reading part way: the bar stays at what it took,
// and the send ends by its patience, saying why, never that all went out.
void TestSlowPrinter::printerStopsPartWay()
{
    QFETCH(int, size);
    QFETCH(int, stopAfter);
    QFETCH(bool, written);

    SendFixture f;
    QVERIFY(f.started);
    SlowSend s(f, {size});
    QVERIFY(s.start());
    const QString name = s.names.first();
    QTRY_VERIFY(readOf(f.peer(), name) >= stopAfter);
    f.peer()->holdReading(true);
    const qint64 read = readOf(f.peer(), name);
    const int least = FileSendPacing::chunksWhole(read, size);
    QProgressBar *bar = progressBar(s.dialog.get());
    // The bar comes to show what the printer read, and no more than its
    // buffers hold besides (every change is looked at).
    QTRY_VERIFY2(bar->value() >= least, qPrintable(QString::number(bar->value())));
    QTRY_COMPARE(labelText(s.dialog.get()), written ? waiting(name) : sending(name));
    QVERIFY2(s.faults.isEmpty(), qPrintable(s.faultsSeen()));
    if (written) {
        // Both lines read whole in the dialog as the operator sees it.
        s.dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(s.dialog.get(), kPatienceMs));
        const auto *label = s.dialog->findChild<QLabel *>();
        for (const QString &line : label->text().split(QLatin1Char('\n')))
            QVERIFY2(label->fontMetrics().horizontalAdvance(line) <= label->contentsRect().width(), qPrintable(line));
        QVERIFY(label->height() >= 2 * label->fontMetrics().lineSpacing());
        QVERIFY(saveScreenshot(s.dialog.get(), QStringLiteral("files_sending_waiting")));
    }

    s.transfer->setTiming({300});
    QTRY_COMPARE(labelText(s.dialog.get()), kNoAnswer);
    QVERIFY2(s.faults.isEmpty(), qPrintable(s.faultsSeen()));
    QVERIFY(bar->value() >= least);
    QVERIFY(bar->value() <= FileSendPacing::chunksWhole(read + s.mostUnread, size));
    QCOMPARE(readOf(f.peer(), name), read);
    QVERIFY(!s.labels.contains(kAllSent));
}

MARKHOST_TEST_MAIN(TestSlowPrinter)
#include "tst_slowprinter.moc"
