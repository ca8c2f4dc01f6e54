// How the printer link cuts what the fake printer on 127.0.0.1 sends into
// frames: frames split by gaps inside and beyond the partial-frame interval,
// several in one write, garbage around them, broken ones, the longest, and
// half a frame left from an earlier connection.
#include "TestMain.h"

#include "CommUIFixture.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QTimer>

using namespace CommUITest;

class TestCommUIFraming : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void receiveFraming_data();
    void receiveFraming();
    void staleBytesDroppedOnReconnect();
};

void TestCommUIFraming::initTestCase()
{
    qRegisterMetaType<QAbstractSocket::SocketState>();
}

void TestCommUIFraming::receiveFraming_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QJsonArray>("announced");
    QTest::addColumn<bool>("real");

    const QJsonObject a {{"a", 1}};
    const QJsonObject b {{"b", QJsonArray {1, 2}}};
    const QByteArray fa = FakeReply::frameBytes(a);
    const QByteArray fb = FakeReply::frameBytes(b);
    // Gaps well inside and well beyond the partial-frame interval.
    const int in = 30;
    const int beyond = 3 * Framing.partialFrameMs;
    const int realBeyond = 3 * Real.partialFrameMs;

    QTest::newRow("whole frame") << FakeReply::raw(fa) << QJsonArray {a} << false;
    QTest::newRow("split in two, gap inside the interval")
        << FakeReply::split(fa, {6}, in) << QJsonArray {a} << false;
    QTest::newRow("split in four, gaps inside the interval")
        << FakeReply::split(fa, {2, 3, 7}, in) << QJsonArray {a} << false;
    QTest::newRow("header split right after its 1B")
        << FakeReply::split(fa, {1}, in) << QJsonArray {a} << false;
    QTest::newRow("split in two, gap beyond the interval")
        << FakeReply::split(fa, {6}, beyond) << QJsonArray {} << false;
    QTest::newRow("dropped half, then a whole frame")
        << FakeReply::split(fa, {6}, beyond).then(FakeReply::raw(fb), in) << QJsonArray {b} << false;
    QTest::newRow("two frames in one write") << FakeReply::raw(fa + fb) << QJsonArray {a, b} << false;
    QTest::newRow("frame and the start of the next, then its rest")
        << FakeReply::split(fa + fb, {fa.size() + 3}, in) << QJsonArray {a, b} << false;
    QTest::newRow("garbage before a frame") << FakeReply::raw("noise" + fa) << QJsonArray {a} << false;
    QTest::newRow("garbage holding 1B bytes before a frame")
        << FakeReply::raw(QByteArray("\x1B\x1B\x03\x1B", 4) + fa) << QJsonArray {a} << false;
    QTest::newRow("garbage ending in 1B, then the rest of the header")
        << FakeReply::raw("xyz\x1B").then(FakeReply::raw(fa.mid(1)), in) << QJsonArray {a} << false;
    FakeReply stream = FakeReply::raw("garbage");
    for (int i = 0; i < 6; ++i)
        stream.then(FakeReply::raw("more garbage"), in);
    stream.then(FakeReply::raw(fa), in);
    QTest::newRow("garbage arriving steadily, then a frame") << stream << QJsonArray {a} << false;
    QTest::newRow("length 0") << FakeReply::raw(QByteArray("\x1B\x02\x00\x00", 4))
                              << QJsonArray {QJsonObject()} << false;
    QTest::newRow("invalid JSON")
        << FakeReply::raw(FakeReply::frameBytes(QByteArray("{\"a\":"))) << QJsonArray {QJsonObject()} << false;
    QTest::newRow("array at the top level")
        << FakeReply::raw(FakeReply::frameBytes(QByteArray("[1,2]"))) << QJsonArray {QJsonObject()} << false;
    QTest::newRow("header promising more than arrives")
        << FakeReply::raw(QByteArray("\x1B\x02\xFF\xFF{}", 6)) << QJsonArray {} << false;
    const QJsonObject biggest {{"m", QString(0xFFFF - 8, 'm')}};
    QTest::newRow("longest frame") << FakeReply::frame(biggest) << QJsonArray {biggest} << false;

    QTest::newRow("split in two, gap inside the interval, real length")
        << FakeReply::split(fa, {6}, in) << QJsonArray {a} << true;
    QTest::newRow("split in two, gap beyond the interval, real length")
        << FakeReply::split(fa, {6}, realBeyond).then(FakeReply::raw(fb), in) << QJsonArray {b} << true;
}

