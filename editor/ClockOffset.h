#ifndef CLOCKOFFSET_H
#define CLOCKOFFSET_H

#include <QString>

class QLineEdit;

// A clock offset in whole hours as the date/time editors show it: a days
// entry and an hours entry. The split truncates toward zero, so both parts
// carry the offset's sign (-30 hours: -1 day and -6 hours); the join adds
// the hours to the days times 24 without carrying hours of 24 or more into
// the days (0 days and 30 hours stay so until the offset is shown again).
class ClockOffset
{
public:
    ClockOffset() = delete;

    // The pattern of both entries: 0 (also "-0") or a signed or unsigned
    // number of one to six digits without a leading zero, so an entry holds
    // -999999 to 999999.
    static QString entryPattern() { return QStringLiteral("^-?[0]|-?[1-9][0-9]{0,5}$"); }

    static int days(int offsetHours) { return offsetHours / 24; }
    static int hours(int offsetHours) { return offsetHours % 24; }
    // hours + days x 24, held within the range of an int (the entries'
    // pattern keeps it far inside: at most 24,999,975 hours either way).
    static int join(int days, int hours);

    // An entry's text as a whole number: 0 when empty or not a number (a
    // lone "-"), or beyond the range of an int.
    static int entryValue(const QString &text);
    // Confirms the days and hours entries: each shows the number it reads
    // as (an empty entry, a lone "-" and "-0" all show "0"), and the answer
    // is the offset they make together.
    static int confirmEntries(QLineEdit *days, QLineEdit *hours);
};

#endif // CLOCKOFFSET_H
