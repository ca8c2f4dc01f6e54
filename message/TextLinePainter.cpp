#include "message/TextLinePainter.h"

#include <QFontInfo>
#include <QGlyphRun>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QRect>
#include <QTextLayout>
#include <QTextOption>

namespace {

bool drawnAsOutlines(const QPainter &painter)
{
    return painter.fontInfo().pixelSize() >= TextLinePainter::OutlinePixelSize;
}

QRect deviceRect(const QPainter &painter)
{
    return QRect(0, 0, painter.device()->width(), painter.device()->height());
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

// Fills the glyphs of layout, placed at origin, a few at a time: the
// glyphs that follow each other within one em along the line as one path
// (marks stacked on a letter, narrow letters), the next em as the next.
// A glyph with no ink, or wholly off the device, is not drawn: a line
// longer than its canvas costs only what shows.
void drawGlyphs(QPainter &painter, const QPointF &origin, const QTextLayout &layout)
{
    // Two dots of margin round a glyph's box: antialiasing reaches the
    // dot beyond the outline.
    const QRectF device = QRectF(deviceRect(painter)).adjusted(-2, -2, 2, 2);
    const QList<QGlyphRun> runs = layout.glyphRuns();
    for (const QGlyphRun &run : runs) {
        const QRawFont font = run.rawFont();
        const qreal em = font.pixelSize();
        const QVector<quint32> glyphs = run.glyphIndexes();
        const QVector<QPointF> positions = run.positions();
        QVector<quint32> groupGlyphs;
        QVector<QPointF> groupPositions;
        QRectF groupInk;
        // Each glyph's box and outline asked of the font once: the font
        // loads the glyph and runs its hinting program for every outline it
        // gives, which was most of the time of a long line of narrow letters
        // when the engine asked for each glyph drawn.
        QHash<quint32, QRectF> boxes;
        QHash<quint32, QPainterPath> outlines;
        const auto draw = [&] {
            if (groupGlyphs.isEmpty())
                return;
            QPainterPath path;
            path.setFillRule(Qt::WindingFill);
            for (int i = 0; i < groupGlyphs.size(); ++i) {
                auto outline = outlines.constFind(groupGlyphs.at(i));
                if (outline == outlines.constEnd())
                    outline = outlines.insert(groupGlyphs.at(i), font.pathForGlyph(groupGlyphs.at(i)));
                const QPointF at = origin + groupPositions.at(i);
                path.addPath(outline->translated(onEngineGrid(at.x()), onEngineGrid(at.y())));
            }
            fillOutlines(painter, path);
            groupGlyphs.clear();
            groupPositions.clear();
        };
        for (int i = 0; i < glyphs.size() && i < positions.size(); ++i) {
            auto box = boxes.constFind(glyphs.at(i));
            if (box == boxes.constEnd())
                box = boxes.insert(glyphs.at(i), font.boundingRect(glyphs.at(i)));
            const QRectF ink = box->translated(origin + positions.at(i));
            if (ink.isEmpty() || !ink.intersects(device))
                continue;
            const QRectF together = groupGlyphs.isEmpty() ? ink : groupInk.united(ink);
            if (together.width() > em)
                draw();
            groupInk = groupGlyphs.isEmpty() ? ink : together;
            groupGlyphs.append(glyphs.at(i));
            groupPositions.append(positions.at(i));
        }
        draw();
    }
}

} // namespace

void TextLinePainter::drawAcross(QPainter &painter, Qt::Alignment align, const QString &text)
{
    const QRect device = deviceRect(painter);
    if (!drawnAsOutlines(painter)) {
        painter.drawText(device, int(align), text);
        return;
    }
    QTextLayout layout(text, painter.font(), painter.device());
    const QTextLine line = layOut(layout, painter);
    if (!line.isValid())
        return;
    const qreal x = align & Qt::AlignRight ? device.width() - line.horizontalAdvance() : 0;
    drawGlyphs(painter, QPointF(x, 0), layout);
}

void TextLinePainter::drawAtBaseline(QPainter &painter, const QPointF &baseline, const QString &text)
{
    if (!drawnAsOutlines(painter)) {
        painter.drawText(baseline, text);
        return;
    }
    QTextLayout layout(text, painter.font(), painter.device());
    const QTextLine line = layOut(layout, painter);
    if (!line.isValid())
        return;
    drawGlyphs(painter, baseline - QPointF(0, line.ascent()), layout);
}
