// One line of text drawn glyph group by glyph group: the same glyphs at the
// same places as QPainter::drawText, below the outline size the very same
// pixels, from it up the same within a few grey levels wherever no two
// glyphs share a dot; each group's coverage kept for the process, within
// its bound, and laid again the same as filled anew, in this line or the
// next, and laid over grey as the painter blends; and the fixed text,
// which draws through it.
#include "TestMain.h"
#include "WideChecks.h"

#include "message/ComTextModule.h"
#include "message/CoverageTiles.h"
#include "message/GlyphCoverage.h"
#include "message/TextLinePainter.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <QTextLayout>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

enum class Form {
    Left,     // drawText(canvas rect, Qt::AlignLeft, text)
    Right,    // drawText(canvas rect, Qt::AlignRight, text)
    Baseline, // drawText(baseline point, text)
};

// The ground of a canvas: white, or every grey level along each row.
enum class Ground {
    White,
    Greys,
};

QImage canvasOf(const QSize &size, Ground ground)
{
    QImage image(size, QImage::Format_Grayscale8);
    // Every dot: QImage::fill(Qt::white) paints, and a painter stops at dot
    // 32,767.
    for (int y = 0; y < image.height(); ++y) {
        uchar *line = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x)
            line[x] = ground == Ground::White ? 255 : uchar((x * 7 + y * 3) % 256);
    }
    return image;
}

