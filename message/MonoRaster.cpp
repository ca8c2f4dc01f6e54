#include "message/MonoRaster.h"

#include "message/ElementLimits.h"
#include "message/SymbolRecord.h"
#include "message/UpceanLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kGlyphCount = 95;           // bytes 32..126
constexpr int kMaxRows = int(sizeof zint_symbol::row_height / sizeof zint_symbol::row_height[0]);
constexpr int kMaxColumns = int(sizeof zint_symbol::encoded_data[0]) * 8;

// int(v + 0.5) as the geometry rounds (truncating, so -13.5 gives -13),
// kept inside int for any input.
int roundPixels(double v)
{
    return int(std::max(-1e9, std::min(1e9, std::trunc(v + 0.5))));
}

int clampToInt(double v)
{
    return int(std::max(-1e9, std::min(1e9, std::floor(v))));
}

bool isMainKind(int kind)
{
    return kind == 6 || kind == 8 || kind == 12 || kind == 13;
}

// The image being drawn, with rectangles clipped to it.
struct Canvas
{
    unsigned char *pixels = nullptr;
    int width = 0;
    int height = 0;
    unsigned char ink = 1;

    // Columns [x, x + w) of the rows [y, y + h), counted from the top.
    void fill(long long x, long long w, long long y, long long h) const
    {
        const long long x1 = std::max(0LL, x);
        const long long x2 = std::min<long long>(width, x + w);
        const long long y1 = std::max(0LL, y);
        const long long y2 = std::min<long long>(height, y + h);
        for (long long r = y1; r < y2; ++r) {
            if (x1 < x2)
                std::memset(pixels + r * width + x1, ink, size_t(x2 - x1));
        }
    }
    // The same, for rows whose distances above the bottom edge are [lower, lower + h).
    void fillUp(long long x, long long w, long long lower, long long h) const
    {
        fill(x, w, height - lower - h, h);
    }
    // Lays the ink of line (one image row, ground elsewhere) over columns
    // [from, to) of the rows [lower, lower + h) above the bottom edge, keeping
    // ink already there. One pass per row instead of one fill per bar.
    void stamp(const unsigned char *line, int from, int to, long long lower, long long h) const
    {
        const long long y1 = std::max(0LL, height - lower - h);
        const long long y2 = std::min<long long>(height, height - lower);
        for (long long r = y1; r < y2; ++r) {
            unsigned char *row = pixels + r * width;
            int x = from;
            for (; x + 8 <= to; x += 8) { // eight pixels a step
                std::uint64_t have = 0;
                std::uint64_t add = 0;
                std::memcpy(&have, row + x, 8);
                std::memcpy(&add, line + x, 8);
                have = ink ? (have | add) : (have & add);
                std::memcpy(row + x, &have, 8);
            }
            for (; x < to; ++x)
                row[x] = ink ? (row[x] | line[x]) : (row[x] & line[x]);
        }
    }
    void set(long long x, long long y) const
    {
        if (x >= 0 && x < width && y >= 0 && y < height)
            pixels[y * width + x] = ink;
    }
};

// The record's text (UTF-8) as Latin-1: 0xC2 b gives b, 0xC3 b gives b + 64,
// any other byte from 0x80 up is dropped, and so is a lead byte with nothing
// after it.
std::string textToLatin1(const zint_symbol &s)
{
    const unsigned char *text = s.text;
    const size_t length = strnlen(reinterpret_cast<const char *>(text), sizeof s.text);
    std::string out;
    for (size_t i = 0; i < length; ++i) {
        const unsigned char b = text[i];
        if (b < 0x80) {
            out += char(b);
        } else if ((b == 0xC2 || b == 0xC3) && i + 1 < length) {
            ++i;
            out += char(b == 0xC2 ? text[i] : (text[i] + 64) & 0xFF);
        }
    }
    return out;
}

