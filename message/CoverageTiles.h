#ifndef COVERAGETILES_H
#define COVERAGETILES_H

#include <QByteArray>
#include <QHashFunctions>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QVector>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class QPainter;
class QPainterPath;

// Lays shapes on a grey canvas (QImage::Format_Grayscale8) as a painter
// fills them in black, each shape that comes back filled once and laid
// again wherever it does.
//
// A long line of text is mostly the same few glyphs again: the same letter
// at the same fraction of a dot (its place on the engine's grid of 1/64
// dot) covers the same dots wherever it stands. A painter filled every
// glyph's outline anew, and that fill was nearly all the time of a line of
// 131,000 dots. Here a shape that comes back is filled once into a tile of
// coverage, kept as the runs of dots it covers, and laid with QPainter's
// own blend of opaque black at that coverage over the canvas's grey
// (source over: grey * (255 - coverage) / 255, rounded as Qt rounds), byte
// by byte. A shape laid once is filled on the canvas by a painter, as it
// was: keeping it would only cost.
//
// A shape is what its key names (the caller's: what it is made of and
// where, in whole 1/64 dots from its tile's corner). The coverage of one
// that comes back is the key's alone, the same however often and wherever
// it is laid, kept or not: it is filled in its tile, and the painter
// flattens a curve where it fills it, a dot here and there a grey level or
// two apart at another place on the canvas.
//
// Kept tiles are laid row by row of the canvas, all those laid one after the
// other at once, each row's in the order they were laid (which keeps what a
// shape laid over another shows): the rows of a canvas of 131,000 dots are
// that far apart, and laid tile by tile nearly every row of every tile
// missed the processor's cache. The painter draws nothing past dot 32,767
// of its device: a wider canvas is filled in pieces (CanvasPieces).
//
// Memory: at most MaxKeptBytes of tiles kept; a shape past that is filled
// in its tile each time it is laid, as every shape that comes back is with
// Reuse::FilledEachTime. A tile is the part of the
// shape's box on the canvas, so the scratch a tile is filled in is at most
// the canvas's size (a glyph of 600 dots: about 400 KB). Everything goes
// with the object: one object for one line drawn.
class CoverageTiles
{
public:
    enum class Reuse {
        Kept,           // a shape that comes back filled once, while MaxKeptBytes allows
        FilledEachTime, // filled each time it is laid: what Kept must draw, dot for dot
    };

    // The tiles' runs and partial coverage kept at most: a large glyph at
    // every 1/64 of a dot (a "W" at 600 dots keeps about 50 KB).
    static constexpr qint64 MaxKeptBytes = 8 * 1024 * 1024;

    // Lays on canvas, which must outlive the object; nothing on a canvas of
    // another format.
    CoverageTiles(QImage &canvas, Reuse reuse, bool antialiased);
    // Lays what is still to be laid.
    ~CoverageTiles();
    Q_DISABLE_COPY(CoverageTiles)

    // Lays the shape key names onto the canvas within tile (canvas
    // coordinates); outline() gives its outline in tile coordinates when
    // it must be filled, filled by the winding rule. Only the part of tile
    // on the canvas is filled and laid. uses is how often the caller lays
    // that shape in all: one laid once is not kept. The shape may be on
    // the canvas only once finish() returns.
    void lay(const QRect &tile, const QByteArray &key, int uses, const std::function<QPainterPath()> &outline);
    // Lays every tile still to be laid.
    void finish();

    qint64 keptBytes() const { return m_keptBytes; }
    int keptTiles() const { return int(m_kept.size()); }

private:
    // A run of covered dots in a row of a tile.
    struct Span
    {
        int x = 0;
        int length = 0;
        int coverage = -1; // into Kept::coverage; Full for dots covered whole
    };
    static constexpr int Full = -1;
    struct Kept
    {
        std::vector<int> rows; // the first span of each row, then the end of the last
        std::vector<Span> spans;
        std::vector<uchar> coverage; // of the dots partly covered

        int height() const { return int(rows.size()) - 1; }
        qint64 bytes() const;
    };
    // A kept tile to be laid with its corner at a dot of the canvas.
    struct Pending
    {
        const Kept *tile = nullptr;
        QPoint at;
    };
    // A piece of the canvas and the painter that fills shapes on it.
    struct Piece
    {
        QRect rect;
        QImage image;
        std::unique_ptr<QPainter> painter;
    };
    struct KeyHash
    {
        size_t operator()(const QByteArray &key) const { return qHash(key); }
    };

    // Fills outline on the canvas, shown being the part of tile on it.
    void paint(const QRect &tile, const QRect &shown, const QPainterPath &outline);
    // Fills outline into m_scratch, size dots, its corner at offset in tile
    // coordinates.
    void fill(const QSize &size, const QPoint &offset, const QPainterPath &outline);
    // The coverage in m_scratch, size dots, as runs; the scratch is left
    // clear.
    Kept take(const QSize &size);
    // Lays row of kept with its corner at a dot of the canvas.
    void layRow(const Kept &kept, int row, const QPoint &at) const;

    QImage &m_canvas;
    uchar *m_bits = nullptr; // null for a canvas of another format
    qsizetype m_bytesPerLine = 0;
    bool m_reuse = true;
    bool m_antialiased = true;
    // By key; a tile stays where it is, as the lays waiting point at it.
    std::unordered_map<QByteArray, Kept, KeyHash> m_kept;
    qint64 m_keptBytes = 0;
    QVector<Pending> m_pending;
    std::vector<Piece> m_pieces; // each with its painter once it fills a shape
    // One byte of coverage a dot, rows of scratchStride(width) bytes; clear
    // (every byte 0) but while a shape is in it.
    std::vector<uchar> m_scratch;
};

#endif // COVERAGETILES_H
