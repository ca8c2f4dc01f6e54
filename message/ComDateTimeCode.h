#ifndef COMDATETIMECODE_H
#define COMDATETIMECODE_H

#include "model/ComJsonFile.h"
#include "model/RepeatedJson.h"

#include <QList>
#include <QSet>
#include <QStringList>

#include <array>

// What every date/time format of the program shares: the code tables that
// map a month, weekday, day, hour or minute to a code chosen by the user,
// and the predefined formats that the format pickers offer. One object per
// process, reached through instance(); kept in DateTimeCode.json and sent to
// the printer as "DateTimeCode", which prints the same codes.
//
// A format (token list) is a list of ints: a token id (0-31, 128) stands for
// a calendar unit; any other value is the UTF-16 code of a literal character.
class ComDateTimeCode : public ComJsonFile
{
    Q_OBJECT
public:
    // Token ids. Seconds' units is 128 rather than 32: 32 is the space literal.
    enum Token : int {
        Year = 0,          // "yyyy"
        YearOfCentury = 1, // "yy"
        Month = 2,         // "MM"
        MonthName = 3,     // "MMM"
        Day = 4,           // "dd"
        WeekdayName = 5,   // "ddd"
        WeekNumber = 6,    // "WN", ISO 8601
        Hour = 7,          // "hh"
        Minute = 8,        // "mm"
        Second = 9,        // "ss"
        JlYear = 10,       // last digit of the year
        JlDate = 11,       // day of the year
        MonthCode = 12,    // "MCODE", from the month table
        WeekCode = 13,     // "WCODE", from the week table
        HourCode = 14,     // "HCODE", from the hour table
        MinuteCode = 15,   // "mCODE", from the minute table
        Year1 = 16,        // "y1".."y4": year digits, thousands first
        Year2 = 17,
        Year3 = 18,
        Year4 = 19,
        Month1 = 20,       // "M1", "M2": month digits
        Month2 = 21,
        MonthLetter1 = 22, // "MA1".."MA3": letters of the short month name
        MonthLetter2 = 23,
        MonthLetter3 = 24,
        Day1 = 25,         // "d1", "d2"
        Day2 = 26,
        Hour1 = 27,        // "h1", "h2"
        Hour2 = 28,
        Minute1 = 29,      // "m1", "m2"
        Minute2 = 30,
        Second1 = 31,      // "s1"
        Second2 = 128      // "s2"
    };

    // The persisted fields, for the flag queries.
    enum class Field { Month, Week, Date, Hour, Minute, Formats };

    // Sizes of the code tables; a received or stored table of another size is ignored.
    // A table with a code that TextMarks refuses is refused whole, received
    // or stored, and so are the formats when TextMarks refuses the literals
    // of one: what is held stays, and the refusal is logged. Every date/time element and part
    // draws these codes and literals.
    static constexpr int MonthCount = 12;  // "month": January first
    static constexpr int WeekCount = 7;    // "week": Monday first
    static constexpr int DateCount = 31;   // "date": index 0-30
    static constexpr int HourCount = 24;   // "hour": hour 0-23
    static constexpr int MinuteCount = 60; // "minute": minute 0-59

    // The one object, created on the first call with parent (later calls
    // ignore the argument). The object reads its profile file in the working
    // directory when it is created. Deleting it (or its parent) clears the
    // pointer, so the next call builds a fresh one.
    static ComDateTimeCode *instance(QObject *parent = nullptr);
    ~ComDateTimeCode() override;

    QString name() const override; // "DateTimeCode"
    bool fromJson(const QJsonObject &obj) override;
    QJsonObject toJson(bool all) override;
    void setAllChanged(bool on) override;
    void setAllUpdated(bool on) override;

    // Code tables. An index outside the table reads as an empty code and is
    // not stored.
    const QString &month(int index) const;  // 0 = January
    const QString &week(int index) const;   // 0 = Monday
    const QString &date(int index) const;   // 0-30; no token reads it
    const QString &hour(int index) const;   // 0-23
    const QString &minute(int index) const; // 0-59
    // Each stores the code when it differs and then marks the whole table for the printer.
    void setMonth(int index, const QString &code);
    void setWeek(int index, const QString &code);
    void setDate(int index, const QString &code);
    void setHour(int index, const QString &code);
    void setMinute(int index, const QString &code);
    // The codes a table starts from before the profile file is read:
    // "JAN".."DEC", "MON".."SUN", "00".."30" for the dates, "A".."X",
    // "00".."59". Empty for Field::Formats.
    static QStringList builtInCodes(Field field);

    const QList<QList<int>> &formats() const;
    // Replaces the formats and marks them for the printer when they differ.
    void setFormats(const QList<QList<int>> &formats);
    // Replaces the formats by the built-in ones; marks nothing.
    void setDefaultFormats();
    static QList<QList<int>> defaultFormats();

    bool isChanged(Field field) const;
    bool isUpdated(Field field) const;

    // True for the ids 0-31 and 128.
    static bool isToken(int id);
    // The display name of a token ("yyyy", "s2"), or a null string for a literal.
    static QString tokenName(int id);
    // The format as the pickers show it: token names, printable ASCII
    // literals (32-126) as themselves, every other literal left out.
    static QString formatToString(const QList<int> &format);
    // The literal characters of a format, in order, each as the formatter
    // prints it (the character of the code's low 16 bits); the tokens are
    // left out, as if they printed nothing.
    static QString literalText(const QList<int> &format);

private:
    explicit ComDateTimeCode(QObject *parent = nullptr);

    auto fields();

    using TableField = JsonField<QStringList>;
    TableField &table(Field field);
    const TableField &table(Field field) const;
    const QString &code(Field field, int index) const;
    void setCode(Field field, int index, const QString &code);
    QSet<int> &pendingCodes(Field field);

    TableField m_month;
    TableField m_week;
    TableField m_date;
    TableField m_hour;
    TableField m_minute;
    JsonField<QList<QList<int>>> m_formats;
    // By table (Field::Month to Field::Minute): the indexes of the codes a
    // page set since the last request was built; a reply keeps them.
    std::array<QSet<int>, 5> m_pendingCodes;
    // What the last reply brought for each table and for the formats:
    // every reply repeats them.
    std::array<RepeatedJson<QStringList>, 5> m_seenCodes;
    RepeatedJson<QList<QList<int>>> m_seenFormats;

    static ComDateTimeCode *s_instance;

    Q_DISABLE_COPY(ComDateTimeCode)
};

#endif // COMDATETIMECODE_H
