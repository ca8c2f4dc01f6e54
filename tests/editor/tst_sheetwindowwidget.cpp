// The editing sheet and its window: the head bands read from the pixels of
// the sheet, the rulers' millimetre marks by their rule and on the screen,
// the rulers following the scroll bars, and scrolling a point into view.
#include "TestMain.h"

#include "HubFixture.h"
#include "editor/SheetRuler.h"
#include "editor/SheetWidget.h"
#include "editor/SheetWindowWidget.h"
#include "model/DevParam.h"

#include <QJsonObject>
#include <QScrollArea>
#include <QScrollBar>

#include <memory>

using SheetRuler::Axis;
using SheetRuler::Tick;

namespace {

struct Row
{
    int y;
    QColor colour;
};

const QColor White(255, 255, 255);
const QColor Grey(200, 200, 200);
const QColor HeadLine(170, 180, 170);
const QColor Frame(120, 150, 120);
const QColor RulerPen(55, 55, 55);

// The sheet window with its own hub (the first DevParam::instance() call),
// in a fresh working directory; both go with the fixture.
struct SheetFixture
{
    SheetFixture()
        : window(std::make_unique<SheetWindowWidget>())
    {
    }
    ~SheetFixture()
    {
        window.reset();
        HubFixture::flushDeletes();
    }
    DevParam *hub() const { return DevParam::instance(); }

    TestWorkDir wd;
    std::unique_ptr<SheetWindowWidget> window;
};

} // namespace

Q_DECLARE_METATYPE(QList<Row>)

class TestSheetWindowWidget : public QObject
{
    Q_OBJECT
private slots:
    void headBands_data();
    void headBands();
    void sizeFollowsZoom();
    void buildsTheHub();
    void pixelsPerMm_data();
    void pixelsPerMm();
    void marks_data();
    void marks();
    void numberStep_data();
    void numberStep();
    void rulersOnScreen();
    void numbersNeverTouch_data();
    void numbersNeverTouch();
    void rulersFollowTheScrollBars();
    void pointScrolledIntoView();
};

void TestSheetWindowWidget::headBands_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<float>("zoom");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<Row>>("rows");
    // Model 2 with its two heads in use (join mode 1): two bands of 75
    // pixels over a 300-pixel sheet.
    QTest::newRow("two heads at 0.5") << 2 << 0.5f << QSize(6400, 300)
                                      << QList<Row> {{10, White}, {74, White}, {75, HeadLine}, {76, White},
                                                     {149, White}, {150, HeadLine}, {151, Grey}, {200, Grey},
                                                     {298, Grey}};
    // One head on a 300-dot sheet.
    QTest::newRow("one head at 1.0") << 0 << 1.0f << QSize(25600, 300)
                                     << QList<Row> {{10, White}, {149, White}, {150, HeadLine}, {151, Grey},
                                                    {298, Grey}};
}

void TestSheetWindowWidget::headBands()
{
    QFETCH(int, model);
    QFETCH(float, zoom);
    QFETCH(QSize, size);
    QFETCH(QList<Row>, rows);
    HubFixture f;
    f.hub->fromJson({{"Misc", QJsonObject {{"model", model}}}, {"PrintMap", QJsonObject {{"height", 150}}}});
    SheetWidget sheet;
    sheet.setHub(f.hub);
    sheet.setZoom(zoom);
    QCOMPARE(sheet.size(), size);
    const QImage image = sheet.grab(QRect(0, 0, 400, size.height())).toImage();
    for (const Row &row : rows)
        QVERIFY2(image.pixelColor(200, row.y) == row.colour,
                 qPrintable(QStringLiteral("y %1: %2").arg(row.y).arg(image.pixelColor(200, row.y).name())));
    // The frame on the outermost ring.
    QCOMPARE(image.pixelColor(0, 10), Frame);
    QCOMPARE(image.pixelColor(200, 0), Frame);
    QCOMPARE(image.pixelColor(200, size.height() - 1), Frame);
    QCOMPARE(sheet.grab(QRect(size.width() - 1, 0, 1, 20)).toImage().pixelColor(0, 10), Frame);
}