void drawGlyph(const BitmapTextParams &p, const Canvas &canvas, int x, unsigned char byte)
{
    const SymbolRecord &rec = *p.record;
    if (byte < 32 || (byte >= 0x80 && byte <= 0xA0))
        return;
    const int index = byte <= 127 ? byte - 32 : byte - 66;
    // The table holds 32..126 only: 127 and 0xA1 up have no glyph.
    if (index >= kGlyphCount || x < 0 || p.top < 0)
        return;
    const int gw = rec.glyphWidth;
    const int gh = rec.glyphHeight;
    const int stride = (gw + 7) / 8;
    const unsigned char *glyph = rec.glyphData + size_t(index) * size_t(gh) * size_t(stride);
    const double n = rec.moduleScale;
    const bool widened = rec.stretch != 1;
    const int dotWidth = roundPixels(n);
    int columns = gw;
    if (widened && x + roundPixels(gw * n) > canvas.width)
        columns = std::min(gw, roundPixels((canvas.width - x) / n));
    for (int r = 0; r < gh && p.top + r < canvas.height; ++r) {
        for (int k = 0; k < columns; ++k) {
            if (!(glyph[r * stride + k / 8] & (0x80 >> (k % 8))))
                continue;
            if (widened)
                canvas.fill(x + roundPixels(k * n), dotWidth, p.top + r, 1);
            else
                canvas.set(x + k, p.top + r);
        }
    }
}

struct RowLayout
{
    std::vector<int> start;  // pixels above the symbol's bottom edge, in drawing order (last row first)
    std::vector<int> height; // pixels
};

// Rows from the bottom up: the library's last row first. A row of height 0
// shares what the rows with a height leave of the symbol's height.
// Positions accumulate as real numbers; matrix rows are scaled by n.
RowLayout layRows(const zint_symbol &s, int rows, bool matrix, double n)
{
    double fixed = 0.0;
    int shared = 0;
    for (int y = 0; y < rows; ++y) {
        if (s.row_height[y] != 0.0f)
            fixed += s.row_height[y];
        else
            ++shared;
    }
    const double largeBar = shared ? (double(s.height) - fixed) / shared : 0.0;
    RowLayout layout;
    double position = 0.0;
    for (int k = 0; k < rows; ++k) {
        const int y = rows - 1 - k;
        const double rowHeight = s.row_height[y] != 0.0f ? double(s.row_height[y]) : largeBar;
        if (matrix) {
            layout.start.push_back(clampToInt(position * n));
            layout.height.push_back(clampToInt(std::ceil(rowHeight * n)));
        } else {
            const int start = clampToInt(position);
            layout.start.push_back(start);
            layout.height.push_back(clampToInt(position + rowHeight) - start);
        }
        position += rowHeight;
    }
    return layout;
}

// Copies the image turned clockwise by angle into out (width and height swapped for 90 and 270).
void rotate(const unsigned char *in, int w, int h, int angle, unsigned char *out)
{
    for (int r = 0; r < h; ++r) {
        for (int c = 0; c < w; ++c) {
            const unsigned char v = in[size_t(r) * w + c];
            switch (angle) {
            case 90: out[size_t(c) * h + (h - 1 - r)] = v; break;
            case 180: out[size_t(h - 1 - r) * w + (w - 1 - c)] = v; break;
            default: out[size_t(w - 1 - c) * h + r] = v; break; // 270
            }
        }
    }
}

// Where draw_bitmap_text puts the glyphs of a line: glyph i at start + i
// advance, the last one at `last` when it sits apart (a justified line's
// right end). Worked out in 64 bits: the letter spacing comes unchecked from
// message files, and any int sum of it could overflow.
struct TextPlacement
{
    long long start = 0;
    long long advance = 0;
    bool lastApart = false;
    long long last = 0;
    long long glyphPixels = 0; // columns one glyph can ink from its x

    long long x(int i, int n) const { return (lastApart && i == n - 1) ? last : start + i * advance; }
};