// The canvas and how the line is drawn on it, by either painter.
QImage drawn(const QFont &font, const QSize &canvas, Form form, const QString &text, bool withDrawText,
             TextLinePainter::Coverage coverage = TextLinePainter::Coverage::Kept, Ground ground = Ground::White,
             qreal baselineShift = 0)
{
    QImage image = canvasOf(canvas, ground);
    const QPointF baseline(3 + baselineShift, int(font.pixelSize() * 0.74 + 0.5) + baselineShift);
    const Qt::Alignment align = form == Form::Right ? Qt::AlignRight : Qt::AlignLeft;
    if (!withDrawText) {
        if (form == Form::Baseline)
            TextLinePainter::drawAtBaseline(image, font, baseline, text, coverage);
        else
            TextLinePainter::drawAcross(image, font, align, text, coverage);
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

// How a line the painter drew differs from drawText's, empty where it is
// as drawText draws it: the very pixels below the outline size; from it up
// each glyph's outline is placed where drawText computes it in place, so a
// curve's control point may round the other way and a dot on an edge come
// out a few grey levels apart, where a glyph out of place would differ by
// far more.
QString apartFromDrawText(const QImage &image, const QImage &expected, int pixelSize)
{
    if (image.size() != expected.size() || image.format() != expected.format())
        return QStringLiteral("an image of another size or format");
    const int largest = largestDifference(image, expected);
    const int different = differentPixels(image, expected);
    const bool within =
        pixelSize < TextLinePainter::OutlinePixelSize ? different == 0
                                                      : largest <= 8 && different <= darkPixels(expected) / 100;
    return within ? QString()
                  : QStringLiteral("%1 of %2 dark pixels differ, by up to %3 grey levels")
                        .arg(different)
                        .arg(darkPixels(expected))
                        .arg(largest);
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
Q_DECLARE_METATYPE(Ground)

class TestTextLinePainter : public QObject
{
    Q_OBJECT
private slots:
    void sameAsDrawText_data();
    void sameAsDrawText();
    void smallTextAsDrawText_data();
    void smallTextAsDrawText();
    void aFewGlyphsForEveryFraction();
    void sharedDotsAlongSeamsOnly_data();
    void sharedDotsAlongSeamsOnly();
    void wideCanvas_data();
    void wideCanvas();
    void keptAsFilled_data();
    void keptAsFilled();
    void overGreyAsDrawText_data();
    void overGreyAsDrawText();
    void tilesCutByTheEdges();
    void tilesKeptWithinTheirBound();
    void tilesSharedByLines_data();
    void tilesSharedByLines();
    void tilesOnSeveralThreads();
    void textElementsDrawTheLine();
    void textElementsAsTheFontAsked_data();
    void textElementsAsTheFontAsked();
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
    // A colour font's glyphs are pictures, drawn from the glyph cache at
    // every size: no outline to fill.
    QTest::newRow("colour pictographs among letters, 80 dots")
        << "DejaVu Sans" << 80 << 0 << Form::Left << QString::fromUtf8("A\u2B50B\U0001F1E8\U0001F1F3") << 0;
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
    const QString apart = apartFromDrawText(drawn(font, canvas, Form(form), text, false), expected, pixelSize);
    QVERIFY2(apart.isEmpty(), qPrintable(apart));
}

void TestTextLinePainter::smallTextAsDrawText_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<Form>("form");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Ground>("ground");
    QTest::addColumn<qreal>("baselineShift");

    // Every script a label may hold, in the font that has it, through
    // fallback from a family no font has, and where no font has it (the
    // missing glyph's box).
    const QList<QPair<const char *, QString>> scripts {
        {"latin", QStringLiteral("LOT 2024-117 Wgy")},
        {"ideographs", QString::fromUtf8("批号生产日期保质期至")},
        {"hangul", QString::fromUtf8("제조일자 유통기한")},
        {"devanagari", QString::fromUtf8("क्षि हिन्दी निर्माण")},
        {"arabic", QString::fromUtf8("تاريخ الإنتاج ١٢")},
        {"thai", QString::fromUtf8("กิ่นวันผลิต")},
        {"hebrew", QString::fromUtf8("תאריך ייצור 12")},
        {"beyond the basic plane", QString::fromUcs4(U"\U00020000\U00020001\U0001D400\U0001D401x")},
        {"emoji without a font", QString::fromUcs4(U"\U0001F600\U0001F601 ok")},
        {"marks", QString::fromUtf8("a\u0301\u0323e\u0308\u0304 o\u0328")},
    };
    // From the smallest size up to the last the glyph cache draws; the
    // fractions of a dot every letter spacing and baseline brings.
    for (const auto &script : scripts) {
        for (const int size : {5, 13, 30, 42, 64}) {
            QTest::addRow("%s, %d dots, default family", script.first, size)
                << "Arial-MonoBold" << size << Form::Left << script.second << Ground::White << 0.0;
            QTest::addRow("%s, %d dots, right over grey", script.first, size)
                << "DejaVu Sans" << size << Form::Right << script.second << Ground::Greys << 0.0;
        }
        QTest::addRow("%s, 30 dots, baseline between dots", script.first)
            << "Arial-MonoBold" << 30 << Form::Baseline << script.second << Ground::White << 0.37;
        QTest::addRow("%s, 17 dots, baseline over grey", script.first)
            << "WenQuanYi Micro Hei" << 17 << Form::Baseline << script.second << Ground::Greys << 0.61;
    }
}

// Below the outline size every glyph's coverage is laid as the glyph cache
// draws it: the very pixels of drawText, whatever the script, the font
// standing in and the ground, the first time a glyph is drawn and again
// once it is kept.
void TestTextLinePainter::smallTextAsDrawText()
{
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(Form, form);
    QFETCH(QString, text);
    QFETCH(Ground, ground);
    QFETCH(qreal, baselineShift);

    const QFont font = ComParentTextModule::font(family, pixelSize, 3);
    const QFontMetrics metrics(font);
    const QSize canvas(metrics.horizontalAdvance(text) + 11, metrics.height() + 2);
    const QImage expected = drawn(font, canvas, form, text, true, TextLinePainter::Coverage::Kept, ground, baselineShift);
    QVERIFY(differentPixels(expected, canvasOf(canvas, ground)) > 0);
    GlyphCoverage::release();
    const QImage first = drawn(font, canvas, form, text, false, TextLinePainter::Coverage::Kept, ground, baselineShift);
    QCOMPARE(first, expected);
    QVERIFY(GlyphCoverage::keptGlyphs() > 0);
    const QImage again = drawn(font, canvas, form, text, false, TextLinePainter::Coverage::Kept, ground, baselineShift);
    QCOMPARE(again, expected);
}

// The glyph cache draws a letter at a few steps of a dot, every place
// within a step alike: a line of one letter standing at many fractions of a
// dot is laid from a few glyphs kept, not one a fraction, and still with
// the very pixels of drawText.
void TestTextLinePainter::aFewGlyphsForEveryFraction()
{
    const QFont font = ComParentTextModule::font("DejaVu Sans", 30, 0);
    const QString text(300, QLatin1Char('W'));
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine().setLineWidth(1e7);
    layout.endLayout();
    QSet<int> fractions;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        for (const QPointF &at : run.positions())
            fractions.insert(int(at.x() * 64) % 64);
    }
    QVERIFY2(fractions.size() >= 16, qPrintable(QString::number(fractions.size())));

    const QSize canvas(QFontMetrics(font).horizontalAdvance(text) + 5, QFontMetrics(font).height());
    const QImage expected = drawn(font, canvas, Form::Left, text, true);
    GlyphCoverage::release();
    QCOMPARE(drawn(font, canvas, Form::Left, text, false), expected);
    // A step or two more than the cache's four: dot 0 is a place apart.
    QVERIFY2(GlyphCoverage::keptGlyphs() <= 6, qPrintable(QString::number(GlyphCoverage::keptGlyphs())));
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
    // Up to the line's last em: the last letter has none after it, whose
    // ink may reach back over it (a bold letter of a mathematical font
    // standing in at 5 dots does).
    const QImage repeating = image.copy(0, 0, image.width() - pixelSize, image.height());
    const QString difference = WideChecks::firstDifference(repeating, WideChecks::PainterLimit, period);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QVERIFY(WideChecks::inkFrom(image, WideChecks::PainterLimit) > 0);
}

void TestTextLinePainter::keptAsFilled_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("letterSpace");
    QTest::addColumn<Form>("form");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("baselineShift"); // moves the baseline point right and down
    QTest::addColumn<int>("widthChange");
    QTest::addColumn<bool>("smoothed"); // the font antialiased

    // 75.2 dots an H: sixteen fractions of a dot in turn, each twice or
    // more, curves in the O between them.
    QTest::newRow("fractions of a dot") << "DejaVu Sans" << 100 << 0 << Form::Left << QString("HOH").repeated(12)
                                        << 0.0 << 0 << true;
    // The same letter at fractions of a dot down the page too.
    QTest::newRow("baseline between dots") << "DejaVu Sans" << 100 << 3 << Form::Baseline
                                           << QString("Hg").repeated(10) << 0.37 << 8 << true;
    // Overlapping letters, a W and another letter to a group, each group
    // under the next one's left side: a group coming back (at the same
    // 1/8 of a dot, 47.0625 dots a letter) with another neighbour over it,
    // beside groups that come once; the later is laid over the earlier,
    // as drawn.
    QTest::newRow("neighbours overlapping") << "DejaVu Sans Mono" << 128 << -30 << Form::Left
                                            << QString("WAWVWAWX").repeated(3) << 0.0 << 0 << true;
    QTest::newRow("right to left") << "DejaVu Sans" << 100 << 10 << Form::Left
                                   << QString::fromUtf8("אבג שלום ").repeated(5) << 0.0 << 0 << true;
    // Marks on letters, composed and stacked, and a stroke overlay: groups
    // of several glyphs.
    QTest::newRow("marks on letters") << "DejaVu Sans" << 120 << 0 << Form::Left
                                      << QString::fromUtf8("A\u0308H\u0336e\u0301\u0323 ").repeated(6) << 0.0 << 0
                                      << true;
    // One letter under a long and a short stroke overlay by turns (both
    // placed where the letter ends), three letters to a round while their
    // fractions of a dot come round in four (96.25 dots an H): the same
    // letter at the same fraction under another overlay.
    QTest::newRow("same letter, other marks") << "DejaVu Sans" << 128 << 0 << Form::Left
                                              << QString::fromUtf8("H\u0336H\u0335H").repeated(6) << 0.0 << 0 << true;
    // Cut by the canvas's edges: the left glyphs, and every glyph's foot.
    QTest::newRow("cut by the edges") << "Liberation Serif" << 150 << 20 << Form::Right << QString("Wgy").repeated(8)
                                      << 0.0 << -500 << true;
    QTest::newRow("without antialiasing") << "DejaVu Sans" << 90 << 0 << Form::Left << QString("HOHa").repeated(8)
                                          << 0.0 << 0 << false;
    // Past the painter's reach: the groups there are laid too.
    QTest::newRow("past dot 32,767") << "DejaVu Sans" << 100 << 0 << Form::Left << QString("HO").repeated(250)
                                     << 0.0 << 0 << true;
}

