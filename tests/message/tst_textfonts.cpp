// The font a text is drawn in, set up at each size without Qt's search of
// every font: the same glyphs of the same fonts at the same places as the
// font the element asks for, whatever the family, the scripts and the
// characters no font has; found once, for every size, every text and every
// unknown family name that stands in for the same font.
#include "TestMain.h"

#include "message/ComParentTextModule.h"
#include "message/TextFonts.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QImage>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>

namespace {

QString ucs4(std::initializer_list<uint> codes)
{
    QString text;
    for (const uint code : codes)
        text += QString::fromUcs4(&code, 1);
    return text;
}

// Every glyph of a line as its layout places it: where, which, and in which
// face (by the face's own tables and style, at its size: the first face of
// a request that names fallbacks carries all their names), sorted; then
// the line's advance, ascent and descent.
QString glyphsOf(const QFont &font, const QString &text)
{
    QImage device(1, 1, QImage::Format_Grayscale8);
    QTextLayout layout(text, font, &device);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    QStringList glyphs;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QRawFont face = run.rawFont();
        const QString id = QStringLiteral("%1/%2/%3/%4")
                               .arg(qHash(face.fontTable("head")))
                               .arg(face.familyName().section(QLatin1Char(','), 0, 0), face.styleName())
                               .arg(face.pixelSize());
        const QVector<quint32> indexes = run.glyphIndexes();
        const QVector<QPointF> positions = run.positions();
        for (int i = 0; i < indexes.size(); ++i) {
            glyphs << QStringLiteral("%1,%2:%3@%4")
                          .arg(positions.at(i).x(), 0, 'f', 3)
                          .arg(positions.at(i).y(), 0, 'f', 3)
                          .arg(indexes.at(i))
                          .arg(id);
        }
    }
    std::sort(glyphs.begin(), glyphs.end());
    return glyphs.join(QLatin1Char(' '))
        + QStringLiteral(" | %1 %2 %3").arg(line.naturalTextWidth()).arg(line.ascent()).arg(line.descent());
}

// The same of each UTF-16 unit alone, as a text's cells draw them.
QString cellsOf(const QFont &font, const QString &text)
{
    QStringList cells;
    for (const QChar unit : text)
        cells << glyphsOf(font, QString(unit));
    return cells.join(QStringLiteral(" # "));
}

