#ifndef LINKEDHUB_H
#define LINKEDHUB_H

#include "HubFixture.h"
#include "LoopbackLink.h"

namespace LinkedHubParts {
// The hub comes first: the link is wired to it.
struct Hub
{
    HubFixture f;
};
} // namespace LinkedHubParts

// A fresh hub (`f`) whose link talks to the fake printer on 127.0.0.1
// through the program's own wiring (HubLink): the cycle runs replyWaitMs
// from a reply to the next request, and the printer, which answers every
// request, is not given up on for a minute. Not yet connected.
class LinkedHub : public LinkedHubParts::Hub, public LoopbackLink
{
public:
    explicit LinkedHub(int replyWaitMs)
        : LoopbackLink(f.hub, steadyLinkTiming(replyWaitMs))
    {
    }
};

#endif // LINKEDHUB_H