TextPlacement placeText(const BitmapTextParams &p)
{
    const SymbolRecord &rec = *p.record;
    const int n = p.length;
    const double scale = rec.moduleScale;
    const long long gw = rec.glyphWidth;
    const bool oneToOne = rec.stretch == 1 && scale > 1.0;
    // A glyph drawn one to one is gw pixels wide at any scale: below scale 1
    // its cell stays gw, or the glyphs would overlap.
    const long long a = rec.stretch == 1 && scale < 1.0 ? gw : roundPixels(gw * scale);
    const long long pitch = oneToOne ? gw : a;
    const int symbolModules = p.symbolModules > 0 ? p.symbolModules : rec.zint->width;
    const long long b = p.alignedToSymbol ? roundPixels(symbolModules * scale) : p.boxWidth;
    const int alignment = rec.alignment >= 0 && rec.alignment <= 3 ? rec.alignment : 0;
    const bool justified = p.alignedToSymbol && alignment == 3;

    TextPlacement place;
    // A widened glyph's last column is int(N + 0.5) pixels from int((gw - 1) N + 0.5).
    const long long widenedInk = roundPixels((gw - 1) * scale) + roundPixels(scale);
    place.glyphPixels = rec.stretch == 1 ? gw : std::max(a, widenedInk);

    // A line (or a UPC/EAN digit group) wider than its symbol (its box) at
    // its letter spacing has its spacing narrowed until it fits, down to
    // none, and kept where it fits. A justified line spaces itself.
    // A spacing below minus a glyph (only a message file holds one) stacks
    // the glyphs rather than running them backwards off the image.
    long long g = std::max<long long>(rec.letterSpacing, -pitch);
    if (!justified && n > 1 && g > 0 && pitch * n + g * (n - 1) > b)
        g = std::max(0LL, std::min(g, (b - pitch * n) / (n - 1)));

    // Glyphs wider than the symbol even so: the line is centred under the
    // symbol whatever its alignment, and the raster widens the image to
    // hold it (no glyph is cut at the image's edges).
    const long long lineWidth = justified ? pitch * n : pitch * n + g * (n - 1);
    if (p.alignedToSymbol && lineWidth > b) {
        place.advance = pitch + (justified ? 0 : g);
        place.start = p.anchor - lineWidth / 2;
        return place;
    }

    if (oneToOne) {
        // One pixel per glyph pixel.
        const long long width = n * (gw + g) - g;
        place.advance = gw + g;
        const long long left = p.alignedToSymbol ? std::max(0LL, p.anchor - b / 2) : p.anchor;
        switch (alignment) {
        case 1: place.start = left; break;
        case 2: place.start = p.alignedToSymbol ? p.x0 + b - width : p.anchor + p.boxWidth - width; break;
        case 3:
            place.start = left;
            place.lastApart = true;
            place.last = place.start + b - gw;
            place.advance = n > 1 ? (place.last - place.start) / (n - 1) : 0;
            break;
        default: place.start = (p.alignedToSymbol ? p.anchor : p.anchor + p.boxWidth / 2) - width / 2; break;
        }
    } else if (!p.alignedToSymbol) {
        // Digit groups: from the box's left edge.
        place.start = p.anchor;
        place.advance = a + g;
    } else if (alignment == 3) {
        const long long spread = n > 1 ? std::max(0LL, (b - roundPixels(gw * scale * n)) / (n - 1)) : 0;
        place.start = std::max(0LL, p.anchor - b / 2);
        place.advance = a + spread;
        place.lastApart = true;
        place.last = p.x0 + b - a;
    } else {
        const long long width = (a + g) * n - g;
        switch (alignment) {
        case 1: place.start = p.anchor - b / 2; break;
        case 2: place.start = p.anchor + (b - b / 2) - width; break;
        default: place.start = p.anchor - width / 2; break;
        }
        place.start = std::max(0LL, place.start);
        place.advance = a + g;
    }
    return place;
}

