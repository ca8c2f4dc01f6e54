#ifndef SPEEDRESOLUTION_H
#define SPEEDRESOLUTION_H

#include <optional>

class DevParam;

// The arithmetic of the speed and resolution page: the highest line speed,
// the encoder's native resolution with the range it allows the horizontal
// resolution, the resolution an encoder gives in division mode, and the
// 10-dpi steps of the resolution box.
//
// The inputs come from the printer or from the page's fields unchecked
// (pulses per revolution, multiplier, wheel diameter, resolution): every
// product and rounding is formed so that it cannot overflow, and results are
// held within the int range; every result that fits is the plain formula's.
class SpeedResolution
{
public:
    SpeedResolution() = delete;

    struct Range
    {
        int minimum = 0;
        int maximum = 0;
    };
    // How the range bounds 9.9 e and 0.1 e are made integers: half up when
    // the page loads, toward zero when a field is confirmed.
    enum class Rounding { HalfUp, TowardZero };

    // Highest line speed in m/min for a horizontal resolution (dpi) and a
    // vertical resolution code, at the hub's frequency level ("maxSpeed")
    // and the largest grey level of its cartridges.
    static double maxLineSpeed(const DevParam &hub, int resolution, int yDpi);

    // Dots per inch that the encoder gives undivided: pulses x multiplier
    // per revolution over the wheel's circumference (pi taken as 3.14). The
    // product is exact; the diameter is single precision. Infinite or NaN
    // for a diameter that is 0 in single precision.
    static double nativeResolution(int pulses, int multiplier, float diameter);
    // The resolution box's range for a native resolution e: maximum 2400
    // when 9.9 e is above it, else 9.9 e rounded down to a multiple of 10;
    // minimum the next multiple of 10 above 0.1 e when that is above 9, else
    // 10. None for an e that is not finite.
    static std::optional<Range> range(double native, Rounding rounding);

    // The horizontal resolution in division mode: ComEncoder::calcResolution
    // of the division ratio, pulses x multiplier and the diameter; a result
    // beyond the int range is held at its bound (a NaN gives 0).
    static int derivedResolution(int ratio, int pulses, int multiplier, float diameter);

    // The resolution box moves in steps of 10: a multiple of 10 stays, any
    // other value becomes resolution div 10 x 10 + 10, and the largest
    // multiple of 10 of the int range where that would leave it.
    static int nextStep(int resolution);
};

#endif // SPEEDRESOLUTION_H
