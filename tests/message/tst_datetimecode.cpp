// The date/time code record: defaults, profile file, received tables and
// formats, setters and the display text of a format.
#include "ProfileCheck.h"
#include "StackedMarks.h"
#include "TestMain.h"

#include "message/ComDateTimeCode.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QRegularExpression>
#include <QScopedPointer>
#include <QSignalSpy>

#include <functional>

using Field = ComDateTimeCode::Field;
using Formats = QList<QList<int>>;

namespace {

// Tests the date/time code record from ComDateTimeCode against its profile file, printer replies,
// page edits and the static format-to-text call. Each test makes a fresh TestWorkDir and takes the
// object from instance(), which hands back the same object until it is deleted; that is why
// FreshCodes deletes it before the directory goes. Replies enter through fromJson or receive and
// set the isUpdated marks. Setters set the isChanged marks, and those members alone appear in
// toJson(false) until toJsonObject(false) builds the request and clears them. defaultRecord, code
// and holding build the expected JSON and read or plant single entries.
const QString kProfile = QStringLiteral("config/profile/DateTimeCode.json");

// The member "DateTimeCode" of the profile file, or an empty object.
QJsonArray strings(std::initializer_list<const char *> list)
{
    // Builds the array in the given order, one string per entry; the month and week tables are
    // made this way.
    QJsonArray a;
    for (const char *s : list)
        a.append(QString::fromUtf8(s));
    return a;
}

// "00", "01", ... as the date and minute tables hold them by default.
QJsonArray twoDigits(int count)
{
    QJsonArray a;
    for (int i = 0; i < count; ++i)
        a.append(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    return a;
}

// The whole record as the printer or a fresh profile holds it by default.
QJsonObject defaultRecord()
{
    // The 24 letters 'A' to 'X', one per hour, so hour(0) is "A" and hour(23) is "X".
    QJsonArray hours;
    for (char c = 'A'; c <= 'X'; ++c)
        hours.append(QString(QChar(c)));
    QJsonArray formats;
    // There are 19 lists, and entries 12 and 13 are equal; freshDirectoryGetsDefaults checks both.
    // As formatToString reads them, {0, 47, 2, 47, 4} is "yyyy/MM/dd" and {7, 58, 8, 58, 9} is
    // "hh:mm:ss".
    const Formats builtIn = {
        {0, 2, 4}, {1, 2, 4}, {4, 2, 0}, {4, 2, 1},
        {0, 47, 2, 47, 4}, {1, 47, 2, 47, 4}, {0, 45, 2, 45, 4}, {1, 45, 2, 45, 4},
        {0, 46, 2, 46, 4}, {1, 46, 2, 46, 4}, {4, 46, 2, 46, 0}, {4, 47, 2, 47, 0},
        {4, 45, 2, 45, 0}, {4, 45, 2, 45, 0},
        {7, 58, 8, 58, 9}, {7, 58, 8}, {7, 8, 9}, {8, 9}, {9},
    };
    // Each list becomes a nested JSON array of integers, the shape toJson gives for "formats".
    for (const QList<int> &f : builtIn) {
        QJsonArray inner;
        for (int id : f)
            inner.append(id);
        formats.append(inner);
    }
    return QJsonObject {
        {"month", strings({"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"})},
        {"week", strings({"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"})},
        {"date", twoDigits(31)},
        {"hour", hours},
        {"minute", twoDigits(60)},
        {"formats", formats},
    };
}

QString code(const ComDateTimeCode &c, Field f, int i)
{
    // The getter is picked by Field. Formats has no single code, so it falls through to an empty
    // string.
    switch (f) {
    case Field::Month: return c.month(i);
    case Field::Week: return c.week(i);
    case Field::Date: return c.date(i);
    case Field::Hour: return c.hour(i);
    case Field::Minute: return c.minute(i);
    case Field::Formats: break;
    }
    return QString();
}

// The record of a fresh working directory, deleted (and so forgotten by
// instance()) before the directory goes.
struct FreshCodes
{
    // Members are destroyed in reverse order, so codes is deleted before wd removes the directory
    // it works in.
    TestWorkDir wd;
    // Takes ownership of the object instance() returns; deleting it makes the next instance()
    // build a new one from the profile.
    QScopedPointer<ComDateTimeCode> codes {ComDateTimeCode::instance()};
    // Lets a test write c->month(0) as if FreshCodes were the record.
    ComDateTimeCode *operator->() const { return codes.data(); }
    ComDateTimeCode &operator*() const { return *codes; }
};

// The member key of defaultRecord() holding text: in a table, as its code
// 3; in the formats, as the literals of a format of its own after "yyyy/".
QJsonObject holding(const QString &key, const QString &text)
{
    // For a table, entry 3 is replaced and the length kept, since receivedTable shows that a table
    // one entry short or long is refused whole.
    if (key != QLatin1String("formats")) {
        QJsonArray table = defaultRecord().value(key).toArray();
        table[3] = text;
        return {{key, table}};
    }
    // For the formats, a single format starts with Year and a '/' literal, then adds each UTF-16
    // unit of text as a literal of its own.
    QJsonArray format {ComDateTimeCode::Year, '/'};
    for (QChar c : text)
        format.append(c.unicode());
    // Only the one member is returned, so a reply built from it touches just that key.
    return {{key, QJsonArray {format}}};
}

} // namespace

// Lets Field be a column of QTest data and be read back by QFETCH.
Q_DECLARE_METATYPE(ComDateTimeCode::Field)

class TestDateTimeCode : public QObject
{
    Q_OBJECT

private slots:
    void freshDirectoryGetsDefaults();
    void survivesRestart();
    void unusableProfileIsReplaced_data();
    void unusableProfileIsReplaced();
    void profileWithoutFormatsKeepsThemEmpty();
    void deletingForgetsTheInstance();

