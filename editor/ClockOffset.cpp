/*
 * Converts between an hour offset and the editors' day and hour entries. The entries are set up
 * through NumberEntry, each confirmed value is written back into its text, and the two are joined
 * into hours, saturating at the limits of an int.
 */
#include "editor/ClockOffset.h"

#include "widgets/NumberEntry.h"

#include <QCoreApplication>
#include <QLineEdit>

#include <limits>

int ClockOffset::join(int days, int hours)
{
    // The sum is taken in 64 bits so it cannot overflow: 100,000,000 days times 24 is 2.4e9, which
    // is held at 2,147,483,647.
    const qint64 sum = qint64(hours) + qint64(days) * 24;
    if (sum > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return int(sum);
}

int ClockOffset::entryValue(const QString &text)
{
    // toInt() gives 0 for anything it cannot read as one int.
    return text.toInt();
}

void ClockOffset::useEntry(QLineEdit *edit)
{
    NumberEntry::whole(edit, -EntryLimit, EntryLimit)
        ->titled(QCoreApplication::translate("ClockOffset", "信息编辑"));
}

int ClockOffset::confirmEntries(QLineEdit *days, QLineEdit *hours)
{
    // An entry that holds no number counts as 0 and shows 0. Days are written back before hours
    // are read.
    const int dayValue = NumberEntry::held(days, -EntryLimit, EntryLimit).value_or(0);
    days->setText(QString::number(dayValue));
    const int hourValue = NumberEntry::held(hours, -EntryLimit, EntryLimit).value_or(0);
    hours->setText(QString::number(hourValue));
    return join(dayValue, hourValue);
}