// Each group's coverage, kept and laid wherever the group comes back (in
// the line or from what earlier lines kept), draws what filling every group
// anew draws, dot for dot: a group at
// another fraction of a dot, with another neighbour over it, cut by an edge
// or carrying marks is no other group's.
void TestTextLinePainter::keptAsFilled()
{
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(int, letterSpace);
    QFETCH(Form, form);
    QFETCH(QString, text);
    QFETCH(qreal, baselineShift);
    QFETCH(int, widthChange);
    QFETCH(bool, smoothed);

    QFont font = ComParentTextModule::font(family, pixelSize, letterSpace);
    if (!smoothed)
        font.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics metrics(font);
    const QSize canvas(metrics.horizontalAdvance(text) + widthChange, metrics.height());
    using Coverage = TextLinePainter::Coverage;
    const auto draw = [&](bool withDrawText, Coverage coverage, Ground ground) {
        return drawn(font, canvas, form, text, withDrawText, coverage, ground, baselineShift);
    };
    const QImage kept = draw(false, Coverage::Kept, Ground::Greys);
    const QImage filled = draw(false, Coverage::FilledEachTime, Ground::Greys);
    QCOMPARE(kept, filled);
    // Drawn at all, and where drawText draws (as far as it draws): a few
    // dots of seams and curves apart.
    const QRect reach(0, 0, std::min(canvas.width(), WideChecks::PainterLimit), canvas.height());
    const QImage expected = draw(true, Coverage::Kept, Ground::White).copy(reach);
    const QImage white = draw(false, Coverage::Kept, Ground::White).copy(reach);
    QVERIFY(darkPixels(expected) > 0);
    QVERIFY2(differentPixels(white, expected) <= darkPixels(expected) / 100 + 10,
             qPrintable(QStringLiteral("%1 of %2").arg(differentPixels(white, expected)).arg(darkPixels(expected))));
}

