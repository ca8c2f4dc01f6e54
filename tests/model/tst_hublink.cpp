// The program's wiring of the hub to the printer link, without a printer:
// the link's signals are emitted by hand, so each test sees exactly what one
// signal does to the hub. The whole cycle against the fake printer is in
// tst_linkcycle.
#include "TestMain.h"

#include "HubFixture.h"
#include "model/CommUI.h"
#include "model/DevFileList.h"
#include "model/DevMisc.h"
#include "model/DevParam.h"
#include "model/HubLink.h"

#include <QJsonArray>
#include <QSignalSpy>

namespace {

// A reply whose "FileList" counts as news however often it comes: a present
// list is always taken as a change.
QJsonObject fileListReply()
{
    const QJsonObject picture {{"name", "a.bmp"}, {"size", 1}};
    return {{"FileList", QJsonObject {{"pictureList", QJsonArray {picture}}}}};
}

} // namespace

class TestHubLink : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void onlyConnectedClearsPendingChanges_data();
    void onlyConnectedClearsPendingChanges();
    void eachReplyReachesTheHubOnce();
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