// Hostile and ordinary texts: scripts with their own stand-ins, pictographs
// two fonts have, marks and joiners, characters no font has.
const QList<QPair<const char *, QString>> &texts()
{
    static const QList<QPair<const char *, QString>> list {
        {"latin", QStringLiteral("Batch 42")},
        {"a pictograph a text font has", ucs4({0x1F600})},
        {"a pictograph only the colour font has", ucs4({0x1F300})},
        {"pictographs of both among letters", ucs4({'A', 0x1F600, 0x1F300, 'B'})},
        {"ideographs", ucs4({0x4E00, 0x4E01, 0x4E03})},
        {"ideographs among pictographs", ucs4({0x4E00, 0x1F600, 0x1F300, 0x4E01})},
        {"a pictograph before ideographs", ucs4({0x1F600, 0x4E00})},
        {"thai under its marks", ucs4({0x0E01, 0x0E34, 0x0E48, 0x0E19})},
        {"a pictograph opening thai", ucs4({0x1F600, 0x0E01})},
        {"thai then pictographs", ucs4({0x0E01, 0x1F600, 0x1F300})},
        {"arabic, a space, a pictograph", ucs4({0x0633, 0x0644, 0x0627, 0x0645, ' ', 0x1F600})},
        {"latin, pictographs, arabic", ucs4({'A', 0x1F600, 0x0633, 0x0644, 0x0627, 0x0645, 0x1F300})},
        {"flags", ucs4({0x1F1E8, 0x1F1F3, 0x1F1FA, 0x1F1F8})},
        {"keycaps", ucs4({'1', 0xFE0F, 0x20E3, '#', 0xFE0F, 0x20E3})},
        {"a joined family", ucs4({0x1F468, 0x200D, 0x1F469, 0x200D, 0x1F467})},
        {"symbols asked in colour", ucs4({0x2764, 0xFE0F, 0x2B50, 0xFE0F, 0x2600, 0xFE0F})},
        {"a private character", ucs4({0xE000, 'A'})},
        {"an unassigned plane", ucs4({0x40000})},
        {"ideographs no font here has", ucs4({0x20000, 0x20001})},
        {"marks on latin and on nothing", ucs4({'A', 0x0301, 0x0E34, 'x'})},
        {"devanagari conjunct", ucs4({0x0915, 0x094D, 0x0937, 0x093F})},
        {"hangul", ucs4({0xD55C, 0xAD6D, 0xC5B4})},
        {"kana and a pictograph", ucs4({0x304B, 0x306A, 0x30AB, 0x30CA, 0x1F600})},
        {"latin, a pictograph, kana", ucs4({'A', 0x1F600, 0x304B})},
        {"symbols", ucs4({0x2603, 0x2605, 0x2665, 0x2713})},
        {"a lone surrogate", QString(QChar(0xD83D)) + QLatin1Char('x')},
        {"mathematical letters", ucs4({0x1D400, 0x1D401})},
        {"a mark opening a pictograph", ucs4({0x0E34, 0x1F600})},
        {"cyrillic and pictographs", ucs4({0x041F, 0x0440, 0x0438, 0x1F600, 0x1F300})},
        {"greek and a pictograph", ucs4({0x03B1, 0x03B2, 0x03B3, 0x1F300})},
        {"bopomofo", ucs4({0x3105, 0x3106, 0x1F600})},
        {"digits around a pictograph", ucs4({'1', '2', 0x1F600, '3', '4'})},
        {"thai and a keycap", ucs4({0x0E01, '1', 0xFE0F, 0x20E3})},
        {"cyrillic, an ideograph", ucs4({0x041F, 0x4E00, 0x1F600})},
        {"an ideograph, cyrillic", ucs4({0x4E00, 0x041F, 0x1F600})},
        {"pictographs and symbols only", ucs4({0x1F600, 0x1F300, 0x2605})},
        {"marks only", ucs4({0x0301, 0x0E34})},
        {"hebrew and a pictograph", ucs4({0x05E9, 0x05DC, 0x05D5, 0x05DD, 0x1F600})},
        {"a joiner after a pictograph", ucs4({'A', 0x200D, 0x1F600, 0x200C, 0x1F300})},
        {"line breaks among ideographs", ucs4({0x4E00, '\n', 0x4E01, 0x2028, 0x4E03})},
    };
    return list;
}

// Families the tests' fonts hold, stand in for, or cannot read as one name.
const QStringList &families()
{
    static const QStringList list {
        QStringLiteral("Arial-MonoBold"),      // the elements' default: not installed
        QStringLiteral("NoSuchFamily7"),       // not installed, no alias
        QStringLiteral("Consolas"),            // the exact-height family: not installed
        QStringLiteral("Arial"),               // an alias of Liberation Sans
        QStringLiteral("WenQuanYi Micro Hei"), // installed, with ideographs
        QStringLiteral("DejaVu Sans"),         // installed, with some pictographs
        QStringLiteral("dejavu sans"),         // the same in other letters
        QStringLiteral("Noto Sans Thai"),      // installed, one script
        QStringLiteral("A,B"),                 // read by Qt as two families
    };
    return list;
}

} // namespace

class TestTextFonts : public QObject
{
    Q_OBJECT
private slots:
    void sameGlyphsAsTheFontAsked_data();
    void sameGlyphsAsTheFontAsked();
    void foundOnceForEveryText_data();
    void foundOnceForEveryText();
    void unknownNamesShareTheirStandIn();
};

void TestTextFonts::sameGlyphsAsTheFontAsked_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("row");
    int row = 0;
    for (const QString &family : families()) {
        for (const auto &text : texts()) {
            QTest::newRow(qPrintable(family + QStringLiteral(": ") + QLatin1String(text.first)))
                << family << text.second << row++;
        }
    }
}

