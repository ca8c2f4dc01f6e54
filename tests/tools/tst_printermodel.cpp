// The simulated printer's rules without sockets: what the first reply of a
// connection tells, which request members are stored, obeyed or ignored,
// that a reply carries only what changed, and what printing advances and
// when it stops by itself.
#include "TestMain.h"

#include "PrinterModel.h"

#include <QJsonArray>
#include <QtTest>

namespace {

const QDateTime kStart(QDate(2024, 6, 3), QTime(8, 30, 15));
// The printer's own clock.
QDateTime s_now;

// A printer whose clock starts at kStart.
PrinterSetup setup(int cartridges = 1, int printsPerInkPercent = 200)
{
    s_now = kStart;
    PrinterSetup s;
    s.model = cartridges == 2 ? 2 : 1;
    s.cartridges = cartridges;
    s.printsPerInkPercent = printsPerInkPercent;
    s.now = [] { return s_now; };
    return s;
}

// A model whose first, whole-state reply has been taken.
struct Connected
{
    explicit Connected(const PrinterSetup &s = setup()) : model(s)
    {
        model.connectionOpened();
        whole = model.takeReply();
    }
    QJsonObject request(const QJsonObject &r)
    {
        model.applyRequest(r);
        return model.takeReply();
    }
    void prints(int n)
    {
        for (int i = 0; i < n; ++i)
            model.print();
    }
    int count(const char *key) const { return model.record("PrintCount").value(QLatin1String(key)).toInt(); }
    PrinterModel model;
    QJsonObject whole;
};

QJsonObject start() { return {{"EU2L", QJsonObject {{"setupEvent", 1}}}}; }
QJsonObject stop() { return {{"EU2L", QJsonObject {{"setupEvent", 0}}}}; }

QJsonObject counter(const QJsonObject &numCtrl, int index)
{
    return numCtrl.value("NumIndex").toArray().at(index).toObject();
}

int curNum(const PrinterModel &model, int index)
{
    return counter(model.record("NumCtrl"), index).value("numValue").toObject().value("curNum").toInt();
}

// A message with a serial number on counter 2, a barcode whose serial part
// uses counter 5 and, when asked, a data-file element.
QJsonObject message(const QString &name, bool dataFile = false)
{
    QJsonArray modules {
        QJsonObject {{"mtype", 0}, {"x", 0}, {"width", 80}},
        QJsonObject {{"mtype", 1}, {"serial", 2}, {"x", 100}, {"width", 60}},
        QJsonObject {{"mtype", 5},
                     {"x", 200},
                     {"width", 120},
                     {"part", QJsonArray {QJsonObject {{"type", 0}}, QJsonObject {{"type", 1}, {"serial", 5}}}}},
    };
    if (dataFile)
        modules.append(QJsonObject {{"mtype", 7}, {"column", 0}, {"x", 0}, {"width", 10}});
    return {{"fileName", name}, {"modules", modules}};
}

QJsonArray codes(std::initializer_list<int> list)
{
    QJsonArray out;
    for (int code : list)
        out.append(code);
    return out;
}

} // namespace

class TestPrinterModel : public QObject
{
    Q_OBJECT
private slots:
    void firstReplyTellsTheWholeState();
    void settingsComeBackOnce_data();
    void settingsComeBackOnce();
    void printerOnlyMembersAreNotObeyed_data();
    void printerOnlyMembersAreNotObeyed();
    void commandsActAndAreForgotten();
    void startPrintStop();
    void countersStepAndRunOut();
    void dataFileRowsStepAndRunOut_data();
    void dataFileRowsStepAndRunOut();
    void groupMessagesFollowEachOther();
    void inkRunsLowAndOut();
    void scriptedFaultsAndTheirSwitches();
    void filesByKind();
    void twoCartridges();
    void clockAndTimes();
};

