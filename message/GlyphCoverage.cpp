#include "message/GlyphCoverage.h"

#include "message/CanvasPool.h"
#include "message/KeptByKey.h"

#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QRectF>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace {

struct KeyHash
{
    size_t operator()(const QByteArray &key) const { return qHash(key); }
};

QByteArray glyphKey(const QByteArray &font, quint32 glyph, int across, int down)
{
    QByteArray key = font;
    key.append(reinterpret_cast<const char *>(&glyph), sizeof glyph);
    key.append(char(across));
    key.append(char(down));
    return key;
}

// Whole dots below a place on the grid of 1/64 dot, and its fraction.
qint64 wholeDots(qint64 v64)
{
    return v64 >= 0 ? v64 / 64 : -((-v64 + 63) / 64);
}

// What the glyph cache may draw a glyph at a place differently for, along
// each axis: the fraction of a dot (across, it draws the glyph a fraction
// of a dot along; down, it rounds the place to a whole dot), and a place at
// exactly dot 0 of the painter's device, where the engine takes no
// fraction at all (at every other whole dot it adds 1/64 of a dot to stay
// above the lower bound of its step).
constexpr int AtZero = 64;

int variantOf(qint64 v64)
{
    return v64 == 0 ? AtZero : int(v64 - wholeDots(v64) * 64);
}

int fractionOf(int variant)
{
    return variant == AtZero ? 0 : variant;
}

// Across, the glyph cache draws a glyph at one of a few steps of a dot
// (four for a scalable font): every place whose fraction falls within a
// step covers the same dots. A glyph is kept by its step, named by the
// step's first fraction and drawn there; a font whose steps are not known
// yet, by the place's fraction itself. Kept by fraction, a hundred lines
// of letters at 64 dots drew each letter at nearly every 1/64 of a dot:
// most of their time, where four steps a letter do.
//
// The steps are found as the painter shows them, once for each font: one
// of its glyphs drawn at every 1/64 of a dot, and the fractions that draw
// it alike, one after the other, are one step. The glyph is the widest of
// the first that a line asks for: a glyph a dot wide may draw alike at two
// steps, where a wider one's edges fall otherwise at each.
using Steps = std::array<uchar, 64>;

// Fractions taken as they are: each its own step.
Steps eachFractionAlone()
{
    Steps steps {};
    for (int fraction = 0; fraction < 64; ++fraction)
        steps[size_t(fraction)] = uchar(fraction);
    return steps;
}

// Room round a glyph's box for what antialiasing and the glyph cache's
// rounding add.
int marginFor(const QRawFont &font)
{
    return 4 + int(std::ceil(font.pixelSize() / 8));
}

// Glyphs drawn by the painter as the screen draws them, each at its own
// place, fractions of a dot included.
void drawRun(QImage &scratch, const QRawFont &font, const QVector<quint32> &indexes,
             const QVector<QPointF> &positions)
{
    QPainter painter(&scratch);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes(indexes);
    run.setPositions(positions);
    painter.drawGlyphRun(QPointF(0, 0), run);
}

// The steps of font's glyph cache, found by drawing glyph at each fraction
// of a dot, each in a cell of its own away from dot 0; false where the
// glyph covers nothing there.
bool stepsFound(const QRawFont &font, quint32 glyph, Steps *steps)
{
    const QRectF box = font.boundingRect(glyph);
    const int margin = marginFor(font);
    const int left = int(std::floor(box.left())) - margin;
    const int width = int(std::ceil(box.right())) + margin + 1 - left;
    const int top = int(std::floor(box.top())) - margin;
    const int height = int(std::ceil(box.bottom())) + margin + 1 - top;
    if (width <= 0 || height <= 0 || qint64(width) * 64 > 16384)
        return false;
    // Cells from this dot on: the first glyph's place not at dot 0.
    const int lead = std::max(0, 1 + left);
    QImage scratch(lead + width * 64, height, QImage::Format_ARGB32_Premultiplied);
    if (scratch.isNull())
        return false;
    scratch.fill(0xFFFFFFFFu);
    QVector<quint32> indexes(64, glyph);
    QVector<QPointF> positions;
    for (int fraction = 0; fraction < 64; ++fraction)
        positions.append(QPointF(lead + fraction * width - left + fraction / 64.0, -top));
    drawRun(scratch, font, indexes, positions);
    const auto sameAsBefore = [&](int fraction) {
        const size_t bytes = size_t(width) * 4;
        for (int y = 0; y < height; ++y) {
            const uchar *line = scratch.constScanLine(y) + size_t(lead) * 4;
            if (std::memcmp(line + size_t(fraction) * bytes, line + size_t(fraction - 1) * bytes, bytes) != 0)
                return false;
        }
        return true;
    };
    bool inked = false;
    for (int y = 0; y < height && !inked; ++y) {
        const auto *line = reinterpret_cast<const quint32 *>(scratch.constScanLine(y)) + lead;
        inked = std::any_of(line, line + width, [](quint32 dot) { return dot != 0xFFFFFFFFu; });
    }
    if (!inked)
        return false;
    (*steps)[0] = 0;
    for (int fraction = 1; fraction < 64; ++fraction)
        (*steps)[size_t(fraction)] = sameAsBefore(fraction) ? (*steps)[size_t(fraction - 1)] : uchar(fraction);
    return true;
}

