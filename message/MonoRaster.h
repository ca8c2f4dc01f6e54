#ifndef MONORASTER_H
#define MONORASTER_H

struct SymbolRecord;

// Our raster of an encoded symbol: one byte per pixel (0 ground, 1 ink;
// swapped by the record's invert), a fractional module scale N in pixels per
// module, and the human-readable text drawn from the record's glyph table.
//
// Geometry, for a symbol of W modules with quiet zones L and R:
// - offsets xo = border + whitespace and yo = border, in pixels;
// - image width int((L + W + R) * P + 0.5) + 2 xo + 1, P = N + 0.05 for
//   PDF417, compact PDF417, QR Code, Data Matrix, MicroPDF417 and Micro QR,
//   else N; the extra column is at the right and stays ground;
// - where the human-readable text would reach past that width (glyphs wider
//   than the symbol, UPC/EAN add-on digits wider than the add-on), the
//   image is widened on either side just enough to hold it, and all the
//   rest moves right by what was added on the left: the symbol stays
//   centred over a line that is wider than it;
// - image height H + 2 yo + t + 1, H = int(height * P + 0.5) for matrix
//   symbols and the record's height in pixels for all others, t the text
//   height; the bars are laid from the bottom, the extra row is at the top;
//   where a UPC/EAN add-on's digits, which stand on its shortened bars, are
//   taller than the room above those bars, the image grows at the top;
// - UPC/EAN digits are drawn in their groups (guard bars reaching into
//   them) where every group keeps to its room (UpceanLayout::Reach);
//   otherwise the main symbol's digits are one line centred under it, as
//   any linear symbol's, and its guard bars stop with the other bars;
// - a module run of c modules at column x is int(c * N + 0.5) pixels wide
//   from xo + int((x + L) * N + 0.5).

// Sizes the image, draws bars, UPC/EAN guards and digit groups, text,
// separators, border and box, then rotates by 0, 90, 180 or 270 degrees
// clockwise into rec.bitmap. Returns 0; 8 with "227: Scale out of range
// (0.01 to 100)" for a module scale it cannot draw at; 9 with "650:
// Insufficient memory for pixel buffer" when the image cannot be had (or
// would exceed 2^28 pixels) and 9 with "658: ..." when the rotated copy
// cannot. Any earlier bitmap of the record is released first.
int plot_mono_raster(SymbolRecord &rec, int rotateAngle);

// One line of text drawn with the record's glyph table.
struct BitmapTextParams
{
    unsigned char *pixels = nullptr; // imageWidth x imageHeight bytes
    int imageWidth = 0;
    int imageHeight = 0;
    const unsigned char *text = nullptr; // Latin-1 bytes
    int length = 0;
    // Aligned to the symbol: anchor is the symbol's centre and the box is the
    // symbol's width. Otherwise (a UPC/EAN digit group) anchor is the left
    // edge of a box of boxWidth pixels.
    bool alignedToSymbol = true;
    int anchor = 0;
    int boxWidth = 0;
    // Aligned to the symbol: its width in modules where that is not the
    // record's whole width (a UPC/EAN main symbol or add-on); 0: the record's.
    int symbolModules = 0;
    int x0 = 0;  // the symbol's left edge; right-hand layouts end at x0 + its width
    int top = 0; // first pixel row of the glyphs
    const SymbolRecord *record = nullptr; // glyphs, scale, stretch, spacing, alignment, invert, width
};

// Lays out and draws the text. Glyphs exist for the bytes 32 to 126; any
// other byte draws nothing but keeps its place. Nothing is drawn outside the
// image. A line (not justified) or digit group that is wider than the symbol
// (its box) at the record's letter spacing is drawn with the largest spacing
// that fits, 0 at least. A line aligned to the symbol whose glyphs are wider
// than the symbol even so is centred on the anchor, unspaced, whatever the
// alignment; plot_mono_raster makes the image wide enough for it. Glyphs
// drawn one to one (stretch 1) keep their width below scale 1 too. A
// spacing below minus a glyph's width is taken as minus that width.
void draw_bitmap_text(const BitmapTextParams &params);

#endif // MONORASTER_H