void TestTextLinePainter::overGreyAsDrawText_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("letterSpace");
    QTest::addColumn<QString>("text");

    // Letters of straight edges only, apart, each coming back at the same
    // fraction of a dot (128 dots: glyphs at whole 1/16 dots): their
    // outlines are the same wherever they stand, so drawText covers each
    // dot as they do.
    QTest::newRow("H at 128 dots") << "DejaVu Sans" << 128 << 10 << QString(12, QLatin1Char('H'));
    QTest::newRow("W at 512 dots") << "DejaVu Sans" << 512 << 40 << QString(8, QLatin1Char('W'));
    QTest::newRow("several letters") << "DejaVu Sans" << 128 << 30 << QString("EFHILT").repeated(6);
}

// Laid over a canvas of every grey level, a group darkens each dot as the
// painter's blend of opaque black does, to the grey level.
void TestTextLinePainter::overGreyAsDrawText()
{
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(int, letterSpace);
    QFETCH(QString, text);

    const QFont font = ComParentTextModule::font(family, pixelSize, letterSpace);
    const QSize canvas(QFontMetrics(font).horizontalAdvance(text), QFontMetrics(font).height());
    const QImage expected = drawn(font, canvas, Form::Left, text, true, TextLinePainter::Coverage::Kept, Ground::Greys);
    const QImage image = drawn(font, canvas, Form::Left, text, false, TextLinePainter::Coverage::Kept, Ground::Greys);
    QCOMPARE(differentPixels(image, expected), 0);
}

namespace {

// A ring, curves all round, radius dots across, its corner a fraction of a
// dot into its tile.
QPainterPath ring(qreal radius, qreal fraction)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addEllipse(QPointF(radius + 1 + fraction, radius + 1 + fraction), radius, radius);
    path.addEllipse(QPointF(radius + 1 + fraction, radius + 1 + fraction), radius / 2, radius / 3);
    return path;
}

} // namespace

