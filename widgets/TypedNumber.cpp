#include "widgets/TypedNumber.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The parts of a text by the grammar: its sign, the digits before and after
// the point; none for a text that is not of that form.
struct Parts
{
    bool negative = false;
    QString whole;
    QString fraction;
    bool point = false;
};

std::optional<Parts> split(const QString &text, QChar point)
{
    const QString trimmed = text.trimmed();
    Parts parts;
    int i = 0;
    if (i < trimmed.size() && (trimmed.at(i) == QLatin1Char('+') || trimmed.at(i) == QLatin1Char('-'))) {
        parts.negative = trimmed.at(i) == QLatin1Char('-');
        ++i;
    }
    for (; i < trimmed.size(); ++i) {
        const QChar c = trimmed.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            (parts.point ? parts.fraction : parts.whole).append(c);
        } else if (!point.isNull() && c == point && !parts.point) {
            parts.point = true;
        } else {
            return std::nullopt;
        }
    }
    if (parts.whole.isEmpty() && parts.fraction.isEmpty())
        return std::nullopt;
    return parts;
}

// The value of the parts; beyond a double an infinity of their sign.
double valueOf(const Parts &parts)
{
    QString number = parts.whole.isEmpty() ? QStringLiteral("0") : parts.whole;
    if (!parts.fraction.isEmpty())
        number += QLatin1Char('.') + parts.fraction;
    bool ok = false;
    const double value = number.toDouble(&ok);
    // Only digits remain unread: too many of them for a double.
    const double magnitude = !ok || std::isinf(value) ? std::numeric_limits<double>::infinity() : value;
    return parts.negative ? -magnitude : magnitude;
}

// The parts with at most decimals digits after the point, rounded half away
// from zero on the digits themselves (7.256 to 7.26 exactly, whatever a
// double makes of them). Sets *rounded when a digit other than 0 went.
Parts roundedTo(Parts parts, int decimals, bool *rounded)
{
    if (parts.fraction.size() <= decimals)
        return parts;
    const QString dropped = parts.fraction.mid(decimals);
    *rounded = std::any_of(dropped.cbegin(), dropped.cend(), [](QChar c) { return c != QLatin1Char('0'); });
    const bool up = dropped.at(0) >= QLatin1Char('5');
    parts.fraction.truncate(decimals);
    if (!up)
        return parts;
    // One unit of the last kept digit more, carried leftwards.
    QString digits = parts.whole + parts.fraction;
    int i = digits.size() - 1;
    for (; i >= 0; --i) {
        if (digits.at(i) != QLatin1Char('9')) {
            digits[i] = QChar(digits.at(i).unicode() + 1);
            break;
        }
        digits[i] = QLatin1Char('0');
    }
    if (i < 0)
        digits.prepend(QLatin1Char('1'));
    parts.whole = digits.left(digits.size() - decimals);
    parts.fraction = digits.right(decimals);
    return parts;
}

} // namespace

TypedNumber::Judgement TypedNumber::judge(const QString &text, const Shape &shape)
{
    Judgement judgement;
    const int decimals = std::max(shape.decimals, 0);
    double value = 0;
    if (text.trimmed().isEmpty()) {
        if (!shape.empty) {
            judgement.verdict = Verdict::Empty;
            return judgement;
        }
        value = *shape.empty;
    } else {
        const std::optional<Parts> parts = split(text, shape.point);
        if (!parts) {
            judgement.verdict = Verdict::NotANumber;
            return judgement;
        }
        if (parts->point && decimals == 0) {
            judgement.verdict = Verdict::NotWhole;
            return judgement;
        }
        value = valueOf(roundedTo(*parts, decimals, &judgement.rounded));
    }
    if (const std::optional<double> end = endPassed(value, shape.lowest, shape.highest)) {
        value = *end;
        judgement.held = true;
    }
    judgement.verdict = Verdict::Number;
    judgement.text = TypedNumber::text(value, decimals, shape.point);
    // What the entry shows is what it holds.
    judgement.value = decimals == 0 ? value : valueOf(*split(judgement.text, shape.point));
    return judgement;
}

std::optional<double> TypedNumber::read(const QString &text, QChar decimalPoint)
{
    const std::optional<Parts> parts = split(text, decimalPoint);
    if (!parts)
        return std::nullopt;
    return valueOf(*parts);
}

std::optional<double> TypedNumber::endPassed(double value, double lowest, double highest)
{
    highest = std::max(lowest, highest);
    if (value < lowest)
        return lowest;
    if (value > highest)
        return highest;
    return std::nullopt;
}

QString TypedNumber::text(double value)
{
    return value == std::floor(value) && std::abs(value) < 1e15 ? QString::number(qint64(value))
                                                                 : QString::number(value, 'g', 6);
}

QString TypedNumber::text(double value, int decimals, QChar point)
{
    if (decimals <= 0 || !std::isfinite(value) || std::abs(value) >= 1e15)
        return text(std::round(value));
    QString shown = QString::number(value, 'f', decimals);
    while (shown.endsWith(QLatin1Char('0')))
        shown.chop(1);
    if (shown.endsWith(QLatin1Char('.')))
        shown.chop(1);
    if (shown == QLatin1String("-0"))
        shown = QStringLiteral("0");
    shown.replace(QLatin1Char('.'), point);
    return shown;
}

QString TypedNumber::withoutAffixes(const QString &text, const QString &prefix, const QString &suffix)
{
    QString number = text;
    if (!prefix.isEmpty() && number.startsWith(prefix))
        number.remove(0, prefix.size());
    if (!suffix.isEmpty() && number.endsWith(suffix))
        number.chop(suffix.size());
    return number;
}
