#ifndef PRINTMODERULES_H
#define PRINTMODERULES_H

#include <QString>
#include <QtGlobal>

class DevParam;

// The limits of the print mode page's fields. The printed message is
// maxSolCount() dots long and the printer needs maxMiniDelay() millimetres
// after it, so a repeat interval shorter than both is refused. Millimetres
// and dots convert through the encoder's resolution.
//
// Both lengths come from the printer and may be as large as an int holds:
// sums are formed in 64 bits and held to the int range where the encoder
// takes them, so no value from the printer overflows.
class PrintModeRules
{
public:
    PrintModeRules() = delete;

    // Count field: at least 1, at most 65535.
    static constexpr int kMaxCount = 65535;
    // The longest interval in dots (about 5548.63 mm at 300 dpi).
    static constexpr int kMaxIntervalDots = 65535;

    // The shortest interval a field keeps once left, mm:
    // dotsToMm(maxSolCount()) + maxMiniDelay().
    static float fieldMinimum(const DevParam &hub);
    // The longest interval a field keeps once left, mm: dotsToMm(65535).
    static float fieldMaximum(const DevParam &hub);
    // The text an interval field holds once left: its number (0 when it is
    // none) raised to the minimum, then lowered to the maximum, written
    // with 6 significant digits.
    static QString clampInterval(const QString &text, const DevParam &hub);
    // The text the count field holds once left: its integer (0 when it is
    // none) held to 1..65535.
    static QString clampCount(const QString &text);

    // The shortest interval a store accepts, dots: maxSolCount() +
    // maxMiniDelayDots().
    static qint64 minimumDots(const DevParam &hub);
    // Whether a store accepts the interval (equal to the minimum included).
    static bool intervalAccepted(float mm, const DevParam &hub);
    // The minimum of a store in millimetres, as a refusal shows it.
    static QString minimumText(const DevParam &hub);
};

#endif // PRINTMODERULES_H
