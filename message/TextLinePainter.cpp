#include "message/TextLinePainter.h"

#include "message/CanvasPieces.h"

#include <QFontInfo>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QRect>
#include <QTextLayout>
#include <QTextOption>
#include <QVector>

#include <functional>
#include <memory>

namespace {

bool drawnAsOutlines(const QPainter &painter)
{
    return painter.fontInfo().pixelSize() >= TextLinePainter::OutlinePixelSize;
}

// The one line as drawText lays it out: in the painter's font for its
// device, in the painter's direction, never wrapped, at the top.
QTextLine layOut(QTextLayout &layout, const QPainter &painter)
{
    // Shaped once, for the line and its glyphs alike.
    layout.setCacheEnabled(true);
    QTextOption option;
    option.setWrapMode(QTextOption::ManualWrap);
    option.setTextDirection(painter.layoutDirection());
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(0x01000000); // drawText's width for a line that does not wrap
        line.setPosition(QPointF(0, 0));
    }
    layout.endLayout();
    return line;
}

// A position as the painter hands a glyph's to its engine: cut to 1/64 of
// a dot.
qreal onEngineGrid(qreal v)
{
    return int(v * 64) / 64.0;
}

// Fills the outlines of a group of glyphs as one path, as the paint engine
// fills a glyph run it cannot take from its glyph cache: the pen's brush,
// the winding rule, antialiased when text is (and the font allows it).
void fillOutlines(QPainter &painter, const QPainterPath &outlines)
{
    const QPainter::RenderHints hints = painter.renderHints();
    const bool smoothed = hints.testFlag(QPainter::TextAntialiasing) && !hints.testFlag(QPainter::Antialiasing)
        && !(painter.font().styleStrategy() & QFont::NoAntialias);
    if (smoothed)
        painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillPath(outlines, painter.pen().brush());
    if (smoothed)
        painter.setRenderHint(QPainter::Antialiasing, false);
}

// The glyphs of a line laid out once and placed at an origin on a canvas
// drawn piece by piece: the line is shaped once however many pieces it
// crosses, and each piece draws only the glyphs that reach into it, so a
// line longer than its canvas costs only what shows. As outlines they are
// filled in groups: the glyphs that follow each other within one em along
// the line (marks stacked on a letter, narrow letters), the next em as the
// next; a glyph with no ink in none. The groups are the line's, the same
// whichever piece is drawn.
class PlacedLine
{
public:
    PlacedLine(const QTextLayout &layout, const QPointF &origin)
        : m_origin(origin)
    {
        const QList<QGlyphRun> runs = layout.glyphRuns();
        for (const QGlyphRun &glyphRun : runs) {
            // The glyphs and positions taken once: a run of a laid-out line
            // copies them out at every ask.
            m_runs.append(Run {glyphRun, glyphRun.rawFont(), glyphRun.glyphIndexes(), glyphRun.positions(), {}});
            group(m_runs.size() - 1);
        }
    }

    // From the outline size up: fills each group that reaches into piece
    // (canvas coordinates, as the painter draws) as one path.
    void fillGroups(QPainter &painter, const QRect &piece)
    {
        // Two dots of margin round a glyph's box: antialiasing reaches the
        // dot beyond the outline.
        const QRectF reach = QRectF(piece).adjusted(-2, -2, 2, 2);
        for (const Group &group : qAsConst(m_groups)) {
            if (!group.ink.intersects(reach))
                continue;
            Run &run = m_runs[group.run];
            QPainterPath path;
            path.setFillRule(Qt::WindingFill);
            for (const int i : group.members) {
                // Each glyph's outline asked of the font once: the font
                // loads the glyph and runs its hinting program for every
                // outline it gives, which was most of the time of a long
                // line of narrow letters when the engine asked for each
                // glyph drawn.
                const quint32 glyph = run.glyphs.at(i);
                auto outline = run.outlines.constFind(glyph);
                if (outline == run.outlines.constEnd())
                    outline = run.outlines.insert(glyph, run.font.pathForGlyph(glyph));
                const QPointF at = m_origin + run.positions.at(i);
                path.addPath(outline->translated(onEngineGrid(at.x()), onEngineGrid(at.y())));
            }
            fillOutlines(painter, path);
        }
    }

