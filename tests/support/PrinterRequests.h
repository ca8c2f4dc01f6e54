#ifndef PRINTERREQUESTS_H
#define PRINTERREQUESTS_H

#include "RequestCounts.h"

#include <QJsonObject>
#include <QList>
#include <QSignalSpy>

#include <functional>

class CommUI;
class FakeLinkServer;

// The requests the fake printer received, found by what they carry, never by
// their place in the stream: the host's cycle sends a request whenever the
// one before is answered, so whatever a test looks for may have others before
// it, and one the host wrote just before the test acted may still be on its
// way when the test counts what arrived.
//
// Where a test must know that something was NOT sent, it waits for requests
// the host wrote after it acted (waitForLater) or after the one that carried
// the change (waitForAfter), and then looks through everything received.
// Both rest on the cycle: the host writes a request only once the printer has
// answered the one before, and the printer answers only what it has read, so
// at most one request is on its way at any time. (A printer that pushes
// replies of its own breaks that; no test that waits this way does so.)
class PrinterRequests
{
public:
    explicit PrinterRequests(FakeLinkServer *server);

    // Every JSON request received, in order; opening frames and junk left out.
    QList<QJsonObject> all() const;
    // Where the requests start that arrive from now on: a request the host
    // wrote before the test acted may be among them.
    int mark() const;

    // The requests from `from` on that carry it, in order.
    QList<QJsonObject> carrying(const Carried &what, int from = 0) const;
    int count(const Carried &what, int from = 0) const;
    // Waits for a request from `from` on that carries it; the place of the
    // first such request, -1 when none came within the house patience.
    int waitFor(const Carried &what, int from = 0) const;

    // Waits until the host has written n requests after this call, and the
    // printer has read them.
    bool waitForLater(int n) const;
    // Waits until n requests have arrived after the one at index.
    bool waitForAfter(int index, int n) const;

    // Runs action at a moment the host has a request on its way: written,
    // not yet read by the printer, which reads it once action returns (an
    // opening frame on its way is let through first: no request goes before
    // its answer). The hardest moment for a test that counts what arrived
    // before it acted. Action must not wait for the printer. False, and
    // action not run, when no request came within the house patience.
    bool whileOneIsOnItsWay(const std::function<void()> &action) const;

private:
    FakeLinkServer *m_server = nullptr;
};

// The replies a link announced from the moment this was made, found by what
// they carry. When a reply is announced the hub has taken it in already
// (HubLink is connected before any spy).
class LinkReplies : public QSignalSpy
{
public:
    explicit LinkReplies(CommUI *link);

    QList<QJsonObject> all() const;
    // Waits for a reply from `from` on that carries it; its place, or -1.
    int waitFor(const Carried &what, int from = 0);
};

#endif // PRINTERREQUESTS_H
