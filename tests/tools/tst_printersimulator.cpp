// The simulated printer as the host meets it on 127.0.0.1, spoken to by a
// client of the tests' own: settings held and told back, printing started and
// stopped, its folder's files listed, fetched, received and deleted, the
// discovery answer, and the scripted faults.
#include "FileSizeLimit.h"
#include "LinkClient.h"
#include "TestMain.h"

#include "FakePrinter.h"
#include "PrinterSimulator.h"
#include "model/FileReason.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>

#include <cerrno>
#include <memory>

namespace {

const QString kFont = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

// A simulated printer on free loopback ports, printing 50 labels a second.
struct Sim
{
    explicit Sim(SimulatorOptions options = {})
    {
        started = printer.start();
        options.printsPerSecond = 50;
        simulator = std::make_unique<PrinterSimulator>(&printer, options);
    }
    // Connected, with the whole state that answers the opening frame.
    bool connect(LinkClient &client)
    {
        return started && client.open(printer.link()->port()) && client.waitForReplies(1);
    }

    FakePrinter printer;
    std::unique_ptr<PrinterSimulator> simulator;
    bool started = false;
};

QJsonObject start() { return {{"EU2L", QJsonObject {{"setupEvent", 1}}}}; }
QJsonObject stop() { return {{"EU2L", QJsonObject {{"setupEvent", 0}}}}; }

int printCount(const QJsonObject &reply, int fallback)
{
    return reply.value("PrintCount").toObject().value("print").toInt(fallback);
}

QStringList names(const QJsonArray &list)
{
    QStringList out;
    for (const QJsonValue &entry : list)
        out << entry.toObject().value("name").toString();
    return out;
}

// The file-transfer side of the host, in the protocol's bytes.
QByteArray sendHeader(const QString &name, int size)
{
    QByteArray header("\x1B\x02", 2);
    for (int shift = 24; shift >= 0; shift -= 8)
        header.append(char(quint8(size >> shift)));
    header.append(char(quint8(name.toUtf8().size())));
    return header + name.toUtf8();
}

QByteArray fetch(quint16 port, const QString &name)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(kPatienceMs))
        return QByteArray();
    QByteArray request("\x1B\x06", 2);
    request.append(char(quint8(name.toUtf8().size())));
    socket.write(request + name.toUtf8());
    QByteArray reply;
    const QByteArray header = sendHeader(name, 0);
    const bool whole = QTest::qWaitFor([&] {
        reply += socket.readAll();
        if (reply.size() < header.size())
            return false;
        const quint32 size = (quint8(reply.at(2)) << 24) | (quint8(reply.at(3)) << 16) | (quint8(reply.at(4)) << 8)
                             | quint8(reply.at(5));
        return reply.size() >= header.size() + int(size);
    }, kPatienceMs);
    return whole ? reply.mid(header.size()) : QByteArray();
}

} // namespace

class TestPrinterSimulator : public QObject
{
    Q_OBJECT
private slots:
    void settingSentComesBackLater();
    void startPrintsAndStopStops();
    void filesOfTheFolder();
    void storedFileOnAFullDisk();
    void discoveryAndTwoHeads();
    void scriptedWarningAndError();
    void linkDroppedOnce();
    void silentUntilReconnected();
    void replyDelay();
    void heldReadingKeepsTheRequestOnItsWay();
};

void TestPrinterSimulator::settingSentComesBackLater()
{
    Sim sim;
    LinkClient client;
    QVERIFY2(sim.connect(client), qPrintable(sim.printer.errorString()));
    // The whole state answers the opening frame.
    const QJsonObject whole = client.replies().first();
    QCOMPARE(whole.value("Misc").toObject().value("model"), QJsonValue(0));
    QCOMPARE(whole.value("DevState").toObject().value("state"), QJsonValue(0));

    // A setting comes back once, in the reply that follows it.
    const QJsonObject sent {{"PrintMode", QJsonObject {{"interval", 25.5}, {"mode", 1}}}};
    QCOMPARE(client.exchange(sent), sent);
    QCOMPARE(client.exchange({}), QJsonObject());
    QCOMPARE(sim.simulator->model().record("PrintMode"), sent.value("PrintMode").toObject());

    // A later connection hears it with the whole state.
    LinkClient again;
    QVERIFY2(sim.connect(again), qPrintable(sim.printer.errorString()));
    QCOMPARE(again.replies().first().value("PrintMode").toObject(), sent.value("PrintMode").toObject());
    QVERIFY(client.waitForClose()); // one host at a time
}

