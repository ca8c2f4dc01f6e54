/*
 * Builds the main window against a fake printer that is started first, so its discovery, link and
 * file ports can go into the window's link config. connectPrinter drives the connection dialog
 * from a zero-delay timer that fires inside that dialog's modal loop. requests reads back what the
 * printer's link peer received.
 */
#include "WindowFixture.h"

#include "FakeDiscoveryResponder.h"
#include "FakeLinkServer.h"
#include "PrinterRequests.h"

#include "widgets/IconPushButton.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QHostAddress>
#include <QPointer>
#include <QTest>
#include <QTimer>

WindowFixture::WindowFixture(const std::function<void(const TestWorkDir &)> &prepare, ReplyTimeout replyTimeout)
{
    // If the printer fails to start, every port stays 0 and the window is still built.
    m_printerStarted = printer.start();
    m_config.discoveryAddress = QHostAddress(QHostAddress::LocalHost);
    m_config.discoveryPort = m_printerStarted ? printer.discovery()->port() : 0;
    m_config.linkPort = m_printerStarted ? printer.link()->port() : 0;
    m_config.replyWaitMs = 40;
    m_config.replyTimeoutMs = replyTimeout == ReplyTimeout::Short ? 3000 : kPatienceMs;
    m_config.partialFrameMs = kPatienceMs;
    if (prepare)
        prepare(wd);
    // Automatic fetches go to the fake printer's file peer.
    window = std::make_unique<RIRWidget>(m_config, m_printerStarted ? printer.files()->port() : quint16(0));
}

WindowFixture::~WindowFixture()
{
    window.reset();
    // Flushes objects the window scheduled for deferred deletion. Members are then destroyed in
    // reverse order (printer, then wd), so these objects are gone before the working directory is
    // left.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString WindowFixture::errorString() const
{
    return printer.errorString();
}

bool WindowFixture::connectPrinter()
{
    bool clicked = false;
    // Runs inside the dialog's own loop, which dialog_connectDev() starts.
    QTimer::singleShot(0, window.get(), [&clicked] {
        QPointer<QDialog> dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        auto *list = dialog->findChild<QComboBox *>(QStringLiteral("printerList_ComboBox"));
        auto *connect = dialog->findChild<IconPushButton *>(QStringLiteral("connect_Button"));
        // Waits for discovery to fill the list. The QPointer is checked again because the dialog
        // may have been destroyed during the wait.
        if (list && connect && QTest::qWaitFor([list] { return list->count() > 0; }, kPatienceMs) && dialog) {
            QTest::mouseClick(connect, Qt::LeftButton);
            clicked = true;
            // Closed by itself once the link is up; closed below otherwise.
            if (!QTest::qWaitFor([&dialog] { return !dialog || !dialog->isVisible(); }, kPatienceMs))
                clicked = false;
        }
        // Rejects a dialog that is still open so dialog_connectDev() returns instead of blocking
        // the test forever.
        if (dialog && dialog->isVisible())
            dialog->reject();
    });
    window->dialog_connectDev();
    return clicked && QTest::qWaitFor([] { return CommUI::isConnected(); }, kPatienceMs);
}

QList<QJsonObject> WindowFixture::requests()
{
    return PrinterRequests(printer.link()).all();
}

bool WindowFixture::waitForRequests(int n, int timeoutMs)
{
    // Each poll re-reads every request, so n counts all requests received so far, not only new
    // ones.
    return QTest::qWaitFor([this, n] { return requests().size() >= n; }, timeoutMs);
}
