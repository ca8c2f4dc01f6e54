#ifndef ELEMENTLIMITS_H
#define ELEMENTLIMITS_H

#include "model/ComPrintMap.h"

#include <QSize>

// What an element may be, from what any printer can print at all (the
// largest sheet of every model, ComPrintMap) and from the ranges the
// editor's pages offer. Nothing beyond these can come from the editor, only
// from a damaged or hostile message file or printer reply, where a single
// member could otherwise cost seconds and gigabytes to draw. The elements
// refuse such a member the way they refuse a mistyped one (the field keeps
// its value), and draw no image larger than the largest sheet (they give a
// null image instead), so the editor, the message document and whoever
// renders a message all get the same bounds.
class ElementLimits
{
public:
    // Font pixel size of text elements and of a barcode's human-readable
    // line: the text pages offer 5 up to the sheet height + 100.
    static constexpr int MinPixelSize = 5;
    static constexpr int MaxPixelSize = ComPrintMap::LargestSheetHeight + 100;
    // Absolute letter spacing of text elements, as the text pages offer it.
    static constexpr int MinLetterSpace = -100;
    static constexpr int MaxLetterSpace = 100;
    // Character cells of a variable-text element: as many of the narrowest
    // cell (5 dots) as the widest sheet holds.
    static constexpr int MaxCells = ComPrintMap::LargestSheetWidth / 5;
    // Character cells the editor's pages offer for a field, a data-file or
    // barcode text element and a barcode's field part.
    static constexpr int MinOfferedCells = 1;
    static constexpr int MaxOfferedCells = 999;
    // Dots of an element's image, after its rotation: the largest sheet.
    static constexpr qint64 MaxImagePixels =
        qint64(ComPrintMap::LargestSheetWidth) * ComPrintMap::LargestSheetHeight;
    // Side of a barcode logo in pixels: the logo is drawn into a QR Code,
    // a square, which fits the sheet only up to the largest sheet height.
    static constexpr int MaxLogoSide = ComPrintMap::LargestSheetHeight;

    static bool pixelSizeFits(int size) { return size >= MinPixelSize && size <= MaxPixelSize; }
    static bool letterSpaceFits(int space) { return space >= MinLetterSpace && space <= MaxLetterSpace; }
    static bool cellsFit(int cells) { return cells <= MaxCells; }
    // Whether an image of size, turned clockwise by degrees as every element
    // turns its image (the bounding image of the turned one), has at most
    // MaxImagePixels dots. An empty size fits.
    static bool imageFits(const QSize &size, int degrees);
    // The same for an image of width x height given in 64 bits.
    static bool imageFits(qint64 width, qint64 height, int degrees);
};

#endif // ELEMENTLIMITS_H
