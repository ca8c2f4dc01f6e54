#include "editor/SheetRuler.h"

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

int dpiForYDpi(int yDpi)
{
    switch (yDpi) {
    case 0:
        return 600;
    case 6:
    case 7:
        return 150;
    case 8:
    case 9:
        return 100;
    default:
        return 300;
    }
}

} // namespace SheetRuler