void TestPrinterModel::firstReplyTellsTheWholeState()
{
    Connected c;
    const QJsonObject &whole = c.whole;
    QCOMPARE(whole.value("Misc").toObject().value("model"), QJsonValue(1));
    QCOMPARE(whole.value("Misc").toObject().value("clock"), QJsonValue("20240603083015"));
    QCOMPARE(whole.value("Tag_0").toObject().value("carInkMargin"), QJsonValue(80));
    QCOMPARE(whole.value("Tag_0").toObject().value("carValid"), QJsonValue(1));
    QVERIFY(!whole.contains("Tag_1"));
    QCOMPARE(whole.value("NumCtrl").toObject().value("NumIndex").toArray().size(), 24);
    QCOMPARE(whole.value("DevState").toObject(),
             (QJsonObject {{"state", 0}, {"warning", QJsonArray()}, {"error", QJsonArray()}}));
    QVERIFY(whole.value("FileList").toObject().contains("familyList"));
    QVERIFY(!whole.value("ProtocolP").toObject().value("fieldStr").toObject().isEmpty());
    // Settings the host never sent are not claimed, events not invented.
    QVERIFY(!whole.contains("PrintMode"));
    QVERIFY(!whole.contains("EL2U"));

    // Nothing changed since: nothing to tell, also after an empty request.
    QCOMPARE(c.model.takeReply(), QJsonObject());
    QCOMPARE(c.request({}), QJsonObject());
    // A new connection hears it all again.
    c.model.connectionOpened();
    QCOMPARE(c.model.takeReply().keys(), whole.keys());
}

void TestPrinterModel::settingsComeBackOnce_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    QTest::newRow("print mode interval") << "PrintMode" << "interval" << QJsonValue(20.5);
    QTest::newRow("print group") << "PrintMode" << "group"
                                 << QJsonValue(QJsonArray {QJsonObject {{"fileName", "a.msg"}, {"delay", 0}}});
    QTest::newRow("encoder speed") << "Encoder" << "insideSpeed" << QJsonValue(42.5);
    QTest::newRow("misc head index") << "Misc" << "headIndex" << QJsonValue(7);
    QTest::newRow("system sound") << "Misc" << "enPrintEndSound" << QJsonValue(false);
    QTest::newRow("head delay") << "InkBox_0" << "delay" << QJsonValue(12.5);
    QTest::newRow("ink threshold") << "Tag_0" << "yellowValue" << QJsonValue(20);
    QTest::newRow("ignore switch") << "DevState" << "ignShort" << QJsonValue(true);
    QTest::newRow("serial port") << "SerialPort" << "baudRate" << QJsonValue(9600);
    QTest::newRow("date codes") << "DateTimeCode" << "week"
                                << QJsonValue(QJsonArray {"M", "T", "W", "R", "F", "S", "U"});
    QTest::newRow("data file") << "DataBase" << "fileName" << QJsonValue("d.csv");
    QTest::newRow("protocol") << "ProtocolM" << "index" << QJsonValue(1);
}

void TestPrinterModel::settingsComeBackOnce()
{
    QFETCH(QString, record);
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    Connected c;
    const QJsonObject sent {{record, QJsonObject {{key, value}}}};
    // Taken as sent, told back in the next reply and never again.
    QCOMPARE(c.request(sent), sent);
    QCOMPARE(c.model.record(record).value(key), value);
    QCOMPARE(c.model.takeReply(), QJsonObject());
    // The same value once more changes nothing and is not told again.
    QCOMPARE(c.request(sent), QJsonObject());
    // The whole state of a new connection holds it.
    c.model.connectionOpened();
    QCOMPARE(c.model.takeReply().value(record).toObject().value(key), value);
}

void TestPrinterModel::printerOnlyMembersAreNotObeyed_data()
{
    QTest::addColumn<QJsonObject>("request");
    QTest::newRow("model") << QJsonObject {{"Misc", QJsonObject {{"model", 3}, {"machineSN", "X"}}}};
    QTest::newRow("counters") << QJsonObject {{"PrintCount", QJsonObject {{"print", 99}, {"subPrint", 9}}}};
    QTest::newRow("state") << QJsonObject {{"DevState", QJsonObject {{"state", 1}, {"warning", codes({2})}}}};
    QTest::newRow("chip") << QJsonObject {{"Tag_0", QJsonObject {{"carInkMargin", 5}}}};
    QTest::newRow("live") << QJsonObject {{"Encoder", QJsonObject {{"curSpeed", 9.5}}}};
    QTest::newRow("file list") << QJsonObject {{"FileList", QJsonObject {{"fontList", QJsonArray()}}}};
    QTest::newRow("missing cartridge") << QJsonObject {{"InkBox_1", QJsonObject {{"delay", 5.0}}}};
    QTest::newRow("events") << QJsonObject {{"EL2U", QJsonObject {{"printEvent", 4}}}};
    QTest::newRow("unknown record") << QJsonObject {{"Printer", QJsonObject {{"a", 1}}}};
}

