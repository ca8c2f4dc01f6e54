#ifndef COMMUIFIXTURE_H
#define COMMUIFIXTURE_H

// The printer link's tests (tst_commui, tst_commuiframing): the intervals
// they run with and a link aimed at the fake printer on 127.0.0.1.
#include "Patience.h"

#include "FakePrinter.h"
#include "model/CommUI.h"

#include <QJsonDocument>
#include <QSignalSpy>

#include <memory>

namespace CommUITest {

inline CommUI::Config intervals(int replyWaitMs, int replyTimeoutMs, int partialFrameMs)
{
    CommUI::Config c;
    c.replyWaitMs = replyWaitMs;
    c.replyTimeoutMs = replyTimeoutMs;
    c.partialFrameMs = partialFrameMs;
    return c;
}

// Most tests: the whole cycle in a fraction of a second, and nothing given
// up on for a minute: the fake printer answers every request, and a busy
// machine may hold the test's thread for a while.
inline const CommUI::Config Steady = intervals(100, kPatienceMs, kPatienceMs);
// The tests of the time-outs: a reply time-out far beyond what a busy
// machine holds the test's thread, far under the real one.
inline const CommUI::Config Fast = intervals(100, 2000, 150);
// Partial-frame interval well beyond the gaps inside a frame (30 ms) and
// well under those beyond it; the cycle slow enough to stay out of the way.
inline const CommUI::Config Framing = intervals(kPatienceMs, kPatienceMs, 500);
// The intervals the program runs with.
inline const CommUI::Config Real;

inline QString compact(const QJsonObject &obj)
{
    return QString::fromUtf8(QJsonDocument(obj).toJson(QJsonDocument::Compact));
}

// A fake printer with a link aimed at it, and an ordered log of what the link
// announced: "recv <json>", "send", "init <ip>", "general <ip>".
class LinkFixture
{
public:
    // Intervals from `timing`; addresses and ports those of the fake printer.
    explicit LinkFixture(const CommUI::Config &timing = Steady)
        : config(timing)
    {
        m_started = printer.start();
        config.discoveryAddress = QHostAddress(QHostAddress::LocalHost);
        config.discoveryPort = printer.discovery()->port();
        config.linkPort = printer.link()->port();
        link = std::make_unique<CommUI>(config);

        QObject::connect(link.get(), &CommUI::hasReceivedJsonObject, link.get(),
                         [this](const QJsonObject &obj) { events << "recv " + compact(obj); });
        QObject::connect(link.get(), &CommUI::sendJsonObject, link.get(), [this] { events << "send"; });
        QObject::connect(link.get(), &CommUI::replyTimeout_init, link.get(), [this](const QString &ip) {
            events << "init " + ip;
            stateAtTimeout = link->socketState();
        });
        QObject::connect(link.get(), &CommUI::replyTimeout_general, link.get(), [this](const QString &ip) {
            events << "general " + ip;
            stateAtTimeout = link->socketState();
        });
        QObject::connect(link.get(), &CommUI::stateChanged, link.get(),
                         [this](QAbstractSocket::SocketState s) { states << s; });
    }

    bool started() const { return m_started; }

    // Connects and waits until the printer has the opening frame.
    bool connectLink()
    {
        QSignalSpy frames(printer.link(), &FakeLinkServer::frameReceived);
        return link->connectPrinter(QStringLiteral("127.0.0.1")) && frames.wait(kPatienceMs);
    }

    // Waits until the link has logged `event` (or `count` such events).
    bool waitForEvent(const QString &event, int count = 1, int timeoutMs = kPatienceMs)
    {
        return QTest::qWaitFor([&] { return events.count(event) >= count; }, timeoutMs);
    }

    QList<QByteArray> rawFrames()
    {
        QList<QByteArray> out;
        for (const FakeFrame &f : printer.link()->frames())
            out << f.raw;
        return out;
    }

    FakePrinter printer;
    CommUI::Config config;
    std::unique_ptr<CommUI> link;
    QStringList events;
    QList<QAbstractSocket::SocketState> states;
    QAbstractSocket::SocketState stateAtTimeout = QAbstractSocket::ConnectedState;

private:
    bool m_started = false;
};

inline const QByteArray Opening("\x1B\x02\x1B\xFF", 4);

} // namespace CommUITest

#endif // COMMUIFIXTURE_H
