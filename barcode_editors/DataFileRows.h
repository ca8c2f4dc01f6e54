#ifndef DATAFILEROWS_H
#define DATAFILEROWS_H

#include <QString>

// The rules of the row entries of the data-file pages, on the entries' texts
// as they stand. Rows are shown counted from 1 (the record keeps them from
// 0). An entry's value is its text as a decimal int, every digit of it (a
// number beyond an int at the int's end it passes), 0 for an empty text or
// one that is no number.
//
// Each check of a confirmed entry may correct it and the current-row entry
// and names the warning the page shows; a correction copies the text of the
// entry it takes its value from.
class DataFileRows
{
public:
    enum class Warning {
        None,
        CurrentBelowStart, // "当前行不能小于起始行"
        CurrentAboveEnd,   // "当前行不能大于结束行"
        StartAboveEnd,     // "起始行不能大于结束行"
        EndBelowStart,     // "结束行不能小于起始行."
        EndAboveTotal,     // "结束行不能大于总行数."
    };

    // The texts of the current, start and end row entries and the row count.
    struct Entries
    {
        QString current;
        QString start;
        QString end;
        QString total;
    };

    DataFileRows() = delete;

    static int value(const QString &text);

    // The current row within start .. end: below the start it takes the
    // start's text, else above the end the end's.
    static Warning confirmCurrent(Entries &e);
    // The start at most the end (else it takes the end's text), at least 1;
    // then a current row below the start as entered takes the start's text.
    static Warning confirmStart(Entries &e);
    // The end at least the start (else it takes the start's text) and at
    // most the row count (else the count's text); then a current row above
    // the end as entered takes the end's text.
    static Warning confirmEnd(Entries &e);
    // The repeat count shown as its value, a negative one as 0.
    static QString confirmRepeats(const QString &text);

    // A data file of rowCount rows was chosen: the count is shown, an end
    // beyond it becomes the count, a start beyond the end 1, and a current
    // row beyond the end the start's text.
    static void fitToFile(Entries &e, int rowCount);

    // What storing takes of a row entry: its value from 0, a value below 1
    // (an empty entry too) taken as row 1, and the entry then shows the row
    // it stores. The printer has no row before the first.
    static int storedRow(QString &text);
    // The repeat count stored, a negative one as 0; the entry shows it.
    static int storedRepeats(QString &text);
};

#endif // DATAFILEROWS_H
