#ifndef LINKEDPAGE_H
#define LINKEDPAGE_H

#include "FakePrinter.h"
#include "PageFixture.h"
#include "model/CommUI.h"
#include "model/HubLink.h"

#include <QHostAddress>
#include <QJsonObject>
#include <QList>
#include <QTest>

#include <memory>

// A page over a hub whose link talks to the fake printer on 127.0.0.1,
// through the program's own wiring of the hub to the link (HubLink); the
// cycle runs 40 ms from a reply to the next request. Tests call
// qRegisterMetaType<QAbstractSocket::SocketState>() once.
template <typename Page>
class LinkedPage : public PageFixture<Page>
{
public:
    LinkedPage()
    {
        m_started = printer.start();
        CommUI::Config config;
        config.discoveryAddress = QHostAddress(QHostAddress::LocalHost);
        config.discoveryPort = printer.discovery()->port();
        config.linkPort = printer.link()->port();
        config.replyWaitMs = 40;
        config.replyTimeoutMs = 3000;
        link = std::make_unique<CommUI>(config);
        hubLink = std::make_unique<HubLink>(this->f.hub, link.get());
        hubLink->connectToLink();
    }

    bool connectLink()
    {
        if (!m_started || !link->connectPrinter(QStringLiteral("127.0.0.1")))
            return false;
        return QTest::qWaitFor([this] { return requests().size() >= 1; }, 5000);
    }

    QList<QJsonObject> requests()
    {
        QList<QJsonObject> out;
        for (const FakeFrame &frame : printer.link()->frames()) {
            if (frame.kind == FakeFrame::Kind::Json)
                out << frame.object;
        }
        return out;
    }
    // Waits for n more requests than there are now, and returns them.
    QList<QJsonObject> nextRequests(int n)
    {
        const int before = requests().size();
        if (!QTest::qWaitFor([this, before, n] { return requests().size() >= before + n; }, 5000))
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

    FakePrinter printer;
    std::unique_ptr<CommUI> link;
    std::unique_ptr<HubLink> hubLink;

private:
    bool m_started = false;
};

#endif // LINKEDPAGE_H
