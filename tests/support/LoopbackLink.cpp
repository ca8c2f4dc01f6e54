/*
 * Starts the fake printer, aims a new link at its discovery and link ports on the loopback
 * address, and wires the hub to that link.
 */
#include "LoopbackLink.h"

#include "FakeDiscoveryResponder.h"

#include <QHostAddress>

LoopbackLink::LoopbackLink(DevParam *hub, CommUI::Config timing)
{
    m_started = printer.start();
    timing.discoveryAddress = QHostAddress(QHostAddress::LocalHost);
    // When the printer did not start, both ports stay 0 and connectPrinter() returns false.
    timing.discoveryPort = m_started ? printer.discovery()->port() : 0;
    timing.linkPort = m_started ? printer.link()->port() : 0;
    link = std::make_unique<CommUI>(timing);
    hubLink = std::make_unique<HubLink>(hub, link.get());
    hubLink->connectToLink();
}

bool LoopbackLink::connectPrinter()
{
    return m_started && link->connectPrinter(QStringLiteral("127.0.0.1"));
}

QList<QJsonObject> LoopbackLink::requests()
{
    return PrinterRequests(printer.link()).all();
}
