/*
 * Counts each mesgTooLarge the hub link emits, where a window would warn.
 */
#include "MainWindowStandIn.h"

#include "model/HubLink.h"

MainWindowStandIn::MainWindowStandIn(HubLink *hubLink, QObject *parent)
    : QObject(parent)
{
    connect(hubLink, &HubLink::mesgTooLarge, this, [this] { ++m_mesgTooLarge; });
}
