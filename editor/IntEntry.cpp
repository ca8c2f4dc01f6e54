/*
 * Turns an entry's text into an int or a named fault. read() trims the text, checks the grammar,
 * converts through 64 bits and checks the int range. message() turns a fault into translated text,
 * and check() chains the two.
 */
#include "editor/IntEntry.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <limits>

IntEntry::Fault IntEntry::read(const QString &text, int *value)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+$"));
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return Fault::Empty;
    if (!number.match(trimmed).hasMatch())
        return Fault::NotANumber;
    // The digits may run far beyond 64 bits (the entries hold 12
    // characters, the text may come from anywhere): a failed conversion is
    // out of range by its sign.
    bool ok = false;
    // "3000000000" converts but lies above the int maximum, so it gives AboveMax; twenty nines do
    // not convert at all, and the sign then picks the fault.
    const qlonglong v = trimmed.toLongLong(&ok);
    const bool negative = trimmed.startsWith(QLatin1Char('-'));
    if (!ok || v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min())
        return negative ? Fault::BelowMin : Fault::AboveMax;
    // The value is written only after every check has passed, so on any fault the caller's int
    // keeps what it held.
    if (value)
        *value = int(v);
    return Fault::None;
}

QString IntEntry::message(Fault fault, const QString &field)
{
    switch (fault) {
    case Fault::None:
        break;
    case Fault::Empty:
        return QCoreApplication::translate("IntEntry", "%1不能为空").arg(field);
    case Fault::NotANumber:
        return QCoreApplication::translate("IntEntry", "%1必须是整数").arg(field);
    case Fault::AboveMax:
        return QCoreApplication::translate("IntEntry", "%1超出范围，最大值为%2")
            .arg(field)
            .arg(std::numeric_limits<int>::max());
    case Fault::BelowMin:
        return QCoreApplication::translate("IntEntry", "%1超出范围，最小值为%2")
            .arg(field)
            .arg(std::numeric_limits<int>::min());
    }
    // Fault::None breaks out of the switch to here, giving the empty text that check() returns for
    // an entry that reads.
    return QString();
}

QString IntEntry::check(const QString &text, const QString &field)
{
    return message(read(text), field);
}
