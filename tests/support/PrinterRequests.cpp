/*
 * Test-side views of the link's traffic: PrinterRequests reads the JSON frames the fake server
 * received, LinkReplies records the replies the link signals, and both find objects by what they
 * carry through the Carried helpers. Every query builds its list again from the first frame or
 * signal, so the places that mark(), waitFor() and waitForAfter() deal in count JSON objects only,
 * from the first one received. Waits poll with QTest::qWaitFor, which keeps the event loop
 * running, for up to kPatienceMs.
 */
#include "PrinterRequests.h"

#include "FakeLinkServer.h"
#include "Patience.h"
#include "model/CommUI.h"

#include <QTest>

PrinterRequests::PrinterRequests(FakeLinkServer *server)
    : m_server(server)
{
}

QList<QJsonObject> PrinterRequests::all() const
{
    QList<QJsonObject> out;
    // Frames of other kinds are skipped, so a place here can differ from the frame's place in the
    // server's list.
    for (const FakeFrame &frame : m_server->frames()) {
        if (frame.kind == FakeFrame::Kind::Json)
            out << frame.object;
    }
    return out;
}

int PrinterRequests::mark() const
{
    return all().size();
}

QList<QJsonObject> PrinterRequests::carrying(const Carried &what, int from) const
{
    return ::carrying(all().mid(from), what);
}

int PrinterRequests::count(const Carried &what, int from) const
{
    return countCarrying(all().mid(from), what);
}

int PrinterRequests::waitFor(const Carried &what, int from) const
{
    int found = -1;
    const auto look = [&] {
        found = indexCarrying(all(), what, from);
        return found >= 0;
    };
    return QTest::qWaitFor(look, kPatienceMs) ? found : -1;
}

bool PrinterRequests::waitForLater(int n) const
{
    // One more than n: the request that may have been on its way.
    const int now = mark();
    return QTest::qWaitFor([this, now, n] { return mark() >= now + 1 + n; }, kPatienceMs);
}

bool PrinterRequests::waitForAfter(int index, int n) const
{
    // A negative index, as waitFor gives when nothing came, fails at once without waiting.
    return index >= 0 && QTest::qWaitFor([this, index, n] { return mark() >= index + 1 + n; }, kPatienceMs);
}

bool PrinterRequests::whileOneIsOnItsWay(const std::function<void()> &action) const
{
    // Held before the wait, so the request the host writes next stays unread.
    m_server->holdReading(true);
    // A request, not the opening frame of a connection just made: that one
    // is let through, as no request goes before its answer.
    const auto requestUnread = [this] {
        const QByteArray bytes = m_server->unread();
        if (bytes.startsWith(QByteArray("\x1B\x02\x1B\xFF", 4))) {
            // Releasing and holding again lets the opening frame through; false keeps the wait
            // polling for a request.
            m_server->holdReading(false);
            m_server->holdReading(true);
            return false;
        }
        return !bytes.isEmpty();
    };
    const bool onItsWay = QTest::qWaitFor(requestUnread, kPatienceMs);
    if (onItsWay)
        action();
    // Released whether or not a request came, so the server reads again in every case.
    m_server->holdReading(false);
    return onItsWay;
}

LinkReplies::LinkReplies(CommUI *link)
    : QSignalSpy(link, &CommUI::hasReceivedJsonObject)
{
}

QList<QJsonObject> LinkReplies::all() const
{
    QList<QJsonObject> out;
    for (const QList<QVariant> &args : *this)
        out << args.at(0).toJsonObject();
    return out;
}

int LinkReplies::waitFor(const Carried &what, int from)
{
    int found = -1;
    const auto look = [&] {
        found = indexCarrying(all(), what, from);
        return found >= 0;
    };
    return QTest::qWaitFor(look, kPatienceMs) ? found : -1;
}