namespace {

// The longest the test's thread went without running its event loop while
// it lived: a gap of the scripted reply can only be kept to by a thread that
// runs, and a busy machine may hold it for longer than a real interval.
class ThreadHold
{
public:
    ThreadHold()
    {
        m_clock.start();
        QObject::connect(&m_tick, &QTimer::timeout, &m_tick, [this] {
            m_longestMs = qMax(m_longestMs, m_clock.restart());
        });
        m_tick.start(5);
    }
    qint64 longestMs() const { return m_longestMs; }

private:
    QTimer m_tick;
    QElapsedTimer m_clock;
    qint64 m_longestMs = 0;
};

// What the link announced for the scripted reply, and the longest hold of
// the test's thread meanwhile.
struct Received
{
    QStringList events;
    QStringList expected;
    qint64 longestHoldMs = 0;
};

Received receive(const FakeReply &scripted, const QJsonArray &announced, const CommUI::Config &timing)
{
    Received out;
    ThreadHold hold;
    LinkFixture f(timing);
    if (!f.started())
        return out;
    // After the scripted bytes, a pause longer than the partial-frame
    // interval clears what is left, then an end mark that must get through.
    const QJsonObject end {{"end", true}};
    FakeReply reply = scripted;
    reply.then(FakeReply::frame(end), 2 * f.config.partialFrameMs);
    f.printer.link()->queueReply(reply);
    f.printer.link()->setDefaultReply(FakeReply::silence());

    if (!f.connectLink() || !f.waitForEvent("recv " + compact(end)))
        return out;
    for (const QJsonValue &v : announced)
        out.expected << "recv " + compact(v.toObject());
    out.expected << "recv " + compact(end);
    f.events.removeAll("send");
    out.events = f.events;
    out.longestHoldMs = hold.longestMs();
    return out;
}

} // namespace

void TestCommUIFraming::receiveFraming()
{
    QFETCH(FakeReply, reply);
    QFETCH(QJsonArray, announced);
    QFETCH(bool, real);
    const CommUI::Config &timing = real ? Real : Framing;
    // The real interval (200 ms) is short enough for a busy machine to hold
    // the thread past it between the halves of a frame: a row that differs
    // after such a hold says nothing of the link and runs again (a few
    // times: a machine that holds every run that long cannot run it).
    // Framing's interval is far beyond what a busy machine holds the thread.
    const qint64 holdThatCounts = timing.partialFrameMs / 4;
    Received got;
    for (int attempt = 0; attempt < 5; ++attempt) {
        got = receive(reply, announced, timing);
        QVERIFY(!got.expected.isEmpty());
        if (got.events == got.expected || !real || got.longestHoldMs < holdThatCounts)
            break;
        qInfo("thread held %lld ms during the run; running it again", got.longestHoldMs);
    }
    QCOMPARE(got.events, got.expected);
}

void TestCommUIFraming::staleBytesDroppedOnReconnect()
{
    // Half a frame, then the printer hangs up; on the next connection the
    // answer to the opening frame must not be glued to that half.
    LinkFixture f(intervals(3000, 3000, 3000));
    QVERIFY(f.started());
    FakeLinkServer *printer = f.printer.link();
    printer->queueReply(FakeReply::raw(FakeReply::frameBytes(QJsonObject {{"x", 1}}).left(5))
                            .then(FakeReply::closing(), 50));
    printer->setDefaultReply(FakeReply::frame({{"y", 2}}));

    QVERIFY(f.connectLink());
    QTRY_COMPARE(f.link->socketState(), QAbstractSocket::UnconnectedState);
    QVERIFY(f.connectLink());
    QVERIFY(f.waitForEvent(R"(recv {"y":2})"));
    QCOMPARE(f.events, QStringList {R"(recv {"y":2})"});
}

MARKHOST_TEST_MAIN(TestCommUIFraming)
#include "tst_commuiframing.moc"