// Stripes half a dot wide a fraction of a dot into their tile, one every
// 32 dots across it: a run of coverage of its own in every row, some
// 100 KB kept for a tile of 512 dots square.
QPainterPath stripes(const QSize &size, qreal fraction)
{
    QPainterPath path;
    for (int x = 0; x < size.width(); x += 32)
        path.addRect(QRectF(x + fraction, 0, 0.5, size.height()));
    return path;
}

// One shape laid cut by each edge of the canvas and whole: each cut is a
// coverage of its own, laid as filled there, and the whole one filled once
// for its two places.
void TestTextLinePainter::tilesCutByTheEdges()
{
    const QSize size(300, 200);
    const QByteArray key("ring");
    const auto outline = [] { return ring(40, 0.3); };
    const QVector<QRect> tiles {
        QRect(-1, 50, 83, 83),  // its margin cut on the left
        QRect(-30, 50, 83, 83), // half of it
        QRect(100, -1, 83, 83), // its margin cut at the top
        QRect(100, 60, 83, 83), // whole, twice
        QRect(200, 60, 83, 83),
        QRect(218, 118, 83, 83), // cut on the right and at the foot
    };
    CoverageTiles::release();
    QImage kept = canvasOf(size, Ground::Greys);
    QImage filled = canvasOf(size, Ground::Greys);
    const qint64 before = CoverageTiles::filledTiles();
    {
        CoverageTiles keeping(kept, CoverageTiles::Reuse::Kept, true);
        for (const QRect &tile : tiles)
            keeping.lay(tile, key, outline);
    }
    QCOMPARE(CoverageTiles::filledTiles() - before, qint64(tiles.size() - 1));
    QCOMPARE(CoverageTiles::keptTiles(), tiles.size() - 1);
    {
        CoverageTiles filling(filled, CoverageTiles::Reuse::FilledEachTime, true);
        for (const QRect &tile : tiles)
            filling.lay(tile, key, outline);
    }
    QCOMPARE(CoverageTiles::filledTiles() - before, qint64(2 * tiles.size() - 1));
    QCOMPARE(CoverageTiles::keptTiles(), tiles.size() - 1);
    QCOMPARE(kept, filled);
    QVERIFY(kept != canvasOf(size, Ground::Greys));
}

// The process keeps tiles up to MaxKeptBytes, the longest unused let go
// first and filled again when they come back; a tile let go of while it
// waits to be laid is laid all the same; kept or not, every shape is laid
// as filled.
void TestTextLinePainter::tilesKeptWithinTheirBound()
{
    const QSize size(1200, 600);
    const QSize tileSize(512, 512);
    const auto outlineOf = [tileSize](int shape) {
        return [tileSize, shape] { return stripes(tileSize, (shape % 64) / 64.0 + (shape / 64) % 16); };
    };
    const auto tileOf = [tileSize](int shape) { return QRect(QPoint((shape * 37) % 600, (shape * 11) % 80), tileSize); };
    const auto keyOf = [](int shape) { return QByteArray::number(shape); };
    CoverageTiles::release();
    // Shapes of their own (each another key), each laid twice, until the
    // first is let go of; the second used again on the way.
    int shapes = 0;
    int keptTiles = 0;
    {
        QImage scratch = canvasOf(size, Ground::White);
        CoverageTiles keeping(scratch, CoverageTiles::Reuse::Kept, true);
        for (; CoverageTiles::keptTiles() > keptTiles || shapes < 3; ++shapes) {
            QVERIFY(shapes < 1000);
            keptTiles = CoverageTiles::keptTiles();
            keeping.lay(tileOf(shapes), keyOf(shapes), outlineOf(shapes));
            keeping.lay(tileOf(shapes), keyOf(shapes), outlineOf(shapes));
            if (shapes > 1)
                keeping.lay(tileOf(1), keyOf(1), outlineOf(1));
            QVERIFY(CoverageTiles::keptBytes() <= CoverageTiles::MaxKeptBytes);
        }
    }
    QVERIFY(keptTiles > 8);
    QVERIFY(CoverageTiles::keptBytes() > CoverageTiles::MaxKeptBytes - CoverageTiles::MaxKeptBytes / keptTiles * 2);

    // The second shape and the last are kept, the first filled again.
    QImage kept = canvasOf(size, Ground::Greys);
    QImage filled = canvasOf(size, Ground::Greys);
    CoverageTiles keeping(kept, CoverageTiles::Reuse::Kept, true);
    CoverageTiles filling(filled, CoverageTiles::Reuse::FilledEachTime, true);
    for (const QPair<int, int> &shape : {qMakePair(1, 0), qMakePair(shapes - 1, 0), qMakePair(0, 1)}) {
        const qint64 before = CoverageTiles::filledTiles();
        keeping.lay(tileOf(shape.first), keyOf(shape.first), outlineOf(shape.first));
        QCOMPARE(CoverageTiles::filledTiles() - before, qint64(shape.second));
        filling.lay(tileOf(shape.first), keyOf(shape.first), outlineOf(shape.first));
    }
    // Every tile still waiting let go of by the process.
    CoverageTiles::release();
    QCOMPARE(CoverageTiles::keptTiles(), 0);
    keeping.finish();
    filling.finish();
    QCOMPARE(kept, filled);
    QVERIFY(kept != canvasOf(size, Ground::Greys));
}