// Drawn in the font a plan gives, or in the font asked for, a line and
// its cells come out glyph for glyph the same: the same faces, glyphs,
// places and line, at a small, a middle and a large size, whichever of the
// two was set up first at that size. Each row at sizes of its own: Qt keeps
// what it set up for one run's script as the font of another's (its
// stand-in where a font lacks a script's shaping), so what a line draws
// may depend on the lines drawn before it at its size.
void TestTextFonts::sameGlyphsAsTheFontAsked()
{
    QFETCH(QString, family);
    QFETCH(QString, text);
    QFETCH(int, row);
    const QList<int> sizes {6 + row % 55, 70 + 2 * row, 71 + 2 * row};
    for (int k = 0; k < sizes.size(); ++k) {
        const int size = sizes.at(k);
        const QFont asked = ComParentTextModule::font(family, size, k - 1);
        const QFont line = TextFonts::font(family, size, k - 1, text);
        const QFont cells = TextFonts::font(family, size, k - 1, text, TextFonts::Layout::EachCharacter);
        if (k % 2 == 0) {
            QCOMPARE(glyphsOf(line, text), glyphsOf(asked, text));
            QCOMPARE(cellsOf(cells, text), cellsOf(asked, text));
        } else {
            const QString askedLine = glyphsOf(asked, text);
            const QString askedCells = cellsOf(asked, text);
            QCOMPARE(glyphsOf(line, text), askedLine);
            QCOMPARE(cellsOf(cells, text), askedCells);
        }
    }
}

void TestTextFonts::foundOnceForEveryText_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("primary");
    QTest::addColumn<QStringList>("fallbacks");
    QTest::addColumn<bool>("standIn");

    const QString mono = QStringLiteral("DejaVu Sans Mono");
    const QString cjk = QStringLiteral("WenQuanYi Micro Hei");
    const QString cjkMono = QStringLiteral("WenQuanYi Micro Hei Mono");
    const QString emoji = QStringLiteral("Noto Color Emoji");
    QTest::newRow("latin in the default: its stand-in alone") << "Arial-MonoBold" << "Batch 42" << mono << QStringList() << true;
    QTest::newRow("ideographs in the default") << "Arial-MonoBold" << ucs4({0x4E00, 0x4E01}) << mono << QStringList {cjkMono} << true;
    QTest::newRow("a pictograph only the colour font has") << "Arial-MonoBold" << ucs4({0x1F300}) << mono
                                                           << QStringList {emoji} << true;
    QTest::newRow("ideographs in their own font") << cjk << ucs4({0x4E00, 0x4E01}) << cjk << QStringList() << false;
    QTest::newRow("a pictograph in a family of its own") << "NoSuchFamily12" << ucs4({0x1F300}) << mono
                                                         << QStringList {emoji} << true;
}

// What the tests' fonts make of a few texts: the stand-in of an unknown
// family, the fonts it falls back to, and no fallback where the family
// has every character.
void TestTextFonts::foundOnceForEveryText()
{
    QFETCH(QString, family);
    QFETCH(QString, text);
    QFETCH(QString, primary);
    QFETCH(QStringList, fallbacks);
    QFETCH(bool, standIn);
    const TextFonts::Plan plan = TextFonts::plan(family, text);
    QVERIFY(plan.settled);
    QCOMPARE(plan.primary, primary);
    QCOMPARE(plan.fallbacks, fallbacks);
    QCOMPARE(plan.standIn, standIn);
    const QFont font = TextFonts::font(family, 41, 0, text);
    QCOMPARE(font.families(), fallbacks.isEmpty() ? QStringList() : QStringList {primary} + fallbacks);
}

// A hundred family names no font has, each its own: one set-up of their
// stand-in at each size, not one a name.
void TestTextFonts::unknownNamesShareTheirStandIn()
{
    const QString text = ucs4({0x4E00, 0x1F300});
    const TextFonts::Plan first = TextFonts::plan(QStringLiteral("NoSuchFamily0"), text);
    QVERIFY(first.settled);
    for (int i = 1; i < 100; ++i) {
        const QString family = QStringLiteral("NoSuchFamily%1").arg(i);
        const TextFonts::Plan plan = TextFonts::plan(family, text);
        QVERIFY2(plan.settled, qPrintable(family));
        QCOMPARE(plan.request(family), first.request(QStringLiteral("NoSuchFamily0")));
    }
}

MARKHOST_TEST_MAIN(TestTextFonts)
#include "tst_textfonts.moc"
