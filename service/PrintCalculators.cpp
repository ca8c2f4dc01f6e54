#include "service/PrintCalculators.h"

#include "model/VerticalResolution.h"

namespace PrintCalculators {

namespace {

// The page's own value of pi here; the encoder record's resolution uses 3.14.
const double kPi = 3.1415926;
// Picolitres in a millilitre.
const double kPlPerMl = 1e9;


} // namespace

int entryValue(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

double wheelDiameter(int pulsesPerRev, int dpi, int divRatio)
{
    const double hundredths = pulsesPerRev * 25.4 / (qint64(dpi) * divRatio * kPi) * 100;
    return qRound64(hundredths) / 100.0;
}

QString wheelDiameterText(double mm)
{
    return QString::number(mm, 'g', 6) + QStringLiteral("mm");
}

std::optional<qint64> printsPerCartridge(qint64 dots, int capacityMl, int dotPl)
{
    if (dots == 0 || capacityMl == 0 || dotPl == 0)
        return std::nullopt;
    const auto dotsPerMl = static_cast<qint64>(kPlPerMl / dotPl);
    return capacityMl * dotsPerMl / dots;
}

std::optional<double> costPerPrint(int price, qint64 prints)
{
    if (price == 0 || prints == 0)
        return std::nullopt;
    return double(price) / double(prints);
}

QString costText(double cost)
{
    return QString::number(cost, 'g', 2);
}

QString verticalResolutionText(int yDpi)
{
    // The modes are translated with the page that shows them.
    return VerticalResolution::text(yDpi, "ServeMenuPSWidget");
}

} // namespace PrintCalculators
