/*
 * Turns a date/time token list into text and counts the widest text it can give. Number tokens are
 * looked up in kNumbers: their values come from the date or the time and are written padded in
 * decimal or through the custom base. Name, letter and code tokens go through the month and day
 * helpers or ComDateTimeCode, and any other code is written as a literal character. The formatter
 * holds only the base pointer and the name source, so its methods can be called in any order.
 */
#include "message/DateTimeFormatter.h"

#include "message/ComCustomBase.h"
#include "message/ComDateTimeCode.h"

#include <QLocale>

namespace {

using T = ComDateTimeCode::Token;

// A token that prints a number.
struct NumberToken
{
    int id;
    int decimalWidth; // counted width in decimal
    bool padded;      // decimal text padded with zeros to decimalWidth
    int maximum;      // largest value; its digit count is the width in a custom base
};

// Every token that prints a number, with its widths. A token absent here is a name, a code or a
// literal, so the numberToken lookup is what routes both tokenText and tokenWidth. Single-digit
// tokens such as Year1 give one decimal digit, hence their maximum of 9.
constexpr NumberToken kNumbers[] = {
    {T::Year, 4, true, 2099},
    {T::YearOfCentury, 2, true, 99},
    {T::Month, 2, true, 12},
    {T::Day, 2, true, 31},
    {T::WeekNumber, 2, false, 53},
    {T::Hour, 2, true, 24},
    {T::Minute, 2, true, 60},
    {T::Second, 2, true, 60},
    {T::JlYear, 1, true, 9},
    {T::JlDate, 3, false, 366},
    {T::Year1, 1, true, 9},
    {T::Year2, 1, true, 9},
    {T::Year3, 1, true, 9},
    {T::Year4, 1, true, 9},
    {T::Month1, 1, true, 9},
    {T::Month2, 1, true, 9},
    {T::Day1, 1, true, 9},
    {T::Day2, 1, true, 9},
    {T::Hour1, 1, true, 9},
    {T::Hour2, 1, true, 9},
    {T::Minute1, 1, true, 9},
    {T::Minute2, 1, true, 9},
    {T::Second1, 1, true, 9},
    {T::Second2, 1, true, 9},
};

// Scans all 24 entries in turn; null marks a token that does not print a number.
const NumberToken *numberToken(int id)
{
    for (const NumberToken &n : kNumbers) {
        if (n.id == id)
            return &n;
    }
    return nullptr;
}

// Single-digit tokens split a value by division and remainder: for 2024, Year1 gives 2024 / 1000 =
// 2, Year2 gives 2024 / 100 % 10 = 0, Year3 gives 2 and Year4 gives 4. An id outside the table
// gives 0, but tokenText calls this only for ids that numberToken finds.
int numberValue(int id, const QDate &d, const QTime &t)
{
    switch (id) {
    case T::Year: return d.year();
    case T::YearOfCentury: return d.year() % 100;
    case T::Month: return d.month();
    case T::Day: return d.day();
    case T::WeekNumber: return d.weekNumber();
    case T::Hour: return t.hour();
    case T::Minute: return t.minute();
    case T::Second: return t.second();
    case T::JlYear: return d.year() % 10;
    case T::JlDate: return d.dayOfYear();
    case T::Year1: return d.year() / 1000;
    case T::Year2: return d.year() / 100 % 10;
    case T::Year3: return d.year() / 10 % 10;
    case T::Year4: return d.year() % 10;
    case T::Month1: return d.month() / 10;
    case T::Month2: return d.month() % 10;
    case T::Day1: return d.day() / 10;
    case T::Day2: return d.day() % 10;
    case T::Hour1: return t.hour() / 10;
    case T::Hour2: return t.hour() % 10;
    case T::Minute1: return t.minute() / 10;
    case T::Minute2: return t.minute() % 10;
    case T::Second1: return t.second() / 10;
    case T::Second2: return t.second() % 10;
    }
    return 0;
}

// Fixed rather than taken from QLocale so that the text never depends on
// the locale data the system ships.
const char *const kEnglishMonths[12] = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec",
};
const char *const kEnglishDays[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

// An invalid date gives an empty name, and so the month letters taken from it are empty too.
QString monthName(const QDate &d, DateTimeFormatter::Names names)
{
    const int m = d.month(); // 1-12; 0 for an invalid date
    if (m < 1 || m > 12)
        return QString();
    if (names == DateTimeFormatter::Names::SystemLocale)
        return QLocale::system().monthName(m, QLocale::ShortFormat);
    return QLatin1String(kEnglishMonths[m - 1]);
}

QString dayName(const QDate &d, DateTimeFormatter::Names names)
{
    const int w = d.dayOfWeek(); // 1 = Monday; 0 for an invalid date
    if (w < 1 || w > 7)
        return QString();
    if (names == DateTimeFormatter::Names::SystemLocale)
        return QLocale::system().dayName(w, QLocale::ShortFormat);
    return QLatin1String(kEnglishDays[w - 1]);
}

// True when any of ids occurs in format; an empty format or an empty id list gives false.
bool contains(const QList<int> &format, std::initializer_list<int> ids)
{
    for (int id : ids) {
        if (format.contains(id))
            return true;
    }
    return false;
}

constexpr int kNameWidth = 3; // names and codes, whatever their length

} // namespace

