#ifndef GLYPHCOVERAGE_H
#define GLYPHCOVERAGE_H

#include <QByteArray>
#include <QPoint>
#include <QSize>
#include <QVector>

#include <memory>
#include <vector>

class QRawFont;

// The dots a glyph covers as the painter draws it from its glyph cache
// (below TextLinePainter::OutlinePixelSize), kept for the whole process:
// what each glyph of a font at a size and at a fraction of a dot covers is
// drawn once, and a line of text is its glyphs' coverage laid one after the
// other on a grey canvas, byte by byte, as the painter blends them.
//
// The painter blends a glyph onto a grey canvas through its generic path: each
// row of the glyph's dots taken into 32 bits and back, some 40 instructions
// a dot, nearly half the time of a message of a hundred lines of small
// text; a glyph drawn first in the process was drawn by the font into the
// glyph cache and then blended as well. Here a glyph's coverage is taken
// from the painter itself (the glyph drawn alone on a white scratch: its
// dots are 255 less the coverage, exactly, as the blend of opaque black
// over white rounds), once for every glyph a line brings that is not kept
// yet, all of them in one go, and laid with the painter's own blend of
// opaque black over grey (grey * (255 - coverage) / 255 in 16 bits a
// channel, rounded as Qt rounds it there).
//
// The glyph cache draws a glyph at its place cut to 1/64 of a dot: its dots
// start at the whole dot below that, and what it covers depends on the
// glyph, its font and the place's fraction of a dot alone (a vertical one
// moves nothing), and of that fraction only on the step of a dot it falls
// in: the cache draws each glyph at a few steps of a dot (four for a
// scalable font), not at every 1/64; the steps are found once for each font
// by drawing one of its glyphs at every 1/64 of a dot, through the
// painter's public API like every other glyph here. So a glyph's
// coverage is kept by its font (named by the font's own tables, its size
// and its style, not by an engine that may go and come back elsewhere in
// memory), its index and that step: a hundred lines of letters at 48 or 64
// dots, each letter at nearly every fraction of a dot, drew some 6,000
// glyphs where some 400 do.
//
// Memory: at most MaxKeptBytes of coverage kept; past that the longest
// unused glyphs go first. Any thread: a thread draws the glyphs it does not
// find with fonts of its own.
class GlyphCoverage
{
public:
    static constexpr qint64 MaxKeptBytes = 32 * 1024 * 1024;

    // What one glyph covers: size dots whose top left corner is offset
    // from the whole dot its place is cut to, one byte of coverage a dot,
    // row after row.
    struct Covered
    {
        QPoint offset;
        QSize size;
        std::vector<uchar> dots;
    };
    using Shared = std::shared_ptr<const Covered>;

    // A glyph of a font at a place: glyph index and the place on the
    // engine's grid (whole 1/64 dots, as the painter cuts it).
    struct Placed
    {
        quint32 glyph = 0;
        qint64 x64 = 0;
        qint64 y64 = 0;
    };

    // A font as the painter draws its glyphs: its own identity (by its
    // tables, not by an engine that may go and come back elsewhere in
    // memory), its size and its style. What a glyph covers is the same in
    // every font of the same key.
    static QByteArray fontKey(const QRawFont &font);
    // Whether font's glyphs are coverage (not drawn in colour, as images):
    // asked of each font once.
    static bool coverable(const QRawFont &font);
    // The coverage of each of glyphs in font (coverable()), in order, each
    // placed on the painter's device: a place at exactly dot 0 is drawn
    // otherwise than at any other whole dot.
    static QVector<Shared> of(const QRawFont &font, const QVector<Placed> &glyphs);
    // Lays covered in black onto a grey device (QImage::Format_Grayscale8
    // rows of bytesPerLine, width x height dots from canvas) at the glyph's
    // place on it, as the painter blends it; what falls outside is left
    // out.
    static void lay(uchar *canvas, qsizetype bytesPerLine, int width, int height, const Covered &covered,
                    const Placed &at);

    static qint64 keptBytes();
    static int keptGlyphs();
    // Lets go of every glyph kept.
    static void release();
    // Whether the font draws glyphs in colour (a colour bitmap or layer
    // table): then its glyphs are images, not coverage.
    static bool drawsInColour(const QRawFont &font);
};

#endif // GLYPHCOVERAGE_H
