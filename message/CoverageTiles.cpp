#include "message/CoverageTiles.h"

#include "message/CanvasPieces.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Rows of the scratch image start on a 32-bit word, as QImage wants them.
int scratchStride(int width)
{
    return (width + 3) & ~3;
}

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

qint64 CoverageTiles::Kept::bytes() const
{
    // What the vectors hold, not what they show: they grow by doubling.
    return qint64(rows.capacity() * sizeof(int) + spans.capacity() * sizeof(Span) + coverage.capacity());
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
    for (const QRect &piece : CanvasPieces::pieces(canvas.size()))
        m_pieces.push_back(Piece {piece, {}, {}});
}

CoverageTiles::~CoverageTiles()
{
    finish();
}

void CoverageTiles::lay(const QRect &tile, const QByteArray &key, int uses,
                        const std::function<QPainterPath()> &outline)
{
    if (!m_bits)
        return;
    const QRect shown = tile & m_canvas.rect();
    if (shown.isEmpty())
        return;
    if (uses < 2) {
        // Filled on the canvas, after what was laid before it.
        finish();
        paint(tile, shown, outline());
        return;
    }
    // The part of the tile that is filled is part of what the coverage is:
    // a shape cut by the canvas's edge is kept apart from it whole.
    const QPoint offset = shown.topLeft() - tile.topLeft();
    QByteArray shownKey = key;
    for (const int v : {offset.x(), offset.y(), shown.width(), shown.height()})
        shownKey.append(reinterpret_cast<const char *>(&v), sizeof v);
    auto kept = m_reuse ? m_kept.find(shownKey) : m_kept.end();
    if (kept == m_kept.end()) {
        fill(shown.size(), offset, outline());
        Kept filled = take(shown.size());
        const qint64 bytes = shownKey.size() + filled.bytes();
        if (!m_reuse || m_keptBytes + bytes > MaxKeptBytes) {
            // Laid now, after what was laid before it.
            finish();
            for (int row = 0; row < filled.height(); ++row)
                layRow(filled, row, shown.topLeft());
            return;
        }
        kept = m_kept.emplace(shownKey, std::move(filled)).first;
        m_keptBytes += bytes;
    }
    m_pending.append(Pending {&kept->second, shown.topLeft()});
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
}

void CoverageTiles::paint(const QRect &tile, const QRect &shown, const QPainterPath &outline)
{
    for (Piece &piece : m_pieces) {
        if (!piece.rect.intersects(shown))
            continue;
        if (!piece.painter) {
            piece.image = CanvasPieces::pieceOf(m_canvas, piece.rect);
            if (piece.image.isNull())
                continue;
            piece.painter = std::make_unique<QPainter>(&piece.image);
            piece.painter->setRenderHint(QPainter::Antialiasing, m_antialiased);
        }
        // Translated by whole dots from the tile, as in fill().
        piece.painter->setTransform(QTransform::fromTranslate(tile.left() - piece.rect.left(),
                                                              tile.top() - piece.rect.top()));
        piece.painter->fillPath(outline, Qt::black);
    }
}

void CoverageTiles::layRow(const Kept &kept, int row, const QPoint &at) const
{
    uchar *line = m_bits + qsizetype(at.y() + row) * m_bytesPerLine + at.x();
    for (int s = kept.rows[size_t(row)]; s < kept.rows[size_t(row) + 1]; ++s) {
        const Span &span = kept.spans[size_t(s)];
        if (span.coverage == Full)
            std::memset(line + span.x, 0, size_t(span.length));
        else
            darken(line + span.x, kept.coverage.data() + span.coverage, span.length);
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

CoverageTiles::Kept CoverageTiles::take(const QSize &size)
{
    Kept kept;
    kept.rows.reserve(size_t(size.height()) + 1);
    const int stride = scratchStride(size.width());
    for (int y = 0; y < size.height(); ++y) {
        kept.rows.push_back(int(kept.spans.size()));
        uchar *line = m_scratch.data() + qsizetype(y) * stride;
        uchar *const end = line + size.width();
        const auto partly = [&](uchar *from, uchar *to) {
            if (to > from) {
                kept.spans.push_back(Span {int(from - line), int(to - from), int(kept.coverage.size())});
                kept.coverage.insert(kept.coverage.end(), from, to);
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
                    kept.spans.push_back(Span {int(whole - line), int(p - whole), Full});
                    from = p;
                }
            }
            partly(from, p);
            // Clear for the next shape.
            std::memset(covered, 0, size_t(p - covered));
        }
    }
    kept.rows.push_back(int(kept.spans.size()));
    return kept;
}
