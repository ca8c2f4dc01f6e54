// The program's wiring of the hub to the printer link, without a printer:
// the link's signals are emitted by hand, so each test sees exactly what one
// signal does to the hub. The whole cycle against the fake printer is in
// tst_linkcycle.
#include "TestMain.h"

#include "HubFixture.h"
#include "ProfileCheck.h"
#include "model/CommUI.h"
#include "model/DevFileList.h"
#include "model/DevMisc.h"
#include "model/DevParam.h"
#include "model/DevPrintMode.h"
#include "model/DevSerialPort.h"
#include "model/HubLink.h"

#include <QJsonArray>
#include <QSignalSpy>

#include <functional>

namespace {

using HubEdit = std::function<void(DevParam *)>;

// A reply whose "FileList" counts as news however often it comes: a present
// list is always taken as a change.
QJsonObject fileListReply()
{
    const QJsonObject picture {{"name", "a.bmp"}, {"size", 1}};
    return {{"FileList", QJsonObject {{"pictureList", QJsonArray {picture}}}}};
}

} // namespace

Q_DECLARE_METATYPE(HubEdit)

class TestHubLink : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void onlyConnectedClearsPendingChanges_data();
    void onlyConnectedClearsPendingChanges();
    void eachReplyReachesTheHubOnce();
    void settingEchoedByThePrinterIsKept_data();
    void settingEchoedByThePrinterIsKept();
    void handlersOutliveTheHub();
};

void TestHubLink::initTestCase()
{
    qRegisterMetaType<QAbstractSocket::SocketState>();
}

void TestHubLink::onlyConnectedClearsPendingChanges_data()
{
    QTest::addColumn<QAbstractSocket::SocketState>("state");
    QTest::addColumn<bool>("cleared");

    QTest::newRow("unconnected") << QAbstractSocket::UnconnectedState << false;
    QTest::newRow("host lookup") << QAbstractSocket::HostLookupState << false;
    QTest::newRow("connecting") << QAbstractSocket::ConnectingState << false;
    QTest::newRow("connected") << QAbstractSocket::ConnectedState << true;
    QTest::newRow("closing") << QAbstractSocket::ClosingState << false;
}

void TestHubLink::onlyConnectedClearsPendingChanges()
{
    QFETCH(QAbstractSocket::SocketState, state);
    QFETCH(bool, cleared);

    HubFixture f;
    CommUI link;
    HubLink hubLink(f.hub, &link);
    hubLink.connectToLink();
    f.hub->misc()->setBeepEnable(false);
    f.hub->requestSendMesg();

    emit link.stateChanged(state);
    const QJsonObject request = f.hub->toJson(false);
    QCOMPARE(request.isEmpty(), cleared);
    if (!cleared) {
        QCOMPARE(request.value("Misc").toObject(), (QJsonObject {{"beepEnable", false}}));
        QVERIFY(request.contains("Mesg"));
    }
    // The edit itself stays either way.
    QVERIFY(!f.hub->misc()->beepEnable());
}

void TestHubLink::eachReplyReachesTheHubOnce()
{
    HubFixture f;
    CommUI link;
    HubLink hubLink(f.hub, &link);
    // Connecting the handlers again adds no second delivery.
    hubLink.connectToLink();
    hubLink.connectToLink();
    QSignalSpy taken(f.hub->fileList(), &ComJsonFile::receiveSignals);

    emit link.hasReceivedJsonObject(fileListReply());
    QCOMPARE(taken.count(), 1);
    emit link.hasReceivedJsonObject(fileListReply());
    QCOMPARE(taken.count(), 2);

    // A handler called directly, as the main window's slot does, is the same.
    hubLink.replyReceived(fileListReply());
    QCOMPARE(taken.count(), 3);
}

void TestHubLink::settingEchoedByThePrinterIsKept_data()
{
    QTest::addColumn<HubEdit>("edit");
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("reconnected");

    const HubEdit couCount = [](DevParam *hub) { hub->printMode()->setCouCount(42); };
    const HubEdit baudRate = [](DevParam *hub) { hub->serialPort()->setBaudRate(9600); };
    QTest::newRow("print page") << couCount << "PrintMode" << "couCount" << 42 << false;
    QTest::newRow("device page") << baudRate << "SerialPort" << "baudRate" << 9600 << false;
    // The link dropped after the request: the first reply of the new link
    // holds the printer's whole state, the value it took among it.
    QTest::newRow("link dropped before the echo") << baudRate << "SerialPort" << "baudRate" << 9600 << true;
}

// A page's setting goes out with the next request and the printer tells it
// back unchanged: the record's profile file holds it from then on, so the
// program shows it again after a restart, before any link.
void TestHubLink::settingEchoedByThePrinterIsKept()
{
    QFETCH(HubEdit, edit);
    QFETCH(QString, record);
    QFETCH(QString, key);
    QFETCH(int, value);
    QFETCH(bool, reconnected);

    HubFixture f;
    CommUI link;
    HubLink hubLink(f.hub, &link);
    hubLink.connectToLink();
    const QJsonObject before = ProfileCheck::member(record);
    QVERIFY(before.value(key) != QJsonValue(value));

    edit(f.hub);
    QCOMPARE(f.hub->toJson(false), (QJsonObject {{record, QJsonObject {{key, value}}}}));
    QCOMPARE(ProfileCheck::member(record), before);
    QJsonObject echo {{key, value}};
    if (reconnected) {
        emit link.stateChanged(QAbstractSocket::ConnectedState);
        echo = ProfileCheck::merged(before, echo);
    }
    emit link.hasReceivedJsonObject({{record, echo}});

    QCOMPARE(ProfileCheck::member(record), ProfileCheck::merged(before, {{key, value}}));
}

void TestHubLink::handlersOutliveTheHub()
{
    CommUI link;
    auto *f = new HubFixture;
    HubLink hubLink(f->hub, &link);
    hubLink.connectToLink();
    QSignalSpy tooLarge(&hubLink, &HubLink::mesgTooLarge);
    delete f;

    // The hub went with its sheet before the link's owner: every event of
    // the link is let pass (under the sanitizers, a use of the old hub fails).
    emit link.stateChanged(QAbstractSocket::ConnectedState);
    emit link.hasReceivedJsonObject(fileListReply());
    emit link.sendJsonObject();
    QCOMPARE(tooLarge.count(), 0);
}

MARKHOST_TEST_MAIN(TestHubLink)
#include "tst_hublink.moc"
