#ifndef SYMBOLRECORD_H
#define SYMBOLRECORD_H

#include <zint.h>

#include <memory>

// The barcode library owns the encoding; this layer adds what the printer
// needs around it: a few fields of our own beside the library's record, our
// own symbology numbers 201-204, and a one-byte-per-pixel raster drawn at a
// fractional module scale with bitmap-font text (see MonoRaster.h).
//
// Nothing here is shared between records, so two threads may encode at the
// same time as long as each uses its own record: nor does the library share
// anything between records in the calls made here (see ComMZint.h). Never
// call its file output (ZBarcode_Print and the functions that print or read
// files) from here: it switches the process's locale while it writes.

// Frees a library record through the library, whatever path drops it.
struct ZintSymbolDeleter
{
    void operator()(zint_symbol *symbol) const { ZBarcode_Delete(symbol); }
};
using ZintSymbolPtr = std::unique_ptr<zint_symbol, ZintSymbolDeleter>;

// Our symbology numbers and the variants they become (SymbolRecord::variant).
namespace SymbolVariant {
constexpr int None = 0;
constexpr int Ean13Plain = 201; // EAN (13) drawn like any linear symbol: no guard bars, one text line
constexpr int Code128A = 202;   // Code 128 (20) held in code set A
constexpr int Code128B = 203;   // ... in code set B
constexpr int Code128C = 204;   // ... in code set C (digit pairs)
} // namespace SymbolVariant

// The library's record and our fields beside it. A plain record in the
// library's own manner: the encode and raster functions below read and fill
// it; the caller sets the inputs before encoding and reads the outputs after.
struct SymbolRecord
{
    // A record with the library's defaults and ours; null when the library
    // cannot allocate its record.
    static std::unique_ptr<SymbolRecord> create();

    // Inputs: symbology, height, whitespace_width, border_width,
    // output_options, option_1..3, input_mode, show_hrt. Outputs: rows,
    // width, encoded_data, row_height, text, errtxt.
    ZintSymbolPtr zint;

    int invert = 0;            // non-zero: ground is 1 and ink is 0
    float moduleScale = 1.0f;  // pixels per module (fractional)
    int stretch = 0;           // text: 0 glyph pixels widened by the module scale, 1 one pixel per glyph pixel
    int glyphWidth = 0;        // pixels of one glyph cell
    int glyphHeight = 0;       // rows of one glyph cell
    // 95 glyphs for the bytes 32..126 in code order, each glyphHeight rows of
    // (glyphWidth + 7) / 8 bytes, most significant bit first, 1 = ink. Not
    // owned: it must outlive the encoding.
    const unsigned char *glyphData = nullptr;
    int letterSpacing = 0;     // pixels between glyphs
    int alignment = 0;         // 0 centre, 1 left, 2 right, 3 justified (other values: centre)
    int variant = SymbolVariant::None;

    // Output of the raster: bitmapWidth x bitmapHeight bytes, row by row,
    // after rotation; each byte 1 for ink and 0 for ground (swapped by invert).
    std::unique_ptr<unsigned char[]> bitmap;
    int bitmapWidth = 0;
    int bitmapHeight = 0;

    // Module state as the library stores it; false outside the encoded area.
    bool moduleIsSet(int row, int column) const;
    void releaseBitmap();

private:
    SymbolRecord() = default;
};

// Sets the library symbology and the variant for a symbology number the user
// picked: 201 gives EAN (13) drawn plain, 202-204 Code 128 (20) in one code
// set; any other number is the library's own and clears the variant.
void symbolSetSymbology(SymbolRecord &rec, int symbology);

// True for the 2-D symbologies the program offers, by library number:
// PDF417, compact PDF417, QR Code, Data Matrix, MicroPDF417 and Micro QR
// Code. The raster draws them at a slightly larger module pitch and the
// encoder gives them no human-readable line.
bool symbolIsOffered2D(int librarySymbology);

// Encodes source (length bytes; 0 means up to the first NUL, as the library
// takes it) and draws it with our raster at rotateAngle (0, 90, 180, 270).
// Returns the library's codes: 0 success, 1-4 warnings (the symbol is drawn),
// 5 and above errors (no bitmap). The text is in rec.zint->errtxt.
int symbolEncodeAndBuffer(SymbolRecord &rec, const unsigned char *source, int length, int rotateAngle);

// Draws an encoded record: checks the rotation and the dotted option, then
// runs the raster. Returns 0 or an error code with its text.
int symbolBuffer(SymbolRecord &rec, int rotateAngle);

// Writes "Warning "/"Error " and message into the library's error text (as the
// library itself words its results) and returns result.
int symbolSetError(zint_symbol &symbol, int result, const char *message);

// Diagnostics for a console: the build date and time of this layer, and its version.
void symbolPrintBuildTime();
void symbolPrintVersion();

#endif // SYMBOLRECORD_H