    // These tests cover replies read with fromJson or receive.
    void receivedTable_data();
    void receivedTable();
    void receivedEntryOfWrongTypeIsSkipped();
    void receivedFormats_data();
    void receivedFormats();
    void repeatedReplyOverAPageEdit_data();
    void repeatedReplyOverAPageEdit();
    void stackedMarks_data();
    void stackedMarks();

    // These tests cover page edits made through the setters.
    void settersMarkOnlyTheirTable();
    void setFormats();
    void indexOutsideTable();

    void formatToString_data();
    void formatToString();
};

void TestDateTimeCode::freshDirectoryGetsDefaults()
{
    // No profile exists yet, so the constructor writes defaultRecord() into the file under
    // "DateTimeCode" and holds the same.
    FreshCodes c;
    QVERIFY(QFile::exists(c.wd.filePath(kProfile)));
    QCOMPARE(ProfileCheck::member("DateTimeCode"), defaultRecord());
    QCOMPARE(c->toJson(true), defaultRecord());
    // The duplicate built-in format is kept, so the count stays 19.
    QCOMPARE(c->formats().size(), 19);
    QCOMPARE(c->formats().at(12), c->formats().at(13));
    QCOMPARE(c->month(0), QStringLiteral("JAN"));
    QCOMPARE(c->week(6), QStringLiteral("SUN"));
    QCOMPARE(c->hour(23), QStringLiteral("X"));
    QCOMPARE(c->minute(59), QStringLiteral("59"));
    QCOMPARE(c->date(30), QStringLiteral("30"));
    // Nothing is waiting to go to the printer.
    QCOMPARE(c->toJson(false), QJsonObject());
}

void TestDateTimeCode::survivesRestart()
{
    TestWorkDir wd;
    // Index 11 is the last month, so the reply changes one entry and keeps the table's length.
    QJsonArray months = defaultRecord().value("month").toArray();
    months[11] = QStringLiteral("DEZ");
    QJsonArray minutes = defaultRecord().value("minute").toArray();
    minutes[0] = QStringLiteral("零");
    // A format with literals above 128, an empty format and id 128 all have to come back unchanged
    // from the file.
    const Formats formats = {{0, 0x5E74, 2, 0x6708, 4, 0x65E5}, {}, {128}};
    QJsonArray formatsJson;
    for (const QList<int> &f : formats) {
        QJsonArray inner;
        for (int id : f)
            inner.append(id);
        formatsJson.append(inner);
    }
    {
        QScopedPointer<ComDateTimeCode> codes(ComDateTimeCode::instance());
        QSignalSpy spy(codes.data(), &ComJsonFile::receiveSignals);
        QVERIFY(codes->receive({{"month", months}, {"minute", minutes}, {"formats", formatsJson}}));
        // A reply that receive takes emits receiveSignals exactly once.
        QCOMPARE(spy.count(), 1);
    }
    // This snapshot is the file as the first object wrote it after the reply.
    const QByteArray saved = wd.readFile(kProfile);

    QScopedPointer<ComDateTimeCode> codes(ComDateTimeCode::instance());
    QCOMPARE(codes->month(11), QStringLiteral("DEZ"));
    // The reply sent the whole month array, so index 10 keeps its default.
    QCOMPARE(codes->month(10), QStringLiteral("NOV"));
    QCOMPARE(codes->minute(0), QStringLiteral("零"));
    QCOMPARE(codes->formats(), formats);
    // A usable profile is only read, never rewritten.
    QCOMPARE(wd.readFile(kProfile), saved);
}

void TestDateTimeCode::unusableProfileIsReplaced_data()
{
    // Each row is a file from which no "DateTimeCode" object can be read. The record falls back to
    // defaultRecord() and rewrites the file with it.
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("not JSON") << QByteArray("{\"DateTimeCode\": {");
    QTest::newRow("top level is an array") << QByteArray("[{\"DateTimeCode\": {}}]");
    QTest::newRow("foreign member") << QByteArray("{\"Misc\": {\"month\": []}}");
    QTest::newRow("member is a number") << QByteArray("{\"DateTimeCode\": 3}");
}

void TestDateTimeCode::unusableProfileIsReplaced()
{
    QFETCH(QByteArray, content);
    TestWorkDir wd;
    QVERIFY(wd.writeFile(kProfile, content));
    QScopedPointer<ComDateTimeCode> codes(ComDateTimeCode::instance());
    QCOMPARE(codes->toJson(true), defaultRecord());
    QCOMPARE(ProfileCheck::member("DateTimeCode"), defaultRecord());
}

void TestDateTimeCode::profileWithoutFormatsKeepsThemEmpty()
{
    TestWorkDir wd;
    // The profile holds only a month table with entry 0 changed; week, date, hour, minute and
    // formats are missing.
    QJsonArray months = defaultRecord().value("month").toArray();
    months[0] = QStringLiteral("ENE");
    const QByteArray content = QJsonDocument(QJsonObject {{"DateTimeCode", QJsonObject {{"month", months}}}}).toJson();
    QVERIFY(wd.writeFile(kProfile, content));

    QScopedPointer<ComDateTimeCode> codes(ComDateTimeCode::instance());
    // A missing table falls back to its default, but missing formats stay empty rather than taking
    // the built-in list.
    QVERIFY(codes->formats().isEmpty());
    QCOMPARE(codes->month(0), QStringLiteral("ENE"));
    QCOMPARE(codes->week(0), QStringLiteral("MON"));
    // A loaded value that differs from the default counts as updated.
    QVERIFY(codes->isUpdated(Field::Month));
    QVERIFY(!codes->isUpdated(Field::Week));
    QVERIFY(!codes->isUpdated(Field::Formats));
    // The file is left byte for byte as written.
    QCOMPARE(wd.readFile(kProfile), content);
}

void TestDateTimeCode::deletingForgetsTheInstance()
{
    TestWorkDir wd;
    // Passing an owner makes it the QObject parent, so deleting the owner deletes the record.
    QObject *owner = new QObject;
    QPointer<ComDateTimeCode> first = ComDateTimeCode::instance(owner);
    QCOMPARE(first->parent(), owner);
    // While the record exists, instance(nullptr) hands back the same object.
    QCOMPARE(ComDateTimeCode::instance(nullptr), first.data());
    first->setHour(0, QStringLiteral("Z")); // in memory only

    delete owner;
    QVERIFY(first.isNull());
    QScopedPointer<ComDateTimeCode> second(ComDateTimeCode::instance());
    QCOMPARE(second->parent(), nullptr);
    // The hour edit was never written to the file, so the new object reads "A" again.
    QCOMPARE(second->hour(0), QStringLiteral("A"));
}

void TestDateTimeCode::receivedTable_data()
{
    QTest::addColumn<Field>("field");
    QTest::addColumn<QString>("key");
    // A positive value appends "EXTRA" entries and a negative one removes that many from the end.
    QTest::addColumn<int>("sizeChange"); // entries added (or removed) after the edit
    QTest::addColumn<int>("index");      // entry given a new code
    QTest::addColumn<bool>("applied");

    // last is the table size minus one: 12 months give 11, 7 weekdays 6, 31 dates 30, 24 hours 23
    // and 60 minutes 59.
    const struct { Field field; const char *key; int last; } tables[] = {
        {Field::Month, "month", 11},
        {Field::Week, "week", 6},
        {Field::Date, "date", 30},
        {Field::Hour, "hour", 23},
        {Field::Minute, "minute", 59},
    };
    for (const auto &t : tables) {
        const QByteArray k(t.key);
        QTest::newRow((k + ": first entry").constData()) << t.field << QString(t.key) << 0 << 0 << true;
        QTest::newRow((k + ": last entry").constData()) << t.field << QString(t.key) << 0 << t.last << true;
        QTest::newRow((k + ": one entry short").constData()) << t.field << QString(t.key) << -1 << 0 << false;
        QTest::newRow((k + ": one entry too many").constData()) << t.field << QString(t.key) << 1 << 0 << false;
    }
    // Removing all 12 months leaves an empty array, and index -1 edits nothing; the reply is
    // refused.
    QTest::newRow("month: empty array") << Field::Month << "month" << -12 << -1 << false;
}

void TestDateTimeCode::receivedTable()
{
    QFETCH(Field, field);
    QFETCH(QString, key);
    QFETCH(int, sizeChange);
    QFETCH(int, index);
    QFETCH(bool, applied);

    FreshCodes c;
    QJsonArray table = defaultRecord().value(key).toArray();
    const int size = table.size();
    // With month and index 11, entry 11 becomes "新11"; when applied, month(11) must return that
    // text.
    if (index >= 0)
        table[index] = QStringLiteral("新") + QString::number(index);
    // Only one of the two loops runs, chosen by the sign of sizeChange.
    for (int i = 0; i < sizeChange; ++i)
        table.append(QStringLiteral("EXTRA"));
    for (int i = 0; i > sizeChange; --i)
        table.removeLast();

    // fromJson returns whether anything was taken, and isUpdated for the field has to agree with
    // it.
    QCOMPARE(c->fromJson({{key, table}}), applied);
    QCOMPARE(c->isUpdated(field), applied);
    // The loop runs over the original size, so in the refused rows every entry must still hold its
    // default.
    for (int i = 0; i < size; ++i) {
        const QString expected = (applied && i == index) ? QStringLiteral("新") + QString::number(index)
                                                         : defaultRecord().value(key).toArray().at(i).toString();
        QCOMPARE(code(*c, field, i), expected);
    }
    // Neither a received table nor its neighbours go back to the printer.
    QCOMPARE(c->toJson(false), QJsonObject());
    const Field others[] = {Field::Month, Field::Week, Field::Date, Field::Hour, Field::Minute, Field::Formats};
    for (Field other : others) {
        if (other != field)
            QVERIFY(!c->isUpdated(other));
    }
}

void TestDateTimeCode::receivedEntryOfWrongTypeIsSkipped()
{
    FreshCodes c;
    // Entry 0 becomes a number, entry 1 null and entry 2 a new text.
    QJsonArray week = defaultRecord().value("week").toArray();
    week[0] = 5;
    week[1] = QJsonValue::Null;
    week[2] = QStringLiteral("MER");
    // The two entries of the wrong type are skipped and keep their held codes, while the string
    // entry in the same array applies.
    QVERIFY(c->fromJson({{"week", week}}));
    QCOMPARE(c->week(0), QStringLiteral("MON"));
    QCOMPARE(c->week(1), QStringLiteral("TUE"));
    QCOMPARE(c->week(2), QStringLiteral("MER"));

    // All entries equal or unusable: no change.
    week[2] = QStringLiteral("MER");
    // Clearing the marks lets isUpdated reflect only the second fromJson.
    c->setAllUpdated(false);
    QVERIFY(!c->fromJson({{"week", week}}));
    QVERIFY(!c->isUpdated(Field::Week));
    // An empty reply has nothing to take.
    QVERIFY(!c->fromJson(QJsonObject()));
}

void TestDateTimeCode::receivedFormats_data()
{
    QTest::addColumn<QJsonObject>("received");
    QTest::addColumn<bool>("result");
    QTest::addColumn<Formats>("expected");

    // The built-in list the record starts with, which is what a fresh directory holds.
    const Formats defaults = ComDateTimeCode::defaultFormats();
    QTest::newRow("a table without formats keeps them")
        << QJsonObject {{"hour", defaultRecord().value("hour")}} << false << defaults;
    QTest::newRow("an empty array empties them")
        << QJsonObject {{"formats", QJsonArray()}} << true << Formats();
    QTest::newRow("the held formats again")
        << QJsonObject {{"formats", defaultRecord().value("formats")}} << false << defaults;
    QTest::newRow("an entry that is not an array is an empty format")
        << QJsonObject {{"formats", QJsonArray {QJsonArray {9}, "hh", 7}}} << true << Formats {{9}, {}, {}};
    QTest::newRow("values that are not whole numbers read as 0")
        << QJsonObject {{"formats", QJsonArray {QJsonArray {7, "x", 2.5, true, 0x5E74}}}} << true
        << Formats {{7, 0, 0, 0, 0x5E74}};
    QTest::newRow("formats that are not an array are ignored")
        << QJsonObject {{"formats", 3}} << false << defaults;
}

void TestDateTimeCode::receivedFormats()
{
    QFETCH(QJsonObject, received);
    QFETCH(bool, result);
    QFETCH(Formats, expected);

    FreshCodes c;
    QCOMPARE(c->fromJson(received), result);
    QCOMPARE(c->formats(), expected);
    QCOMPARE(c->isUpdated(Field::Formats), result);
    // Formats taken from a reply are marked updated but never changed, so they are not sent back
    // to the printer.
    QVERIFY(!c->isChanged(Field::Formats));
}

using CodesEdit = std::function<void(ComDateTimeCode &)>;
// Lets an edit lambda be a column of QTest data.
Q_DECLARE_METATYPE(CodesEdit)

void TestDateTimeCode::repeatedReplyOverAPageEdit_data()
{
    QTest::addColumn<CodesEdit>("edit");
    // The column is false where the edit leaves every value as the printer holds it.
    QTest::addColumn<bool>("taken"); // the repeat after the request brings the printer's back

    QTest::newRow("nothing edited") << CodesEdit([](ComDateTimeCode &) {}) << false;
    QTest::newRow("a month code") << CodesEdit([](ComDateTimeCode &c) { c.setMonth(1, QStringLiteral("F")); })
                                  << true;
    QTest::newRow("the last minute code")
        << CodesEdit([](ComDateTimeCode &c) { c.setMinute(59, QStringLiteral("Z")); }) << true;
    QTest::newRow("the formats") << CodesEdit([](ComDateTimeCode &c) { c.setFormats({{7, 58, 8}}); }) << true;
    // Set to what the printer holds: nothing to take back.
    QTest::newRow("a code as the printer has it")
        << CodesEdit([](ComDateTimeCode &c) { c.setWeek(0, QStringLiteral("MON")); }) << false;
}

// A printer repeats its tables in every reply. A page's edit outlives the
// reply on its way; once a request carried it, the printer's repeat of its
// own codes is read as any reply is, though it is the reply read before.
void TestDateTimeCode::repeatedReplyOverAPageEdit()
{
    QFETCH(CodesEdit, edit);
    QFETCH(bool, taken);

    FreshCodes c;
    const QJsonObject reply = defaultRecord();
    // The reply equals the defaults the fresh record holds, so nothing is taken.
    QVERIFY(!c->fromJson(reply));
    edit(*c.codes);
    const QJsonObject edited = c->toJson(true);

    // Before any request, the same reply does not overwrite the page's edit.
    QVERIFY(!c->fromJson(reply));
    QCOMPARE(c->toJson(true), edited);

    // Building the request clears the changed marks, and clearing the updated marks then lets the
    // next reply be judged on its own.
    c->toJsonObject(false);
    c->setAllUpdated(false);
    // The printer's codes replace the sent edit, and the call is true only when the edit differed
    // from them.
    QCOMPARE(c->fromJson(reply), taken);
    QCOMPARE(c->toJson(true), reply);
    // The rows edit month, minute or formats, so only those marks can show the taken reply.
    QCOMPARE(c->isUpdated(Field::Month) || c->isUpdated(Field::Minute) || c->isUpdated(Field::Formats), taken);
    // A further identical reply finds everything equal.
    QVERIFY(!c->fromJson(reply));
}

void TestDateTimeCode::stackedMarks_data()
{
    QTest::addColumn<QString>("key");

    QTest::newRow("month code") << "month";
    QTest::newRow("week code") << "week";
    QTest::newRow("hour code") << "hour";
    QTest::newRow("minute code") << "minute";
    // The date table is tested for refusal like the others.
    QTest::newRow("date code (stored only)") << "date";
    QTest::newRow("literals of a format") << "formats";
}

// Every date/time element and barcode date/time part draws the codes and
// the formats' literals, and the text shaper's time grows with the square
// of the marks stacked on a letter. A table or the formats holding a text
// that stacks more than a message's text may are refused whole, from a
// reply as from the profile file at start: what is held stays, nothing is
// announced or written, the refusal is logged, and the rest of the reply
// or file applies. The most a letter may carry is taken.
void TestDateTimeCode::stackedMarks()
{
    QFETCH(QString, key);
    // Another member of the same reply or file, which applies either way.
    const QString other = key == QLatin1String("week") ? QStringLiteral("month") : QStringLiteral("week");
    const QJsonObject otherMember = holding(other, QStringLiteral("NEW"));
    // QTest fails the test if a message given to ignoreMessage is never logged, so this pattern
    // checks that the refusal is logged.
    const QString refusal = QStringLiteral("^DateTimeCode: refused %1: .*组合符号").arg(key);

    // Each case gives a text, a flag saying whether it must be refused, and a name for failure
    // messages.
    for (const StackedMarks::Marked &marked : StackedMarks::pastAndMost()) {
        const QByteArray what(marked.name);
        const QJsonObject member = holding(key, marked.text);
        // A refused member keeps its default; an accepted one must read back as sent.
        const QJsonValue expected = marked.refused ? defaultRecord().value(key) : member.value(key);

        FreshCodes c;
        // Taken before the reply so a refusal can be shown to leave the file unwritten.
        const QByteArray profile = c.wd.readFile(kProfile);
        QSignalSpy received(c.codes.data(), &ComJsonFile::receiveSignals);
        if (marked.refused)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(refusal));
        // The member is the only one in the reply, so a refusal makes receive return false.
        QVERIFY2(c->receive(member) == !marked.refused, what);
        QVERIFY2(c->toJson(true).value(key) == expected, what);
        QCOMPARE(received.count(), marked.refused ? 0 : 1);
        if (marked.refused)
            QCOMPARE(c.wd.readFile(kProfile), profile);

        // With the other member added, receive returns true either way because that member
        // applies.
        QJsonObject both = member;
        both.insert(other, otherMember.value(other));
        if (marked.refused)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(refusal));
        QVERIFY(c->receive(both));
        QVERIFY2(c->toJson(true).value(key) == expected, what);
        QCOMPARE(c->toJson(true).value(other), otherMember.value(other));
        // The file is written for the accepted member, yet still holds the held value of a refused
        // key.
        QCOMPARE(ProfileCheck::member("DateTimeCode").value(key), expected);

