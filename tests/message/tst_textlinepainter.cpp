// One line of text drawn glyph group by glyph group: the same glyphs at the
// same places as QPainter::drawText, below the outline size the very same
// pixels, from it up the same within a few grey levels wherever no two
// glyphs share a dot; and the fixed text, which draws through it.
#include "TestMain.h"
#include "WideChecks.h"

#include "message/ComTextModule.h"
#include "message/TextLinePainter.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace {

enum class Form {
    Left,     // drawText(canvas rect, Qt::AlignLeft, text)
    Right,    // drawText(canvas rect, Qt::AlignRight, text)
    Baseline, // drawText(baseline point, text)
};

// The canvas and how the line is drawn on it, by either painter.
QImage drawn(const QFont &font, const QSize &canvas, Form form, const QString &text, bool withDrawText)
{
    QImage image(canvas, QImage::Format_Grayscale8);
    image.fill(255); // every dot: QImage::fill(Qt::white) paints, and a painter stops at dot 32,767
    const QPointF baseline(3, int(font.pixelSize() * 0.74 + 0.5));
    const Qt::Alignment align = form == Form::Right ? Qt::AlignRight : Qt::AlignLeft;
    if (!withDrawText) {
        if (form == Form::Baseline)
            TextLinePainter::drawAtBaseline(image, font, baseline, text);
        else
            TextLinePainter::drawAcross(image, font, align, text);
        return image;
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(font);
    if (form == Form::Baseline)
        painter.drawText(baseline, text);
    else
        painter.drawText(image.rect(), int(align), text);
    return image;
}

int darkPixels(const QImage &image)
{
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        const uchar *line = image.constScanLine(y);
        dark += int(std::count_if(line, line + image.width(), [](uchar v) { return v < 128; }));
    }
    return dark;
}

int differentPixels(const QImage &a, const QImage &b)
{
    int different = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar *la = a.constScanLine(y);
        const uchar *lb = b.constScanLine(y);
        for (int x = 0; x < a.width(); ++x)
            different += la[x] != lb[x] ? 1 : 0;
    }
    return different;
}

// The most two images differ by at one dot, in grey levels.
int largestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar *la = a.constScanLine(y);
        const uchar *lb = b.constScanLine(y);
        for (int x = 0; x < a.width(); ++x)
            largest = std::max(largest, std::abs(int(la[x]) - int(lb[x])));
    }
    return largest;
}

// The bounding box of every pixel that is not white.
QRect inkBox(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        const uchar *line = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] != 255)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

} // namespace

Q_DECLARE_METATYPE(Form)

class TestTextLinePainter : public QObject
{
    Q_OBJECT
private slots:
    void sameAsDrawText_data();
    void sameAsDrawText();
    void sharedDotsAlongSeamsOnly_data();
    void sharedDotsAlongSeamsOnly();
    void wideCanvas_data();
    void wideCanvas();
    void textElementsDrawTheLine();
};