// The columns [first, second) the glyphs of a line may ink, as placed by
// placeText(), the image's edges aside.
std::pair<long long, long long> textColumns(const BitmapTextParams &p)
{
    const int n = p.length;
    if (n <= 0 || !p.text || !p.record->glyphData || p.record->glyphWidth <= 0 || p.record->glyphHeight <= 0)
        return {0, 0};
    const TextPlacement place = placeText(p);
    long long first = place.x(0, n);
    long long last = first;
    for (int i : {n - 2, n - 1}) {
        if (i > 0) {
            first = std::min(first, place.x(i, n));
            last = std::max(last, place.x(i, n));
        }
    }
    return {first, last + place.glyphPixels};
}

// One piece of the human-readable text and how high it stands: the rows
// between its glyph cells and the image's bottom edge.
struct TextLine
{
    BitmapTextParams params;
    int bottom = 0;
};

// A UPC/EAN add-on's bars in the bottom row of a row drawn `lower` rows
// above the image's bottom, rowPixels tall: UPC's stop 8 rows lower; EAN's
// are 3 rows shorter and start 5 rows lower, into the text area. The rows
// they fill, as {lower edge, height}.
std::pair<int, int> addonBarRows(int kind, int lower, int rowPixels)
{
    if (kind == 12 || kind == 6)
        return {lower, std::max(1, rowPixels - 8)};
    return {lower - 5, std::max(1, rowPixels - 3)};
}

// The add-on of a UPC/EAN symbol as its digits need it: its first bar's
// left edge x in pixels (as the bars are placed before any widening), its
// width in modules, the lower edge and top of its bars in rows above the
// image's bottom.
struct AddonBars
{
    bool present = false;
    int x = 0;
    int modules = 0;
    int lower = 0;
    int top = 0;
};

// The digit groups of a UPC/EAN main symbol whose left edge is x0.
std::vector<TextLine> digitGroups(const SymbolRecord &rec, const UpceanLayout &layout, int x0)
{
    const zint_symbol &s = *rec.zint;
    const double n = rec.moduleScale;
    const int textLength = std::min(layout.mainDigits,
                                    int(strnlen(reinterpret_cast<const char *>(s.text), sizeof s.text)));
    std::vector<TextLine> lines;
    TextLine line;
    line.params.x0 = x0;
    line.params.record = &rec;
    line.params.alignedToSymbol = false;
    for (int i = 0; i < layout.groupCount; ++i) {
        const UpceanLayout::TextGroup &group = layout.groups[i];
        line.params.text = s.text + std::min(group.first, textLength);
        line.params.length = std::max(0, std::min(group.length, textLength - group.first));
        line.params.anchor = x0 + roundPixels(group.anchor * n);
        line.params.boxWidth = roundPixels(group.box * n);
        lines.push_back(line);
    }
    return lines;
}

// True when every digit group stays in its room: the groups between the
// guards in their boxes, the single digits outside them clear of their
// guard. Where one does not, its digits would run into the next group's or
// under a guard bar, and the line could not be read.
bool groupsKeepToTheirRooms(const std::vector<TextLine> &groups, const UpceanLayout &layout, int x0, double n)
{
    for (size_t i = 0; i < groups.size() && i < size_t(layout.groupCount); ++i) {
        const BitmapTextParams &p = groups[i].params;
        const std::pair<long long, long long> columns = textColumns(p);
        if (columns.second <= columns.first)
            continue;
        const UpceanLayout::TextGroup &group = layout.groups[i];
        const long long guard = x0 + roundPixels(group.guard * n);
        switch (group.reach) {
        case UpceanLayout::Reach::Leftwards:
            if (columns.second > guard)
                return false;
            break;
        case UpceanLayout::Reach::Rightwards:
            if (columns.first < guard)
                return false;
            break;
        case UpceanLayout::Reach::Box:
            if (columns.first < p.anchor || columns.second > p.anchor + p.boxWidth)
                return false;
            break;
        }
    }
    return true;
}