        // The same in the profile file, read at start.
        c.codes.reset();
        // The profile is the default record overlaid with both members.
        QVERIFY(ProfileCheck::write("DateTimeCode", ProfileCheck::merged(defaultRecord(), both)));
        if (marked.refused)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(refusal));
        QScopedPointer<ComDateTimeCode> restarted(ComDateTimeCode::instance());
        // Refused formats are left out as a mistyped member is: none.
        const QJsonValue atStart = marked.refused && key == QLatin1String("formats") ? QJsonArray() : expected;
        QVERIFY2(restarted->toJson(true).value(key) == atStart, what);
        QCOMPARE(restarted->toJson(true).value(other), otherMember.value(other));
    }
}

void TestDateTimeCode::settersMarkOnlyTheirTable()
{
    FreshCodes c;
    // Setting the code already held sets no mark.
    c->setHour(3, QStringLiteral("D")); // the code it holds
    QCOMPARE(c->toJson(false), QJsonObject());

    c->setHour(3, QStringLiteral("夜"));
    QJsonArray hours = defaultRecord().value("hour").toArray();
    hours[3] = QStringLiteral("夜");
    QCOMPARE(c->toJson(false), QJsonObject({{"hour", hours}}));
    QVERIFY(c->isChanged(Field::Hour));

    // Building the request clears the mark; the value stays.
    QCOMPARE(c->toJsonObject(false), QJsonObject({{"hour", hours}}));
    QCOMPARE(c->toJson(false), QJsonObject());
    QCOMPARE(c->hour(3), QStringLiteral("夜"));

    c->setMonth(1, QStringLiteral("F"));
    c->setWeek(6, QStringLiteral("S"));
    c->setMinute(59, QStringLiteral("Z"));
    c->setDate(0, QStringLiteral("D0"));
    const QJsonObject pending = c->toJson(false);
    // The keys come back in sorted order. hour is absent because its mark was cleared, and the
    // formats were never set.
    QCOMPARE(pending.keys(), QStringList({"date", "minute", "month", "week"}));
    QCOMPARE(pending.value("month").toArray().at(1).toString(), QStringLiteral("F"));
    QCOMPARE(pending.value("week").toArray().at(6).toString(), QStringLiteral("S"));
    QCOMPARE(pending.value("minute").toArray().at(59).toString(), QStringLiteral("Z"));
    QCOMPARE(pending.value("date").toArray().at(0).toString(), QStringLiteral("D0"));
}

