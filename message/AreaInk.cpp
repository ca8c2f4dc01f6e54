#include "message/AreaInk.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The pixels first .. last - 1 along a side of `from` pixels that dot i of
// `to` dots covers, in 64 bits: i * from passes an int for a long side.
struct Span
{
    int first = 0;
    int last = 0;
    bool operator==(const Span &o) const { return first == o.first && last == o.last; }
};

Span span(qint64 i, qint64 from, qint64 to)
{
    const qint64 first = i * from / to;
    const qint64 last = std::max(first + 1, ((i + 1) * from + to - 1) / to);
    return {int(first), int(last)};
}

// Bit x of a one-bit row, as the format orders the pixels of a byte.
inline int bitAt(const uchar *line, int x, bool lsb)
{
    return lsb ? (line[x >> 3] >> (x & 7)) & 1 : (line[x >> 3] >> (7 - (x & 7))) & 1;
}

} // namespace

void AreaInk::scale(const QSize &from, const SourceRow &row, const QSize &to, const ScaledRow &out)
{
    if (from.isEmpty() || to.isEmpty())
        return;
    const int sw = from.width();
    const int sh = from.height();
    const int dw = to.width();
    const int dh = to.height();
    std::vector<uchar> line(size_t(sw), 0);
    std::vector<uchar> rows(size_t(sw), 0);   // the rows of one span together
    std::vector<int> before(size_t(sw) + 1, 0); // ink pixels of rows before each column
    std::vector<uchar> scaled(size_t(dw), 0);
    Span last {-1, -1};
    for (int y = 0; y < dh; ++y) {
        const Span rowSpan = span(y, sh, dh);
        // Rows of the scaled picture that cover the same rows of the
        // picture are the same: made once.
        if (!(rowSpan == last)) {
            std::fill(rows.begin(), rows.end(), uchar(0));
            for (int sy = rowSpan.first; sy < rowSpan.last; ++sy) {
                row(sy, line.data());
                for (int x = 0; x < sw; ++x)
                    rows[size_t(x)] |= line[size_t(x)];
            }
            for (int x = 0; x < sw; ++x)
                before[size_t(x) + 1] = before[size_t(x)] + (rows[size_t(x)] ? 1 : 0);
            for (int x = 0; x < dw; ++x) {
                const Span columns = span(x, sw, dw);
                scaled[size_t(x)] = before[size_t(columns.last)] > before[size_t(columns.first)] ? 1 : 0;
            }
            last = rowSpan;
        }
        out(y, scaled.data());
    }
}

QImage AreaInk::scaledOneBit(const QImage &image, const QSize &size, int ink)
{
    if (image.isNull() || size.isEmpty())
        return QImage();
    QImage result(size, image.format());
    if (result.isNull())
        return result;
    result.setColorTable(image.colorTable());
    std::memset(result.bits(), 0, size_t(result.sizeInBytes()));
    const bool lsb = image.format() == QImage::Format_MonoLSB;
    const int ground = 1 - ink;
    scale(
        image.size(),
        [&](int y, uchar *inkRow) {
            const uchar *in = image.constScanLine(y);
            for (int x = 0; x < image.width(); ++x)
                inkRow[x] = bitAt(in, x, lsb) == ink ? 1 : 0;
        },
        size,
        [&](int y, const uchar *inkRow) {
            uchar *line = result.scanLine(y);
            for (int x = 0; x < size.width(); ++x) {
                if ((inkRow[x] ? ink : ground) == 1)
                    line[x >> 3] |= uchar(lsb ? 1u << (x & 7) : 0x80u >> (x & 7));
            }
        });
    return result;
}

bool AreaInk::holdsIndex(const QImage &image, int index)
{
    if (image.isNull())
        return false;
    const bool lsb = image.format() == QImage::Format_MonoLSB;
    const int whole = image.width() / 8;
    // A byte of eight pixels none of which has the index.
    const uchar none = index == 1 ? 0x00 : 0xFF;
    for (int y = 0; y < image.height(); ++y) {
        const uchar *line = image.constScanLine(y);
        for (int i = 0; i < whole; ++i) {
            if (line[i] != none)
                return true;
        }
        for (int x = whole * 8; x < image.width(); ++x) {
            if (bitAt(line, x, lsb) == index)
                return true;
        }
    }
    return false;
}
