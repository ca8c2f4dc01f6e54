#ifndef PRINTCALCULATORS_H
#define PRINTCALCULATORS_H

#include <QString>
#include <QtGlobal>

#include <optional>

// The figures of the service page's two calculators, apart from any widget:
// the recommended encoder wheel and what one ink cartridge gives. They store
// nothing and send nothing to the printer.
namespace PrintCalculators {

// An entry's text as a decimal integer, 0 when it is not one ("007" is 7).
int entryValue(const QString &text);

// The encoder wheel diameter in mm, to 0.01 mm (halves away from zero),
// at which pulsesPerRev encoder pulses, divided by divRatio, give dpi dots
// per inch along the line: pulses x 25.4 / (dpi x ratio x pi). All three
// must be above 0. The hundredths are rounded in 64 bits: eight-digit
// entries give up to about 8 x 10^10 of them.
double wheelDiameter(int pulsesPerRev, int dpi, int divRatio);
// The diameter as the page shows it: 6 significant digits and "mm", so a
// whole number has no decimal point ("380mm", "67.38mm", "2.42552e+07mm").
QString wheelDiameterText(double mm);

// Prints one cartridge gives: capacity (ml) x the whole number of dots a
// millilitre holds (10^9 pl / dot volume) / the message's dot count, in
// 64-bit integers with the divisions truncated. Nothing when the dot count,
// the dot volume or the capacity is 0.
std::optional<qint64> printsPerCartridge(qint64 dots, int capacityMl, int dotPl);
// The cost of one print: cartridge price / prints. Nothing when either is 0.
std::optional<double> costPerPrint(int price, qint64 prints);
// The cost as the page shows it, 2 significant digits ("0.0075").
QString costText(double cost);

// The vertical resolution of a yDpi code as the page shows it, with its
// translated mode where the code has one: "600dpi(标准)", "150*300dpi";
// an unknown code reads as the standard 300 dpi.
QString verticalResolutionText(int yDpi);

} // namespace PrintCalculators

#endif // PRINTCALCULATORS_H