void TestPrinterModel::printerOnlyMembersAreNotObeyed()
{
    QFETCH(QJsonObject, request);
    Connected c;
    QCOMPARE(c.request(request), QJsonObject());
    QVERIFY(!c.model.isPrinting());
    c.model.connectionOpened();
    QCOMPARE(c.model.takeReply(), c.whole);
}

void TestPrinterModel::commandsActAndAreForgotten()
{
    Connected c;
    c.request(start());
    c.prints(3);
    c.request(stop());

    // A subtotal reset a minute later: told as new counters, never kept as
    // a setting.
    s_now = kStart.addSecs(60);
    QJsonObject reply = c.request({{"PrintCount", QJsonObject {{"subRest", 1}}}});
    QCOMPARE(reply.value("PrintCount").toObject(),
             (QJsonObject {{"subPrint", 0}, {"subProduce", 0}, {"subRestTime", "2024-06-03 08:31:15"}}));
    QCOMPARE(c.count("print"), 3);
    QVERIFY(!c.model.record("PrintCount").contains("subRest"));
    reply = c.request({{"PrintCount", QJsonObject {{"rest", 1}}}});
    QCOMPARE(reply.value("PrintCount").toObject().value("print"), QJsonValue(0));

    // The live values come on request even when they did not change.
    reply = c.request({{"Encoder", QJsonObject {{"requestCur", -1}}}});
    QCOMPARE(reply.value("Encoder").toObject(), (QJsonObject {{"curSpeed", 0.0}, {"curLenLevel", 1}}));
    QCOMPARE(c.model.takeReply(), QJsonObject());

    // Deletes and beeps are the simulator's to carry out.
    RequestEffects effects = c.model.applyRequest(
        {{"FileList", QJsonObject {{"deleteEvent", QJsonArray {"a.msg", "b.csv"}}}},
         {"EU2L", QJsonObject {{"noises", 1}}}});
    QCOMPARE(effects.deleteFiles, QStringList({"a.msg", "b.csv"}));
    QVERIFY(effects.beep);
    QVERIFY(!effects.restart);
    QCOMPARE(c.model.takeReply(), QJsonObject());

    // A head cleaning and a buffer clearing are done at once and told each
    // time, so that the host takes the next one.
    for (int i = 0; i < 2; ++i) {
        reply = c.request({{"InkBox_0", QJsonObject {{"clean", 20}}}, {"ProtocolP", QJsonObject {{"clear", true}}}});
        QCOMPARE(reply.value("InkBox_0").toObject(), (QJsonObject {{"clean", -1}}));
        QCOMPARE(reply.value("ProtocolP").toObject(), (QJsonObject {{"clear", false}}));
    }

    // One simulated label without printing.
    reply = c.request({{"EU2L", QJsonObject {{"simulate", 1}}}});
    QCOMPARE(reply.value("PrintCount").toObject().value("print"), QJsonValue(1));
    QCOMPARE(reply.value("EL2U").toObject(), (QJsonObject {{"printEvent", 1}}));
    QVERIFY(!c.model.isPrinting());
}

void TestPrinterModel::startPrintStop()
{
    Connected c;
    c.prints(2); // not printing: nothing
    QCOMPARE(c.count("print"), 0);

    c.request({{"Encoder", QJsonObject {{"insideSpeed", 30.5}}}});
    QJsonObject reply = c.request(start());
    QCOMPARE(reply.value("DevState").toObject(), (QJsonObject {{"state", 1}}));
    QCOMPARE(reply.value("EL2U").toObject(), (QJsonObject {{"printEvent", 0}}));
    QCOMPARE(reply.value("Encoder").toObject(), (QJsonObject {{"curSpeed", 30.5}, {"curLenLevel", 0}}));
    QVERIFY(c.model.isPrinting());

    c.prints(3);
    reply = c.model.takeReply();
    QCOMPARE(reply.value("PrintCount").toObject(),
             (QJsonObject {{"print", 3}, {"subPrint", 3}, {"produce", 3}, {"subProduce", 3}}));
    QCOMPARE(reply.value("EL2U").toObject(), (QJsonObject {{"printEvent", 1}}));
    QVERIFY(!reply.contains("DevState"));
    // A second start changes nothing.
    QCOMPARE(c.request(start()), QJsonObject());

    reply = c.request(stop());
    QCOMPARE(reply.value("DevState").toObject(), (QJsonObject {{"state", 0}}));
    QCOMPARE(reply.value("EL2U").toObject(), (QJsonObject {{"printEvent", 2}}));
    c.prints(5);
    QCOMPARE(c.count("print"), 3);

    // In the count modes a product gets several prints.
    c.request({{"PrintMode", QJsonObject {{"mode", 2}, {"couCount", 3}}}});
    c.request(start());
    c.prints(7);
    QCOMPARE(c.count("print"), 10);
    QCOMPARE(c.count("produce"), 5);

    // A printer told to stop on a lost link stops; otherwise it goes on.
    c.model.connectionLost();
    QVERIFY(c.model.isPrinting());
    c.request({{"Misc", QJsonObject {{"disconnectStop", true}}}});
    c.model.connectionLost();
    QVERIFY(!c.model.isPrinting());
}

