// How long an operator waits for the main window: building RIRWidget with
// every page as start-up builds it, showing it and processing events until
// its first paint, beside the same for a bare 800 x 480 QWidget. Each
// reports the process's resident memory after that first paint.
//
// The program builds its window once, in a fresh process. The first two
// benchmarks run once each, in this order: the bare window in the fresh
// process (it pays for bringing up the platform), then the main window (the
// first to load the style's widgets, the fonts of its texts and the
// pictures); their memory figures are the process's before and after the
// main window. The last two repeat both with everything warmed up.
//
// Offscreen, in a temporary working directory (the first window writes the
// profile files that the later ones read, as at an installed site), with
// the start-up's style and font, and the printer link aimed at loopback.
#include "app/BuiltInImages.h"
#include "app/RIRWidget.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFont>
#include <QTemporaryDir>

#include <memory>
#include <unistd.h>

namespace {

// Notes the first paint of the widget it watches.
class FirstPaint : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

// Shows the widget and runs events until it has painted; false after 10 s.
bool showUntilPainted(QWidget *widget)
{
    FirstPaint watch;
    widget->installEventFilter(&watch);
    widget->show();
    QElapsedTimer waited;
    waited.start();
    while (!watch.painted && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    widget->removeEventFilter(&watch);
    return watch.painted;
}

double residentMiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    if (fields.size() < 2)
        return 0;
    return fields.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

CommUI::Config loopbackLink()
{
    CommUI::Config link;
    link.discoveryAddress = QHostAddress(QHostAddress::LocalHost);
    return link;
}

template <typename MakeWidget>
void runFirstPaint(benchmark::State &state, MakeWidget make)
{
    double rss = 0;
    for (auto _ : state) {
        std::unique_ptr<QWidget> widget = make();
        if (!showUntilPainted(widget.get())) {
            state.SkipWithError("no paint within 10 s");
            break;
        }
        state.PauseTiming();
        rss = residentMiB();
        widget.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["rss_MiB"] = rss;
}

std::unique_ptr<QWidget> bareWindow()
{
    auto widget = std::make_unique<QWidget>();
    widget->setFixedSize(800, 480);
    return widget;
}

std::unique_ptr<QWidget> mainWindow()
{
    return std::make_unique<RIRWidget>(loopbackLink());
}

void BM_BareWindowFirstPaintCold(benchmark::State &state)
{
    runFirstPaint(state, bareWindow);
}
BENCHMARK(BM_BareWindowFirstPaintCold)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MainWindowFirstPaintCold(benchmark::State &state)
{
    runFirstPaint(state, mainWindow);
}
BENCHMARK(BM_MainWindowFirstPaintCold)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BareWindowFirstPaint(benchmark::State &state)
{
    runFirstPaint(state, bareWindow);
}
BENCHMARK(BM_BareWindowFirstPaint)->Unit(benchmark::kMillisecond);

void BM_MainWindowFirstPaint(benchmark::State &state)
{
    runFirstPaint(state, mainWindow);
}
BENCHMARK(BM_MainWindowFirstPaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    initBuiltInImages();
    QApplication::setStyle(QStringLiteral("fusion"));
    QFont font;
    font.setPixelSize(18);
    QApplication::setFont(font);
    QTemporaryDir workDir;
    if (!workDir.isValid() || !QDir::setCurrent(workDir.path()))
        return 2;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QDir::setCurrent(QDir::tempPath());
    return 0;
}
