#include "message/TextLinePainter.h"

#include <QFontInfo>
#include <QGlyphRun>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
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
        QGlyphRun group = run;
        QVector<quint32> groupGlyphs;
        QVector<QPointF> groupPositions;
        QRectF groupInk;
        QHash<quint32, QRectF> boxes; // each glyph's box asked of the font once
        const auto draw = [&] {
            if (groupGlyphs.isEmpty())
                return;
            group.setGlyphIndexes(groupGlyphs);
            group.setPositions(groupPositions);
            painter.drawGlyphRun(origin, group);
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
