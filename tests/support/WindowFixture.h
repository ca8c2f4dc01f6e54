#ifndef WINDOWFIXTURE_H
#define WINDOWFIXTURE_H

#include "Patience.h"
#include "TestWorkDir.h"

#include "FakePrinter.h"
#include "app/RIRWidget.h"
#include "model/CommUI.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>
#include <memory>


// The main window as the program builds it, in a fresh working directory,
// with its printer link aimed at a fake printer on loopback (discovery
// included, never the broadcast address) and a short interval between a
// reply and the next request, and its file fetches aimed at the fake
// printer's file peer.
//
// The fake printer answers every request, so the link waits a minute for a
// reply (or for the rest of a frame) before it gives up: a busy machine that
// holds the test's thread for seconds, painting a page under the sanitizers,
// must not make the link time out. A test of the time-out itself asks for a
// short one (ReplyTimeout::Short, 3 s).
//
// The window builds the record hub and the user store, so a test that uses
// this fixture makes no HubFixture of its own (whose hub this window would
// delete a second time). Destroying the fixture destroys the window, and
// with it the hub and the store, then leaves the directory.
class WindowFixture
{
public:
    enum class ReplyTimeout { HangGuard, Short };

    // prepare runs in the working directory before the window is built.
    explicit WindowFixture(const std::function<void(const TestWorkDir &)> &prepare = nullptr,
                           ReplyTimeout replyTimeout = ReplyTimeout::HangGuard);
    ~WindowFixture();

    // Whether the fake printer listens; the window is built either way.
    bool printerStarted() const { return m_printerStarted; }
    QString errorString() const;
    const CommUI::Config &linkConfig() const { return m_config; }

    // Connects the window to the fake printer as a user does: opens the
    // connection dialog, waits for the printer in its list and clicks
    // "连接"; the dialog closes itself once the link is up. True when it is.
    // Call it while no ModalDialogWatcher lives: the watcher would take the
    // dialog for one of its own steps.
    bool connectPrinter();
    // The requests the fake printer received, in order (opening frames
    // left out), and a wait for the count to reach n: that the cycle runs.
    // A request a test looks for is found by what it carries
    // (PrinterRequests), never by its place.
    QList<QJsonObject> requests();
    bool waitForRequests(int n, int timeoutMs = kPatienceMs);

    // A child of the window by object name (null when there is none).
    template <typename T>
    T *child(const QString &name) const;

    TestWorkDir wd;
    FakePrinter printer;
    std::unique_ptr<RIRWidget> window;

    WindowFixture(const WindowFixture &) = delete;
    WindowFixture &operator=(const WindowFixture &) = delete;

private:
    CommUI::Config m_config;
    bool m_printerStarted = false;
};

template <typename T>
T *WindowFixture::child(const QString &name) const
{
    return window->findChild<T *>(name);
}

#endif // WINDOWFIXTURE_H