// What is found of each font (by fontKey()) once, kept until release().
// Not a QMutex: the thread sanitizer the threads' tests run under cannot
// see Qt's own locking.
template <typename T>
class PerFont
{
public:
    // The value kept for key; where none is, what find() gives (found
    // outside the lock), kept when it gives one.
    template <typename Find>
    std::optional<T> of(const QByteArray &key, Find find)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            const auto it = m_values.find(key);
            if (it != m_values.end())
                return it->second;
        }
        const std::optional<T> found = find();
        if (found) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_values[key] = *found;
        }
        return found;
    }

    void release()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_values.clear();
    }

private:
    std::mutex m_mutex;
    std::unordered_map<QByteArray, T, KeyHash> m_values;
};

PerFont<Steps> &fontSteps()
{
    static PerFont<Steps> instance;
    return instance;
}

// The steps of font, found with the widest of the first glyphs asked for
// where not known yet; each fraction a step of its own where they cannot
// be found (and tried again at the next line).
Steps stepsOf(const QByteArray &key, const QRawFont &font, const QVector<GlyphCoverage::Placed> &glyphs)
{
    const auto find = [&]() -> std::optional<Steps> {
        quint32 widest = 0;
        qreal widestWidth = 0;
        QVector<quint32> tried;
        for (int i = 0; i < glyphs.size() && tried.size() < 16; ++i) {
            if (tried.contains(glyphs.at(i).glyph))
                continue;
            tried.append(glyphs.at(i).glyph);
            const qreal width = font.boundingRect(glyphs.at(i).glyph).width();
            if (width > widestWidth) {
                widestWidth = width;
                widest = glyphs.at(i).glyph;
            }
        }
        Steps steps {};
        if (widestWidth <= 0 || !stepsFound(font, widest, &steps))
            return std::nullopt;
        return steps;
    };
    if (const std::optional<Steps> steps = fontSteps().of(key, find))
        return *steps;
    return eachFractionAlone();
}

// The variant a glyph placed at x64 is kept and drawn by across.
int acrossOf(const Steps &steps, qint64 x64)
{
    const int variant = variantOf(x64);
    return variant == AtZero ? variant : steps[size_t(variant)];
}

// Opaque black over grey at each coverage (rows) and grey (columns) as
// the painter's glyph blend on grey computes it: in 16 bits a channel (each
// 8-bit value times 257), the grey times what the coverage leaves divided
// by 65535 as qt_div_65535 rounds, then back to 8 bits rounded to the
// nearest. (A filled outline is blended in 8 bits, CoverageTiles; the two
// round apart on grey.)
const std::vector<uchar> &blended()
{
    static const std::vector<uchar> table = [] {
        std::vector<uchar> t(256 * 256);
        for (quint64 coverage = 0; coverage < 256; ++coverage) {
            for (quint64 grey = 0; grey < 256; ++grey) {
                const quint64 product = grey * 257 * ((255 - coverage) * 257);
                const quint64 grey16 = (product + (product >> 16) + 0x8000u) >> 16;
                const quint64 rounded = grey16 + 128;
                t[coverage * 256 + grey] = uchar((rounded - (rounded >> 8)) >> 8);
            }
        }
        return t;
    }();
    return table;
}

using Kept = KeptByKey<QByteArray, GlyphCoverage::Shared>;

// What a kept glyph and its key hold of their own: the key's block, the
// glyph with its count of owners, its dots.
qint64 ownBytes(const QByteArray &key, const GlyphCoverage::Covered &covered)
{
    return Kept::allocated(qint64(sizeof(QByteArrayData)) + key.capacity() + 1)
        + Kept::allocated(2 * qint64(sizeof(void *)) + qint64(sizeof(GlyphCoverage::Covered)))
        + Kept::allocated(qint64(covered.dots.capacity()));
}

Kept &kept()
{
    static Kept instance(GlyphCoverage::MaxKeptBytes);
    return instance;
}

// The glyph kept under key; null when none is.
GlyphCoverage::Shared keptGlyph(const QByteArray &key)
{
    GlyphCoverage::Shared covered;
    kept().find(key, &covered);
    return covered;
}

