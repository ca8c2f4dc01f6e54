#include "message/TextLinePainter.h"

#include "message/CanvasPieces.h"
#include "message/CoverageTiles.h"
#include "message/GlyphCoverage.h"

#include <QFontInfo>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPair>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QRect>
#include <QTextLayout>
#include <QTextOption>
#include <QVector>

#include <algorithm>
#include <cmath>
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
// a dot, here in whole 1/64 dots.
qint64 onEngineGrid(qreal v)
{
    return qint64(v * 64);
}

// Whether the paint engine smooths the outlines it fills for text: when
// text is antialiased (and the font allows it) it turns antialiasing on.
bool outlinesSmoothed(const QPainter &painter)
{
    const QPainter::RenderHints hints = painter.renderHints();
    return hints.testFlag(QPainter::TextAntialiasing) && !hints.testFlag(QPainter::Antialiasing)
        && !(painter.font().styleStrategy() & QFont::NoAntialias);
}

// Fills the outlines of a group of glyphs as one path, as the paint engine
// fills a glyph run it cannot take from its glyph cache: the pen's brush,
// the winding rule, antialiased when text is (and the font allows it).
void fillOutlines(QPainter &painter, const QPainterPath &outlines)
{
    const bool smoothed = outlinesSmoothed(painter);
    if (smoothed)
        painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillPath(outlines, painter.pen().brush());
    if (smoothed)
        painter.setRenderHint(QPainter::Antialiasing, false);
}

// The glyphs of a line laid out once and placed at an origin on a canvas:
// the line is shaped once however many pieces of the canvas it crosses.
// As outlines they are filled in groups: the glyphs that follow each other
// within one em along the line (marks stacked on a letter, narrow letters),
// the next em as the next; a glyph with no ink in none. The groups are the
// line's, the same whichever piece is drawn.
class PlacedLine
{
public:
    // The widest set of groups sharing dots filled as one, in ems.
    static constexpr int MaxJoinedEms = 16;

    PlacedLine(const QTextLayout &layout, const QPointF &origin)
        : m_origin(origin)
    {
        const QList<QGlyphRun> runs = layout.glyphRuns();
        for (const QGlyphRun &glyphRun : runs) {
            // The glyphs and positions taken once: a run of a laid-out line
            // copies them out at every ask.
            const QRawFont font = glyphRun.rawFont();
            m_runs.append(Run {glyphRun, font, glyphRun.glyphIndexes(), glyphRun.positions(), {}, {},
                               !GlyphCoverage::coverable(font)});
            m_colour = m_colour || m_runs.last().colour;
            // A colour font's glyphs have no outline to fill: the painter
            // draws their pictures at every size (drawColour()).
            if (!m_runs.last().colour)
                group(m_runs.size() - 1);
        }
    }

    // From the outline size up, on a grey canvas: lays each group on the
    // whole canvas as the painter fills it (CoverageTiles), a group that
    // comes back at the same fraction of a dot, in this line or another,
    // filled once. Groups of a run whose glyphs share a dot (a mark that
    // reaches over its neighbour, letters joined by a headline, touching
    // serifs) are filled as one, as drawText fills the whole run: laid one
    // over the other, a dot half covered by each came out a quarter darker
    // than the one fill leaves it.
    void layGroups(const QRect &canvas, CoverageTiles &tiles)
    {
        // The groups' tiles held to be joined at most CoverageTiles'
        // waiting bytes at a time: a line of groups that never come back
        // holds no more than that.
        QVector<Found> found;
        qint64 held = 0;
        for (int g = 0; g < m_groups.size(); ++g) {
            const Placed one = place(m_groups.at(g), canvas);
            if (one.key.isEmpty())
                continue;
            CoverageTiles::Shape shape = tiles.shape(one.tile, one.key, outlineOf(m_groups.at(g), one));
            if (!shape.tile)
                continue;
            held += shape.tile->bytes();
            found.append(Found {g, one.tile, std::move(shape)});
            if (held > CoverageTiles::MaxWaitingBytes) {
                layJoined(canvas, tiles, found);
                found.clear();
                held = 0;
            }
        }
        layJoined(canvas, tiles, found);
    }

