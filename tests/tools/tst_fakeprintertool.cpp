// The fake-printer command as a user starts it: without options it holds
// the settings it is sent, prints once started and stops when told; its
// choices are listed by --help, refused when they make no printer, and its
// scripted faults come as asked.
#include "LinkClient.h"
#include "TestMain.h"

#include <QDir>
#include <QJsonArray>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace {

// The command on free ports (any other option as given), and the link port
// it reports once it listens.
struct Tool
{
    explicit Tool(const QStringList &options = {})
    {
        process.setProgram(QStringLiteral(FAKE_PRINTER_PATH));
        process.setArguments(QStringList {"--link-port", "0", "--discovery-port", "0", "--file-port", "0"} + options);
        process.start();
        const QRegularExpression listening(QStringLiteral("link port (\\d+)"));
        started = QTest::qWaitFor([this, &listening] {
            output += QString::fromUtf8(process.readAllStandardOutput());
            const QRegularExpressionMatch match = listening.match(output);
            if (match.hasMatch())
                linkPort = quint16(match.captured(1).toUInt());
            return linkPort != 0;
        }, kPatienceMs);
    }
    ~Tool()
    {
        // Ended as Ctrl-C or kill ends it, so that it removes its folder.
        process.terminate();
        if (!process.waitForFinished(kPatienceMs))
            process.kill();
    }
    QProcess process;
    QString output;
    quint16 linkPort = 0;
    bool started = false;
};

int printCount(const QJsonObject &reply, int fallback)
{
    return reply.value("PrintCount").toObject().value("print").toInt(fallback);
}

} // namespace

class TestFakePrinterTool : public QObject
{
    Q_OBJECT
private slots:
    void withoutOptionsHoldsPrintsAndStops();
    void helpListsTheChoices();
    void refusedChoices_data();
    void refusedChoices();
    void scriptedFaults();
    void endsCleanly();
};

void TestFakePrinterTool::withoutOptionsHoldsPrintsAndStops()
{
    Tool tool;
    QVERIFY2(tool.started, qPrintable(tool.output + tool.process.readAllStandardError()));
    QVERIFY(tool.output.contains(QStringLiteral("1 head(s), 3 labels/s")));
    LinkClient client;
    QVERIFY(client.open(tool.linkPort));
    QVERIFY(client.waitForReplies(1));
    const QJsonObject whole = client.replies().first();
    QCOMPARE(whole.value("Misc").toObject().value("model"), QJsonValue(0));
    QVERIFY(!whole.contains("Tag_1"));

    // A setting sent comes back in a later reply.
    const QJsonObject sent {{"Encoder", QJsonObject {{"insideSpeed", 45.5}}}};
    QCOMPARE(client.exchange(sent), sent);

    // Started, the printer reports state 1 and its print count grows.
    QCOMPARE(client.exchange({{"EU2L", QJsonObject {{"setupEvent", 1}}}}).value("DevState").toObject().value("state"),
             QJsonValue(1));
    int count = 0;
    QVERIFY(client.pollUntil([&count](const QJsonObject &r) { return (count = printCount(r, count)) > 0; }));
    const int first = count;
    QVERIFY(client.pollUntil([&count, first](const QJsonObject &r) { return (count = printCount(r, count)) > first; }));

    // Stopped, it prints no more: at 3 labels a second a second is enough.
    // The command's print clock is a timer on the clock this wait runs on,
    // so a second after the stop a printer still printing has a label due
    // however late the machine lets it run, and prints it before it answers
    // the second request below; the count it would carry shows no less.
    const QJsonObject stopped = client.exchange({{"EU2L", QJsonObject {{"setupEvent", 0}}}});
    QCOMPARE(stopped.value("DevState").toObject().value("state"), QJsonValue(0));
    count = printCount(stopped, count);
    QTest::qWait(1000);
    QCOMPARE(printCount(client.exchange({}), count), count);
    QCOMPARE(printCount(client.exchange({}), count), count);
}

