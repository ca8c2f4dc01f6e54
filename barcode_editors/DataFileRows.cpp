/*
 * Applies the row-entry rules to the entries' texts. value() turns a text into a whole int through
 * TypedNumber and gives 0 for anything else; every check below uses it. The confirm functions keep
 * one entry in range of the others by copying their text, then bring the current row back into
 * range. storedRow() and storedRepeats() clean up an entry and give what the record keeps.
 */
#include "barcode_editors/DataFileRows.h"

#include "widgets/TypedNumber.h"

#include <limits>

int DataFileRows::value(const QString &text)
{
    TypedNumber::Shape wholeInt;
    wholeInt.lowest = std::numeric_limits<int>::min();
    wholeInt.highest = std::numeric_limits<int>::max();
    const TypedNumber::Judgement judgement = TypedNumber::judge(text, wholeInt);
    // Empty or non-numeric text is read as 0.
    return judgement.verdict == TypedNumber::Verdict::Number ? int(judgement.value) : 0;
}

DataFileRows::Warning DataFileRows::confirmCurrent(Entries &e)
{
    const int current = value(e.current);
    if (current < value(e.start)) {
        e.current = e.start;
        return Warning::CurrentBelowStart;
    }
    if (current > value(e.end)) {
        e.current = e.end;
        return Warning::CurrentAboveEnd;
    }
    return Warning::None;
}

DataFileRows::Warning DataFileRows::confirmStart(Entries &e)
{
    const int entered = value(e.start);
    Warning warning = Warning::None;
    if (entered > value(e.end)) {
        e.start = e.end;
        warning = Warning::StartAboveEnd;
    } else if (entered <= 0) {
        e.start = QStringLiteral("1");
    }
    // Compares with the value as entered. Example: end "5", start "8", current "6": the start
    // becomes "5", and since 6 < 8 the current row becomes "5".
    if (value(e.current) < entered)
        e.current = e.start;
    return warning;
}

DataFileRows::Warning DataFileRows::confirmEnd(Entries &e)
{
    const int entered = value(e.end);
    Warning warning = Warning::None;
    if (entered < value(e.start)) {
        e.end = e.start;
        warning = Warning::EndBelowStart;
    } else if (entered > value(e.total)) {
        e.end = e.total;
        warning = Warning::EndAboveTotal;
    }
    if (value(e.current) > entered)
        e.current = e.end;
    return warning;
}

QString DataFileRows::confirmRepeats(const QString &text)
{
    return QString::number(qMax(0, value(text)));
}

void DataFileRows::fitToFile(Entries &e, int rowCount)
{
    e.total = QString::number(rowCount);
    if (rowCount < value(e.end))
        e.end = e.total;
    if (value(e.start) > value(e.end))
        e.start = QStringLiteral("1");
    if (value(e.current) > value(e.end))
        e.current = e.start;
}

int DataFileRows::storedRow(QString &text)
{
    // Example: "0" or "" stores 0 and the entry shows "1"; "7" stores 6.
    const int row = qMax(1, value(text));
    text = QString::number(row);
    return row - 1;
}

int DataFileRows::storedRepeats(QString &text)
{
    const int repeats = qMax(0, value(text));
    text = QString::number(repeats);
    return repeats;
}
