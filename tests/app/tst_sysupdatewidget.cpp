// The upgrade cover: its look and the dots that move on from one cover to
// the next.
#include "TestMain.h"

#include "Screenshots.h"
#include "app/SysUpdateWidget.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTimer>

namespace {

const QStringList kFrames {".        ", "..       ", "...      ", " ...     ", "  ...    ",
                           "   ...   ", "    ...  ", "     ... ", "      ...", "       ..",
                           "        .", "         ", "         "};

QString dotsOf(SysUpdateWidget &cover)
{
    return cover.findChild<QLabel *>(QStringLiteral("dots_Label"))->text();
}

int pixelsOf(const QImage &image, const QColor &colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == colour;
    }
    return count;
}

} // namespace

class TestSysUpdateWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cover();
    void framesInOrder();
    void secondCoverGoesOn();
    void ticksByItself();
};

void TestSysUpdateWidget::init()
{
    // Each case starts as the first cover of a program run.
    SysUpdateWidget::resetDotIndex();
}

void TestSysUpdateWidget::cover()
{
    QWidget window;
    window.resize(800, 480);
    window.setAutoFillBackground(true);
    QPalette white = window.palette();
    white.setColor(QPalette::Window, Qt::white);
    window.setPalette(white);
    auto *cover = new SysUpdateWidget(&window);
    QCOMPARE(cover->size(), QSize(800, 480));
    QVERIFY(cover->isVisibleTo(&window));

    const QImage shot = window.grab().toImage();
    // (30, 30, 30) at alpha 230 over white: the page behind barely shows.
    const QColor dark = shot.pixelColor(5, 5);
    QVERIFY2(qAbs(dark.red() - 52) <= 2 && dark.red() == dark.green() && dark.green() == dark.blue(),
             qPrintable(dark.name()));
    QVERIFY(pixelsOf(shot, Qt::white) > 500);  // the three lines
    QVERIFY(pixelsOf(shot, Qt::yellow) > 20);  // the first frame's one dot
    for (const char *name : {"update_Label", "power_Label", "wait_Label"})
        QCOMPARE(cover->findChild<QLabel *>(name)->font().pixelSize(), 32);
    QCOMPARE(cover->findChild<QLabel *>("dots_Label")->font().pixelSize(), 64);
    QVERIFY(saveScreenshot(shot, QStringLiteral("sysupdate")));
}

void TestSysUpdateWidget::framesInOrder()
{
    SysUpdateWidget cover;
    QStringList seen {dotsOf(cover)};
    for (int tick = 0; tick < 15; ++tick) {
        cover.timerOutHandle();
        seen << dotsOf(cover);
    }
    // The first tick shows the first frame again; then round and round.
    QCOMPARE(seen, QStringList {kFrames.first()} + kFrames + kFrames.mid(0, 2));
}

void TestSysUpdateWidget::secondCoverGoesOn()
{
    {
        SysUpdateWidget first;
        for (int tick = 0; tick < 5; ++tick)
            first.timerOutHandle();
        QCOMPARE(dotsOf(first), kFrames.at(4));
    }
    SysUpdateWidget second;
    QCOMPARE(dotsOf(second), kFrames.at(0));
    second.timerOutHandle();
    QCOMPARE(dotsOf(second), kFrames.at(5));
}

void TestSysUpdateWidget::ticksByItself()
{
    SysUpdateWidget cover;
    auto *timer = cover.findChild<QTimer *>();
    QVERIFY(timer && timer->isActive());
    QCOMPARE(timer->interval(), 500);
    QSignalSpy ticks(timer, &QTimer::timeout);
    QVERIFY(ticks.wait(kPatienceMs));
    cover.timerOutHandle(); // the real tick showed frame 1, so this shows frame 2
    QCOMPARE(dotsOf(cover), kFrames.at(1));
}

MARKHOST_TEST_MAIN(TestSysUpdateWidget)
#include "tst_sysupdatewidget.moc"
