#ifndef TYPEDNUMBER_H
#define TYPEDNUMBER_H

#include <QChar>
#include <QString>

#include <optional>

// A number as the operator types it into an entry or a spin box: a sign,
// digits and a fraction, as many digits as were typed. The range rules of
// the pages work on it once the entry is finished; they hold a number past
// the range at the end it passed, and never take digits off it on the way.
class TypedNumber
{
public:
    TypedNumber() = delete;

    // The value of text written as an optional sign, digits, and with a
    // decimal point given, an optional fraction ("12", "-0.5", "+.5");
    // spaces around it are ignored. A number beyond a double reads as an
    // infinity of its sign. None for any other text: empty, a lone sign,
    // letters, an exponent, a fraction where no decimal point is given.
    static std::optional<double> read(const QString &text, QChar decimalPoint = QChar());
    // The end of lowest..highest that the number in text passes; none when
    // it lies inside or text is no number (read()). A range whose lowest is
    // above its highest holds everything at lowest, as a spin box does.
    static std::optional<double> heldAt(const QString &text, double lowest, double highest,
                                        QChar decimalPoint = QChar());
    // The same of a number read already.
    static std::optional<double> endPassed(double value, double lowest, double highest);
    // The number in text brought into lowest..highest: the number itself
    // inside, the end it passes outside (heldAt()); none when text is no
    // number (read()).
    static std::optional<double> within(const QString &text, double lowest, double highest,
                                        QChar decimalPoint = QChar());
    // A number as an entry shows it: a whole number in full (2147483647,
    // not 2.14748e+09), any other with six significant digits.
    static QString text(double value);
    // The number part of a spin box's text: without its prefix and suffix
    // where they stand.
    static QString withoutAffixes(const QString &text, const QString &prefix, const QString &suffix);
};

#endif // TYPEDNUMBER_H