    // From the outline size up, on a canvas of another format: fills each
    // group that reaches into piece (canvas coordinates, as the painter
    // draws) as one path.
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
                const QPointF at = m_origin + run.positions.at(i);
                path.addPath(outlineOf(run, run.glyphs.at(i))
                                 .path.translated(onEngineGrid(at.x()) / 64.0, onEngineGrid(at.y()) / 64.0));
            }
            fillOutlines(painter, path);
        }
    }

    // Below the outline size, on a grey canvas: lays every glyph's coverage
    // as the glyph cache draws it (GlyphCoverage), in the order drawCached()
    // draws them, piece by piece as CanvasPieces paints them, each piece
    // its own device. False, with nothing laid, where a font draws its
    // glyphs in colour: the painter must draw them.
    bool layGlyphs(QImage &canvas) const
    {
        for (const Run &run : m_runs) {
            if (!GlyphCoverage::coverable(run.font))
                return false;
        }
        uchar *bits = canvas.bits();
        const int side = CanvasPieces::MaxSide;
        for (int top = 0; top < canvas.height(); top += side) {
            for (int left = 0; left < canvas.width(); left += side) {
                const QRect piece(left, top, std::min(side, canvas.width() - left), std::min(side, canvas.height() - top));
                uchar *origin = bits + qsizetype(top) * canvas.bytesPerLine() + left;
                for (const Run &run : m_runs)
                    layRun(run, piece, origin, canvas.bytesPerLine());
            }
        }
        return true;
    }

    // Below the outline size: draws the glyphs placed within two ems of
    // piece from the glyph cache, as drawText draws them (the same glyphs at
    // the same places, in the same order), each run's in one go. By place,
    // not by box: a glyph of a colour font has a picture but no outline.
    void drawCached(QPainter &painter, const QRect &piece, bool colourOnly = false)
    {
        for (const Run &run : qAsConst(m_runs)) {
            if (colourOnly && !run.colour)
                continue;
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

    // From the outline size up: whether the line holds glyphs of a colour
    // font, which drawCached() draws as drawText does at every size.
    bool hasColour() const { return m_colour; }

private:
    struct Outline
    {
        QPainterPath path;
        QRectF box; // of its control points, which hold the outline
    };
    struct Run
    {
        QGlyphRun run;
        QRawFont font;
        QVector<quint32> glyphs;
        QVector<QPointF> positions;
        QHash<quint32, Outline> outlines; // by glyph, as asked for
        QByteArray fontKey;               // GlyphCoverage::fontKey(), once asked for
        bool colour = false;              // a colour font's: pictures, no outlines
    };
    struct Group
    {
        int run = 0;
        QVector<int> members; // indexes into the run's glyphs, in order
        QRectF ink;           // on the canvas
    };
    // A group placed with its coverage.
    struct Found
    {
        int group = 0;
        QRect tile;
        CoverageTiles::Shape shape;
    };
    struct Placed
    {
        QRect tile;         // on the canvas
        QByteArray key;     // for CoverageTiles
        QVector<QPointF> at; // each member's place from the tile's corner, on the engine's grid
    };

    // Lays found groups, those of a run that share a dot filled as one.
    void layJoined(const QRect &canvas, CoverageTiles &tiles, QVector<Found> &found)
    {
        // Which groups share a dot, joined: by their tiles' left edges, each
        // against those whose tiles it may reach.
        QVector<int> joined(found.size());
        for (int i = 0; i < found.size(); ++i)
            joined[i] = i;
        const auto rootOf = [&joined](int i) {
            while (joined.at(i) != i)
                i = joined[i] = joined.at(joined.at(i));
            return i;
        };
        QVector<int> byLeft(found.size());
        for (int i = 0; i < found.size(); ++i)
            byLeft[i] = i;
        std::sort(byLeft.begin(), byLeft.end(),
                  [&found](int a, int b) { return found.at(a).tile.left() < found.at(b).tile.left(); });
        bool anyJoined = false;
        for (int k = 0; k < byLeft.size(); ++k) {
            const Found &a = found.at(byLeft.at(k));
            for (int l = k + 1; l < byLeft.size(); ++l) {
                const Found &b = found.at(byLeft.at(l));
                if (b.tile.left() > a.tile.right())
                    break;
                if (m_groups.at(a.group).run != m_groups.at(b.group).run || !a.tile.intersects(b.tile)
                    || !CoverageTiles::shareADot(a.shape, b.shape))
                    continue;
                const int ra = rootOf(byLeft.at(k));
                const int rb = rootOf(byLeft.at(l));
                if (ra != rb) {
                    joined[std::max(ra, rb)] = std::min(ra, rb);
                    anyJoined = true;
                }
            }
        }
        if (!anyJoined) {
            for (Found &one : found)
                tiles.lay(std::move(one.shape));
            return;
        }
        // Each set of joined groups filled as one group, laid where its
        // first group stood: the order drawText fills runs in. A set wider
        // than MaxJoinedEms is filled in parts of at most that width, group
        // after group: one path as wide as a line of joined letters costs
        // the painter what drawText's does.
        QHash<int, QVector<int>> sets; // by the first of each set, its groups in order
        for (int i = 0; i < found.size(); ++i)
            sets[rootOf(i)].append(i);
        for (int i = 0; i < found.size(); ++i) {
            const auto set = sets.constFind(i);
            if (set == sets.constEnd())
                continue;
            if (set->size() == 1) {
                tiles.lay(std::move(found[i].shape));
                continue;
            }
            const qreal widest = MaxJoinedEms * m_runs.at(m_groups.at(found.at(i).group).run).font.pixelSize();
            Group part;
            const auto layPart = [&]() {
                if (part.members.isEmpty())
                    return;
                std::sort(part.members.begin(), part.members.end());
                const Placed one = place(part, canvas);
                if (!one.key.isEmpty())
                    tiles.lay(tiles.shape(one.tile, one.key, outlineOf(part, one)));
                part.members.clear();
            };
            for (const int member : *set) {
                const Group &more = m_groups.at(found.at(member).group);
                if (!part.members.isEmpty() && part.ink.united(more.ink).width() > widest)
                    layPart();
                if (part.members.isEmpty()) {
                    part = more;
                } else {
                    part.members += more.members;
                    part.ink |= more.ink;
                }
            }
            layPart();
        }
    }

    // The glyphs of run placed within two ems of piece, laid on it as its
    // own device.
    void layRun(const Run &run, const QRect &piece, uchar *origin, qsizetype bytesPerLine) const
    {
        const qreal reach = 2 * run.font.pixelSize();
        const QRectF near = QRectF(piece).adjusted(-reach, -reach, reach, reach);
        QVector<GlyphCoverage::Placed> glyphs;
        for (int i = 0; i < run.glyphs.size() && i < run.positions.size(); ++i) {
            const QPointF at = m_origin + run.positions.at(i);
            if (near.contains(at))
                glyphs.append({run.glyphs.at(i), onEngineGrid(at.x() - piece.left()), onEngineGrid(at.y() - piece.top())});
        }
        const QVector<GlyphCoverage::Shared> covered = GlyphCoverage::of(run.font, glyphs);
        for (int i = 0; i < glyphs.size(); ++i)
            GlyphCoverage::lay(origin, bytesPerLine, piece.width(), piece.height(), *covered.at(i), glyphs.at(i));
    }

    // Each glyph's outline asked of the font once: the font loads the
    // glyph and runs its hinting program for every outline it gives, which
    // was most of the time of a long line of narrow letters when the engine
    // asked for each glyph drawn.
    static const Outline &outlineOf(Run &run, quint32 glyph)
    {
        auto outline = run.outlines.constFind(glyph);
        if (outline == run.outlines.constEnd()) {
            const QPainterPath path = run.font.pathForGlyph(glyph);
            outline = run.outlines.insert(glyph, Outline {path, path.controlPointRect()});
        }
        return *outline;
    }

    // What fills a group placed: its glyphs' outlines as one path.
    std::function<QPainterPath()> outlineOf(const Group &group, const Placed &one)
    {
        return [this, &group, &one]() {
            Run &run = m_runs[group.run];
            QPainterPath path;
            path.setFillRule(Qt::WindingFill);
            for (int k = 0; k < group.members.size(); ++k) {
                const QPainterPath &outline = outlineOf(run, run.glyphs.at(group.members.at(k))).path;
                path.addPath(outline.translated(one.at.at(k)));
            }
            return path;
        };
    }

    // A group's tile on a canvas of rect: its outlines' box in whole dots,
    // cut to the canvas and a dot beyond, and its key: its font (by what it
    // is, not by its place in the line: the key holds for every line of the
    // process), its glyphs and their places on the engine's grid from the
    // tile's corner (at), in whole 1/64 dots. The same glyphs of the same
    // font at the same fractions of a dot are the same key wherever they
    // stand. No key for a group off the canvas.
    Placed place(const Group &group, const QRect &rect)
    {
        Run &run = m_runs[group.run];
        Placed placed;
        QVector<QPair<qint64, qint64>> grid;
        QRectF box;
        for (const int i : group.members) {
            const QPointF at = m_origin + run.positions.at(i);
            grid.append({onEngineGrid(at.x()), onEngineGrid(at.y())});
            box |= outlineOf(run, run.glyphs.at(i)).box.translated(grid.last().first / 64.0, grid.last().second / 64.0);
        }
        box &= QRectF(rect).adjusted(-1, -1, 1, 1);
        if (box.isEmpty())
            return placed;
        // A dot of margin: the rasteriser rounds the outline to 1/64 of a
        // dot.
        placed.tile = QRect(QPoint(int(std::floor(box.left())) - 1, int(std::floor(box.top())) - 1),
                            QPoint(int(std::ceil(box.right())), int(std::ceil(box.bottom()))));
        if (run.fontKey.isEmpty())
            run.fontKey = GlyphCoverage::fontKey(run.font);
        const auto append = [&placed](qint64 v) { placed.key.append(reinterpret_cast<const char *>(&v), sizeof v); };
        placed.key.reserve(run.fontKey.size() + int(sizeof(qint64)) * (1 + 3 * group.members.size()));
        // Its length first: fonts' keys are of any length, and one font's
        // key with a group's glyphs after it is never another font's.
        append(run.fontKey.size());
        placed.key.append(run.fontKey);
        for (int k = 0; k < group.members.size(); ++k) {
            const qint64 x = grid.at(k).first - qint64(placed.tile.left()) * 64;
            const qint64 y = grid.at(k).second - qint64(placed.tile.top()) * 64;
            append(run.glyphs.at(group.members.at(k)));
            append(x);
            append(y);
            placed.at.append(QPointF(x / 64.0, y / 64.0));
        }
        return placed;
    }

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
    bool m_colour = false;
    QVector<Run> m_runs;
    QVector<Group> m_groups;
};

// Draws a line of text on canvas with text antialiasing, font and the
// default black pen. A canvas a painter can draw whole, below the outline
// size, is drawText itself (byDrawText, in canvas coordinates). Otherwise
// the line is laid out once, on the first piece, placed at the origin that
// originOf() finds from it, and each piece draws the glyphs that reach into
// it from the glyph cache below the outline size; from it up, the groups
// are laid on a grey canvas whole once every piece's painter is done, and
// filled by each piece's painter on a canvas of another format.
void drawLine(QImage &canvas, const QFont &font, const QString &text, TextLinePainter::Coverage coverage,
              const std::function<void(QPainter &)> &byDrawText,
              const std::function<QPointF(const QTextLine &)> &originOf)
{
    const bool whole = canvas.width() <= CanvasPieces::MaxSide && canvas.height() <= CanvasPieces::MaxSide;
    const bool grey = canvas.format() == QImage::Format_Grayscale8;
    std::unique_ptr<PlacedLine> line;
    bool laidOut = false;
    bool asTiles = false;
    bool asGlyphs = false;
    bool smoothed = true;
    // The glyphs' coverage laid on a grey canvas where no font of the line
    // draws in colour; else, or on a canvas of another format, the painter.
    bool byPainter = !grey;
    const auto draw = [&](QPainter &painter, const QRect &piece) {
        if (asTiles || asGlyphs)
            return;
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.setFont(font);
        const bool outlines = drawnAsOutlines(painter);
        if (whole && !outlines && byPainter) {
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
            smoothed = outlinesSmoothed(painter);
            asTiles = outlines && grey;
            asGlyphs = !outlines && !byPainter;
        }
        if (asTiles || asGlyphs)
            return;
        if (line && outlines) {
            line->fillGroups(painter, piece);
            if (line->hasColour())
                line->drawCached(painter, piece, true);
        } else if (line)
            line->drawCached(painter, piece);
    };
    CanvasPieces::paint(canvas, draw);
    if (asGlyphs && line && !line->layGlyphs(canvas)) {
        // A colour font: drawn again by the painter, as it always was.
        byPainter = true;
        laidOut = asGlyphs = false;
        line.reset();
        CanvasPieces::paint(canvas, draw);
    }
    if (asTiles && line) {
        CoverageTiles tiles(canvas,
                            coverage == TextLinePainter::Coverage::Kept ? CoverageTiles::Reuse::Kept
                                                                        : CoverageTiles::Reuse::FilledEachTime,
                            smoothed);
        line->layGroups(canvas.rect(), tiles);
        tiles.finish();
        // A colour font's pictures as drawText draws them from its glyph
        // cache at every size, over the outlines laid.
        if (line->hasColour()) {
            CanvasPieces::paint(canvas, [&](QPainter &painter, const QRect &piece) {
                painter.setRenderHint(QPainter::TextAntialiasing, true);
                painter.setFont(font);
                line->drawCached(painter, piece, true);
            });
        }
    }
}

} // namespace

void TextLinePainter::drawAcross(QImage &canvas, const QFont &font, Qt::Alignment align, const QString &text,
                                 Coverage coverage)
{
    const QRect whole = canvas.rect();
    drawLine(
        canvas, font, text, coverage, [&](QPainter &painter) { painter.drawText(whole, int(align), text); },
        [&](const QTextLine &line) {
            return QPointF(align & Qt::AlignRight ? whole.width() - line.horizontalAdvance() : 0, 0);
        });
}

void TextLinePainter::drawAtBaseline(QImage &canvas, const QFont &font, const QPointF &baseline, const QString &text,
                                     Coverage coverage)
{
    drawLine(
        canvas, font, text, coverage, [&](QPainter &painter) { painter.drawText(baseline, text); },
        [&](const QTextLine &line) { return baseline - QPointF(0, line.ascent()); });
}
