// The "SerialPort" record.
#include "TestMain.h"

#include "ProfileCheck.h"
#include "SignalLog.h"
#include "model/DevSerialPort.h"

#include <functional>

using SerialPortEdit = std::function<void(DevSerialPort &)>;
// Registering the std::function type lets a lambda that edits the port travel through a QTest data
// column.
Q_DECLARE_METATYPE(SerialPortEdit)

namespace {

// The nine keys of the profile file; "stpEvent" is never among them.
QJsonObject defaultSerialPort()
{
    // This is the baseline both for the profile check and, once merged with a row's delta, for the
    // file expected after a receive.
    return QJsonObject {
        {"baudRate", 19200}, {"databits", 8}, {"parity", 0}, {"stopbits", 1}, {"stp_dire", false},
        {"stp_enable", false}, {"stp_position", 1000}, {"stp_speed", 250}, {"stp_speedA", 250},
    };
}

} // namespace

class TestSerialPort : public QObject
{
    Q_OBJECT
private slots:
    void defaultProfileHoldsNineKeys();
    void receive_data();
    void receive();
    void stpEventTravelsOnlyWhenMarked();
    void setters_data();
    void setters();
};

void TestSerialPort::defaultProfileHoldsNineKeys()
{
    TestWorkDir wd;
    DevSerialPort port;
    // A port built in a fresh work dir leaves exactly these nine defaults under "SerialPort" in
    // the profile, with no extra key.
    QCOMPARE(ProfileCheck::read("SerialPort"), (QJsonObject {{"SerialPort", defaultSerialPort()}}));
}

void TestSerialPort::receive_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QJsonObject>("fileDelta");

    // The reply is accepted and signalled, which makes result true, yet the saved file keeps only
    // the nine defaults.
    QTest::newRow("stpEvent stored but never saved") << QJsonObject {{"stpEvent", 3}} << true << QJsonObject();
    // A number where a boolean is expected is refused, so there is no signal and no file change.
    QTest::newRow("number for a boolean") << QJsonObject {{"stp_enable", 1}} << false << QJsonObject();
    QTest::newRow("line and stp settings")
        << QJsonObject {{"baudRate", 9600}, {"parity", 2}, {"stp_dire", true}, {"stp_enable", true},
                        {"stp_speed", 400}, {"stp_speedA", 120}, {"stp_position", 0}}
        << true
        << QJsonObject {{"baudRate", 9600}, {"parity", 2}, {"stp_dire", true}, {"stp_enable", true},
                        {"stp_speed", 400}, {"stp_speedA", 120}, {"stp_position", 0}};
    // A reply that equals the current values changes nothing, so the result is false and no signal
    // is sent.
    QTest::newRow("equal values") << defaultSerialPort() << false << QJsonObject();
    QTest::newRow("empty") << QJsonObject() << false << QJsonObject();
}

void TestSerialPort::receive()
{
    QFETCH(QJsonObject, reply);
    QFETCH(bool, result);
    QFETCH(QJsonObject, fileDelta);

    TestWorkDir wd;
    DevSerialPort port;
    SignalLog log;
    log.watch(&port, &ComJsonFile::receiveSignals, "receiveSignals");
    // The receiveSignals signal is expected only when the receive reports a change. The file
    // expected afterwards is the defaults overlaid with this row's delta.
    ProfileCheck::checkReceive(port, log, reply, result,
                               result ? QStringList {"receiveSignals"} : QStringList(),
                               ProfileCheck::merged(defaultSerialPort(), fileDelta));
    // Reading a reply never marks a field for the next request, so the request stays empty.
    QCOMPARE(port.toJsonObject(false), QJsonObject());
}

void TestSerialPort::stpEventTravelsOnlyWhenMarked()
{
    TestWorkDir wd;
    DevSerialPort port;
    // Even the whole record written with true leaves stpEvent out.
    QVERIFY(!port.toJson(true).contains("stpEvent"));
    port.setAllChanged(true);
    // Once every field is marked, the request carries the nine keys plus stpEvent at -1. Building
    // the request clears the marks, so a second build gives an empty object.
    QCOMPARE(port.toJsonObject(false), ProfileCheck::merged(defaultSerialPort(), {{"stpEvent", -1}}));
    QCOMPARE(port.toJsonObject(false), QJsonObject());
}

void TestSerialPort::setters_data()
{
    QTest::addColumn<SerialPortEdit>("edit");
    QTest::addColumn<QJsonObject>("request");

    using E = SerialPortEdit;
    // Setters given the values already held mark nothing.
    QTest::newRow("equal values")
        << E([](DevSerialPort &p) { p.setBaudRate(19200); p.setStopbits(1); p.setDatabits(8); p.setParity(0); })
        << QJsonObject();
    QTest::newRow("baud rate") << E([](DevSerialPort &p) { p.setBaudRate(9600); })
                               << QJsonObject {{"baudRate", 9600}};
    QTest::newRow("frame")
        << E([](DevSerialPort &p) { p.setStopbits(2); p.setDatabits(7); p.setParity(1); })
        << QJsonObject {{"stopbits", 2}, {"databits", 7}, {"parity", 1}};
}

void TestSerialPort::setters()
{
    QFETCH(SerialPortEdit, edit);
    QFETCH(QJsonObject, request);
    TestWorkDir wd;
    DevSerialPort port;
    edit(port);
    QCOMPARE(port.toJsonObject(false), request);
    // The first build used up the marks, so this one is empty.
    QCOMPARE(port.toJsonObject(false), QJsonObject());
}

MARKHOST_TEST_MAIN(TestSerialPort)
#include "tst_serialport.moc"
