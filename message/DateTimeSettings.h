#ifndef DATETIMESETTINGS_H
#define DATETIMESETTINGS_H

#include "message/ComCustomBase.h"
#include "message/ComDateTimeCode.h"
#include "message/DateTimeFormatter.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

// What a date/time element and a barcode date/time part print: a format
// (token list, see ComDateTimeCode), the hours added to the clock, decimal
// or custom-base numbers, and a free format text kept for the editor. In
// their JSON these are the members "list", "offset", "dec", "CustomBase"
// and "customFmt". The holder keeps its own changed flag and signals; the
// setters only say whether they stored something.
class DateTimeSettings
{
public:
    // names: where month and weekday names come from (the element prints
    // English names, the barcode part those of the system locale).
    explicit DateTimeSettings(DateTimeFormatter::Names names) : m_names(names) {}

    const QList<int> &list() const { return m_list; }                // "list", the format
    int offset() const { return m_offset; }                          // "offset", hours added to the clock, may be negative
    bool dec() const { return m_dec; }                               // "dec", false: customBase's digits
    const ComCustomBase &customBase() const { return m_customBase; } // "CustomBase"
    QString customFmt() const { return m_customFmt; }                // "customFmt", stored only
    // The finest unit of time the format shows.
    DateTimeFormatter::RefreshLevel refreshLevel() const { return m_refreshLevel; }

    // Each stores a different value; true when it did. setList derives the
    // refresh level.
    bool setList(const QList<int> &list);
    bool setOffset(int offset);
    bool setDec(bool dec);
    bool setCustomFmt(const QString &fmt);
    // Copies name and digits.
    void setCustomBase(const ComCustomBase &base) { m_customBase = base; }

    // Writes the five members into o ("list" as an array of integers).
    void toJson(QJsonObject &o);
    // Reads the five members of o: "list" when it is an array (an entry
    // that is not a number reads as 0; the refresh level follows), the others
    // with the assign readers, "CustomBase" as an object. A missing or
    // mistyped member is left alone. True when any member changed.
    bool fromJson(const QJsonObject &o);

    // The format applied to t as it is (no offset).
    QString timeText(const QDateTime &t) const;
    // The format applied to now moved by offset hours.
    QString shiftedText(const QDateTime &now) const;
    // The most characters the format can give, in the mode the text is
    // written in; 0 for an empty format.
    int maxTextLength() const;
    // The format as the panels show it ("yyyy/MM/dd").
    QString listText() const;

private:
    DateTimeFormatter formatter() const;

    DateTimeFormatter::Names m_names;
    QList<int> m_list {ComDateTimeCode::Year, ComDateTimeCode::Month, ComDateTimeCode::Day}; // yyyyMMdd
    int m_offset = 0;
    bool m_dec = true;
    ComCustomBase m_customBase; // "HEX", 0-9 A-F by default
    QString m_customFmt;
    DateTimeFormatter::RefreshLevel m_refreshLevel = DateTimeFormatter::RefreshLevel::Days;
};

#endif // DATETIMESETTINGS_H