// Whether each font draws in colour, asked of its tables once.
PerFont<bool> &colours()
{
    static PerFont<bool> instance;
    return instance;
}

// A glyph still to be drawn: its index, variants across and down
// (variantOf()) and cell on the scratch.
struct Missing
{
    quint32 glyph = 0;
    int across = 0;
    int down = 0;
    QByteArray key;
    QRect cell;       // on the scratch
    QPoint origin;    // the whole dot its place is cut to, on the scratch
};

// The widest scratch drawn in one go: well within what a painter draws.
constexpr int MaxScratchWidth = 16384;

// Draws the missing glyphs of font each in a cell of its own on white
// scratches, as the painter draws them from its glyph cache, and keeps
// their coverage.
void drawMissing(const QRawFont &font, QVector<Missing> &missing)
{
    // Room round a glyph's box for what antialiasing and the glyph cache's
    // rounding add.
    const int margin = marginFor(font);
    int first = 0;
    while (first < missing.size()) {
        int x = 0;
        int height = 0;
        int last = first;
        for (; last < missing.size(); ++last) {
            Missing &glyph = missing[last];
            const QRectF box = font.boundingRect(glyph.glyph);
            const int left = int(std::floor(std::min<qreal>(box.left(), 0)));
            const int right = int(std::ceil(std::max<qreal>(box.right(), 0))) + 1;
            const int top = int(std::floor(std::min<qreal>(box.top(), 0)));
            const int bottom = int(std::ceil(std::max<qreal>(box.bottom(), 0))) + 1;
            // A glyph at dot 0 is drawn there, alone: what it covers to
            // the left of that dot is off its device anyway.
            const bool atZero = glyph.across == AtZero;
            if (atZero && last > first)
                break;
            const int width = right + margin - (atZero ? 0 : left - margin);
            if (x + width > MaxScratchWidth && last > first)
                break;
            glyph.cell = QRect(x, 0, width, bottom - top + 2 * margin);
            glyph.origin = QPoint(atZero ? 0 : x + margin - left, glyph.down == AtZero ? 0 : margin - top);
            x += width;
            height = std::max(height, glyph.cell.height());
            if (atZero) {
                ++last;
                break;
            }
        }
        // In 32 bits a dot, where the painter blends a glyph in a few
        // instructions a dot (on grey it takes each row through 64 bits and
        // back): opaque black over white at coverage c leaves 255 - c in
        // every channel, exactly, as it does on grey.
        // In memory kept from the scratch before (CanvasPool): a batch is
        // megabytes, and new memory costs more than drawing in it.
        QImage scratch = CanvasPool::filled(QSize(x, height), QImage::Format_ARGB32_Premultiplied, 255);
        if (scratch.isNull())
            return;
        QVector<quint32> indexes;
        QVector<QPointF> positions;
        for (int k = first; k < last; ++k) {
            indexes.append(missing.at(k).glyph);
            positions.append(QPointF(missing.at(k).origin.x() + fractionOf(missing.at(k).across) / 64.0,
                                     missing.at(k).origin.y() + fractionOf(missing.at(k).down) / 64.0));
        }
        drawRun(scratch, font, indexes, positions);
        for (int k = first; k < last; ++k) {
            const Missing &glyph = missing.at(k);
            // The covered dots' box within the cell.
            int left = glyph.cell.right() + 1;
            int right = glyph.cell.left() - 1;
            int top = -1;
            int bottom = -1;
            for (int y = glyph.cell.top(); y <= glyph.cell.bottom(); ++y) {
                const auto *line = reinterpret_cast<const quint32 *>(scratch.constScanLine(y));
                for (int cx = glyph.cell.left(); cx <= glyph.cell.right(); ++cx) {
                    if ((line[cx] & 0xFF) == 255)
                        continue;
                    left = std::min(left, cx);
                    right = std::max(right, cx);
                    if (top < 0)
                        top = y;
                    bottom = y;
                }
            }
            auto covered = std::make_shared<GlyphCoverage::Covered>();
            if (top >= 0) {
                covered->offset = QPoint(left, top) - glyph.origin;
                covered->size = QSize(right - left + 1, bottom - top + 1);
                covered->dots.resize(size_t(covered->size.width()) * size_t(covered->size.height()));
                uchar *out = covered->dots.data();
                for (int y = top; y <= bottom; ++y) {
                    const auto *line = reinterpret_cast<const quint32 *>(scratch.constScanLine(y));
                    for (int cx = left; cx <= right; ++cx)
                        *out++ = uchar(255 - (line[cx] & 0xFF));
                }
            }
            kept().keep(glyph.key, covered, ownBytes(glyph.key, *covered));
        }
        first = last;
    }
}

} // namespace

