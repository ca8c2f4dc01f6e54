#ifndef INTENTRY_H
#define INTENTRY_H

#include <QString>

// How the whole-number entries of the editor's number panels (the counter
// entries, the random number's limits) are read. Grammar: optional blanks,
// an optional sign "+" or "-", one or more decimal digits, optional blanks;
// the value must lie in the range of an int (-2147483648..2147483647). An
// entry that is empty, holds anything else or a number beyond that range is
// refused by name: it is never taken as 0.
class IntEntry
{
public:
    enum class Fault {
        None,
        Empty,      // nothing but blanks
        NotANumber, // letters, a decimal point, two signs, ...
        AboveMax,   // a number above 2147483647
        BelowMin,   // a number below -2147483648
    };

    // The fault of text; *value takes the number only when there is none.
    static Fault read(const QString &text, int *value = nullptr);

    // Why an entry named field is refused ("限定值2不能为空", "最大值超出
    // 范围，最大值为2147483647", ...), translated in the context
    // "IntEntry"; empty for Fault::None.
    static QString message(Fault fault, const QString &field);

    // message(read(text), field): empty when text reads.
    static QString check(const QString &text, const QString &field);
};

#endif // INTENTRY_H
