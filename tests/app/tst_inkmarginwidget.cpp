// The ink gauge: bar height, percentage and colour for the thresholds of the
// first cartridge's tag record, read afresh at every paint.
#include "TestMain.h"

#include "HubFixture.h"
#include "Screenshots.h"
#include "app/InkMarginWidget.h"
#include "model/DevParam.h"
#include "model/DevTag.h"

#include <QLabel>

#include <climits>

namespace {

const int kBarHeight = 94; // 60 % of the editor's 158-pixel group box

struct Bar
{
    QColor fill;    // white when empty
    int filled = 0; // pixels from the bottom
};

// The bar as painted, read down its middle column inside the outline.
Bar barOf(InkMarginWidget &gauge)
{
    const QImage shot = gauge.grab().toImage();
    const int x = 25;
    Bar bar;
    bar.fill = shot.pixelColor(x, kBarHeight - 2);
    if (bar.fill == Qt::white)
        return bar;
    for (int y = 1; y < kBarHeight - 1; ++y) {
        if (shot.pixelColor(x, y) != Qt::white) {
            bar.filled = y == 1 ? kBarHeight : kBarHeight - y;
            break;
        }
    }
    return bar;
}

QString labelOf(InkMarginWidget &gauge)
{
    return gauge.findChild<QLabel *>()->text();
}

// The editor's group box, which the gauge takes its height from.
struct GroupBox
{
    QWidget box;
    InkMarginWidget *gauge;

    GroupBox()
    {
        box.resize(138, 158);
        gauge = new InkMarginWidget(&box);
    }
};

} // namespace

class TestInkMarginWidget : public QObject
{
    Q_OBJECT
private slots:
    void newGauge();
    void levels_data();
    void levels();
    void thresholds_data();
    void thresholds();
    void modelChangeReplacesTheRecord();
};

void TestInkMarginWidget::newGauge()
{
    GroupBox g;
    QCOMPARE(g.gauge->size(), QSize(50, 158));
    QCOMPARE(labelOf(*g.gauge), QStringLiteral("60%"));
    QCOMPARE(g.gauge->findChild<QLabel *>()->geometry(), QRect(0, 95, 50, 22));

    const Bar bar = barOf(*g.gauge);
    QCOMPARE(bar.fill, QColor(Qt::green));
    QCOMPARE(bar.filled, 56);

    const QImage shot = g.gauge->grab().toImage();
    for (const QPoint &outline : {QPoint(10, 50), QPoint(39, 50), QPoint(25, 0), QPoint(25, kBarHeight - 1)})
        QCOMPARE(shot.pixelColor(outline), QColor(Qt::black));
    QCOMPARE(shot.pixelColor(5, 50), QColor(240, 240, 240));
    QCOMPARE(shot.pixelColor(45, 50), QColor(240, 240, 240));
    QVERIFY(saveScreenshot(shot, QStringLiteral("inkgauge-60")));
}

void TestInkMarginWidget::levels_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<int>("filled");

    // No hub: the tag record's default thresholds, warning 30 and alarm 0.
    QTest::newRow("not known") << -1 << "---" << QColor(Qt::white) << 0;
    QTest::newRow("0") << 0 << "0%" << QColor(Qt::white) << 0;
    QTest::newRow("1: below one pixel") << 1 << "1%" << QColor(Qt::white) << 0;
    QTest::newRow("3: two pixels, never red") << 3 << "3%" << QColor(Qt::yellow) << 2;
    QTest::newRow("29: below the warning") << 29 << "29%" << QColor(Qt::yellow) << 27;
    QTest::newRow("30") << 30 << "30%" << QColor(Qt::green) << 28;
    QTest::newRow("98") << 98 << "98%" << QColor(Qt::green) << 92;
    QTest::newRow("100") << 100 << "100%" << QColor(Qt::green) << kBarHeight;
    QTest::newRow("150: not clamped, full") << 150 << "150%" << QColor(Qt::green) << kBarHeight;
    QTest::newRow("largest int") << INT_MAX << QString::number(INT_MAX) + "%" << QColor(Qt::green) << kBarHeight;
    QTest::newRow("negative") << -50 << "-50%" << QColor(Qt::white) << 0;
}

void TestInkMarginWidget::levels()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    QFETCH(QColor, fill);
    QFETCH(int, filled);

    GroupBox g;
    g.gauge->setMargin(value);
    QCOMPARE(labelOf(*g.gauge), text);
    const Bar bar = barOf(*g.gauge);
    QCOMPARE(bar.fill, fill);
    QCOMPARE(bar.filled, filled);
    QVERIFY(!DevParam::hasInstance()); // the gauge builds no hub of its own
}

void TestInkMarginWidget::thresholds_data()
{
    QTest::addColumn<int>("redValue");
    QTest::addColumn<int>("yellowValue");
    QTest::addColumn<int>("value");
    QTest::addColumn<QColor>("fill");

    // The percentage is compared, not the bar's height in pixels.
    QTest::newRow("defaults: 5") << 0 << 30 << 5 << QColor(Qt::yellow);
    QTest::newRow("defaults: 31") << 0 << 30 << 31 << QColor(Qt::green);
    QTest::newRow("alarm 10: 5") << 10 << 30 << 5 << QColor(Qt::red);
    QTest::newRow("alarm 10: 9") << 10 << 30 << 9 << QColor(Qt::red);
    QTest::newRow("alarm 10: 10") << 10 << 30 << 10 << QColor(Qt::yellow);
    QTest::newRow("warning 50: 49") << 0 << 50 << 49 << QColor(Qt::yellow);
    QTest::newRow("warning 50: 50") << 0 << 50 << 50 << QColor(Qt::green);
    QTest::newRow("alarm 10: unknown stays white") << 10 << 30 << -1 << QColor(Qt::white);
}

void TestInkMarginWidget::thresholds()
{
    QFETCH(int, redValue);
    QFETCH(int, yellowValue);
    QFETCH(int, value);
    QFETCH(QColor, fill);

    HubFixture fx;
    DevTag *first = fx.hub->tags().value(0);
    QVERIFY(first);
    first->setRedValue(redValue);
    first->setYellowValue(yellowValue);
    GroupBox g;
    g.gauge->setHub(fx.hub);
    g.gauge->setMargin(value);
    QCOMPARE(barOf(*g.gauge).fill, fill);
}

void TestInkMarginWidget::modelChangeReplacesTheRecord()
{
    HubFixture fx;
    fx.hub->tags().value(0)->setRedValue(10);
    GroupBox g;
    g.gauge->setHub(fx.hub);
    g.gauge->setMargin(5);
    QCOMPARE(barOf(*g.gauge).fill, QColor(Qt::red));

    // A reply with another printer model rebuilds the tag records; the old
    // ones go later. The new first record has the default alarm of 0.
    fx.hub->fromJson({{"Misc", QJsonObject {{"model", 2}}}});
    QCOMPARE(fx.hub->tags().size(), 2);
    HubFixture::flushDeletes();
    QCOMPARE(barOf(*g.gauge).fill, QColor(Qt::yellow));
}

MARKHOST_TEST_MAIN(TestInkMarginWidget)
#include "tst_inkmarginwidget.moc"