// Lines drawn one after the other share the tiles of the groups they have
// in common: a hundred lines of 56 "W" at 100 dots, each at a fraction of
// a dot no other W of its line has, fill each W once in all. A font that
// differs in anything that changes what its glyphs cover shares none.
void TestTextLinePainter::tilesSharedByLines_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("smoothed");
    QTest::addColumn<bool>("same");

    QTest::newRow("the same font") << "Arial-MonoBold" << 100 << false << true << true;
    // The same glyphs at the same places in the same tiles: but for
    // whether they are smoothed, one key.
    QTest::newRow("without antialiasing") << "Arial-MonoBold" << 100 << false << false << false;
    QTest::newRow("bold") << "Arial-MonoBold" << 100 << true << true << false;
    QTest::newRow("another family") << "Liberation Mono" << 100 << false << true << false;
    QTest::newRow("another size") << "Arial-MonoBold" << 101 << false << true << false;
}

void TestTextLinePainter::tilesSharedByLines()
{
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    QFETCH(bool, smoothed);
    QFETCH(bool, same);

    const QString text(56, QLatin1Char('W'));
    const QFont first = ComParentTextModule::font(QStringLiteral("Arial-MonoBold"), 100, 0);
    QFont second = ComParentTextModule::font(family, pixelSize, 0);
    second.setBold(bold);
    if (!smoothed)
        second.setStyleStrategy(QFont::NoAntialias);
    const QSize firstCanvas(QFontMetrics(first).horizontalAdvance(text), QFontMetrics(first).height());
    const QSize secondCanvas(QFontMetrics(second).horizontalAdvance(text), QFontMetrics(second).height());
    using Coverage = TextLinePainter::Coverage;
    const QImage expected = drawn(second, secondCanvas, Form::Left, text, false, Coverage::FilledEachTime, Ground::Greys);

    // What the second line fills alone.
    CoverageTiles::release();
    qint64 before = CoverageTiles::filledTiles();
    QCOMPARE(drawn(second, secondCanvas, Form::Left, text, false, Coverage::Kept, Ground::Greys), expected);
    const qint64 secondFills = CoverageTiles::filledTiles() - before;

    // A hundred lines fill what the first fills: a tile for each W at
    // most, and where the font's Ws share dots (a monospaced W fills its
    // cell), one for each part of the line they join, 16 ems at most.
    CoverageTiles::release();
    before = CoverageTiles::filledTiles();
    QImage line;
    qint64 firstFills = 0;
    for (int i = 0; i < 100; ++i) {
        line = drawn(first, firstCanvas, Form::Left, text, false, Coverage::Kept, Ground::Greys);
        if (i == 0)
            firstFills = CoverageTiles::filledTiles() - before;
    }
    const qint64 filled = CoverageTiles::filledTiles() - before;
    const int joinedParts = firstCanvas.width() / (16 * first.pixelSize()) + 1;
    QVERIFY2(filled > 0 && filled <= text.size() + joinedParts, qPrintable(QString::number(filled)));
    QCOMPARE(filled, firstFills);
    QCOMPARE(CoverageTiles::keptTiles(), int(filled));
    QCOMPARE(line, drawn(first, firstCanvas, Form::Left, text, false, Coverage::FilledEachTime, Ground::Greys));

    before = CoverageTiles::filledTiles();
    QCOMPARE(drawn(second, secondCanvas, Form::Left, text, false, Coverage::Kept, Ground::Greys), expected);
    QCOMPARE(CoverageTiles::filledTiles() - before, same ? 0 : secondFills);
}