// One line aligned to `modules` modules from x0 (0: the record's width),
// centred on them as the line under a linear symbol is.
TextLine alignedLine(const SymbolRecord &rec, const unsigned char *text, int length, int x0, int modules)
{
    TextLine line;
    line.params.record = &rec;
    line.params.text = text;
    line.params.length = length;
    line.params.alignedToSymbol = true;
    line.params.symbolModules = modules;
    line.params.x0 = x0;
    line.params.anchor = x0 + roundPixels(((modules > 0 ? modules : rec.zint->width) / 2) * rec.moduleScale);
    return line;
}

// Moves an aligned line sideways by dx pixels (its anchor and left edge: a
// line wider than its symbol is centred on its anchor).
void shiftLine(TextLine &line, long long dx)
{
    line.params.anchor = int(line.params.anchor + dx);
    line.params.x0 = int(line.params.x0 + dx);
}

// The human-readable text in the pieces draw_bitmap_text draws, for a
// symbol whose left edge (past the quiet zone and composite offset) is x0
// and whose glyph cells are gh rows tall. latin1 must outlive the pieces.
//
// Any symbol but UPC/EAN: one line centred under it. UPC/EAN: the digit
// groups where every group keeps to its room; where one does not (digits
// wider than their box at spacing 0: a small line width, a large font),
// drawing them grouped would lay digits over digits or under guard bars,
// so the main symbol's digits are drawn as one line centred under it
// instead, widening the image as any line wider than its symbol does, and
// its guard bars stop with the other bars (plainDigits tells the caller).
// That line keeps left of an EAN add-on, whose bars reach into the text.
// An add-on's digits stand on its shortened bars, aligned over them as a
// line is under its symbol (never left of the add-on's first bar, for the
// main symbol's bars reach higher), or on the top band of a bind or box
// that lies over them too low for them to fit under it.
std::vector<TextLine> humanReadableLines(const SymbolRecord &rec, const UpceanLayout &layout,
                                         const std::string &latin1, int x0, int gh, const AddonBars &addon,
                                         int bandBottom, int bandTop, bool &plainDigits)
{
    const zint_symbol &s = *rec.zint;
    const double n = rec.moduleScale;
    plainDigits = false;
    if (!isMainKind(layout.kind)) {
        return {alignedLine(rec, reinterpret_cast<const unsigned char *>(latin1.data()), int(latin1.size()), x0, 0)};
    }
    const int textLength = int(strnlen(reinterpret_cast<const char *>(s.text), sizeof s.text));
    const int mainLength = std::min(layout.mainDigits, textLength);
    std::vector<TextLine> lines = digitGroups(rec, layout, x0);
    if (!groupsKeepToTheirRooms(lines, layout, x0, n)) {
        plainDigits = true;
        const int mainModules = layout.mainWidth - layout.compositeOffset;
        lines = {alignedLine(rec, s.text, mainLength, x0, mainModules)};
        const std::pair<long long, long long> columns = textColumns(lines.front().params);
        if (addon.present && addon.lower < gh && columns.second > addon.x)
            shiftLine(lines.front(), addon.x - columns.second);
    }
    if (addon.present && layout.hasAddon && mainLength + 1 < textLength) {
        TextLine digits = alignedLine(rec, s.text + mainLength + 1, textLength - mainLength - 1, addon.x,
                                      addon.modules);
        const std::pair<long long, long long> columns = textColumns(digits.params);
        if (columns.second > columns.first && columns.first < addon.x)
            shiftLine(digits, addon.x - columns.first);
        // Never below the image's bottom edge (EAN bars of a few rows, a tiny font).
        digits.bottom = std::max(0, addon.top);
        if (bandBottom >= 0 && addon.top + gh > bandBottom)
            digits.bottom = bandTop;
        lines.push_back(digits);
    }
    return lines;
}

} // namespace

