#ifndef QUIETLINK_H
#define QUIETLINK_H

#include "LoopbackLink.h"

#include <QAbstractSocket>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

// The printer link up, for the tests of a page whose change only the link
// can carry, while the test still reads what would go out with the hub's
// next request itself (DevParam::toJson(false)). The fake printer on
// 127.0.0.1 answers the opening frame with {}, and the next request falls due
// only an hour after that answer, so nothing of the hub goes out meanwhile.
// Connecting clears the hub's pending changes, as every connect does: a test
// connects before it edits.
class QuietLink : public LoopbackLink
{
public:
    explicit QuietLink(DevParam *hub)
        : LoopbackLink(hub, timing())
    {
        qRegisterMetaType<QAbstractSocket::SocketState>();
    }

    // Connects and waits for the printer's answer to the opening frame.
    bool connect()
    {
        QSignalSpy answered(link.get(), &CommUI::hasReceivedJsonObject);
        if (!connectPrinter())
            return false;
        return QTest::qWaitFor([&answered] { return answered.count() >= 1; }, kHangGuardMs);
    }
    // Drops the link and waits until it is down.
    bool disconnect()
    {
        link->disConnect();
        return QTest::qWaitFor([] { return !CommUI::isConnected(); }, kHangGuardMs);
    }

private:
    static constexpr int kHangGuardMs = 60000;

    static CommUI::Config timing()
    {
        CommUI::Config config;
        config.replyWaitMs = 3600 * 1000;
        config.replyTimeoutMs = kHangGuardMs;
        return config;
    }
};

#endif // QUIETLINK_H
