#include "WindowFixture.h"

#include "FakeDiscoveryResponder.h"
#include "FakeLinkServer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHostAddress>

WindowFixture::WindowFixture(const std::function<void(const TestWorkDir &)> &prepare)
{
    m_printerStarted = printer.start();
    m_config.discoveryAddress = QHostAddress(QHostAddress::LocalHost);
    m_config.discoveryPort = m_printerStarted ? printer.discovery()->port() : 0;
    m_config.linkPort = m_printerStarted ? printer.link()->port() : 0;
    m_config.replyWaitMs = 40;
    m_config.replyTimeoutMs = 3000;
    m_config.partialFrameMs = 150;
    if (prepare)
        prepare(wd);
    window = std::make_unique<RIRWidget>(m_config);
}

WindowFixture::~WindowFixture()
{
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString WindowFixture::errorString() const
{
    return printer.errorString();
}
