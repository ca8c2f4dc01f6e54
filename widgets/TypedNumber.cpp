#include "widgets/TypedNumber.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

std::optional<double> TypedNumber::read(const QString &text, QChar decimalPoint)
{
    const QString trimmed = text.trimmed();
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    bool plain = whole.match(trimmed).hasMatch();
    QString number = trimmed;
    if (!plain && !decimalPoint.isNull()) {
        // Read at every key: the point every page but one uses made once.
        const auto fractionWith = [](QChar point) {
            return QRegularExpression(QStringLiteral("^[+-]?(?:[0-9]+%1?[0-9]*|%1[0-9]+)$")
                                          .arg(QRegularExpression::escape(QString(point))));
        };
        static const QRegularExpression dotFraction = fractionWith(QLatin1Char('.'));
        plain = (decimalPoint == QLatin1Char('.') ? dotFraction : fractionWith(decimalPoint))
                    .match(trimmed)
                    .hasMatch();
        number.replace(decimalPoint, QLatin1Char('.'));
    }
    if (!plain)
        return std::nullopt;
    bool ok = false;
    const double value = number.toDouble(&ok);
    // Only digits remain unread: too many of them for a double.
    if (!ok || std::isinf(value))
        return number.startsWith(QLatin1Char('-')) ? -std::numeric_limits<double>::infinity()
                                                   : std::numeric_limits<double>::infinity();
    return value;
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

std::optional<double> TypedNumber::heldAt(const QString &text, double lowest, double highest, QChar decimalPoint)
{
    const std::optional<double> value = read(text, decimalPoint);
    return value ? endPassed(*value, lowest, highest) : std::nullopt;
}

std::optional<double> TypedNumber::within(const QString &text, double lowest, double highest, QChar decimalPoint)
{
    const std::optional<double> value = read(text, decimalPoint);
    if (!value)
        return std::nullopt;
    const std::optional<double> end = endPassed(*value, lowest, highest);
    return end ? end : value;
}

QString TypedNumber::text(double value)
{
    return value == std::floor(value) && std::abs(value) < 1e15 ? QString::number(qint64(value))
                                                                 : QString::number(value, 'g', 6);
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
