#include "editor/SheetRuler.h"

#include "model/VerticalResolution.h"

namespace SheetRuler {

Mark mark(int mm, double pixelsPerMm, Axis axis)
{
    const bool tenth = mm % 10 == 0;
    const bool fifth = mm % 5 == 0;
    // Below this the 5-mm marks would crowd the ruler.
    const double middleLimit = axis == Axis::Horizontal ? 3.0 : 2.0;

    Mark result;
    if (tenth)
        result.tick = Tick::Long;
    else if (fifth)
        result.tick = pixelsPerMm > middleLimit ? Tick::Middle : Tick::None;
    else
        result.tick = pixelsPerMm > 5.0 ? Tick::Short : Tick::None;
    result.number = tenth || (fifth && pixelsPerMm > 10.0);
    return result;
}

int numberStep(double pixelsPerMm, double labelPixels)
{
    // Far beyond any sheet: the loop ends even for a vanishing zoom.
    const int kLongest = 1000000;
    int step = pixelsPerMm > 10.0 ? 5 : 10;
    while (pixelsPerMm > 0.0 && step * pixelsPerMm < labelPixels && step < kLongest) {
        // The next of 5, 10, 20, 50, 100, 200, 500, ...: from 10 on each a
        // multiple of 10, so every number stays on a long mark.
        int decade = 1;
        while (step >= decade * 10)
            decade *= 10;
        const int lead = step / decade;
        step = lead == 1 ? 2 * decade : lead == 2 ? 5 * decade : 10 * decade;
    }
    return step;
}

int dpiForYDpi(int yDpi)
{
    return VerticalResolution::of(yDpi).sheetDpi;
}

} // namespace SheetRuler