void draw_bitmap_text(const BitmapTextParams &p)
{
    const SymbolRecord &rec = *p.record;
    const int n = p.length;
    if (n <= 0 || !p.text || !rec.glyphData || rec.glyphWidth <= 0 || rec.glyphHeight <= 0)
        return;
    const Canvas canvas {p.pixels, p.imageWidth, p.imageHeight, static_cast<unsigned char>(rec.invert ? 0 : 1)};
    const TextPlacement place = placeText(p);
    for (int i = 0; i < n; ++i) {
        const long long x = place.x(i, n);
        // A glyph that starts outside the image has nothing to draw.
        if (x >= 0 && x < canvas.width)
            drawGlyph(p, canvas, int(x), p.text[i]);
    }
}

int plot_mono_raster(SymbolRecord &rec, int rotateAngle)
{
    rec.releaseBitmap();
    zint_symbol &s = *rec.zint;
    const double n = rec.moduleScale;
    if (!(n >= 0.01 && n <= 100.0))
        return symbolSetError(s, ZINT_ERROR_INVALID_OPTION, "227: Scale out of range (0.01 to 100)");

    const int rows = std::max(0, std::min(s.rows, kMaxRows));
    const int width = std::max(0, std::min(s.width, kMaxColumns));
    const bool matrix = ZBarcode_Cap(s.symbology, ZINT_CAP_DOTTY) != 0;
    const UpceanLayout layout = upceanLayout(rec);
    const bool mainKind = isMainKind(layout.kind);
    const int left = layout.quietLeft;
    const int right = layout.quietRight;

    const int gh = std::max(0, rec.glyphHeight);
    const bool textShown = s.show_hrt && s.text[0];
    const int t = textShown ? gh : (layout.kind != 0 ? gh / 2 : 0);
    const double xo = double(s.border_width) + double(s.whitespace_width);
    const double yo = s.border_width;

    const double p = symbolIsOffered2D(s.symbology) ? n + 0.05 : n;
    const double symbolHeight = matrix ? std::floor(double(s.height) * p + 0.5) : std::floor(double(s.height));
    const double symbolImageWidth = std::floor((left + width + right) * p + 0.5) + 2 * xo + 1;
    const double h = symbolHeight + 2 * yo + t + 1;
    if (!(symbolImageWidth >= 1 && h >= 1))
        return symbolSetError(s, ZINT_ERROR_ENCODING_PROBLEM, "650: Insufficient memory for pixel buffer");
    // Turning by quarter turns keeps the number of dots.
    if (!ElementLimits::imageFits(qint64(symbolImageWidth), qint64(h), 0))
        return symbolSetError(s, ZINT_ERROR_INVALID_OPTION, "1021: Symbol larger than the largest sheet");

    const int base = t + int(yo); // bottom edge of the symbol, pixels above the image's bottom
    const RowLayout rowLayout = layRows(s, rows, matrix, n);
    const bool bind = s.output_options & BARCODE_BIND;
    const bool box = s.output_options & BARCODE_BOX;
    const int border = s.border_width;
    const int scaledHeight = matrix ? roundPixels(double(s.height) * n) : int(symbolHeight);

    // A UPC/EAN add-on: its bars in the bottom row, past the main symbol.
    AddonBars addon;
    if (mainKind && rows > 0) {
        int first = -1;
        int end = 0;
        for (int x = std::max(0, layout.mainWidth); x < width; ++x) {
            if (rec.moduleIsSet(rows - 1, x)) {
                first = first < 0 ? x : first;
                end = x + 1;
            }
        }
        if (first >= 0) {
            const std::pair<int, int> bars = addonBarRows(layout.kind, base + rowLayout.start[0], rowLayout.height[0]);
            addon.present = true;
            addon.x = int(xo) + roundPixels((first + left) * n);
            addon.modules = end - first;
            addon.lower = bars.first;
            addon.top = bars.first + bars.second;
        }
    }

    // The human-readable text, placed in the image as sized for the symbol.
    // Where its glyphs would leave that image (a line wider than its
    // symbol, add-on digits wider than the add-on or taller than the room
    // above its bars), the image grows to hold them: what is added on the
    // left moves everything else right; what is added at the top moves
    // nothing, for all is placed from the bottom.
    const std::string latin1 = textShown && !mainKind ? textToLatin1(s) : std::string();
    const int unshiftedX0 = int(xo) + roundPixels((layout.compositeOffset + left) * n);
    const bool band = border > 0 && (bind || box);
    std::vector<TextLine> textLines;
    bool plainDigits = false;
    if (textShown) {
        textLines = humanReadableLines(rec, layout, latin1, unshiftedX0, gh, addon,
                                       band ? t + border + scaledHeight : -1, t + 2 * border + scaledHeight,
                                       plainDigits);
    }
    long long textLeft = 0;
    long long textRight = 0;
    long long textTop = 0;
    for (const TextLine &line : textLines) {
        const std::pair<long long, long long> columns = textColumns(line.params);
        if (columns.second > columns.first) {
            textLeft = std::min(textLeft, columns.first);
            textRight = std::max(textRight, columns.second);
            textTop = std::max(textTop, qint64(line.bottom) + gh);
        }
    }
    const long long widenLeft = -textLeft;
    const long long widenRight = std::max(0LL, textRight - qint64(symbolImageWidth));
    const long long w = qint64(symbolImageWidth) + widenLeft + widenRight;
    const long long grownHeight = std::max(qint64(h), textTop);
    if (!ElementLimits::imageFits(w, grownHeight, 0))
        return symbolSetError(s, ZINT_ERROR_INVALID_OPTION, "1021: Symbol larger than the largest sheet");

    const int imageWidth = int(w);
    const int imageHeight = int(grownHeight);
    const size_t size = size_t(imageWidth) * size_t(imageHeight);
    std::unique_ptr<unsigned char[]> pixels(new (std::nothrow) unsigned char[size]);
    if (!pixels)
        return symbolSetError(s, ZINT_ERROR_ENCODING_PROBLEM, "650: Insufficient memory for pixel buffer");
    const unsigned char ink = rec.invert ? 0 : 1;
    std::memset(pixels.get(), ink ^ 1, size);
    const Canvas canvas {pixels.get(), imageWidth, imageHeight, ink};

    const int xOffset = int(xo) + int(widenLeft);

    // Bars, row by row from the bottom: each row's bars are laid into one
    // pixel line that is then stamped over the row's height. In the bottom
    // row of a UPC/EAN symbol the add-on's bars stop lower, leaving room above them.
    std::vector<unsigned char> lineBuffer(static_cast<size_t>(imageWidth));
    const Canvas line {lineBuffer.data(), imageWidth, 1, ink};
    for (int k = 0; k < rows; ++k) {
        const int y = rows - 1 - k;
        const int lower = base + rowLayout.start[k];
        const int rowPixels = rowLayout.height[k];
        std::fill(lineBuffer.begin(), lineBuffer.end(), static_cast<unsigned char>(ink ^ 1));
        int from = imageWidth;
        int to = 0;
        for (int x = 0; x < width;) {
            if (!rec.moduleIsSet(y, x)) {
                ++x;
                continue;
            }
            int run = 1;
            while (x + run < width && rec.moduleIsSet(y, x + run))
                ++run;
            const int px = xOffset + roundPixels((x + left) * n);
            const int pw = roundPixels(run * n);
            if (k == 0 && mainKind && x >= layout.mainWidth) {
                const std::pair<int, int> bars = addonBarRows(layout.kind, lower, rowPixels);
                canvas.fillUp(px, pw, bars.first, bars.second);
            } else {
                line.fill(px, pw, 0, 1);
                from = std::min(from, std::max(0, px));
                to = std::max(to, std::min(imageWidth, px + pw));
            }
            x += run;
        }
        canvas.stamp(lineBuffer.data(), from, to, lower, rowPixels);
    }

    const int x0 = xOffset + roundPixels((layout.compositeOffset + left) * n);
    const int moduleWidth = roundPixels(n);

    // Guard bars reach below the bars, into the upper half of the digits
    // (not where the digits are one line: they would cross it).
    if (mainKind && t > 0 && !plainDigits) {
        const int descent = textShown ? t / 2 : t;
        std::vector<int> guards;
        switch (layout.kind) {
        case 6: guards = {0, 2, 46, 48, 50}; break;
        case 8: guards = {0, 2, 32, 34, 64, 66}; break;
        case 13: guards = {0, 2, 46, 48, 92, 94}; break;
        default: // UPC-A: the first and last digits' bars too
            for (int m = 0; m < 95; ++m) {
                if ((m <= 10 || m >= 85) && rec.moduleIsSet(rows - 1, layout.compositeOffset + m))
                    guards.push_back(m);
            }
            guards.push_back(46);
            guards.push_back(48);
            break;
        }
        for (int m : guards)
            canvas.fillUp(x0 + roundPixels(m * n), moduleWidth, base - descent, descent);
    }

    for (TextLine &line : textLines) {
        BitmapTextParams &text = line.params;
        text.pixels = pixels.get();
        text.imageWidth = imageWidth;
        text.imageHeight = imageHeight;
        text.top = imageHeight - line.bottom - gh;
        text.anchor += int(widenLeft);
        text.x0 += int(widenLeft);
        draw_bitmap_text(text);
    }

    const bool codablock = s.symbology == BARCODE_CODABLOCKF || s.symbology == BARCODE_HIBC_BLOCKF;

    // Separators between stacked rows: centred on each row boundary as the
    // rows were laid out; Codablock-F's start and stop columns stay clear.
    if (bind && rows > 1 && ZBarcode_Cap(s.symbology, ZINT_CAP_STACKABLE)) {
        const int modules = s.option_3 >= 1 && s.option_3 <= 4 ? s.option_3 : 1;
        const int thickness = roundPixels(modules * n);
        const int sx = xOffset + roundPixels(((codablock ? 11 : 0) + left) * n);
        const int sw = roundPixels((codablock ? width - 24 : width) * n);
        for (int j = 1; j < rows; ++j)
            canvas.fillUp(sx, sw, base + rowLayout.start[j] - thickness / 2, thickness);
    }

    // Border bands above and below the symbol, and the box's sides.
    if (band) {
        // From the symbol's own left edge, the image's unless it was widened for the text.
        const int edge = int(widenLeft);
        const int fullWidth = roundPixels((left + width + right) * n) + 2 * int(xo);
        int bx = edge;
        int bw = fullWidth;
        if (codablock && !box) {
            bx = xOffset + roundPixels(left * n);
            bw = roundPixels(width * n);
        }
        canvas.fillUp(bx, bw, t, border);
        canvas.fillUp(bx, bw, t + border + scaledHeight, border);
        if (box) {
            canvas.fillUp(edge, border, t, 2 * border + scaledHeight);
            canvas.fillUp(edge + fullWidth - border, border, t, 2 * border + scaledHeight);
        }
    }

    if (rotateAngle == 90 || rotateAngle == 180 || rotateAngle == 270) {
        std::unique_ptr<unsigned char[]> turned(new (std::nothrow) unsigned char[size]);
        if (!turned)
            return symbolSetError(s, ZINT_ERROR_ENCODING_PROBLEM, "658: Insufficient memory for pixel buffer");
        rotate(pixels.get(), imageWidth, imageHeight, rotateAngle, turned.get());
        pixels = std::move(turned);
    }
    const bool swapped = rotateAngle == 90 || rotateAngle == 270;
    rec.bitmap = std::move(pixels);
    rec.bitmapWidth = swapped ? imageHeight : imageWidth;
    rec.bitmapHeight = swapped ? imageWidth : imageHeight;
    return 0;
}
