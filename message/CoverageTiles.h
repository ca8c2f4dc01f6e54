#ifndef COVERAGETILES_H
#define COVERAGETILES_H

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QVector>

#include <functional>
#include <memory>
#include <vector>

class QPainterPath;
template <typename Key, typename Value>
class KeptByKey;

// Lays shapes on a grey canvas (QImage::Format_Grayscale8) as a painter
// fills them in black, each shape filled once for the whole process and
// laid again wherever it comes back, in this line or any other.
//
// Large text is mostly the same few glyphs again: the same letter at the
// same fraction of a dot (its place on the engine's grid of 1/64 dot)
// covers the same dots wherever it stands, in whichever line. A painter
// filled every glyph's outline anew, and that fill was nearly all the time
// of a line of 131,000 dots, and of a message of a hundred lines of large
// letters, each letter of a line at a fraction of a dot of its own (a
// hundred lines of 56 "W" at 100 dots: 5,600 fills where 56 cover the
// same). Here a shape is filled into a tile of coverage, kept as the runs
// of dots it covers, and laid with QPainter's own blend of opaque black at
// that coverage over the canvas's grey (source over: grey * (255 -
// coverage) / 255, rounded as Qt rounds), byte by byte.
//
// A shape is what its key names (the caller's: what it is made of, the
// font included, and where, in whole 1/64 dots from its tile's corner),
// with whether it is antialiased and what part of its tile the canvas
// shows. Every shape is filled in its tile, never where it stands on the
// canvas, kept or not: its coverage is the key's alone, the same however
// often, wherever and whenever it is laid, so what is drawn does not depend
// on what happens to be kept. (The painter flattens a curve where it fills
// it: a dot here and there a grey level or two apart from one filled at
// another place on the canvas.)
//
// Tiles are laid row by row of the canvas, all those laid one after the
// other at once, each row's in the order they were laid (which keeps what
// a shape laid over another shows): the rows of a canvas of 131,000 dots
// are that far apart, and laid tile by tile nearly every row of every tile
// missed the processor's cache. The painter draws nothing past dot 32,767
// of its device: a tile as wide as a wide canvas is filled in pieces
// (CanvasPieces).
//
// Memory: at most MaxKeptBytes of tiles kept in the process, what each
// really costs (its runs, its key and the store's own nodes); past that the
// longest unused go first. Tiles waiting to be laid are held by the object
// up to MaxWaitingBytes, then laid. The scratch a tile is filled in is at
// most the canvas's size (a glyph of 600 dots: about 400 KB). Any thread:
// the render service draws text on a thread of its own, and a tile let go
// of while another thread lays it stays with that thread until laid.
class CoverageTiles
{
public:
    enum class Reuse {
        Kept,           // a shape kept is laid again, one not kept filled and kept
        FilledEachTime, // filled each time it is laid, nothing kept: what Kept must draw, dot for dot
    };

    // The tiles' runs and partial coverage kept at most in the process: a
    // "W" at 600 dots keeps about 55 KB, at 100 dots about 5 KB, an
    // ideograph at 100 dots about 7 KB, so some 300 large letters or a few
    // thousand of 100 dots, each at any of the 64 fractions of a dot.
    static constexpr qint64 MaxKeptBytes = 16 * 1024 * 1024;
    // What the tiles an object has still to lay may hold.
    static constexpr qint64 MaxWaitingBytes = 8 * 1024 * 1024;

    // Lays on canvas, which must outlive the object; nothing on a canvas of
    // another format. antialiased: whether shapes are filled so.
    CoverageTiles(QImage &canvas, Reuse reuse, bool antialiased);
    // Lays what is still to be laid.
    ~CoverageTiles();
    Q_DISABLE_COPY(CoverageTiles)

    struct Tile;
    // A shape's coverage found kept or filled, and the dot of the canvas
    // its tile's corner stands on; null where none of it is on the canvas.
    struct Shape
    {
        std::shared_ptr<const Tile> tile;
        QPoint at;
    };

    // The coverage of the shape key names within tile (canvas
    // coordinates), found kept or filled: outline() gives its outline in
    // tile coordinates when it must be filled, filled by the winding rule.
    // Only the part of tile on the canvas is filled.
    Shape shape(const QRect &tile, const QByteArray &key, const std::function<QPainterPath()> &outline);
    // Whether two shapes cover some dot of the canvas both: laid one over
    // the other, that dot is darker than where one fill covers both.
    static bool shareADot(const Shape &a, const Shape &b);
    // Lays a shape onto the canvas, over what was laid before it. It may
    // be on the canvas only once finish() returns.
    void lay(Shape shape);
    // Both at once: lays the shape key names within tile.
    void lay(const QRect &tile, const QByteArray &key, const std::function<QPainterPath()> &outline);
    // Lays every tile still to be laid.
    void finish();

    // Tiles filled in the process so far (not found kept).
    static qint64 filledTiles();
    // What the process keeps.
    static qint64 keptBytes();
    static int keptTiles();
    // Lets go of every tile kept.
    static void release();

    // A run of covered dots in a row of a tile: every dot of it covered,
    // partly or whole.
    struct Span
    {
        int x = 0;
        int length = 0;
        int coverage = -1; // into Tile::coverage; Full for dots covered whole
    };
    static constexpr int Full = -1;
    struct Tile
    {
        std::vector<int> rows; // the first span of each row, then the end of the last
        std::vector<Span> spans;
        std::vector<uchar> coverage; // of the dots partly covered

        int height() const { return int(rows.size()) - 1; }
        qint64 bytes() const;
        // What keeping it under key costs of its own, as allocated.
        qint64 ownBytes(const QByteArray &key) const;
    };

private:
    using Shared = std::shared_ptr<const Tile>;
    // A tile to be laid with its corner at a dot of the canvas.
    using Pending = Shape;
    static KeptByKey<QByteArray, Shared> &store();

    // Fills outline into m_scratch, size dots, its corner at offset in tile
    // coordinates.
    void fill(const QSize &size, const QPoint &offset, const QPainterPath &outline);
    // The coverage in m_scratch, size dots, as runs; the scratch is left
    // clear.
    Tile take(const QSize &size);
    // Lays row of tile with its corner at a dot of the canvas.
    void layRow(const Tile &tile, int row, const QPoint &at) const;

    QImage &m_canvas;
    uchar *m_bits = nullptr; // null for a canvas of another format
    qsizetype m_bytesPerLine = 0;
    bool m_reuse = true;
    bool m_antialiased = true;
    QVector<Pending> m_pending;
    qint64 m_pendingBytes = 0;
    // One byte of coverage a dot, rows of scratchStride(width) bytes; clear
    // (every byte 0) but while a shape is in it.
    std::vector<uchar> m_scratch;
    // A tile's runs as take() finds them.
    std::vector<int> m_rows;
    std::vector<Span> m_spans;
    std::vector<uchar> m_coverage;
};

#endif // COVERAGETILES_H
