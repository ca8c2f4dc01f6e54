#ifndef LOOPBACKLINK_H
#define LOOPBACKLINK_H

#include "FakeLinkServer.h"
#include "FakePrinter.h"
#include "Patience.h"
#include "PrinterRequests.h"
#include "model/CommUI.h"
#include "model/HubLink.h"

#include <QJsonObject>
#include <QList>

#include <memory>

class DevParam;

// Intervals for a link to a fake printer that answers every request: the
// cycle runs replyWaitMs from a reply to the next request, and neither a
// missing reply nor the rest of a frame is given up on for a minute (a busy
// machine may hold the test's thread for seconds; a test of a time-out
// sets its own).
inline CommUI::Config steadyLinkTiming(int replyWaitMs)
{
    CommUI::Config config;
    config.replyWaitMs = replyWaitMs;
    config.replyTimeoutMs = kPatienceMs;
    config.partialFrameMs = kPatienceMs;
    return config;
}

// The fake printer on 127.0.0.1 and a link aimed at it, wired to a hub by
// the program's own HubLink: what the tests need that run pages or the hub
// against the printer over real sockets. The hub must outlive this object.
class LoopbackLink
{
public:
    // Starts the printer, builds the link from timing (its discovery
    // address and both ports are set here, to the printer's) and wires the
    // hub to it. Not yet connected.
    LoopbackLink(DevParam *hub, CommUI::Config timing);

    bool started() const { return m_started; }
    // Starts connecting to the printer; false when it did not start or the
    // link refuses. Whoever calls waits for what it needs next.
    bool connectPrinter();

    // The JSON requests the printer has received, in order; the opening
    // frames are left out. PrinterRequests finds one by what it carries.
    QList<QJsonObject> requests();

    FakePrinter printer;
    // What the printer received, found by what it carries.
    PrinterRequests received {printer.link()};
    std::unique_ptr<CommUI> link;
    std::unique_ptr<HubLink> hubLink;

    LoopbackLink(const LoopbackLink &) = delete;
    LoopbackLink &operator=(const LoopbackLink &) = delete;

private:
    bool m_started = false;
};

#endif // LOOPBACKLINK_H