// The base is used only when decimal is off and the base has at least two digits. Otherwise m_base
// stays null and numbers are written in decimal, which is what isCustom() reports.
DateTimeFormatter::DateTimeFormatter(bool dec, const ComCustomBase &base, Names names)
    : m_base(!dec && base.radix() >= 2 ? &base : nullptr)
    , m_names(names)
{
}

// Joins each token's text in order; an empty format gives an empty string.
QString DateTimeFormatter::text(const QList<int> &format, const QDateTime &t) const
{
    QString result;
    for (int id : format)
        result += tokenText(id, t);
    return result;
}

// Expects an id that numberToken finds, because n is used without a check. In decimal, Month 3
// gives "03" (padded to 2) and WeekNumber 5 gives "5" (not padded). In a custom base, the token's
// maximum is passed along with the value.
QString DateTimeFormatter::numberText(int id, int value) const
{
    const NumberToken *n = numberToken(id);
    if (m_base)
        return m_base->toString(value, n->maximum);
    if (n->padded)
        return QStringLiteral("%1").arg(value, n->decimalWidth, 10, QLatin1Char('0'));
    return QString::number(value);
}

// Number tokens are handled first through the table, then the switch covers names, month letters
// and codes, and anything left becomes a literal. Month letters take the first, second or third
// character of the short month name, so English "Mar" gives M, a and r. A literal of -1 keeps
// 0xFFFF.
QString DateTimeFormatter::tokenText(int id, const QDateTime &t) const
{
    const QDate d = t.date();
    const QTime time = t.time();
    if (numberToken(id))
        return numberText(id, numberValue(id, d, time));

    switch (id) {
    case T::MonthName: return monthName(d, m_names);
    case T::WeekdayName: return dayName(d, m_names);
    case T::MonthLetter1: return monthName(d, m_names).mid(0, 1);
    case T::MonthLetter2: return monthName(d, m_names).mid(1, 1);
    case T::MonthLetter3: return monthName(d, m_names).mid(2, 1);
    case T::MonthCode: return ComDateTimeCode::instance()->month(d.month() - 1);
    case T::WeekCode: return ComDateTimeCode::instance()->week(d.dayOfWeek() - 1);
    case T::HourCode: return ComDateTimeCode::instance()->hour(time.hour());
    case T::MinuteCode: return ComDateTimeCode::instance()->minute(time.minute());
    }
    // A literal: codes beyond 16 bits (or negative) print their low 16 bits.
    return QString(QChar(static_cast<ushort>(id & 0xFFFF)));
}

// For example, Year, a literal '/' and Month count 4 + 1 + 2 = 7 in decimal.
int DateTimeFormatter::maxTextLength(const QList<int> &format) const
{
    int width = 0;
    for (int id : format)
        width += tokenWidth(id);
    return width;
}

// In a custom base, a number token counts the digits its maximum needs, so the width stays fixed
// as values change. In decimal it counts decimalWidth even for an unpadded token such as JlDate,
// whose text can be shorter.
int DateTimeFormatter::tokenWidth(int id) const
{
    if (const NumberToken *n = numberToken(id))
        return m_base ? m_base->digitCount(n->maximum) : n->decimalWidth;
    switch (id) {
    case T::MonthName:
    case T::WeekdayName:
    case T::MonthCode:
    case T::WeekCode:
    case T::HourCode:
    case T::MinuteCode:
        return kNameWidth;
    }
    return 1; // a month letter or a literal
}

// Tests the finest unit first, so a format showing both hours and seconds gives Seconds. A format
// with none of these tokens, the empty one included, gives Days.
DateTimeFormatter::RefreshLevel DateTimeFormatter::refreshLevel(const QList<int> &format)
{
    if (contains(format, {T::Second, T::Second1, T::Second2}))
        return RefreshLevel::Seconds;
    if (contains(format, {T::Minute, T::Minute1, T::Minute2, T::MinuteCode}))
        return RefreshLevel::Minutes;
    if (contains(format, {T::Hour, T::HourCode, T::Hour1, T::Hour2}))
        return RefreshLevel::Hours;
    return RefreshLevel::Days;
}

// The hours are widened to 64 bits before multiplying, so a large offset does not overflow when
// converted to seconds.
QDateTime DateTimeFormatter::shifted(const QDateTime &t, int offsetHours)
{
    return t.addSecs(qint64(offsetHours) * 3600);
}
