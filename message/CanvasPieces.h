#ifndef CANVASPIECES_H
#define CANVASPIECES_H

#include <QRect>
#include <QVector>

#include <functional>

class QColor;
class QImage;
class QPainter;
class QTransform;

// Paints an image of any size through QPainter. The painter's raster engine
// draws nothing past dot 32,767 of either axis of its device (its spans
// hold 16-bit coordinates) and says nothing of it: everything an element
// drew beyond that dot was missing, and what the image held there before
// went on to the sheet and the printer. Here a larger image is painted in
// pieces of at most MaxSide dots a side, each through a painter of its own
// on the image's own memory, translated so that whoever draws works in the
// image's coordinates and draws the same on every piece, which keeps what
// falls inside it. A glyph or a line that crosses from one piece into the
// next is drawn in both, each keeping its own dots, as a painter on the
// whole image would draw them.
class CanvasPieces
{
public:
    // The side of a piece: as many dots as the painter draws (32,767),
    // rounded down to whole 32-bit words of a one-bit row, so that every
    // piece's rows start on a word as those of an image of its own.
    static constexpr int MaxSide = 32767 / 32 * 32;

    // Draws on one piece: `painter` is set up as a fresh painter on the
    // image (its transform translated to the image's coordinates), `piece`
    // is the rectangle of the image it paints, in the image's coordinates.
    using Draw = std::function<void(QPainter &painter, const QRect &piece)>;

    // Calls draw once for each piece of image, left to right and top to
    // bottom; an image of at most MaxSide dots a side is one piece, painted
    // by a painter on the image itself. The image is detached first, so
    // that the pieces paint its own memory. Nothing for a null image.
    static void paint(QImage &image, const Draw &draw);

    // The pieces of an image of size, left to right and top to bottom:
    // the whole image for one of at most MaxSide dots a side.
    static QVector<QRect> pieces(const QSize &size);
    // An image on the memory of piece (one of pieces()) of image, with its
    // colours and resolution, for a painter of its own; image must be
    // detached (bits() called) and outlive it. Null when memory fails.
    static QImage pieceOf(QImage &image, const QRect &piece);

    // source drawn onto image through transform, as a painter on the whole
    // image with that transform draws it at the origin.
    static void drawImage(QImage &image, const QImage &source, const QTransform &transform);

    // The outermost rows and columns of image in colour, as a painter's
    // drawRect(0, 0, width - 1, height - 1) with a pen one dot wide draws
    // them on an image it draws whole (a rectangle crossing into a piece
    // from outside it loses its corner dot there).
    static void frame(QImage &image, const QColor &colour);
};

#endif // CANVASPIECES_H