void TestPrinterSimulator::startPrintsAndStopStops()
{
    Sim sim;
    LinkClient client;
    QVERIFY2(sim.connect(client), qPrintable(sim.printer.errorString()));

    const QJsonObject started = client.exchange(start());
    QCOMPARE(started.value("DevState").toObject().value("state"), QJsonValue(1));
    // The count grows from reply to reply.
    int first = -1;
    QVERIFY(client.pollUntil([&first](const QJsonObject &r) {
        first = printCount(r, first);
        return first > 0;
    }));
    int later = first;
    QVERIFY(client.pollUntil([&later, first](const QJsonObject &r) {
        later = printCount(r, later);
        return later > first;
    }));

    const QJsonObject stopped = client.exchange(stop());
    QCOMPARE(stopped.value("DevState").toObject().value("state"), QJsonValue(0));
    QCOMPARE(stopped.value("EL2U").toObject().value("printEvent"), QJsonValue(2));
    const int atStop = sim.simulator->model().record("PrintCount").value("print").toInt();
    // Ten labels' time on the print clock: a printer still printing would
    // have added ten meanwhile.
    const int ticks = sim.simulator->printClockTicks();
    QTRY_VERIFY(sim.simulator->printClockTicks() >= ticks + 10);
    QVERIFY(!client.exchange({}).contains("PrintCount"));
    QCOMPARE(sim.simulator->model().record("PrintCount").value("print").toInt(), atStop);
}

void TestPrinterSimulator::filesOfTheFolder()
{
    // The printer's folder inside another, so that a name can try to lead
    // out of it.
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QVERIFY(QDir(root.path()).mkdir("printer"));
    const QDir dir(root.filePath("printer"));
    QVERIFY(QFile::copy(kFont, dir.filePath("sans.ttf")));
    const QByteArray data = "code,name\n1,a\n2,b\n";
    for (const auto &file : {std::pair<const char *, QByteArray> {"a.msg", "{\"Mesg\": {}}"},
                             {"rows.csv", data}, {"logo.bmp", "BM"}, {"shift.rpt", "r"}}) {
        QFile out(dir.filePath(file.first));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file.second);
    }
    SimulatorOptions options;
    options.fileFolder = dir.path();
    Sim sim(options);
    QVERIFY2(sim.simulator->isValid(), qPrintable(sim.simulator->errorString()));
    LinkClient client;
    QVERIFY2(sim.connect(client), qPrintable(sim.printer.errorString()));

    // Sorted by kind; a font by the family it names.
    QJsonObject list = client.replies().first().value("FileList").toObject();
    QCOMPARE(names(list.value("msgList").toArray()), QStringList {"a.msg"});
    QCOMPARE(names(list.value("dataList").toArray()), QStringList {"rows.csv"});
    QCOMPARE(names(list.value("fontList").toArray()), QStringList {"sans.ttf"});
    QCOMPARE(names(list.value("pictureList").toArray()), QStringList {"logo.bmp"});
    QCOMPARE(names(list.value("reportList").toArray()), QStringList {"shift.rpt"});
    QCOMPARE(list.value("familyList").toArray(), QJsonArray {"DejaVu Sans"});
    QCOMPARE(list.value("dataList").toArray().first().toObject().value("size"), QJsonValue(1)); // KB

    // Fetched from the folder.
    QCOMPARE(fetch(sim.printer.files()->port(), "rows.csv"), data);

    // A file sent lands in the folder and in the next reply's list.
    const QByteArray message = "{\"Mesg\": {\"fileName\": \"new.msg\"}}";
    QTcpSocket sender;
    sender.connectToHost(QHostAddress::LocalHost, sim.printer.files()->port());
    QVERIFY(sender.waitForConnected(kPatienceMs));
    sender.write(sendHeader("new.msg", message.size()) + message);
    QTRY_VERIFY(QFile::exists(dir.filePath("new.msg")));
    QFile stored(dir.filePath("new.msg"));
    QVERIFY(stored.open(QIODevice::ReadOnly));
    QCOMPARE(stored.readAll(), message);
    list = client.exchange({}).value("FileList").toObject();
    QCOMPARE(names(list.value("msgList").toArray()), QStringList({"a.msg", "new.msg"}));
    QCOMPARE(list.value("familyList").toArray(), QJsonArray {"DejaVu Sans"});

    // Deleted on request, and gone from the reply to it; a name that leads
    // out of the folder is not deleted.
    QVERIFY(QFile::copy(dir.filePath("rows.csv"), root.filePath("outside.csv")));
    list = client.exchange({{"FileList", QJsonObject {{"deleteEvent", QJsonArray {"a.msg", "../outside.csv"}}}}})
               .value("FileList")
               .toObject();
    QVERIFY(!QFile::exists(dir.filePath("a.msg")));
    QVERIFY(QFile::exists(root.filePath("outside.csv")));
    QCOMPARE(names(list.value("msgList").toArray()), QStringList {"new.msg"});
    QVERIFY(!list.contains("dataList"));
    // A file put there by hand shows too.
    QVERIFY(QFile::copy(dir.filePath("rows.csv"), dir.filePath("more.txt")));
    QCOMPARE(names(client.exchange({}).value("FileList").toObject().value("dataList").toArray()),
             QStringList({"more.txt", "rows.csv"}));
}

