#ifndef AREAINK_H
#define AREAINK_H

#include <QImage>
#include <QSize>

#include <functional>

// Scaling down that keeps the lines of a thin picture. Plain sampling, the
// image library's fast scaling, takes one pixel of the area each dot covers
// and drops the rest: a picture two pixels wide whose black is its left
// column, scaled to one dot wide, takes the right column and shows none of
// its black. Here a dot is ink where any pixel of the area it covers is:
// along each side, dot x of `to` covers the pixels from x * from / to up to
// (x + 1) * from / to of `from`, the first and the last in part, and at
// least the one it lies on where `to` is larger. Meant for pictures that
// plain sampling draws without any of their ink, and only for those: the
// callers keep the sampled picture wherever it shows some, so that every
// other picture is drawn dot for dot as before.
//
// Work: each row of the picture is read once for each distinct range of
// rows a dot covers (once or twice), each row of the scaled picture written
// once: the largest picture (1280 x 960) or the widest (65,535 x 18) in
// some 15 ms on a loaded machine (bench_pictures, shown/), once for each
// change of the element: the element keeps what it drew.
class AreaInk
{
public:
    // Fills ink[0 .. width) with the ink of row y of the picture: 1 for
    // ink, 0 for ground.
    using SourceRow = std::function<void(int y, uchar *ink)>;
    // Takes row y of the scaled picture, in order from the top, with its
    // ink as SourceRow gives it; a row like the one before it is given
    // again (the same bytes).
    using ScaledRow = std::function<void(int y, const uchar *ink)>;

    // A picture of from pixels, read row by row through row, scaled to to
    // dots, given row by row to out. Nothing for an empty size.
    static void scale(const QSize &from, const SourceRow &row, const QSize &to, const ScaledRow &out);

    // A one-bit picture (Format_Mono or Format_MonoLSB) scaled to size
    // thus: a dot holds the colour index ink where any pixel of its area
    // does, the other index everywhere else; format and colour table kept,
    // the bits past each row's last pixel 0. Null for a null picture or an
    // empty size.
    static QImage scaledOneBit(const QImage &image, const QSize &size, int ink);

    // Whether a one-bit picture has a pixel of colour index `index` (0 or
    // 1); the bits past each row's last pixel do not count.
    static bool holdsIndex(const QImage &image, int index);
};

#endif // AREAINK_H