void TestPrinterModel::countersStepAndRunOut()
{
    Connected c;
    // Counter 2 from 1 to 5 in steps of 2, each value printed twice;
    // counter 5 counting down from 3 to 1.
    const QJsonObject first = c.request({{"NumCtrl",
                QJsonObject {{"NumIndex",
                              QJsonArray {QJsonObject {{"index", 2}, {"min", 1}, {"max", 5}, {"stepLength", 2},
                                                       {"repetition", 2},
                                                       {"numValue", QJsonObject {{"curNum", 1}, {"reCount", 0}}}},
                                          QJsonObject {{"index", 5}, {"min", 3}, {"max", 1},
                                                       {"numValue", QJsonObject {{"curNum", 3}, {"reCount", 0}}}}}}}},
               {"Mesg", message("m.msg")}});
    QCOMPARE(c.model.message(), message("m.msg"));
    // The message's length in columns, on the head in use.
    QCOMPARE(first.value("InkBox_0").toObject(), (QJsonObject {{"solCount", 320}}));
    c.request(start());

    c.model.print();
    // Only the counters that moved, by index, with what moved.
    QJsonObject reply = c.model.takeReply();
    const QJsonArray moved {
        QJsonObject {{"index", 2}, {"numValue", QJsonObject {{"curNum", 1}, {"reCount", 1}}}},
        QJsonObject {{"index", 5}, {"numValue", QJsonObject {{"curNum", 2}, {"reCount", 0}}}},
    };
    QCOMPARE(reply.value("NumCtrl").toObject(), (QJsonObject {{"NumIndex", moved}}));
    c.model.print();
    QCOMPARE(curNum(c.model, 2), 3);
    QCOMPARE(curNum(c.model, 5), 1);
    QCOMPARE(curNum(c.model, 0), 0); // not in the message
    QVERIFY(c.model.isPrinting());

    // Counter 5 leaves its range: it starts again, the printer stops and
    // says why.
    c.model.print();
    QCOMPARE(curNum(c.model, 5), 3);
    QVERIFY(!c.model.isPrinting());
    reply = c.model.takeReply();
    QCOMPARE(reply.value("EL2U").toObject(), (QJsonObject {{"printEvent", 4}}));
    QCOMPARE(reply.value("DevState").toObject(), (QJsonObject {{"state", 0}}));
}

void TestPrinterModel::dataFileRowsStepAndRunOut_data()
{
    QTest::addColumn<bool>("loop");
    QTest::addColumn<QList<int>>("rows"); // after each print
    QTest::addColumn<bool>("stops");
    // Each row printed "repeats" times.
    QTest::newRow("loop") << true << QList<int> {1, 2, 2, 3, 3, 1, 1, 2} << false;
    QTest::newRow("once") << false << QList<int> {1, 2, 2, 3, 3, 3} << true;
}

void TestPrinterModel::dataFileRowsStepAndRunOut()
{
    QFETCH(bool, loop);
    QFETCH(QList<int>, rows);
    QFETCH(bool, stops);
    Connected c;
    c.request({{"DataBase", QJsonObject {{"fileName", "d.csv"}, {"startRow", 1}, {"endRow", 3},
                                         {"currentRow", 1}, {"repeats", 2}, {"isLoop", loop}}},
               {"Mesg", message("m.msg", true)}});
    c.request(start());
    QList<int> seen;
    int event = -1;
    for (int i = 0; i < rows.size(); ++i) {
        c.model.print();
        seen << c.model.record("DataBase").value("currentRow").toInt();
        event = c.model.takeReply().value("EL2U").toObject().value("printEvent").toInt(-1);
    }
    QCOMPARE(seen, rows);
    QCOMPARE(!c.model.isPrinting(), stops);
    QCOMPARE(event, stops ? 5 : 1);

    // No data-file element in the message: the row stays.
    c.request({{"Mesg", message("m.msg")}});
    c.request(start());
    const int row = c.model.record("DataBase").value("currentRow").toInt();
    c.prints(4);
    QCOMPARE(c.model.record("DataBase").value("currentRow").toInt(), row);
}