// A file sent to a printer whose disk is full (the file-size limit plays
// it) is not stored: an older file of the name stays whole, nothing is left
// beside it, and the simulator says why.
void TestPrinterSimulator::storedFileOnAFullDisk()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray older = "{\"Mesg\": {}}";
    {
        QFile out(dir.filePath("new.msg"));
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(older), qint64(older.size()));
    }
    SimulatorOptions options;
    options.fileFolder = dir.path();
    Sim sim(options);
    QVERIFY2(sim.simulator->isValid(), qPrintable(sim.simulator->errorString()));
    QSignalSpy notes(sim.simulator.get(), &PrinterSimulator::note);
    const auto noteOf = [&notes](const QString &start) {
        for (const QList<QVariant> &args : qAsConst(notes)) {
            if (args.at(0).toString().startsWith(start))
                return args.at(0).toString();
        }
        return QString();
    };

    const QByteArray message = "{\"Mesg\": {\"fileName\": \"new.msg\", \"modules\": []}}";
    QTcpSocket sender;
    sender.connectToHost(QHostAddress::LocalHost, sim.printer.files()->port());
    QVERIFY(sender.waitForConnected(kPatienceMs));
    {
        FileSizeLimit limit(16);
        QVERIFY(limit.isHeld());
        sender.write(sendHeader("new.msg", message.size()) + message);
        QTRY_VERIFY(!noteOf("cannot store new.msg").isEmpty());
    }
    QVERIFY2(noteOf("cannot store new.msg").endsWith(FileReason::ofCode(EFBIG)), qPrintable(noteOf("cannot store")));
    QVERIFY(noteOf("stored new.msg").isEmpty());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList {"new.msg"});
    QFile stored(dir.filePath("new.msg"));
    QVERIFY(stored.open(QIODevice::ReadOnly));
    QCOMPARE(stored.readAll(), older);
}

void TestPrinterSimulator::discoveryAndTwoHeads()
{
    SimulatorOptions options;
    options.model = 3;
    options.cartridges = 2;
    Sim sim(options);
    QUdpSocket asker;
    // The address spelled out: bind(QHostAddress::LocalHost) takes the enum
    // for a port number and binds port 2 on every address.
    QVERIFY2(asker.bind(QHostAddress(QHostAddress::LocalHost)), qPrintable(asker.errorString()));
    asker.writeDatagram("GetIPAddr", QHostAddress::LocalHost, sim.printer.discovery()->port());
    QTRY_VERIFY(asker.hasPendingDatagrams());
    QByteArray answer(int(asker.pendingDatagramSize()), '\0');
    asker.readDatagram(answer.data(), answer.size());
    QCOMPARE(answer, QByteArray("PrinterIP:127.0.0.1,KD45P"));

    LinkClient client;
    QVERIFY2(sim.connect(client), qPrintable(sim.printer.errorString()));
    const QJsonObject whole = client.replies().first();
    QCOMPARE(whole.value("Misc").toObject().value("model"), QJsonValue(3));
    QCOMPARE(whole.value("Tag_0").toObject().value("carInkMargin"), QJsonValue(80));
    QCOMPARE(whole.value("Tag_1").toObject().value("carInkMargin"), QJsonValue(65));
    QVERIFY(whole.contains("InkBox_1"));
    const QJsonObject join {{"PrintMap", QJsonObject {{"joinMode", 2}, {"overlap", 3}}}};
    QCOMPARE(client.exchange(join), join);
}

void TestPrinterSimulator::scriptedWarningAndError()
{
    SimulatorOptions options;
    options.warningCode = 13;
    options.warningAfterSecs = 0;
    options.errorCode = 1005;
    options.errorAfterSecs = 1;
    Sim sim(options);
    LinkClient client;
    QVERIFY2(sim.connect(client), qPrintable(sim.printer.errorString()));
    QCOMPARE(client.exchange(start()).value("DevState").toObject().value("state"), QJsonValue(1));
    // Each is told once, in whichever reply follows it.
    const auto told = [&client](const char *key, const QJsonArray &codes) {
        return [&client, key, codes](const QJsonObject &) {
            const QList<QJsonObject> replies = client.replies();
            return std::any_of(replies.cbegin(), replies.cend(), [key, &codes](const QJsonObject &r) {
                return r.value("DevState").toObject().value(QLatin1String(key)) == codes;
            });
        };
    };
    QVERIFY(client.pollUntil(told("warning", {13})));
    // The error stops printing.
    QVERIFY(client.pollUntil(told("error", {1005})));
    QVERIFY(!sim.simulator->model().isPrinting());
    QCOMPARE(client.replies().last().value("DevState").toObject().value("state"), QJsonValue(0));
    // Cleared by the host, once: it does not come back.
    const QJsonObject cleared = client.exchange({{"EU2L", QJsonObject {{"rmErrWar", 1}}}});
    QCOMPARE(cleared.value("DevState").toObject(), (QJsonObject {{"warning", QJsonArray()}, {"error", QJsonArray()}}));
    QCOMPARE(client.exchange(start()).value("DevState").toObject().value("state"), QJsonValue(1));
}