void TestTextLinePainter::sameAsDrawText_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("letterSpace");
    QTest::addColumn<Form>("form");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("widthChange"); // canvas width beyond (or short of) the line's advance

    // Below the outline size it is drawText itself, touching glyphs and all.
    QTest::newRow("24 dots, touching") << "Liberation Serif" << 24 << 0 << Form::Left << "WWWW____" << 0;
    QTest::newRow("63 dots, touching") << "DejaVu Sans" << 63 << -10 << Form::Right << "AVAV To" << 7;
    QTest::newRow("63 dots, baseline") << "Consolas" << 63 << 0 << Form::Baseline << "LOT 2024" << 5;
    QTest::newRow("64 dots, still cached") << "DejaVu Sans Mono" << 64 << 20 << Form::Left << "WWWWWWWW" << 0;
    // From 65 dots up glyph by glyph; apart by a letter spacing, the pixels
    // drawText gives within a few grey levels.
    QTest::newRow("65 dots") << "DejaVu Sans Mono" << 65 << 20 << Form::Left << "WWWWWWWW" << 0;
    QTest::newRow("80 dots, narrow letters") << "DejaVu Sans" << 80 << 4 << Form::Left << "iiiiiiiiiiil1" << 0;
    QTest::newRow("100 dots, proportional") << "Liberation Sans" << 100 << 30 << Form::Left << "LOT 2024-117" << 0;
    QTest::newRow("600 dots") << "DejaVu Sans Mono" << 600 << 120 << Form::Left << "WMW" << 0;
    QTest::newRow("fallback font for CJK") << "Liberation Sans" << 120 << 40 << Form::Left << "批号 A1" << 0;
    QTest::newRow("not installed") << "Arial-MonoBold" << 150 << 40 << Form::Left << "W0W" << 0;
    // The right edge as drawText finds it: trailing and leading spaces
    // count, a line longer than its canvas starts left of it.
    QTest::newRow("right, spaces") << "DejaVu Sans" << 100 << 30 << Form::Right << "  A1  " << 37;
    QTest::newRow("right, longer than the canvas") << "DejaVu Sans" << 100 << 30 << Form::Right
                                                   << "0123456789" << -400;
    QTest::newRow("left, longer than the canvas") << "DejaVu Sans" << 100 << 30 << Form::Left
                                                  << "0123456789" << -400;
    QTest::newRow("baseline") << "Consolas" << 200 << 50 << Form::Baseline << "B12" << 20;
    QTest::newRow("right to left") << "DejaVu Sans" << 100 << 30 << Form::Left << QString::fromUtf8("אבג 12") << 0;
    // A stroke overlay across its letter, filled with it as one path: the
    // dots they share are ink by the winding rule, as drawText fills them,
    // and would be holes by the odd-even rule.
    QTest::newRow("marks across their letters") << "DejaVu Sans" << 100 << 0 << Form::Left
                                                << QString::fromUtf8("H\u0336O\u0336B\u0335") << 0;
}

void TestTextLinePainter::sameAsDrawText()
{
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(int, letterSpace);
    QFETCH(Form, form);
    QFETCH(QString, text);
    QFETCH(int, widthChange);

    const QFont font = ComParentTextModule::font(family, pixelSize, letterSpace);
    const QFontMetrics metrics(font);
    const QSize canvas(metrics.horizontalAdvance(text) + widthChange, metrics.height());
    const QImage expected = drawn(font, canvas, Form(form), text, true);
    QVERIFY(darkPixels(expected) > 0);
    const QImage image = drawn(font, canvas, Form(form), text, false);
    if (pixelSize < TextLinePainter::OutlinePixelSize) {
        QCOMPARE(image, expected);
        return;
    }
    // Each glyph's outline is placed where drawText computes it in place:
    // a curve's control point may round the other way, a dot on an edge a
    // few grey levels apart; a glyph out of place would differ by far more.
    QVERIFY2(largestDifference(image, expected) <= 8,
             qPrintable(QStringLiteral("%1 grey levels").arg(largestDifference(image, expected))));
    QVERIFY2(differentPixels(image, expected) <= darkPixels(expected) / 100,
             qPrintable(QStringLiteral("%1 of %2").arg(differentPixels(image, expected)).arg(darkPixels(expected))));
}

void TestTextLinePainter::sharedDotsAlongSeamsOnly_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("letterSpace");
    QTest::addColumn<QString>("text");

    QTest::newRow("serifs") << "Liberation Serif" << 100 << 0 << "WWWWWWWW";
    QTest::newRow("rules") << "DejaVu Sans" << 300 << 0 << "__--==";
    QTest::newRow("negative spacing") << "DejaVu Sans Mono" << 600 << -60 << "WWWW";
    QTest::newRow("marks on a letter") << "DejaVu Sans" << 200 << 0 << QString::fromUtf8("W\u0332\u0301\u0323 A\u0308");
}

// Where glyphs of neighbouring groups share a dot, that dot is one group
// drawn over the other: a few dots of the seam differ from drawText,
// nothing else.
void TestTextLinePainter::sharedDotsAlongSeamsOnly()
{
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(int, letterSpace);
    QFETCH(QString, text);

    const QFont font = ComParentTextModule::font(family, pixelSize, letterSpace);
    const QFontMetrics metrics(font);
    const QSize canvas(metrics.horizontalAdvance(text), metrics.height());
    const QImage expected = drawn(font, canvas, Form::Left, text, true);
    const QImage image = drawn(font, canvas, Form::Left, text, false);
    QCOMPARE(inkBox(image), inkBox(expected));
    QVERIFY2(differentPixels(image, expected) <= darkPixels(expected) / 100,
             qPrintable(QStringLiteral("%1 of %2").arg(differentPixels(image, expected)).arg(darkPixels(expected))));
}