void TestDateTimeCode::setFormats()
{
    FreshCodes c;
    // Setting a list equal to the held one sets no mark.
    c->setFormats(ComDateTimeCode::defaultFormats());
    QVERIFY(!c->isChanged(Field::Formats));

    const Formats mine = {{7, 58, 8}, {0x5E74}};
    c->setFormats(mine);
    QCOMPARE(c->formats(), mine);
    // A changed list is sent as nested integer arrays, one per format.
    QCOMPARE(c->toJson(false), QJsonObject({{"formats", QJsonArray {QJsonArray {7, 58, 8}, QJsonArray {0x5E74}}}}));

    // The built-in list comes back without a mark of its own.
    c->setAllChanged(false);
    c->setDefaultFormats();
    QCOMPARE(c->formats(), ComDateTimeCode::defaultFormats());
    QCOMPARE(c->toJson(false), QJsonObject());
}

void TestDateTimeCode::indexOutsideTable()
{
    FreshCodes c;
    // Index 12 is one past the last month and -1 is before the first week, so both setters ignore
    // the call and set no mark.
    c->setMonth(12, QStringLiteral("X"));
    c->setWeek(-1, QStringLiteral("X"));
    QCOMPARE(c->toJson(false), QJsonObject());
    QCOMPARE(c->month(12), QString());
    QCOMPARE(c->week(-1), QString());
    // A getter given an index outside its table returns an empty string; for minute that starts at
    // 60.
    QCOMPARE(c->minute(60), QString());
}