void TestSheetWindowWidget::sizeFollowsZoom()
{
    HubFixture f;
    f.hub->fromJson({{"Misc", QJsonObject {{"model", 3}}}});
    SheetWidget sheet;
    QCOMPARE(sheet.zoom(), 1.0f);
    // 6400 x 600 dots, the products truncated.
    sheet.setZoom(0.333f);
    QCOMPARE(sheet.size(), QSize(2131, 199));
    QCOMPARE(sheet.zoom(), 0.333f);
}

void TestSheetWindowWidget::buildsTheHub()
{
    QVERIFY(!DevParam::hasInstance());
    SheetFixture f;
    QVERIFY(DevParam::hasInstance());
    QCOMPARE(f.hub()->parent(), f.window.get());
    QCOMPARE(f.window->size(), QSize(800, 187));
    QScrollArea *area = f.window->scrollArea();
    QCOMPARE(area->geometry(), QRect(15, 15, 785, 172));
    QCOMPARE(area->widget(), f.window->sheet());
    QCOMPARE(area->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(area->palette().color(QPalette::Window), QColor(240, 240, 240));
    // Elements of the open message stand on the sheet.
    f.window.reset();
    QVERIFY(!DevParam::hasInstance());
}

void TestSheetWindowWidget::pixelsPerMm_data()
{
    QTest::addColumn<int>("yDpi");
    QTest::addColumn<int>("dpi");
    const int dpis[] = {600, 300, 300, 300, 300, 300, 150, 150, 100, 100, 300};
    for (int code = 0; code <= 10; ++code)
        QTest::newRow(qPrintable(QString::number(code))) << code << dpis[code];
    QTest::newRow("-1") << -1 << 300;
}

void TestSheetWindowWidget::pixelsPerMm()
{
    QFETCH(int, yDpi);
    QFETCH(int, dpi);
    QCOMPARE(SheetRuler::dpiForYDpi(yDpi), dpi);
    SheetFixture f;
    f.hub()->setYDpi(yDpi);
    f.window->sheet()->setZoom(0.5f);
    QCOMPARE(f.window->pixelsPerMm(), 0.5 * dpi / 25.4);
    // The resolution, not the code, for the other measure.
    f.hub()->fromJson({{"Encoder", QJsonObject {{"resolution", 600}}}});
    QCOMPARE(f.window->pixelsPerMmFromResolution(), 0.5 * 600 / 25.4);
}

void TestSheetWindowWidget::marks_data()
{
    QTest::addColumn<double>("p");
    QTest::addColumn<int>("axis");
    QTest::addColumn<int>("mm");
    QTest::addColumn<int>("tick");
    QTest::addColumn<bool>("number");
    const int H = int(Axis::Horizontal);
    const int V = int(Axis::Vertical);
    const double dpi600 = 600 / 25.4;      // yDpi 0 at zoom 1.0
    const double dpi100 = 0.5 * 100 / 25.4; // yDpi 9 at zoom 0.5
    // Numbers every 5 mm on both rulers.
    QTest::newRow("23.6 h 0") << dpi600 << H << 0 << int(Tick::Long) << true;
    QTest::newRow("23.6 h 3") << dpi600 << H << 3 << int(Tick::Short) << false;
    QTest::newRow("23.6 h 5") << dpi600 << H << 5 << int(Tick::Middle) << true;
    QTest::newRow("23.6 v 15") << dpi600 << V << 15 << int(Tick::Middle) << true;
    QTest::newRow("23.6 v 20") << dpi600 << V << 20 << int(Tick::Long) << true;
    // Only every 10th millimetre, marked and numbered.
    QTest::newRow("1.97 h 3") << dpi100 << H << 3 << int(Tick::None) << false;
    QTest::newRow("1.97 h 5") << dpi100 << H << 5 << int(Tick::None) << false;
    QTest::newRow("1.97 v 5") << dpi100 << V << 5 << int(Tick::None) << false;
    QTest::newRow("1.97 v 10") << dpi100 << V << 10 << int(Tick::Long) << true;
    // 5-mm marks on the vertical ruler only.
    QTest::newRow("2.5 h 5") << 2.5 << H << 5 << int(Tick::None) << false;
    QTest::newRow("2.5 v 5") << 2.5 << V << 5 << int(Tick::Middle) << false;
    QTest::newRow("2.5 h 30") << 2.5 << H << 30 << int(Tick::Long) << true;
    // The limits of each row: numbers at 5 mm above 10, short marks above
    // 5, middle marks above 3 (horizontal) and 2 (vertical).
    QTest::newRow("10 h 5") << 10.0 << H << 5 << int(Tick::Middle) << false;
    QTest::newRow("10.01 h 5") << 10.01 << H << 5 << int(Tick::Middle) << true;
    QTest::newRow("5 h 7") << 5.0 << H << 7 << int(Tick::None) << false;
    QTest::newRow("5.01 h 7") << 5.01 << H << 7 << int(Tick::Short) << false;
    QTest::newRow("3 h 5") << 3.0 << H << 5 << int(Tick::None) << false;
    QTest::newRow("3.01 h 5") << 3.01 << H << 5 << int(Tick::Middle) << false;
    QTest::newRow("2 v 5") << 2.0 << V << 5 << int(Tick::None) << false;
    QTest::newRow("2.01 v 25") << 2.01 << V << 25 << int(Tick::Middle) << false;
}

void TestSheetWindowWidget::marks()
{
    QFETCH(double, p);
    QFETCH(int, axis);
    QFETCH(int, mm);
    QFETCH(int, tick);
    QFETCH(bool, number);
    const SheetRuler::Mark mark = SheetRuler::mark(mm, p, Axis(axis));
    QCOMPARE(int(mark.tick), tick);
    QCOMPARE(mark.number, number);
}

void TestSheetWindowWidget::numberStep_data()
{
    QTest::addColumn<double>("p");
    QTest::addColumn<double>("label"); // the widest number plus the gap, pixels
    QTest::addColumn<int>("step");
    // Wide enough apart: the numbers mark() gives.
    QTest::newRow("23.6: every 5th") << 23.6 << 30.0 << 5;
    QTest::newRow("10.01: every 5th") << 10.01 << 50.0 << 5;
    QTest::newRow("10: every 10th") << 10.0 << 30.0 << 10;
    QTest::newRow("2: just apart") << 2.0 << 20.0 << 10;
    // Closer: the next step that keeps them apart.
    QTest::newRow("11: 5 touches, every 10th") << 11.0 << 60.0 << 10;
    QTest::newRow("1.99: every 20th") << 1.99 << 20.0 << 20;
    QTest::newRow("1: every 20th") << 1.0 << 20.0 << 20;
    QTest::newRow("0.59 (5 % at 300 dpi): every 50th") << 0.59 << 21.0 << 50;
    QTest::newRow("0.3: every 100th") << 0.3 << 21.0 << 100;
    QTest::newRow("0.1: every 500th") << 0.1 << 21.0 << 500;
    QTest::newRow("0.01: every 5000th") << 0.01 << 21.0 << 5000;
    QTest::newRow("no ruler") << 0.0 << 21.0 << 10;
}

void TestSheetWindowWidget::numberStep()
{
    QFETCH(double, p);
    QFETCH(double, label);
    QFETCH(int, step);
    QCOMPARE(SheetRuler::numberStep(p, label), step);
}

void TestSheetWindowWidget::rulersOnScreen()
{
    SheetFixture f;
    f.window->sheet()->setZoom(1.0f);
    // 300 dpi: 11.81 pixels per millimetre.
    const double p = f.window->pixelsPerMm();
    const QImage image = f.window->grab().toImage();
    // Along the top, millimetre 10: a long mark over the ruler's depth; 3 a
    // short one.
    const int x10 = int(15 + 10 * p);
    QCOMPARE(image.pixelColor(x10, 1), RulerPen);
    QCOMPARE(image.pixelColor(x10, 12), RulerPen);
    const int x3 = int(15 + 3 * p);
    QCOMPARE(image.pixelColor(x3, 12), RulerPen);
    QVERIFY(image.pixelColor(x3, 3) != RulerPen);
    // Along the left, millimetre 10 at y 16 + 10 p.
    const int y10 = int(16 + 10 * p);
    QCOMPARE(image.pixelColor(1, y10), RulerPen);
    // "0" and "mm" right of the first mark: ink in the number row.
    int ink = 0;
    for (int x = 16; x < 40; ++x) {
        for (int y = 0; y < 9; ++y)
            ink += image.pixelColor(x, y).lightness() < 150 ? 1 : 0;
    }
    QVERIFY2(ink > 5, qPrintable(QString::number(ink)));
}

void TestSheetWindowWidget::numbersNeverTouch_data()
{
    QTest::addColumn<float>("zoom");
    // 300 dpi: 0.59 to 5.9 pixels per millimetre, where numbers every 10 mm
    // of three and four digits would run into each other.
    for (float zoom : {0.05f, 0.1f, 0.15f, 0.2f, 0.3f, 0.5f})
        QTest::newRow(qPrintable(QString::number(double(zoom)))) << zoom;
}

// Each number stands on its own patch of the ruler's colour, which begins a
// pixel before its first digit: no ink of the number before it may reach
// into that pixel column, and no mark runs through the digits.
void TestSheetWindowWidget::numbersNeverTouch()
{
    QFETCH(float, zoom);
    SheetFixture f;
    f.window->sheet()->setZoom(zoom);
    const double p = f.window->pixelsPerMm();
    const QImage image = f.window->grab().toImage();
    const QColor ground = image.pixelColor(1, 1); // the corner, never drawn on
    QFont font = f.window->font();
    font.setPixelSize(10);
    const QFontMetrics metrics(font);
    // The widest number (the last one), or "0" with "mm" after it, and 4
    // pixels between.
    const int last = int((f.window->width() - 15) / p);
    const int label = qMax(metrics.horizontalAdvance(QString::number(last)),
                           9 - 2 + metrics.horizontalAdvance(QStringLiteral("mm"))) + 4;
    const int step = SheetRuler::numberStep(p, label);
    QVERIFY(step * p >= label);
    int numbers = 0;
    for (int mm = step; 15 + mm * p + 30 < f.window->width(); mm += step) {
        const int start = qRound(15 + mm * p) + 1;
        for (int y = 0; y < 9; ++y)
            QVERIFY2(image.pixelColor(start, y) == ground, qPrintable(QStringLiteral("%1 mm, y %2").arg(mm).arg(y)));
        ++numbers;
    }
    QVERIFY(numbers >= 2);
    // The marks stay: the long mark of 10 mm reaches from the sheet's edge.
    QCOMPARE(image.pixelColor(int(15 + 10 * p), 12), RulerPen);
}

void TestSheetWindowWidget::rulersFollowTheScrollBars()
{
    SheetFixture f;
    f.window->sheet()->setZoom(1.0f);
    f.window->show();
    QScrollBar *h = f.window->scrollArea()->horizontalScrollBar();
    QScrollBar *v = f.window->scrollArea()->verticalScrollBar();
    QVERIFY(h->maximum() > 500);
    h->setValue(500);
    QCOMPARE(f.window->zeroPointH(), 500);
    QVERIFY(v->maximum() > 40);
    v->setValue(40);
    QCOMPARE(f.window->zeroPointV(), 40);
    // The marks move with the zero: millimetre 50 now at 15 - 500 + 50 p.
    const double p = f.window->pixelsPerMm();
    const QImage image = f.window->grab().toImage();
    QCOMPARE(image.pixelColor(int(15 - 500 + 50 * p), 1), RulerPen);

    // A bar with nothing to scroll leaves its ruler where it was.
    f.window->sheet()->setZoom(0.2f);
    QCOMPARE(v->maximum(), 0);
    f.window->setZeroPoint_V(17);
    QCOMPARE(f.window->zeroPointV(), 40);
}

void TestSheetWindowWidget::pointScrolledIntoView()
{
    SheetFixture f;
    f.window->sheet()->setZoom(0.5f);
    f.window->show();
    QCOMPARE(f.hub()->maxSheetWidth(), 25600);
    f.window->ensureVisibleX(20000, 100);
    // Pixel 10000 with 400 to spare on its right (the view is narrower than
    // both margins together).
    const int h = f.window->scrollArea()->horizontalScrollBar()->value();
    const int viewport = f.window->scrollArea()->viewport()->width();
    QCOMPARE(h, 10000 + 400 - viewport);
    // Back to the start of the sheet.
    f.window->ensureVisibleX(0, 0);
    QCOMPARE(f.window->scrollArea()->horizontalScrollBar()->value(), 0);
}

MARKHOST_TEST_MAIN(TestSheetWindowWidget)
#include "tst_sheetwindowwidget.moc"