void TestTextLinePainter::wideCanvas_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<Form>("form");
    QTest::addColumn<QString>("letter");

    QTest::newRow("24 dots, from the glyph cache") << "DejaVu Sans" << 24 << Form::Left << "H";
    QTest::newRow("24 dots, flush right") << "Liberation Serif" << 24 << Form::Right << "W";
    QTest::newRow("24 dots, right to left") << "DejaVu Sans" << 24 << Form::Left << QString::fromUtf8("א");
    QTest::newRow("5 dots, a supplementary letter") << "Liberation Sans" << 5 << Form::Left
                                                    << QString::fromUcs4(U"\U0001D400");
    QTest::newRow("100 dots, as outlines") << "DejaVu Sans" << 100 << Form::Left << "H";
    QTest::newRow("100 dots, flush right") << "DejaVu Sans" << 100 << Form::Right << "H";
    QTest::newRow("100 dots, at the baseline") << "Consolas" << 100 << Form::Baseline << "B";
}

// A line on a canvas wider than a painter draws: up to the painter's last
// dot as drawText draws it there, and past it the glyphs drawn before it
// again, dot for dot.
void TestTextLinePainter::wideCanvas()
{
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(Form, form);
    QFETCH(QString, letter);

    const QFont font = ComParentTextModule::font(family, pixelSize, 0);
    const QFontMetrics metrics(font);
    const QString text = letter.repeated(int(40000 / QFontMetricsF(font).horizontalAdvance(letter)) + 1);
    // The line to the canvas's end: flush right after a margin, at the
    // baseline 3 dots in.
    const int margin = form == Form::Right ? 37 : form == Form::Baseline ? 3 : 0;
    const QSize canvas(metrics.horizontalAdvance(text) + margin, metrics.height());
    QVERIFY(canvas.width() > 40000);
    const QImage expected = drawn(font, canvas, form, text, true);
    const QImage image = drawn(font, canvas, form, text, false);

    const QRect reach(0, 0, WideChecks::PainterLimit, canvas.height());
    if (pixelSize < TextLinePainter::OutlinePixelSize) {
        QCOMPARE(image.copy(reach), expected.copy(reach));
    } else {
        QVERIFY2(largestDifference(image.copy(reach), expected.copy(reach)) <= 8,
                 qPrintable(QStringLiteral("%1 grey levels").arg(largestDifference(image, expected))));
        QVERIFY(differentPixels(image.copy(reach), expected.copy(reach)) <= darkPixels(expected) / 100);
    }
    const int period = WideChecks::repeatOf(font, letter);
    QVERIFY(period > 0);
    const QString difference = WideChecks::firstDifference(image, WideChecks::PainterLimit, period);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QVERIFY(WideChecks::inkFrom(image, WideChecks::PainterLimit) > 0);
}

// The fixed text, in both its layouts, as it drew itself with drawText.
void TestTextLinePainter::textElementsDrawTheLine()
{
    ComTextModule text;
    text.fromJson({{"pixelSize", 600}, {"letterSpace", 100}, {"family", "DejaVu Sans Mono"}, {"text", "WWWWWW"}});
    QImage expected(text.textSize(), QImage::Format_Grayscale8);
    expected.fill(Qt::white);
    {
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.setFont(text.font());
        painter.drawText(expected.rect(), Qt::AlignLeft, text.text());
    }
    QCOMPARE(text.image(), expected);

    text.fromJson({{"family", ComTextModule::ExactHeightFamily}});
    expected = QImage(text.textSize(), QImage::Format_Grayscale8);
    expected.fill(Qt::white);
    {
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.setFont(text.font());
        painter.drawText(QPointF(0, int(600 * 0.74f + 0.5f)), text.text());
    }
    QCOMPARE(text.image(), expected);
}

MARKHOST_TEST_MAIN(TestTextLinePainter)
#include "tst_textlinepainter.moc"
