// Large text in the fonts of the scripts an operator's PC has, drawn by
// TextLinePainter against QPainter::drawText: the grey levels and the
// one-bit dots the printer gets within what TextLinePainter.h states, for
// every script whose marks stack on and overlap their letters. A font that
// is not installed is skipped by name; a font that is must draw the text
// itself, not through a fallback.
#include "TestMain.h"

#include "message/ComParentTextModule.h"
#include "message/TextLinePainter.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cstdlib>

namespace {

QImage whiteCanvas(const QSize &size)
{
    QImage image(size, QImage::Format_Grayscale8);
    image.fill(255);
    return image;
}

QImage byDrawText(const QFont &font, const QSize &size, const QString &text)
{
    QImage image = whiteCanvas(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignLeft, text);
    return image;
}

QImage byLinePainter(const QFont &font, const QSize &size, const QString &text)
{
    QImage image = whiteCanvas(size);
    TextLinePainter::drawAcross(image, font, Qt::AlignLeft, text);
    return image;
}

// The dots a printer prints of a grey canvas: the one-bit image it is sent
// as, dithered by the image library's own conversion.
QImage oneBit(const QImage &grey)
{
    return grey.convertToFormat(QImage::Format_MonoLSB);
}

bool printed(const QImage &bits, int x, int y)
{
    const bool set = (bits.constScanLine(y)[x >> 3] >> (x & 7)) & 1;
    return bits.color(set ? 1 : 0) == qRgb(0, 0, 0);
}

struct Compared
{
    int printedDots = 0; // of drawText's one-bit image
    int largest = 0;     // grey levels, at the dot where the two differ most
    int beyondTypical = 0;
    int misprinted = 0; // one-bit dots that differ
};

Compared compare(const QImage &expected, const QImage &got)
{
    Compared c;
    for (int y = 0; y < expected.height(); ++y) {
        const uchar *a = expected.constScanLine(y);
        const uchar *b = got.constScanLine(y);
        for (int x = 0; x < expected.width(); ++x) {
            const int difference = std::abs(int(a[x]) - int(b[x]));
            c.largest = std::max(c.largest, difference);
            c.beyondTypical += difference > TextLinePainter::TypicalGreyLevels ? 1 : 0;
        }
    }
    const QImage expectedBits = oneBit(expected);
    const QImage gotBits = oneBit(got);
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const bool wanted = printed(expectedBits, x, y);
            c.printedDots += wanted ? 1 : 0;
            c.misprinted += wanted != printed(gotBits, x, y) ? 1 : 0;
        }
    }
    return c;
}

// The families of the fonts that draw text's glyphs in font.
QStringList drawingFamilies(const QFont &font, const QString &text)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine().setLineWidth(1e7);
    layout.endLayout();
    QStringList families;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QString family = run.rawFont().familyName();
        if (!families.contains(family))
            families.append(family);
    }
    return families;
}

} // namespace

class TestScriptFonts : public QObject
{
    Q_OBJECT
private slots:
    void largeTextAsDrawText_data();
    void largeTextAsDrawText();
};

void TestScriptFonts::largeTextAsDrawText_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<QString>("text");

    // A date, a lot or a label in each script, marks stacked above and
    // below their letters, conjuncts, joined letters and ideographs.
    const QList<QPair<QString, QString>> fonts {
        {"Noto Sans Thai", QString::fromUtf8("วันผลิต กิ่ง ปั้น หมดอายุ ๑๒")},
        {"Noto Sans Devanagari", QString::fromUtf8("निर्माण तिथि क्षि हिन्दी द्वि र्कि")},
        {"Lohit Devanagari", QString::fromUtf8("निर्माण तिथि क्षि हिन्दी द्वि र्कि")},
        {"Noto Sans Arabic", QString::fromUtf8("تاريخ الإنتاج ١٢ صلاحية")},
        {"Noto Sans Myanmar", QString::fromUtf8("မြန်မာ ကျွန်ုပ် ဂြိုဟ် ပြည်ထောင်စု ကြွေးမြီ ၁၂")},
        {"Noto Sans Khmer", QString::fromUtf8("កាលបរិច្ឆេទផលិត ស្ត្រី ១២")},
        {"WenQuanYi Micro Hei", QString::fromUtf8("批号生产日期保质期至")},
        {"DejaVu Sans", QStringLiteral("LOT 2024-117 Wgy fi")},
    };
    for (const auto &font : fonts) {
        for (const int size : {65, 66, 68, 70, 72, 80, 96, 120, 150, 200})
            QTest::addRow("%s, %d dots", qPrintable(font.first), size) << font.first << size << font.second;
    }
}

// From the outline size up, drawText fills every glyph of the line as one
// path; the line painter fills groups of glyphs, those that share a dot as
// one: each dot within the stated grey levels but a rare few, and the
// one-bit image the printer gets within the stated misprints.
void TestScriptFonts::largeTextAsDrawText()
{
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(QString, text);

    if (!QFontDatabase().families().contains(family))
        QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(family)));
    const QFont font = ComParentTextModule::font(family, pixelSize, 0);
    QVERIFY2(drawingFamilies(font, text).startsWith(family),
             qPrintable(drawingFamilies(font, text).join(QStringLiteral(", "))));

    const QFontMetrics metrics(font);
    const QSize size(metrics.horizontalAdvance(text) + 4, metrics.height());
    const QImage expected = byDrawText(font, size, text);
    const QImage got = byLinePainter(font, size, text);
    const Compared c = compare(expected, got);
    QVERIFY(c.printedDots > 0);
    const QString figures = QStringLiteral("%1 printed dots; at most %2 grey levels apart, %3 dots beyond %4; "
                                           "%5 one-bit dots misprinted")
                                .arg(c.printedDots)
                                .arg(c.largest)
                                .arg(c.beyondTypical)
                                .arg(TextLinePainter::TypicalGreyLevels)
                                .arg(c.misprinted);
    if (qEnvironmentVariableIsSet("MARKHOST_SHOW_FIGURES"))
        qInfo("%s", qPrintable(figures));
    QVERIFY2(c.largest <= TextLinePainter::RareGreyLevels, qPrintable(figures));
    QVERIFY2(qint64(c.beyondTypical) * TextLinePainter::PrintedDotsPerRareDot <= c.printedDots, qPrintable(figures));
    QVERIFY2(qint64(c.misprinted) * TextLinePainter::PrintedDotsPerMisprint <= c.printedDots, qPrintable(figures));
}

MARKHOST_TEST_MAIN(TestScriptFonts)

#include "tst_scriptfonts.moc"