// Its own identity: the header table holds the file's checksum and dates; a
// font without tables is named by its family. The first font of a request
// that names fallbacks before Qt's own (TextFonts) is named by all of them,
// and is the same font as the first alone.
QByteArray GlyphCoverage::fontKey(const QRawFont &font)
{
    QByteArray key = font.fontTable("head");
    key += font.familyName().section(QLatin1Char(','), 0, 0).toUtf8() + '\0' + font.styleName().toUtf8() + '\0';
    const qreal pixelSize = font.pixelSize();
    const int style[] = {font.weight(), int(font.style()), int(font.hintingPreference())};
    key.append(reinterpret_cast<const char *>(&pixelSize), sizeof pixelSize);
    key.append(reinterpret_cast<const char *>(style), sizeof style);
    return key;
}

QVector<GlyphCoverage::Shared> GlyphCoverage::of(const QRawFont &font, const QVector<Placed> &glyphs)
{
    const QByteArray key = fontKey(font);
    QVector<Shared> covered(glyphs.size());
    QVector<Missing> missing;
    QHash<QByteArray, int> missingAt; // a glyph missing twice is drawn once
    const Steps steps = stepsOf(key, font, glyphs);
    QVector<QByteArray> keys(glyphs.size());
    const auto missingOf = [&](int i) {
        const Placed &placed = glyphs.at(i);
        return Missing {placed.glyph, acrossOf(steps, placed.x64), variantOf(placed.y64), keys.at(i), {}, {}};
    };
    for (int i = 0; i < glyphs.size(); ++i) {
        const Placed &placed = glyphs.at(i);
        keys[i] = glyphKey(key, placed.glyph, acrossOf(steps, placed.x64), variantOf(placed.y64));
        covered[i] = keptGlyph(keys.at(i));
        if (!covered.at(i) && !missingAt.contains(keys.at(i))) {
            missingAt.insert(keys.at(i), missing.size());
            missing.append(missingOf(i));
        }
    }
    if (missing.isEmpty())
        return covered;
    drawMissing(font, missing);
    // Found again, not taken from what was drawn: one glyph of many drawn
    // may already have gone from a full store, and is drawn alone again.
    for (int i = 0; i < glyphs.size(); ++i) {
        if (covered.at(i))
            continue;
        covered[i] = keptGlyph(keys.at(i));
        if (!covered.at(i)) {
            QVector<Missing> alone {missingOf(i)};
            drawMissing(font, alone);
            covered[i] = keptGlyph(keys.at(i));
        }
    }
    return covered;
}

void GlyphCoverage::lay(uchar *canvas, qsizetype bytesPerLine, int width, int height, const Covered &covered,
                        const Placed &at)
{
    if (covered.dots.empty())
        return;
    const qint64 left = wholeDots(at.x64) + covered.offset.x();
    const qint64 top = wholeDots(at.y64) + covered.offset.y();
    if (left >= width || top >= height)
        return;
    const qint64 fromX = std::max<qint64>(0, -left);
    const qint64 toX = std::min<qint64>(covered.size.width(), width - left);
    const qint64 fromY = std::max<qint64>(0, -top);
    const qint64 toY = std::min<qint64>(covered.size.height(), height - top);
    const uchar *table = blended().data();
    for (qint64 y = fromY; y < toY; ++y) {
        const uchar *coverage = covered.dots.data() + y * covered.size.width();
        uchar *dots = canvas + (top + y) * bytesPerLine + left;
        for (qint64 x = fromX; x < toX; ++x)
            dots[x] = table[size_t(coverage[x]) * 256 + dots[x]];
    }
}

qint64 GlyphCoverage::keptBytes()
{
    return kept().bytes();
}

int GlyphCoverage::keptGlyphs()
{
    return kept().count();
}

void GlyphCoverage::release()
{
    kept().clear();
    colours().release();
    fontSteps().release();
}

bool GlyphCoverage::coverable(const QRawFont &font)
{
    return !*colours().of(fontKey(font), [&font] { return std::optional<bool>(drawsInColour(font)); });
}

bool GlyphCoverage::drawsInColour(const QRawFont &font)
{
    // Asked by the tables that say where the pictures are, not by the
    // pictures: a font's table is copied out whole to be asked, and a
    // colour font's bitmaps (CBDT) are some 10 MB, 90 ms to copy, where
    // their locations (CBLC, which every such font has beside them) are
    // 16 KB.
    for (const char *table : {"COLR", "CBLC", "sbix", "SVG "}) {
        if (!font.fontTable(table).isEmpty())
            return true;
    }
    return false;
}