void TestDateTimeCode::formatToString_data()
{
    QTest::addColumn<QList<int>>("format");
    QTest::addColumn<QString>("text");

    // An empty format gives an empty string.
    QTest::newRow("empty") << QList<int>() << QString();
    QTest::newRow("yyyy/MM/dd") << QList<int> {0, 47, 2, 47, 4} << "yyyy/MM/dd";
    QTest::newRow("hh:mm") << QList<int> {7, 58, 8} << "hh:mm";
    QTest::newRow("dd-MM-yyyy") << QList<int> {4, 45, 2, 45, 0} << "dd-MM-yyyy";
    // Ids 31 and 128 are tokens, 32 is a space and 9 is a token, so the text is "s1" + "s2" + " "
    // + "ss".
    QTest::newRow("128 is s2, 32 a space") << QList<int> {31, 128, 32, 9} << "s1s2 ss";
    // 33 and 126 are the bounds of the printable ASCII range, so both come out as their
    // characters.
    QTest::newRow("printable ASCII bounds") << QList<int> {126, 33} << "~!";
    // 127, 129, negative values and values above 0xFFFF add nothing, nor does 0x5E74. Only 0, 2
    // and 4 remain, giving "yyyyMMdd".
    QTest::newRow("other literals left out") << QList<int> {0, 0x5E74, 2, 127, 129, -1, 0x10000 + 47, 4}
                                             << "yyyyMMdd";
    QList<int> all;
    // Ids 0 to 31 followed by 128 must give the 33 token names, joined in that order.
    for (int id = 0; id < 32; ++id)
        all << id;
    all << 128;
    QTest::newRow("every token")
        << all << QStringList({"yyyy", "yy", "MM", "MMM", "dd", "ddd", "WN", "hh", "mm", "ss", "JlYear", "JlDate",
                               "MCODE", "WCODE", "HCODE", "mCODE", "y1", "y2", "y3", "y4", "M1", "M2", "MA1",
                               "MA2", "MA3", "d1", "d2", "h1", "h2", "m1", "m2", "s1", "s2"})
                      .join(QString());
}

void TestDateTimeCode::formatToString()
{
    QFETCH(QList<int>, format);
    QFETCH(QString, text);
    // formatToString is static, so no record or working directory is needed.
    QCOMPARE(ComDateTimeCode::formatToString(format), text);
}

MARKHOST_TEST_MAIN(TestDateTimeCode)
#include "tst_datetimecode.moc"