void TestPrinterSimulator::linkDroppedOnce()
{
    SimulatorOptions options;
    options.dropAfterReplies = 3;
    Sim sim(options);
    LinkClient client;
    QVERIFY2(sim.connect(client), qPrintable(sim.printer.errorString()));
    client.exchange({});
    client.exchange({});
    // The third reply arrives, then the link closes.
    QVERIFY(client.waitForClose());
    QCOMPARE(client.replies().size(), 3);

    LinkClient again;
    QVERIFY2(sim.connect(again), qPrintable(sim.printer.errorString()));
    for (int i = 0; i < 3; ++i)
        again.exchange({});
    QCOMPARE(again.replies().size(), 4);
    QVERIFY(again.isConnected());
}

void TestPrinterSimulator::silentUntilReconnected()
{
    SimulatorOptions options;
    options.silentAfterReplies = 2;
    Sim sim(options);
    LinkClient client;
    QVERIFY2(sim.connect(client), qPrintable(sim.printer.errorString()));
    QCOMPARE(client.exchange({{"Misc", QJsonObject {{"headIndex", 3}}}}).value("Misc").toObject().value("headIndex"),
             QJsonValue(3));
    // The request is read and gets no answer: a frame the printer pushes
    // once it has read it is the next thing the host hears.
    FakeLinkServer *link = sim.printer.link();
    const int read = link->frames().size();
    client.send({});
    QTRY_COMPARE(link->frames().size(), read + 1);
    const QJsonObject marker {{"marker", 1}};
    link->send(FakeReply::frame(marker));
    QVERIFY(client.waitForReplies(3));
    QCOMPARE(client.replies().at(2), marker);
    QVERIFY(client.isConnected());

    LinkClient again;
    QVERIFY2(sim.connect(again), qPrintable(sim.printer.errorString()));
    QCOMPARE(again.replies().first().value("Misc").toObject().value("headIndex"), QJsonValue(3));
    again.send({});
    QVERIFY(again.waitForReplies(2));
}

void TestPrinterSimulator::replyDelay()
{
    SimulatorOptions options;
    options.replyDelayMs = 300;
    Sim sim(options);
    LinkClient client;
    QElapsedTimer clock;
    clock.start();
    QVERIFY2(sim.connect(client), qPrintable(sim.printer.errorString()));
    QVERIFY2(clock.elapsed() >= 300, qPrintable(QString::number(clock.elapsed())));
}

// A test holds the printer's reading to act while a request is on its way:
// what the host wrote stays unread, unrecorded and unanswered, and is read,
// recorded and answered, in order, once the hold ends.
void TestPrinterSimulator::heldReadingKeepsTheRequestOnItsWay()
{
    Sim sim;
    LinkClient client;
    QVERIFY2(sim.connect(client), qPrintable(sim.printer.errorString()));
    FakeLinkServer *link = sim.printer.link();
    const int framesBefore = link->frames().size();

    link->holdReading(true);
    const QJsonObject first {{"PrintMode", QJsonObject {{"mode", 2}}}};
    const QJsonObject second {{"Misc", QJsonObject {{"headIndex", 4}}}};
    client.send(first);
    client.send(second);
    const QByteArray both = FakeReply::frameBytes(first) + FakeReply::frameBytes(second);
    QTRY_COMPARE(link->unread(), both);
    QCOMPARE(link->frames().size(), framesBefore);
    QCOMPARE(client.replies().size(), 1);

    link->holdReading(false);
    QCOMPARE(link->unread(), QByteArray());
    const QList<FakeFrame> frames = link->frames().mid(framesBefore);
    QCOMPARE(frames.size(), 2);
    QCOMPARE(frames.at(0).object, first);
    QCOMPARE(frames.at(1).object, second);
    QVERIFY(client.waitForReplies(3));
    QCOMPARE(client.replies().at(1), first);
    QCOMPARE(client.replies().at(2), second);
}

MARKHOST_TEST_MAIN(TestPrinterSimulator)
#include "tst_printersimulator.moc"
