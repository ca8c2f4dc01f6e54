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

    // The largest number of days or hours an entry takes, either way; one
    // past it is held there when the entry is finished.
    static constexpr int EntryLimit = 999999;
    // Makes edit an offset entry: whole numbers (NumberEntry), one past
    // -EntryLimit..EntryLimit held at that end when it is finished.
    static void useEntry(QLineEdit *edit);

    static int days(int offsetHours) { return offsetHours / 24; }
    static int hours(int offsetHours) { return offsetHours % 24; }
    // hours + days x 24, held within the range of an int (the entries'
    // limit keeps it far inside: at most 24,999,975 hours either way).
    static int join(int days, int hours);

    // An entry's text as a whole number: 0 when empty or not a number (a
    // lone "-"), or beyond the range of an int.
    static int entryValue(const QString &text);
    // Confirms the days and hours entries: each shows the number it reads
    // as, held to -EntryLimit..EntryLimit (an empty entry, a lone "-" and
    // "-0" all show "0"), and the answer is the offset they make together.
    static int confirmEntries(QLineEdit *days, QLineEdit *hours);
};

#endif // CLOCKOFFSET_H
