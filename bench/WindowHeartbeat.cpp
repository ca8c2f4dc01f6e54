// Linked into the program's own main as window-heartbeat: the program as it
// starts and runs, with a heartbeat on the window's thread, a 10 ms timer
// whose late ticks say how long something held the window. For measuring by
// hand what outside input costs the window, beside a hostile printer or
// render client on loopback:
//
//   MARKHOST_HEARTBEAT_LOG=FILE  every tick more than 20 ms after the last
//       one appends a line "AT GAP CPU": ms since the start, the ms since
//       the last tick, and the ms of the window thread's CPU time in that
//       gap (what a busy machine does not stretch);
//   MARKHOST_HEARTBEAT_PRINTER=ADDRESS  once the window shows, connects it
//       to the printer at that address (link port 6000), as the operator
//       does: holds "刷新" in the connection dialog, types the address and
//       taps "连接";
//   MARKHOST_HEARTBEAT_RENDER_PORT=PORT  once the window shows, switches the
//       render service on at that port, as the operator does on the
//       server-mode page.
//
// Every box of the program is closed as it comes. Run it inside a private
// network namespace, in a working directory of its own; it runs until it is
// ended.
#include "BenchSupport.h"
#include "app/RIRWidget.h"
#include "devparam/DevParamWPWidget.h"
#include "widgets/IconPushButton.h"
#include "widgets/VirLineEdit.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

namespace {

constexpr int kTickMs = 10;
constexpr int kLateMs = 20;

class Heartbeat : public QObject
{
public:
    Heartbeat(const QString &logPath, QObject *parent)
        : QObject(parent)
        , m_log(logPath)
    {
        if (!m_log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            return;
        m_clock.start();
        m_lastCpu = threadCpuNs();
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(kTickMs);
        connect(&m_timer, &QTimer::timeout, this, &Heartbeat::tick);
        m_timer.start();
    }

private:
    void tick()
    {
        const qint64 now = m_clock.nsecsElapsed();
        const qint64 cpu = threadCpuNs();
        const double gapMs = double(now - m_last) / 1e6;
        if (gapMs > kLateMs) {
            m_log.write(QStringLiteral("%1 %2 %3\n")
                            .arg(double(now) / 1e6, 0, 'f', 1)
                            .arg(gapMs, 0, 'f', 1)
                            .arg(double(cpu - m_lastCpu) / 1e6, 0, 'f', 1)
                            .toLatin1());
        }
        m_last = now;
        m_lastCpu = cpu;
    }

    QFile m_log;
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_lastCpu = 0;
};

RIRWidget *mainWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<RIRWidget *>(widget); window && window->isVisible())
            return window;
    }
    return nullptr;
}

// In the connection dialog's own loop: holds "刷新" until the address field
// shows, types the address and taps "连接"; the dialog closes itself once
// the link is up.
void connectInDialog(const QString &address)
{
    auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    auto *refresh = dialog ? dialog->findChild<IconPushButton *>(QStringLiteral("refresh_Button")) : nullptr;
    auto *field = dialog ? dialog->findChild<VirLineEdit *>(QStringLiteral("ip_LineEdit")) : nullptr;
    auto *connect = dialog ? dialog->findChild<IconPushButton *>(QStringLiteral("connect_Button")) : nullptr;
    if (!refresh || !field || !connect) {
        QTimer::singleShot(100, [address] { connectInDialog(address); });
        return;
    }
    emit refresh->pressed();
    const auto typeAndTap = [refresh, field, connect, address] {
        emit refresh->released();
        field->setText(address);
        connect->click();
    };
    // A little longer than the hold the dialog waits for.
    QTimer::singleShot(3000, dialog, typeAndTap);
}

void switchRenderServiceOn(RIRWidget *window, int port)
{
    auto *page = window->findChild<DevParamWPWidget *>();
    auto *entry = page ? page->findChild<VirLineEdit *>(QStringLiteral("port_LineEdit")) : nullptr;
    auto *mode = page ? page->findChild<QComboBox *>(QStringLiteral("mode_ComboBox")) : nullptr;
    if (!entry || !mode)
        return;
    entry->setText(QString::number(port));
    mode->setCurrentIndex(1);
    page->setParamToMachine();
}

// Once the window shows: the printer and the render service, as asked.
void setUpWhenShown()
{
    RIRWidget *window = mainWindow();
    if (!window) {
        QTimer::singleShot(100, setUpWhenShown);
        return;
    }
    const int renderPort = qEnvironmentVariableIntValue("MARKHOST_HEARTBEAT_RENDER_PORT");
    if (renderPort > 0)
        switchRenderServiceOn(window, renderPort);
    const QString printer = qEnvironmentVariable("MARKHOST_HEARTBEAT_PRINTER");
    if (!printer.isEmpty()) {
        QTimer::singleShot(0, [printer] { connectInDialog(printer); });
        window->dialog_connectDev();
    }
}

void startHeartbeat()
{
    QCoreApplication *app = QCoreApplication::instance();
    static BoxCloser closer;
    if (qEnvironmentVariableIsSet("MARKHOST_HEARTBEAT_LOG"))
        new Heartbeat(qEnvironmentVariable("MARKHOST_HEARTBEAT_LOG"), app);
    QTimer::singleShot(0, app, setUpWhenShown);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startHeartbeat)