// Lines drawn on several threads at once, as the window's and the render
// service's, while the process lets go of every tile again and again: each
// line as filled anew, whatever another thread kept or let go of.
void TestTextLinePainter::tilesOnSeveralThreads()
{
    const QString text = QString("WHOW").repeated(8);
    const auto draw = [text](int pixelSize, TextLinePainter::Coverage coverage) {
        const QFont font = ComParentTextModule::font(QStringLiteral("DejaVu Sans"), pixelSize, 0);
        const QSize canvas(QFontMetrics(font).horizontalAdvance(text), QFontMetrics(font).height());
        return drawn(font, canvas, Form::Left, text, false, coverage, Ground::Greys);
    };
    const QVector<int> sizes {90, 100, 90, 110};
    QVector<QImage> expected;
    for (const int size : sizes)
        expected.append(draw(size, TextLinePainter::Coverage::FilledEachTime));
    std::atomic<int> running {int(sizes.size())};
    QVector<int> different(sizes.size(), 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < sizes.size(); ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 10; ++i)
                different[t] += draw(sizes.at(t), TextLinePainter::Coverage::Kept) != expected.at(t) ? 1 : 0;
            --running;
        });
    }
    while (running > 0)
        CoverageTiles::release();
    for (std::thread &thread : threads)
        thread.join();
    QCOMPARE(different, QVector<int>(sizes.size(), 0));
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

void TestTextLinePainter::textElementsAsTheFontAsked_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<QString>("text");

    // Fonts fallen back to, named before Qt's own list (TextFonts), and a
    // family no font has set up as its stand-in.
    QTest::newRow("ideographs in the default, 30 dots") << "Arial-MonoBold" << 30 << QString::fromUtf8("批号 A1 生产日期");
    QTest::newRow("pictographs among letters, 40 dots")
        << "Arial-MonoBold" << 40 << QString::fromUtf8("A\U0001F300B\U0001F600\u2B50C");
    QTest::newRow("thai and a pictograph in a family of its own, 48 dots")
        << "NoSuchFamily3" << 48 << QString::fromUtf8("\u0E01\u0E34\u0E48\u0E19\U0001F600");
    QTest::newRow("ideographs in a family of its own, 100 dots") << "NoSuchFamily4" << 100 << QString::fromUtf8("批号 A1");
    QTest::newRow("pictographs among letters, 80 dots")
        << "DejaVu Sans" << 80 << QString::fromUtf8("A\U0001F300B\u2B50");
}

// A text element draws its text in the font its characters fall back to,
// set up once for every size: what drawText draws in the font the element
// asks for, the very pixels below the outline size and within the line's
// tolerance from it up, on a canvas of the size measured in it.
void TestTextLinePainter::textElementsAsTheFontAsked()
{
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(QString, text);

    ComTextModule element;
    element.fromJson({{"pixelSize", pixelSize}, {"family", family}, {"text", text}});
    const QFontMetrics metrics(element.font());
    QCOMPARE(element.textSize(), QSize(metrics.horizontalAdvance(text), metrics.height()));
    QImage expected(element.textSize(), QImage::Format_Grayscale8);
    expected.fill(Qt::white);
    {
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.setFont(element.font());
        painter.drawText(expected.rect(), Qt::AlignLeft, text);
    }
    QVERIFY(darkPixels(expected) > 0);
    const QString apart = apartFromDrawText(element.image(), expected, pixelSize);
    QVERIFY2(apart.isEmpty(), qPrintable(apart));
}

MARKHOST_TEST_MAIN(TestTextLinePainter)
#include "tst_textlinepainter.moc"
