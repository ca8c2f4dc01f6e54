/*
 * Owns the three fake endpoints and binds each to the loopback address in start(), in the order
 * link, discovery, file transfer. The first part that fails ends start() with false and leaves its
 * reason, prefixed by the port, in errorString().
 */
#include "FakePrinter.h"

FakePrinter::FakePrinter(QObject *parent)
    : QObject(parent)
{
}

bool FakePrinter::start(quint16 linkPort, quint16 discoveryPort, quint16 filePort)
{
    const QHostAddress loopback(QHostAddress::LocalHost);
    // Parts that are already bound stay bound when a later one fails, because start() returns
    // without closing them.
    if (!m_link.listen(loopback, linkPort)) {
        m_error = QStringLiteral("link port %1: %2").arg(linkPort).arg(m_link.errorString());
        return false;
    }
    if (!m_discovery.bind(loopback, discoveryPort)) {
        m_error = QStringLiteral("discovery port %1: %2").arg(discoveryPort).arg(m_discovery.errorString());
        return false;
    }
    if (!m_files.listen(loopback, filePort)) {
        m_error = QStringLiteral("file-transfer port %1: %2").arg(filePort).arg(m_files.errorString());
        return false;
    }
    return true;
}

QString FakePrinter::errorString() const
{
    return m_error;
}

FakeLinkServer *FakePrinter::link()
{
    return &m_link;
}

FakeDiscoveryResponder *FakePrinter::discovery()
{
    return &m_discovery;
}

FakeFilePeer *FakePrinter::files()
{
    return &m_files;
}