    // Below the outline size: draws the glyphs placed within two ems of
    // piece from the glyph cache, as drawText draws them (the same glyphs at
    // the same places, in the same order), each run's in one go. By place,
    // not by box: a glyph of a colour font has a picture but no outline.
    void drawCached(QPainter &painter, const QRect &piece)
    {
        for (const Run &run : qAsConst(m_runs)) {
            const qreal reach = 2 * run.font.pixelSize();
            const QRectF near = QRectF(piece).adjusted(-reach, -reach, reach, reach);
            QVector<quint32> shownGlyphs;
            QVector<QPointF> shownPositions;
            for (int i = 0; i < run.glyphs.size() && i < run.positions.size(); ++i) {
                if (!near.contains(m_origin + run.positions.at(i)))
                    continue;
                shownGlyphs.append(run.glyphs.at(i));
                shownPositions.append(run.positions.at(i));
            }
            if (shownGlyphs.isEmpty())
                continue;
            QGlyphRun shown = run.run;
            shown.setGlyphIndexes(shownGlyphs);
            shown.setPositions(shownPositions);
            painter.drawGlyphRun(m_origin, shown);
        }
    }

private:
    struct Run
    {
        QGlyphRun run;
        QRawFont font;
        QVector<quint32> glyphs;
        QVector<QPointF> positions;
        QHash<quint32, QPainterPath> outlines; // by glyph, as asked for
    };
    struct Group
    {
        int run = 0;
        QVector<int> members; // indexes into the run's glyphs, in order
        QRectF ink;           // on the canvas
    };

    void group(int runIndex)
    {
        const Run &run = m_runs.at(runIndex);
        const qreal em = run.font.pixelSize();
        const QVector<quint32> &glyphs = run.glyphs;
        const QVector<QPointF> &positions = run.positions;
        // Each glyph's box asked of the font once.
        QHash<quint32, QRectF> boxes;
        Group current {runIndex, {}, {}};
        for (int i = 0; i < glyphs.size() && i < positions.size(); ++i) {
            auto box = boxes.constFind(glyphs.at(i));
            if (box == boxes.constEnd())
                box = boxes.insert(glyphs.at(i), run.font.boundingRect(glyphs.at(i)));
            const QRectF ink = box->translated(m_origin + positions.at(i));
            if (ink.isEmpty())
                continue;
            const QRectF together = current.members.isEmpty() ? ink : current.ink.united(ink);
            if (together.width() > em && !current.members.isEmpty()) {
                m_groups.append(current);
                current.members.clear();
                current.ink = ink;
            } else {
                current.ink = together;
            }
            current.members.append(i);
        }
        if (!current.members.isEmpty())
            m_groups.append(current);
    }

    QPointF m_origin;
    QVector<Run> m_runs;
    QVector<Group> m_groups;
};

// Draws a line of text on canvas with text antialiasing, font and the
// default black pen. A canvas a painter can draw whole, below the outline
// size, is drawText itself (byDrawText, in canvas coordinates). Otherwise
// the line is laid out once, on the first piece, placed at the origin that
// originOf() finds from it, and each piece draws the glyphs that reach into
// it: from the glyph cache below the outline size, as outlines from it up.
void drawLine(QImage &canvas, const QFont &font, const QString &text,
              const std::function<void(QPainter &)> &byDrawText,
              const std::function<QPointF(const QTextLine &)> &originOf)
{
    const bool whole = canvas.width() <= CanvasPieces::MaxSide && canvas.height() <= CanvasPieces::MaxSide;
    std::unique_ptr<PlacedLine> line;
    bool laidOut = false;
    CanvasPieces::paint(canvas, [&](QPainter &painter, const QRect &piece) {
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.setFont(font);
        const bool outlines = drawnAsOutlines(painter);
        if (whole && !outlines) {
            byDrawText(painter);
            return;
        }
        if (!laidOut) {
            laidOut = true;
            // A piece's device has the canvas's resolution: the line is the
            // canvas's.
            QTextLayout layout(text, painter.font(), painter.device());
            const QTextLine laid = layOut(layout, painter);
            if (laid.isValid())
                line = std::make_unique<PlacedLine>(layout, originOf(laid));
        }
        if (line && outlines)
            line->fillGroups(painter, piece);
        else if (line)
            line->drawCached(painter, piece);
    });
}

} // namespace

void TextLinePainter::drawAcross(QImage &canvas, const QFont &font, Qt::Alignment align, const QString &text)
{
    const QRect whole = canvas.rect();
    drawLine(
        canvas, font, text, [&](QPainter &painter) { painter.drawText(whole, int(align), text); },
        [&](const QTextLine &line) {
            return QPointF(align & Qt::AlignRight ? whole.width() - line.horizontalAdvance() : 0, 0);
        });
}

void TextLinePainter::drawAtBaseline(QImage &canvas, const QFont &font, const QPointF &baseline, const QString &text)
{
    drawLine(
        canvas, font, text, [&](QPainter &painter) { painter.drawText(baseline, text); },
        [&](const QTextLine &line) { return baseline - QPointF(0, line.ascent()); });
}