void TestPrinterModel::groupMessagesFollowEachOther()
{
    Connected c;
    QStringList read;
    c.model.setMessageReader([&read](const QString &name) {
        read << name;
        return name == QLatin1String("b.msg") ? message(name) : QJsonObject();
    });
    const QJsonArray group {QJsonObject {{"fileName", "a.msg"}, {"delay", 0}},
                            QJsonObject {{"fileName", "b.msg"}, {"delay", 0}},
                            QJsonObject {{"fileName", "c.msg"}, {"delay", 0}}};
    c.request({{"Mesg", QJsonObject {{"fileName", "sent.msg"}}}});
    QCOMPARE(c.model.printingMessageName(), QStringLiteral("sent.msg"));
    c.request({{"PrintMode", QJsonObject {{"mode", 4}, {"group", group}}}});
    c.request(start());
    QStringList printed;
    for (int i = 0; i < 4; ++i) {
        printed << c.model.printingMessageName();
        c.model.print();
    }
    QCOMPARE(printed, QStringList({"a.msg", "b.msg", "c.msg", "a.msg"}));
    // b.msg held serial numbers; the others none.
    QCOMPARE(curNum(c.model, 2), 1);

    // Count groups: couCount prints of each message.
    c.request({{"PrintMode", QJsonObject {{"mode", 3}, {"couCount", 2}}}});
    printed.clear();
    for (int i = 0; i < 5; ++i) {
        printed << c.model.printingMessageName();
        c.model.print();
    }
    QCOMPARE(printed, QStringList({"b.msg", "b.msg", "c.msg", "c.msg", "a.msg"}));
    QVERIFY(read.contains("a.msg") && read.contains("c.msg"));
}

void TestPrinterModel::inkRunsLowAndOut()
{
    Connected c(setup(1, 2));
    c.request({{"Tag_0", QJsonObject {{"yellowValue", 79}, {"redValue", 77}}}});
    c.request(start());
    c.prints(2);
    QJsonObject reply = c.model.takeReply();
    QCOMPARE(reply.value("Tag_0").toObject(), (QJsonObject {{"carInkMargin", 79}}));
    QCOMPARE(reply.value("DevState").toObject(), (QJsonObject {{"warning", codes({11})}}));
    c.prints(4);
    QCOMPARE(c.model.record("Tag_0").value("carInkMargin").toInt(), 77);
    reply = c.model.takeReply();
    // Out of ink: an error, printing stops and will not start.
    QCOMPARE(reply.value("DevState").toObject(),
             (QJsonObject {{"state", 0}, {"warning", QJsonArray()}, {"error", codes({1003})}}));
    reply = c.request(start());
    QVERIFY(!c.model.isPrinting());
    QCOMPARE(reply.value("EL2U").toObject(), (QJsonObject {{"setupErrEvent", 1}}));
    // Told not to stop at the alarm, it warns and prints on.
    reply = c.request({{"Tag_0", QJsonObject {{"stopFlag", 0}}}});
    QCOMPARE(reply.value("DevState").toObject(), (QJsonObject {{"warning", codes({11})}, {"error", QJsonArray()}}));
    QCOMPARE(c.request(start()).value("DevState").toObject(), (QJsonObject {{"state", 1}}));
}

void TestPrinterModel::scriptedFaultsAndTheirSwitches()
{
    Connected c;
    c.model.raiseWarning(2);
    c.model.raiseWarning(10);
    QCOMPARE(c.model.takeReply().value("DevState").toObject(), (QJsonObject {{"warning", codes({2, 10})}}));
    // The host told the printer to ignore warning 2.
    QCOMPARE(c.request({{"DevState", QJsonObject {{"ignFast", true}}}}).value("DevState").toObject(),
             (QJsonObject {{"ignFast", true}, {"warning", codes({10})}}));

    c.request(start());
    c.model.raiseError(1005);
    QVERIFY(!c.model.isPrinting());
    QCOMPARE(c.model.takeReply().value("DevState").toObject(),
             (QJsonObject {{"state", 0}, {"error", codes({1005})}}));
    // Cleared by the host; a start works again.
    QCOMPARE(c.request({{"EU2L", QJsonObject {{"rmErrWar", 1}}}}).value("DevState").toObject(),
             (QJsonObject {{"warning", QJsonArray()}, {"error", QJsonArray()}}));
    c.request(start());
    QVERIFY(c.model.isPrinting());
}