void TestFakePrinterTool::helpListsTheChoices()
{
    QProcess process;
    process.start(QStringLiteral(FAKE_PRINTER_PATH), {"--help"});
    QVERIFY(process.waitForFinished(kPatienceMs));
    QCOMPARE(process.exitCode(), 0);
    const QString help = QString::fromUtf8(process.readAllStandardOutput());
    for (const char *option : {"--link-port", "--discovery-port", "--file-port", "--file-folder", "--model",
                               "--heads", "--rate", "--reply-delay", "--warning", "--warning-after", "--error",
                               "--error-after", "--drop-after", "--silent-after", "--file-receive-buffer"})
        QVERIFY2(help.contains(QLatin1String(option)), option);
}

void TestFakePrinterTool::refusedChoices_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("reason");
    QTest::newRow("three heads") << QStringList {"--heads", "3"} << "--heads is 1 or 2";
    QTest::newRow("model and heads disagree") << QStringList {"--model", "3", "--heads", "1"}
                                              << "model 3 has 2 head(s)";
    QTest::newRow("no rate") << QStringList {"--rate", "0"} << "--rate";
    QTest::newRow("negative delay") << QStringList {"--reply-delay", "-5"} << "--reply-delay";
    QTest::newRow("warning not a number") << QStringList {"--warning", "low"} << "--warning";
    QTest::newRow("error not an error code") << QStringList {"--error", "11"} << "--error";
    QTest::newRow("missing folder") << QStringList {"--file-folder", "no/such/folder"} << "no folder";
    QTest::newRow("port") << QStringList {"--link-port", "70000"} << "a port is a number";
    QTest::newRow("no receive buffer") << QStringList {"--file-receive-buffer", "0"} << "--file-receive-buffer";
}

void TestFakePrinterTool::refusedChoices()
{
    QFETCH(QStringList, options);
    QFETCH(QString, reason);
    QProcess process;
    process.start(QStringLiteral(FAKE_PRINTER_PATH),
                  QStringList {"--link-port", "0", "--discovery-port", "0", "--file-port", "0"} + options);
    QVERIFY(process.waitForFinished(kPatienceMs));
    QCOMPARE(process.exitCode(), 2);
    const QString error = QString::fromUtf8(process.readAllStandardError());
    QVERIFY2(error.contains(reason), qPrintable(error));
}

void TestFakePrinterTool::scriptedFaults()
{
    Tool tool({"--model", "3", "--warning", "11", "--warning-after", "0", "--drop-after", "4"});
    QVERIFY2(tool.started, qPrintable(tool.output + tool.process.readAllStandardError()));
    LinkClient client;
    QVERIFY(client.open(tool.linkPort));
    QVERIFY(client.waitForReplies(1));
    QCOMPARE(client.replies().first().value("Misc").toObject().value("model"), QJsonValue(3));
    QVERIFY(client.replies().first().contains("Tag_1"));
    QVERIFY(client.pollUntil([](const QJsonObject &r) {
        return r.value("DevState").toObject().value("warning") == QJsonArray {11};
    }));
    // The fourth reply is the last of that connection.
    while (client.isConnected() && client.replies().size() < 4)
        client.exchange({});
    QVERIFY(client.waitForClose());
    QCOMPARE(client.replies().size(), 4);
}

void TestFakePrinterTool::endsCleanly()
{
    Tool tool;
    QVERIFY2(tool.started, qPrintable(tool.output + tool.process.readAllStandardError()));
    const QRegularExpressionMatch folder = QRegularExpression(QStringLiteral("files in (.+)\n")).match(tool.output);
    QVERIFY2(folder.hasMatch(), qPrintable(tool.output));
    QVERIFY(QDir(folder.captured(1)).exists());
    // Ended as Ctrl-C ends it: its own temporary folder goes with it.
    tool.process.terminate();
    QVERIFY(tool.process.waitForFinished(kPatienceMs));
    QCOMPARE(tool.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(tool.process.exitCode(), 0);
    QVERIFY(!QDir(folder.captured(1)).exists());
}

MARKHOST_TEST_MAIN(TestFakePrinterTool)
#include "tst_fakeprintertool.moc"
