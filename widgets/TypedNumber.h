#ifndef TYPEDNUMBER_H
#define TYPEDNUMBER_H

#include <QChar>
#include <QString>

#include <optional>

// A number as the operator types it into an entry or a spin box, judged once
// the entry is finished: a sign, digits and a fraction, as many digits as
// were typed. The judgement gives the number the entry takes (held at the
// end of its range it passes, rounded to its precision) or why the text is
// no such number; it never takes a digit off the way.
//
// Grammar of a number: optional blanks, an optional sign "+" or "-", digits
// with an optional decimal point among or after them (or a point and
// digits: ".5"), optional blanks. Leading zeros are part of the number
// ("007" is 7, "0012.50" is 12.5). No exponent, no group separator, no
// "inf" or "nan".
class TypedNumber
{
public:
    TypedNumber() = delete;

    // What an entry takes: whole numbers (decimals 0) or numbers of that
    // many decimals, lowest..highest (a lowest above highest holds
    // everything at lowest, as a spin box does); an empty text reads as
    // empty when set, else is refused.
    struct Shape
    {
        int decimals = 0;
        double lowest = 0;
        double highest = 0;
        std::optional<double> empty;
        QChar point = QLatin1Char('.');
    };

    enum class Verdict {
        Number,     // value, text
        Empty,      // nothing but blanks
        NotANumber, // letters, a lone sign, two points, an exponent, ...
        NotWhole,   // a decimal point in an entry of whole numbers
    };

    struct Judgement
    {
        Verdict verdict = Verdict::NotANumber;
        // The number taken: rounded half away from zero to the shape's
        // decimals, then held at the end of the range it passes.
        double value = 0;
        // The number as the entry then shows it: no leading zeros or plus
        // sign, no trailing zeros of the fraction ("12.5", "7", "-0.25").
        QString text;
        bool held = false;    // the number lay past the range
        bool rounded = false; // it had more decimals than the shape
    };

    static Judgement judge(const QString &text, const Shape &shape);

    // The value of text by the grammar above (no rounding, no range); a
    // number beyond a double reads as an infinity of its sign. None for any
    // other text. Without a decimal point given, whole numbers only.
    static std::optional<double> read(const QString &text, QChar decimalPoint = QChar());
    // The end of lowest..highest that value passes; none when it lies inside.
    static std::optional<double> endPassed(double value, double lowest, double highest);

    // A number as an entry shows it: a whole number in full (2147483647,
    // not 2.14748e+09), any other with six significant digits.
    static QString text(double value);
    // A number with at most decimals decimals, trailing zeros of the
    // fraction left out; point is the decimal point written.
    static QString text(double value, int decimals, QChar point = QLatin1Char('.'));
    // The number part of a spin box's text: without its prefix and suffix
    // where they stand.
    static QString withoutAffixes(const QString &text, const QString &prefix, const QString &suffix);
};

#endif // TYPEDNUMBER_H