void TestPrinterModel::filesByKind()
{
    Connected c;
    using Kind = PrinterFile::Kind;
    c.model.setFiles({{"a.msg", 10, Kind::Message, {}},
                      {"b.ttf", 2000, Kind::Font, "Family B"},
                      {"c.csv", 30, Kind::DataFile, {}},
                      {"d.bmp", 40, Kind::Picture, {}},
                      {"e.log", 5, Kind::Report, {}},
                      {"f.otf", 3073, Kind::Font, "Family B"}});
    const QJsonObject list = c.model.takeReply().value("FileList").toObject();
    // Sizes in KB, a started one counting whole.
    QCOMPARE(list.value("msgList").toArray(), (QJsonArray {QJsonObject {{"name", "a.msg"}, {"size", 1}}}));
    QCOMPARE(list.value("fontList").toArray().size(), 2);
    QCOMPARE(list.value("dataList").toArray(), (QJsonArray {QJsonObject {{"name", "c.csv"}, {"size", 1}}}));
    QCOMPARE(list.value("fontList").toArray().at(1).toObject().value("size"), QJsonValue(4));
    QCOMPARE(list.value("pictureList").toArray().size(), 1);
    QCOMPARE(list.value("reportList").toArray(), (QJsonArray {QJsonObject {{"name", "e.log"}, {"size", 1}}}));
    QCOMPARE(list.value("familyList").toArray(), (QJsonArray {"Family B"}));

    // One list changed: that list, with the family list beside it.
    c.model.setFiles({{"a.msg", 10, Kind::Message, {}},
                      {"b.ttf", 2000, Kind::Font, "Family B"},
                      {"d.bmp", 40, Kind::Picture, {}},
                      {"e.log", 5, Kind::Report, {}},
                      {"f.otf", 3073, Kind::Font, "Family B"}});
    const QJsonObject changed {{"dataList", QJsonArray()}, {"familyList", QJsonArray {"Family B"}}};
    QCOMPARE(c.model.takeReply(), (QJsonObject {{"FileList", changed}}));
}

void TestPrinterModel::twoCartridges()
{
    Connected c(setup(2, 1));
    QCOMPARE(c.whole.value("Misc").toObject().value("model"), QJsonValue(2));
    QCOMPARE(c.whole.value("Tag_1").toObject().value("carInkMargin"), QJsonValue(65));
    QVERIFY(c.whole.contains("InkBox_1"));
    const QJsonObject sent {{"InkBox_1", QJsonObject {{"flipV", 1}}}};
    QCOMPARE(c.request(sent), sent);

    // Both heads in use print with both cartridges; a single head with the first.
    c.request(start());
    c.model.print();
    QCOMPARE(c.model.record("Tag_0").value("carInkMargin").toInt(), 79);
    QCOMPARE(c.model.record("Tag_1").value("carInkMargin").toInt(), 64);
    c.request({{"PrintMap", QJsonObject {{"joinMode", 0}}}});
    c.model.print();
    QCOMPARE(c.model.record("Tag_0").value("carInkMargin").toInt(), 78);
    QCOMPARE(c.model.record("Tag_1").value("carInkMargin").toInt(), 64);
    // The print height follows the vertical resolution.
    QCOMPARE(c.request({{"Encoder", QJsonObject {{"yDpi", 0}}}}).value("PrintMap").toObject(),
             (QJsonObject {{"height", 300}}));
}

void TestPrinterModel::clockAndTimes()
{
    Connected c;
    // Set by the host one hour ahead: told back, and the printer runs on it.
    const QJsonObject sent {{"Misc", QJsonObject {{"clock", "20240603093015"}}}};
    QCOMPARE(c.request(sent), sent);
    QCOMPARE(c.model.printerTime(), kStart.addSecs(3600));
    // The clock is told once a minute, with the run and print times.
    c.request(start());
    for (int i = 0; i < 59; ++i) {
        s_now = s_now.addSecs(1);
        c.model.secondElapsed();
    }
    QVERIFY(!c.model.takeReply().contains("Misc"));
    s_now = s_now.addSecs(1);
    c.model.secondElapsed();
    QCOMPARE(c.model.takeReply().value("Misc").toObject(),
             (QJsonObject {{"clock", "20240603093115"}, {"runTime", 1}, {"printTime", 1}}));
}

MARKHOST_TEST_MAIN(TestPrinterModel)
#include "tst_printermodel.moc"
