#ifndef LINKEDPAGE_H
#define LINKEDPAGE_H

#include "LoopbackLink.h"
#include "PageFixture.h"
#include "Patience.h"

#include <QJsonObject>
#include <QList>
#include <QTest>

// A page over a hub whose link talks to the fake printer on 127.0.0.1,
// through the program's own wiring of the hub to the link (HubLink); the
// cycle runs 40 ms from a reply to the next request. Tests call
// qRegisterMetaType<QAbstractSocket::SocketState>() once.
template <typename Page>
class LinkedPage : public PageFixture<Page>, public LoopbackLink
{
public:
    LinkedPage()
        : LoopbackLink(this->f.hub, steadyLinkTiming(40))
    {
    }

    bool connectLink()
    {
        if (!connectPrinter())
            return false;
        return QTest::qWaitFor([this] { return requests().size() >= 1; }, kPatienceMs);
    }

    // Waits for n more requests than there are now, and returns them.
    QList<QJsonObject> nextRequests(int n)
    {
        const int before = requests().size();
        if (!QTest::qWaitFor([this, before, n] { return requests().size() >= before + n; }, kPatienceMs))
            return {};
        return requests().mid(before);
    }
    // Every request since `from` that carries the member, in order.
    QList<QJsonObject> requestsWith(int from, const QString &record)
    {
        QList<QJsonObject> out;
        for (const QJsonObject &r : requests().mid(from)) {
            if (r.contains(record))
                out << r;
        }
        return out;
    }
};

#endif // LINKEDPAGE_H
