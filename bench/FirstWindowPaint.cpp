// Linked into the start-up benchmark's helper programs (the program's own
// main, and a bare Qt program): when the environment names a file
// descriptor in MARKHOST_FIRST_PAINT_FD, the first paint of a window other
// than the start logo writes one line to it and ends the event loop. The
// benchmark times from starting the program to that line.
#include <QCoreApplication>
#include <QEvent>
#include <QSplashScreen>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

namespace {

class FirstWindowPaint : public QObject
{
public:
    FirstWindowPaint(int fd, QObject *parent)
        : QObject(parent)
        , m_fd(fd)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_reported || event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        const auto *widget = static_cast<QWidget *>(watched);
        // A window drawn while hidden (into a picture) is not on screen yet.
        if (!widget->isWindow() || !widget->isVisible() || qobject_cast<const QSplashScreen *>(widget))
            return false;
        m_reported = true;
        const char line[] = "painted\n";
        if (::write(m_fd, line, sizeof line - 1) < 0)
            return false;
        // Once the event loop runs: the first paint may come before it, from
        // events processed while the start waits for the window to show,
        // where a quit would be lost.
        auto *quitter = new QTimer(this);
        connect(quitter, &QTimer::timeout, this, [] {
            if (QThread::currentThread()->loopLevel() > 0)
                QCoreApplication::quit();
        });
        quitter->start(1);
        return false;
    }

private:
    int m_fd = -1;
    bool m_reported = false;
};

void watchFirstWindowPaint()
{
    bool ok = false;
    const int fd = qEnvironmentVariableIntValue("MARKHOST_FIRST_PAINT_FD", &ok);
    if (!ok || fd < 0)
        return;
    QCoreApplication *app = QCoreApplication::instance();
    app->installEventFilter(new FirstWindowPaint(fd, app));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchFirstWindowPaint)
