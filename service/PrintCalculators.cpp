#include "service/PrintCalculators.h"

#include <QCoreApplication>

namespace PrintCalculators {

namespace {

// The page's own value of pi here; the encoder record's resolution uses 3.14.
const double kPi = 3.1415926;
// Picolitres in a millilitre.
const double kPlPerMl = 1e9;

// The modes are translated with the page that shows them.
const char *const kContext = "ServeMenuPSWidget";

struct VerticalResolution
{
    const char *dpi;
    const char *mode; // nullptr: no mode shown
};

const VerticalResolution kVerticalResolutions[] = {
    {"600dpi", QT_TRANSLATE_NOOP("ServeMenuPSWidget", "(标准)")},
    {"300dpi", QT_TRANSLATE_NOOP("ServeMenuPSWidget", "(高速)")},
    {"300dpi", QT_TRANSLATE_NOOP("ServeMenuPSWidget", "(加黑)")},
    {"300dpi", QT_TRANSLATE_NOOP("ServeMenuPSWidget", "(标准)")},
    {"150*300dpi", nullptr},
    {"100*300dpi", nullptr},
    {"150dpi", QT_TRANSLATE_NOOP("ServeMenuPSWidget", "(标准)")},
    {"150dpi", QT_TRANSLATE_NOOP("ServeMenuPSWidget", "(高速)")},
    {"100dpi", QT_TRANSLATE_NOOP("ServeMenuPSWidget", "(标准)")},
    {"100dpi", QT_TRANSLATE_NOOP("ServeMenuPSWidget", "(高速)")},
};
const int kStandard300 = 3;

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
    const int count = int(sizeof kVerticalResolutions / sizeof kVerticalResolutions[0]);
    const VerticalResolution &r = kVerticalResolutions[yDpi >= 0 && yDpi < count ? yDpi : kStandard300];
    QString text = QString::fromLatin1(r.dpi);
    if (r.mode)
        text += QCoreApplication::translate(kContext, r.mode);
    return text;
}

} // namespace PrintCalculators
