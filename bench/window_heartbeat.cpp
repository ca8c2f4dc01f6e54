// The program as it starts (its own start-up, window and printer link), with
// a heartbeat on the window's thread: a 10 ms timer whose late ticks say how
// long something held the window. For measuring by hand what outside input
// costs the window, beside a hostile printer or render client on loopback:
//
//   MARKHOST_HEARTBEAT_LOG=FILE  every tick more than 20 ms after the last
//       one appends a line "AT GAP CPU": ms since the start, the ms since
//       the last tick, and the ms of the window thread's CPU time in that
//       gap (what a busy machine does not stretch);
//   MARKHOST_HEARTBEAT_PRINTER=1 once the window shows, connects it to the
//       printer that answers the discovery on 127.0.0.1 (link port 6000,
//       discovery 5000, file transfer 8000, as the program's defaults), as
//       the operator does in the connection dialog;
//   MARKHOST_HEARTBEAT_RENDER_PORT=PORT  once the window shows, switches the
//       render service on at that port, as the operator does on the
//       server-mode page (its boxes closed as they come).
//
// Run it inside a private network namespace, in a working directory of its
// own; it runs until it is ended.
#include "BenchSupport.h"
#include "app/RIRApplication.h"
#include "app/RIRWidget.h"
#include "app/StartUp.h"
#include "app/XlsxBinding.h"
#include "devparam/DevParamWPWidget.h"
#include "widgets/BuiltInImages.h"
#include "widgets/IconPushButton.h"
#include "widgets/VirLineEdit.h"

#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QTextCodec>
#include <QTimer>

#include <memory>

namespace {

constexpr int kTickMs = 10;
constexpr int kLateMs = 20;

class Heartbeat : public QObject
{
public:
    explicit Heartbeat(const QString &logPath)
        : m_log(logPath)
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

// In the connection dialog's own loop: waits for the printer in its list
// (tapping "刷新" every second), then taps "连接"; the dialog closes itself
// once the link is up.
void tapConnectWhenListed()
{
    auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    auto *list = dialog ? dialog->findChild<QComboBox *>(QStringLiteral("printerList_ComboBox")) : nullptr;
    auto *connect = dialog ? dialog->findChild<IconPushButton *>(QStringLiteral("connect_Button")) : nullptr;
    if (!list || !connect) {
        QTimer::singleShot(100, tapConnectWhenListed);
        return;
    }
    if (list->count() == 0) {
        // Asked again now and then: the printer may have started later.
        static int waits = 0;
        if (++waits % 10 == 0) {
            if (auto *refresh = dialog->findChild<IconPushButton *>(QStringLiteral("refresh_Button")))
                refresh->click();
        }
        QTimer::singleShot(100, tapConnectWhenListed);
        return;
    }
    connect->click();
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
    if (qEnvironmentVariableIntValue("MARKHOST_HEARTBEAT_PRINTER") > 0) {
        QTimer::singleShot(0, tapConnectWhenListed);
        window->dialog_connectDev();
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    xlsx_load();
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    RIRApplication app(argc, argv);
    initBuiltInImages();
    BoxCloser closer;
    std::unique_ptr<Heartbeat> heartbeat;
    if (qEnvironmentVariableIsSet("MARKHOST_HEARTBEAT_LOG"))
        heartbeat = std::make_unique<Heartbeat>(qEnvironmentVariable("MARKHOST_HEARTBEAT_LOG"));
    QTimer::singleShot(0, setUpWhenShown);
    // Discovery on loopback: the broadcast has no route in a private
    // network namespace.
    CommUI::Config link;
    link.discoveryAddress = QHostAddress::LocalHost;
    return StartUp::run(app, link);
}
