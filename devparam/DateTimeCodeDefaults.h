#ifndef DATETIMECODEDEFAULTS_H
#define DATETIMECODEDEFAULTS_H

#include <QString>
#include <QStringList>

// The default code sets the user keeps beside the code tables: one set per
// table, saved from a code page and put back into its fields on request. They
// live in "DateTimeCodeDefaults.json" of the profile directory, apart from the
// "DateTimeCode" record, which they never touch:
//
//     {"DateTimeCodeDefaults": {"hour": ["A", ...], "month": [...], ...}}
//
// Each member is named after its table ("month", "week", "hour", "minute")
// and holds the codes in table order.
class DateTimeCodeDefaults
{
public:
    DateTimeCodeDefaults() = delete;

    static QString filePath();

    // Writes codes as the member table, keeping the other members of a
    // readable file; an unreadable one is first kept beside as
    // "DateTimeCodeDefaults.json.bad" (event-log line), and when it cannot
    // be moved nothing is written. False, with the reason
    // in *error (may be null), when the file could not be written; the old
    // file then stays.
    static bool save(const QString &table, const QStringList &codes, QString *error = nullptr);
    // The saved set of table when it is an array of exactly count strings;
    // otherwise (no file, no such member, another size or type) empty.
    static QStringList load(const QString &table, int count);
};

#endif // DATETIMECODEDEFAULTS_H
