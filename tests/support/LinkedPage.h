#ifndef LINKEDPAGE_H
#define LINKEDPAGE_H

#include "LoopbackLink.h"
#include "PageFixture.h"
#include "Patience.h"

#include <QTest>

// A page over a hub whose link talks to the fake printer on 127.0.0.1,
// through the program's own wiring of the hub to the link (HubLink); the
// cycle runs 40 ms from a reply to the next request, and what the printer
// received is found by what it carries (`received`). Tests call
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
};

#endif // LINKEDPAGE_H
