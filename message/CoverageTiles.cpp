#include "message/CoverageTiles.h"

#include "message/CanvasPieces.h"
#include "message/KeptByKey.h"

#include <QPainter>
#include <QPainterPath>


#include <algorithm>
#include <atomic>
#include <cstring>
#include <utility>

namespace {

// Rows of the scratch image start on a 32-bit word, as QImage wants them.
int scratchStride(int width)
{
    return (width + 3) & ~3;
}

// Tiles filled in the process.
std::atomic<qint64> filled {0};

// Covered dots in a row at least this long are kept as a run to set black,
// shorter ones among the partly covered dots: each run costs its own call.
constexpr int MinFullRun = 8;

// What QPainter leaves on a grey dot when it fills opaque black over it
// at coverage c (its span blend: source over, each product divided by 255
// as qt_div_255 rounds it). Coverage 0 leaves the dot, 255 makes it black.
void darken(uchar *dots, const uchar *coverage, int count)
{
    for (int i = 0; i < count; ++i) {
        const unsigned t = unsigned(dots[i]) * (255u - coverage[i]);
        dots[i] = uchar((t + (t >> 8) + 0x80) >> 8);
    }
}

// Eight dots at once, for the long runs of dots a shape leaves empty or
// covers whole.
quint64 eightAt(const uchar *p)
{
    quint64 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The first dot from p on (before end) that is not byte.
uchar *skip(uchar *p, uchar *end, uchar byte)
{
    const quint64 eight = quint64(byte) * 0x0101010101010101u;
    while (end - p >= 8 && eightAt(p) == eight)
        p += 8;
    while (p < end && *p == byte)
        ++p;
    return p;
}

} // namespace

qint64 CoverageTiles::Tile::bytes() const
{
    // What the vectors hold, not what they show.
    return qint64(rows.capacity() * sizeof(int) + spans.capacity() * sizeof(Span) + coverage.capacity());
}

qint64 CoverageTiles::Tile::ownBytes(const QByteArray &key) const
{
    using Store = KeptByKey<QByteArray, Shared>;
    // Its key's block, the tile with its count of owners, its three
    // vectors.
    return Store::allocated(qint64(sizeof(QByteArrayData)) + key.capacity() + 1)
        + Store::allocated(2 * qint64(sizeof(void *)) + qint64(sizeof(Tile)))
        + Store::allocated(qint64(rows.capacity() * sizeof(int)))
        + Store::allocated(qint64(spans.capacity() * sizeof(Span))) + Store::allocated(qint64(coverage.capacity()));
}

KeptByKey<QByteArray, CoverageTiles::Shared> &CoverageTiles::store()
{
    // The tiles kept for the process, by key.
    static KeptByKey<QByteArray, Shared> instance(MaxKeptBytes);
    return instance;
}

qint64 CoverageTiles::filledTiles()
{
    return filled;
}

qint64 CoverageTiles::keptBytes()
{
    return store().bytes();
}

int CoverageTiles::keptTiles()
{
    return store().count();
}

void CoverageTiles::release()
{
    store().clear();
}

CoverageTiles::CoverageTiles(QImage &canvas, Reuse reuse, bool antialiased)
    : m_canvas(canvas)
    , m_reuse(reuse == Reuse::Kept)
    , m_antialiased(antialiased)
{
    if (canvas.format() != QImage::Format_Grayscale8)
        return;
    m_bits = canvas.bits();
    m_bytesPerLine = canvas.bytesPerLine();
}

CoverageTiles::~CoverageTiles()
{
    finish();
}

void CoverageTiles::lay(const QRect &tile, const QByteArray &key, const std::function<QPainterPath()> &outline)
{
    lay(shape(tile, key, outline));
}

CoverageTiles::Shape CoverageTiles::shape(const QRect &tile, const QByteArray &key,
                                          const std::function<QPainterPath()> &outline)
{
    if (!m_bits)
        return {};
    const QRect shown = tile & m_canvas.rect();
    if (shown.isEmpty())
        return {};
    // The part of the tile that is filled is part of what the coverage is
    // (a shape cut by the canvas's edge is another coverage than it whole),
    // and so is whether it is antialiased.
    const QPoint offset = shown.topLeft() - tile.topLeft();
    QByteArray shownKey;
    shownKey.reserve(key.size() + 4 * int(sizeof(int)) + 1);
    shownKey.append(key);
    for (const int v : {offset.x(), offset.y(), shown.width(), shown.height()})
        shownKey.append(reinterpret_cast<const char *>(&v), sizeof v);
    shownKey.append(char(m_antialiased));
    Shared covered;
    if (m_reuse)
        store().find(shownKey, &covered);
    if (!covered) {
        fill(shown.size(), offset, outline());
        covered = std::make_shared<const Tile>(take(shown.size()));
        ++filled;
        if (m_reuse)
            store().keep(shownKey, covered, covered->ownBytes(shownKey));
    }
    return Shape {std::move(covered), shown.topLeft()};
}

bool CoverageTiles::shareADot(const Shape &a, const Shape &b)
{
    if (!a.tile || !b.tile)
        return false;
    const int top = std::max(a.at.y(), b.at.y());
    const int bottom = std::min(a.at.y() + a.tile->height(), b.at.y() + b.tile->height());
    for (int y = top; y < bottom; ++y) {
        // The runs of a row go left to right: each pair of rows walked
        // once, the run ending first left behind.
        const int rowA = y - a.at.y();
        const int rowB = y - b.at.y();
        int i = a.tile->rows[size_t(rowA)];
        const int endA = a.tile->rows[size_t(rowA) + 1];
        int j = b.tile->rows[size_t(rowB)];
        const int endB = b.tile->rows[size_t(rowB) + 1];
        while (i < endA && j < endB) {
            const Span &sa = a.tile->spans[size_t(i)];
            const Span &sb = b.tile->spans[size_t(j)];
            const int fromA = a.at.x() + sa.x;
            const int fromB = b.at.x() + sb.x;
            const int toA = fromA + sa.length;
            const int toB = fromB + sb.length;
            if (fromA < toB && fromB < toA)
                return true;
            if (toA <= toB)
                ++i;
            else
                ++j;
        }
    }
    return false;
}

void CoverageTiles::lay(Shape shape)
{
    if (!shape.tile)
        return;
    // Laid in turn with those before it, by rows, once too much waits.
    if (m_pendingBytes + shape.tile->bytes() > MaxWaitingBytes)
        finish();
    m_pendingBytes += shape.tile->bytes();
    m_pending.append(std::move(shape));
}

void CoverageTiles::finish()
{
    if (m_pending.isEmpty())
        return;
    int top = m_pending.first().at.y();
    int bottom = top;
    for (const Pending &pending : qAsConst(m_pending)) {
        top = std::min(top, pending.at.y());
        bottom = std::max(bottom, pending.at.y() + pending.tile->height());
    }
    for (int y = top; y < bottom; ++y) {
        for (const Pending &pending : qAsConst(m_pending)) {
            const int row = y - pending.at.y();
            if (row >= 0 && row < pending.tile->height())
                layRow(*pending.tile, row, pending.at);
        }
    }
    m_pending.clear();
    m_pendingBytes = 0;
}

void CoverageTiles::layRow(const Tile &tile, int row, const QPoint &at) const
{
    uchar *line = m_bits + qsizetype(at.y() + row) * m_bytesPerLine + at.x();
    for (int s = tile.rows[size_t(row)]; s < tile.rows[size_t(row) + 1]; ++s) {
        const Span &span = tile.spans[size_t(s)];
        if (span.coverage == Full)
            std::memset(line + span.x, 0, size_t(span.length));
        else
            darken(line + span.x, tile.coverage.data() + span.coverage, span.length);
    }
}

void CoverageTiles::fill(const QSize &size, const QPoint &offset, const QPainterPath &outline)
{
    const int stride = scratchStride(size.width());
    const size_t bytes = size_t(stride) * size_t(size.height());
    if (m_scratch.size() < bytes)
        m_scratch.resize(bytes, 0);
    QImage scratch(m_scratch.data(), size.width(), size.height(), stride, QImage::Format_Alpha8);
    // Alpha is the coverage: black over nothing at coverage c leaves c.
    // In pieces, as any image: a tile may be as wide as its canvas.
    CanvasPieces::paint(scratch, [&](QPainter &painter, const QRect &) {
        painter.setRenderHint(QPainter::Antialiasing, m_antialiased);
        painter.translate(-offset.x(), -offset.y());
        painter.fillPath(outline, Qt::black);
    });
}

CoverageTiles::Tile CoverageTiles::take(const QSize &size)
{
    // Gathered in the object's own vectors, then copied once into vectors
    // of their exact size: a tile may be kept as long as the process runs,
    // and vectors grown a push at a time left the heap strewn with the
    // blocks they grew out of, which made every allocation after them
    // slower.
    m_rows.clear();
    m_spans.clear();
    m_coverage.clear();
    const int stride = scratchStride(size.width());
    for (int y = 0; y < size.height(); ++y) {
        m_rows.push_back(int(m_spans.size()));
        uchar *line = m_scratch.data() + qsizetype(y) * stride;
        uchar *const end = line + size.width();
        const auto partly = [&](uchar *from, uchar *to) {
            if (to > from) {
                m_spans.push_back(Span {int(from - line), int(to - from), int(m_coverage.size())});
                m_coverage.insert(m_coverage.end(), from, to);
            }
        };
        uchar *p = line;
        while (p < end) {
            p = skip(p, end, 0);
            uchar *from = p; // the partly covered dots not yet kept
            uchar *covered = p;
            while (p < end && *p != 0) {
                if (*p != 255) {
                    ++p;
                    continue;
                }
                uchar *whole = p;
                p = skip(p, end, 255);
                if (p - whole >= MinFullRun) {
                    partly(from, whole);
                    m_spans.push_back(Span {int(whole - line), int(p - whole), Full});
                    from = p;
                }
            }
            partly(from, p);
            // Clear for the next shape.
            std::memset(covered, 0, size_t(p - covered));
        }
    }
    m_rows.push_back(int(m_spans.size()));
    return Tile {m_rows, m_spans, m_coverage};
}
