#ifndef SHEETRULER_H
#define SHEETRULER_H

// The millimetre rulers along the top and left edges of the editing sheet:
// which mark each millimetre gets, and the dots per inch behind them.
namespace SheetRuler {

// The length of a mark: short 6 pixels, middle 10.5, long 15 (the ruler's
// whole depth).
enum class Tick { None, Short, Middle, Long };
enum class Axis { Horizontal, Vertical };

struct Mark
{
    Tick tick = Tick::None;
    bool number = false; // the millimetre is written beside the mark
};

// The mark of millimetre mm (0 upwards) at pixelsPerMm pixels per
// millimetre. Every 10th millimetre has a long mark and its number; every
// 5th a middle mark, dropped when the marks come closer than 3 pixels per
// millimetre on the horizontal ruler (2 on the vertical one); the others a
// short mark while the ruler has more than 5 pixels per millimetre. Above 10
// pixels per millimetre every 5th millimetre is numbered too.
Mark mark(int mm, double pixelsPerMm, Axis axis);

// The millimetres from one number to the next: those mark() numbers (every
// 5th above 10 pixels per millimetre, else every 10th), or, where numbers so
// close would touch, the first of the coarser steps 10, 20, 50, 100, 200,
// 500, ... at which numbers stand at least labelPixels apart.
// labelPixels: the widest number's length along the ruler plus the space
// kept between two numbers.
int numberStep(double pixelsPerMm, double labelPixels);

// Dots per inch across the sheet of the encoder's resolution code "yDpi"
// (VerticalResolution): 0 gives 600, 1-5 give 300, 6-7 give 150, 8-9 give
// 100, any other code 300.
int dpiForYDpi(int yDpi);

} // namespace SheetRuler

#endif // SHEETRULER_H
