#ifndef TEXTLINEPAINTER_H
#define TEXTLINEPAINTER_H

#include <QPointF>
#include <QString>
#include <Qt>

class QFont;
class QImage;

// Draws one line of text across a whole canvas as QPainter::drawText does,
// at a cost that grows with the number of glyphs and their size only, on a
// canvas of any width.
//
// Below OutlinePixelSize Qt draws each glyph from its glyph cache, one after
// the other, and this is QPainter::drawText itself. From that size up it
// fills the outlines of all the glyphs of a drawText() call as one path, and
// its rasteriser, working with a small fixed memory pool, goes over that
// whole path again for every few rows it can hold: forty "W" at 600 dots
// took a third of a second, a line of 100-dot text nearly two seconds.
// There the line is laid out once (as drawText lays it out) and its glyphs
// are filled a few at a time, those within one em of each other along the
// line as one path (a letter with its marks, a run of narrow letters), each
// glyph's outline taken from the font once and placed where drawText puts
// it: the same glyphs at the same places. Groups whose glyphs share a dot
// (marks stacked over a neighbour, as Devanagari and Myanmar stack them,
// letters joined by a headline, touching serifs, a negative letter
// spacing) are filled as one group, as drawText fills them: laid one over
// the other, a dot half covered by each came out up to 64 grey levels
// darker (a set of such groups wider than 16 ems is filled 16 ems at a
// time: a hostile line of joined letters costs no more than its parts).
// An outline placed rather than computed in place rounds a curve's
// control points otherwise, a dot or two on an edge a few grey levels
// apart; the figures below bound what remains, for every script.
//
// On a grey canvas (QImage::Format_Grayscale8, every text element's) a
// group that comes back, the same glyphs of the same font at the same
// fraction of a dot, in this line or any other the process draws, is
// filled once and laid again wherever it does (CoverageTiles): a long line
// is mostly the same few groups again, and so are the lines of a message
// and of the next one, and filling each anew was nearly all their time (a
// line of 131,000 dots of "W" at 100 dots, 48 ms; now 4; a hundred texts
// of 56 "W" at 100 dots, each W at a fraction of a dot no other W of its
// line has, filled 5,600 times in 150 ms, now 56 times in 17 ms, and such
// a message opened in some 240 ms, now 110 to 130). Every group is filled
// in a tile of its own, not where it stands, kept or not: what a line
// draws does not depend on what the process happens to keep. That moves a
// dot of a curve's edge a grey level or two as placing its outline does,
// and a group that never comes back costs its tile's runs besides its fill
// (400 different ideographs at 100 dots: 23 ms filled in place, 30 now).
//
// A painter draws nothing past dot 32,767 of its device: a canvas wider
// than that is drawn in pieces (CanvasPieces), the line laid out once for
// all of them, each drawing the glyphs that reach into it; on a grey
// canvas every group from the outline size up is laid byte by byte.
class TextLinePainter
{
public:
    // Pixel size of the font from which Qt draws glyphs as outlines (its
    // largest cached glyph is 64 pixels, the size itself still cached).
    static constexpr int OutlinePixelSize = 65;

    // From the outline size up, how far a line drawn here may stand from
    // drawText's, every script alike (Thai, Devanagari, Arabic, Myanmar,
    // Khmer, CJK, Latin, 65 to 200 dots): each dot within
    // TypicalGreyLevels, but at most one dot in PrintedDotsPerRareDot of
    // those the printer prints (drawText's one-bit image), which stays
    // within RareGreyLevels; and of the one-bit image the printer gets, at
    // most one dot in PrintedDotsPerMisprint printed otherwise. Measured:
    // at most 33 grey levels, 0.42 dots beyond 4 levels in 500 printed;
    // where glyphs sharing a dot were laid one over the other, up to 63
    // levels and 1.6 dots in 500. The one-bit image is dithered: a dot a
    // grey level or two apart moves the dots the error spreads to along
    // its row, so even a line within 4 levels everywhere (Khmer at 65
    // dots, Latin at 67) has one misprint in 90 to 260 printed dots, and
    // the most seen is one in 80 (Lohit Devanagari at 150 dots).
    static constexpr int TypicalGreyLevels = 4;
    static constexpr int PrintedDotsPerRareDot = 500;
    static constexpr int RareGreyLevels = 48;
    static constexpr int PrintedDotsPerMisprint = 50;

    // How a group of glyphs drawn as outlines is filled on a grey canvas.
    enum class Coverage {
        Kept,           // once in the process, within CoverageTiles::MaxKeptBytes
        FilledEachTime, // each time in its tile: what Kept must draw, dot for dot
    };

    // What a painter on canvas with text antialiasing on, font and its
    // default black pen draws with drawText(canvas.rect(), align, text),
    // align being Qt::AlignLeft or Qt::AlignRight (at the top). The text
    // has no line breaks.
    static void drawAcross(QImage &canvas, const QFont &font, Qt::Alignment align, const QString &text,
                           Coverage coverage = Coverage::Kept);
    // What that painter draws with drawText(baseline, text).
    static void drawAtBaseline(QImage &canvas, const QFont &font, const QPointF &baseline, const QString &text,
                               Coverage coverage = Coverage::Kept);
};

#endif // TEXTLINEPAINTER_H
