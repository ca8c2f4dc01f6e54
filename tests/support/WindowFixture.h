#ifndef WINDOWFIXTURE_H
#define WINDOWFIXTURE_H

#include "TestWorkDir.h"

#include "FakePrinter.h"
#include "app/RIRWidget.h"
#include "model/CommUI.h"

#include <QString>

#include <functional>
#include <memory>


// The main window as the program builds it, in a fresh working directory,
// with its printer link aimed at a fake printer on loopback (discovery
// included, never the broadcast address) and short link intervals.
//
// The window builds the record hub and the user store, so a test that uses
// this fixture makes no HubFixture of its own (whose hub this window would
// delete a second time). Destroying the fixture destroys the window, and
// with it the hub and the store, then leaves the directory.
class WindowFixture
{
public:
    // prepare runs in the working directory before the window is built.
    explicit WindowFixture(const std::function<void(const TestWorkDir &)> &prepare = nullptr);
    ~WindowFixture();

    // Whether the fake printer listens; the window is built either way.
    bool printerStarted() const { return m_printerStarted; }
    QString errorString() const;
    const CommUI::Config &linkConfig() const { return m_config; }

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
