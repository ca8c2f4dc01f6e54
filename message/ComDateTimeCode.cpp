#include "message/ComDateTimeCode.h"

#include "model/RecordFields.h"
#include "model/TextMarks.h"

#include <QDebug>
#include <QJsonArray>

ComDateTimeCode *ComDateTimeCode::s_instance = nullptr;

namespace {

const char *const kTokenNames[32] = {
    "yyyy", "yy", "MM", "MMM", "dd", "ddd", "WN", "hh",
    "mm", "ss", "JlYear", "JlDate", "MCODE", "WCODE", "HCODE", "mCODE",
    "y1", "y2", "y3", "y4", "M1", "M2", "MA1", "MA2",
    "MA3", "d1", "d2", "h1", "h2", "m1", "m2", "s1",
};

// "00", "01", ... up to count - 1.
QStringList twoDigitCodes(int count)
{
    QStringList codes;
    for (int i = 0; i < count; ++i)
        codes << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return codes;
}

QStringList defaultHourCodes()
{
    QStringList codes;
    for (int i = 0; i < ComDateTimeCode::HourCount; ++i)
        codes << QString(QChar('A' + i));
    return codes;
}

// A format array: each element an array of ints. A member that is not an
// array gives an empty format, a value that is not a number reads as 0.
QList<QList<int>> readFormats(const QJsonArray &array)
{
    QList<QList<int>> formats;
    for (const QJsonValue &inner : array) {
        QList<int> format;
        for (const QJsonValue &v : inner.toArray()) {
            int id = 0;
            ComParentJson::readInt(v, id);
            format << id;
        }
        formats << format;
    }
    return formats;
}

// The reader of "formats": a member of another type is ignored like any
// mistyped member; an array replaces the list when it differs, unless the
// literals of a format stack more marks than a text may.
struct FormatsReader
{
    RepeatedJson<QList<QList<int>>> *seen;

    bool operator()(const QJsonValue &v, JsonField<QList<QList<int>>> &formats) const
    {
        if (!v.isArray() || seen->repeats(v, formats.value))
            return false;
        const QList<QList<int>> list = readFormats(v.toArray());
        seen->remember(v, list);
        // The list in force was judged as it came: a reply repeats it.
        if (list == formats.value)
            return false;
        for (int i = 0; i < list.size(); ++i) {
            QString reason;
            if (!TextMarks::fits(ComDateTimeCode::literalText(list.at(i)), &reason)) {
                qWarning().noquote() << "DateTimeCode: refused formats: format" << i << reason;
                return false;
            }
        }
        formats.value = list;
        formats.updated = true;
        return true;
    }
};

QJsonArray formatsToJson(const QList<QList<int>> &formats)
{
    QJsonArray array;
    for (const QList<int> &format : formats) {
        QJsonArray inner;
        for (int id : format)
            inner.append(id);
        array.append(inner);
    }
    return array;
}

// The reader of a code table: only an array of the table's size is read,
// and in it only strings; each differing string replaces its code. The
// table's updated flag covers all of its codes. A table with a code that
// stacks more marks than a text may is refused whole.
//
// A page sets one code at a time, and the next request carries the whole
// table: the codes a page set that no request has carried yet (pending,
// while the table is marked) keep their values, and a reply on its way,
// which answers a request sent before them, brings the others. The reply
// to the request that carries the table is read whole.
struct TableReader
{
    const char *member;
    int count;
    const QSet<int> *pending;
    RepeatedJson<QStringList> *seen;

    bool operator()(const QJsonValue &v, JsonField<QStringList> &table) const
    {
        // Each code of a table a reply repeats equals the one in force (or
        // is no string, and read as none): nothing to judge or to take.
        if (seen->repeats(v, table.value))
            return false;
        const QJsonArray array = v.toArray();
        if (array.size() != count)
            return false;
        QStringList codes;
        codes.reserve(count);
        for (int i = 0; i < count; ++i)
            codes << array.at(i).toString();
        seen->remember(v, codes);
        // A code equal to the one in force was judged as it came: a reply
        // repeats the whole table.
        for (int i = 0; i < count; ++i) {
            const QString &code = codes.at(i);
            QString reason;
            if (code != table.value.value(i) && !TextMarks::fits(code, &reason)) {
                qWarning().noquote() << "DateTimeCode: refused" << QLatin1String(member) + QLatin1Char(':')
                                     << "code" << i << reason;
                return false;
            }
        }
        bool changed = false;
        for (int i = 0; i < count; ++i) {
            if (table.changed && pending->contains(i))
                continue;
            if (codes.at(i) != table.value.at(i) && array.at(i).isString()) {
                table.value[i] = codes.at(i);
                changed = true;
            }
        }
        if (changed)
            table.updated = true;
        return changed;
    }
};

const QString &emptyCode()
{
    static const QString empty;
    return empty;
}

} // namespace

ComDateTimeCode *ComDateTimeCode::instance(QObject *parent)
{
    if (!s_instance)
        s_instance = new ComDateTimeCode(parent);
    return s_instance;
}

ComDateTimeCode::ComDateTimeCode(QObject *parent)
    : ComJsonFile(parent)
    , m_month(builtInCodes(Field::Month))
    , m_week(builtInCodes(Field::Week))
    , m_date(builtInCodes(Field::Date))
    , m_hour(builtInCodes(Field::Hour))
    , m_minute(builtInCodes(Field::Minute))
{
    // Unlike the other settings records, the built-in formats are filled in
    // only when there is no usable file: a stored profile without "formats"
    // keeps the list empty.
    const StartRead found = readAtStart();
    if (found != StartRead::Applied) {
        setDefaultFormats();
        if (writesDefaults(found))
            save();
    }
}

ComDateTimeCode::~ComDateTimeCode()
{
    if (s_instance == this)
        s_instance = nullptr;
}

QString ComDateTimeCode::name() const
{
    return QStringLiteral("DateTimeCode");
}

ComDateTimeCode::TableField &ComDateTimeCode::table(Field field)
{
    switch (field) {
    case Field::Month: return m_month;
    case Field::Week: return m_week;
    case Field::Date: return m_date;
    case Field::Hour: return m_hour;
    case Field::Minute: return m_minute;
    case Field::Formats: break;
    }
    Q_UNREACHABLE();
    return m_month;
}

const ComDateTimeCode::TableField &ComDateTimeCode::table(Field field) const
{
    return const_cast<ComDateTimeCode *>(this)->table(field);
}

// Every field, in the order fromJson applies them: the five code tables,
// then the formats. A table is read while marked, code by code (see
// TableReader); the formats, which the format page replaces as one list,
// keep a list a page set until a request carries it.
auto ComDateTimeCode::fields()
{
    using namespace RecordFields;
    const auto codes = [this](const char *key, Field field, int count) {
        return overPending(both(key, table(field), TableReader {key, count, &pendingCodes(field), &m_seenCodes[size_t(field)]}));
    };
    return std::make_tuple(
        codes("month", Field::Month, MonthCount),
        codes("week", Field::Week, WeekCount),
        codes("date", Field::Date, DateCount),
        codes("hour", Field::Hour, HourCount),
        codes("minute", Field::Minute, MinuteCount),
        both("formats", m_formats, FormatsReader {&m_seenFormats}, formatsToJson));
}

QSet<int> &ComDateTimeCode::pendingCodes(Field field)
{
    return m_pendingCodes[size_t(field)];
}

bool ComDateTimeCode::fromJson(const QJsonObject &obj)
{
    return RecordFields::read(obj, fields());
}

QJsonObject ComDateTimeCode::toJson(bool all)
{
    return RecordFields::write(all, fields());
}

void ComDateTimeCode::setAllChanged(bool on)
{
    RecordFields::setChanged(on, fields());
    // Marked whole, a table waits whole; unmarked (a request built, a link
    // made), none of its codes waits any more.
    for (Field field : {Field::Month, Field::Week, Field::Date, Field::Hour, Field::Minute}) {
        QSet<int> &pending = pendingCodes(field);
        pending.clear();
        for (int i = 0; on && i < table(field).value.size(); ++i)
            pending.insert(i);
    }
}

void ComDateTimeCode::setAllUpdated(bool on)
{
    RecordFields::setUpdated(on, fields());
}

const QString &ComDateTimeCode::code(Field field, int index) const
{
    const QStringList &codes = table(field).value;
    if (index < 0 || index >= codes.size())
        return emptyCode();
    return codes.at(index);
}

void ComDateTimeCode::setCode(Field field, int index, const QString &code)
{
    TableField &t = table(field);
    if (index < 0 || index >= t.value.size() || t.value.at(index) == code)
        return;
    t.value[index] = code;
    t.changed = true;
    pendingCodes(field).insert(index);
}

const QString &ComDateTimeCode::month(int index) const { return code(Field::Month, index); }
const QString &ComDateTimeCode::week(int index) const { return code(Field::Week, index); }
const QString &ComDateTimeCode::date(int index) const { return code(Field::Date, index); }
const QString &ComDateTimeCode::hour(int index) const { return code(Field::Hour, index); }
const QString &ComDateTimeCode::minute(int index) const { return code(Field::Minute, index); }

void ComDateTimeCode::setMonth(int index, const QString &code) { setCode(Field::Month, index, code); }
void ComDateTimeCode::setWeek(int index, const QString &code) { setCode(Field::Week, index, code); }
void ComDateTimeCode::setDate(int index, const QString &code) { setCode(Field::Date, index, code); }
void ComDateTimeCode::setHour(int index, const QString &code) { setCode(Field::Hour, index, code); }
void ComDateTimeCode::setMinute(int index, const QString &code) { setCode(Field::Minute, index, code); }

QStringList ComDateTimeCode::builtInCodes(Field field)
{
    switch (field) {
    case Field::Month:
        return {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    case Field::Week: return {"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"};
    case Field::Date: return twoDigitCodes(DateCount);
    case Field::Hour: return defaultHourCodes();
    case Field::Minute: return twoDigitCodes(MinuteCount);
    case Field::Formats: break;
    }
    return {};
}

const QList<QList<int>> &ComDateTimeCode::formats() const
{
    return m_formats.value;
}

void ComDateTimeCode::setFormats(const QList<QList<int>> &formats)
{
    m_formats.set(formats);
}

void ComDateTimeCode::setDefaultFormats()
{
    m_formats.value = defaultFormats();
}

QList<QList<int>> ComDateTimeCode::defaultFormats()
{
    const int slash = '/', dash = '-', dot = '.', colon = ':';
    return {
        {Year, Month, Day},
        {YearOfCentury, Month, Day},
        {Day, Month, Year},
        {Day, Month, YearOfCentury},
        {Year, slash, Month, slash, Day},
        {YearOfCentury, slash, Month, slash, Day},
        {Year, dash, Month, dash, Day},
        {YearOfCentury, dash, Month, dash, Day},
        {Year, dot, Month, dot, Day},
        {YearOfCentury, dot, Month, dot, Day},
        {Day, dot, Month, dot, Year},
        {Day, slash, Month, slash, Year},
        {Day, dash, Month, dash, Year},
        // dd-MM-yyyy appears twice in the built-in list; the duplicate is
        // kept so that the positions of the later entries stay as they are.
        {Day, dash, Month, dash, Year},
        {Hour, colon, Minute, colon, Second},
        {Hour, colon, Minute},
        {Hour, Minute, Second},
        {Minute, Second},
        {Second},
    };
}

bool ComDateTimeCode::isChanged(Field field) const
{
    return field == Field::Formats ? m_formats.changed : table(field).changed;
}

bool ComDateTimeCode::isUpdated(Field field) const
{
    return field == Field::Formats ? m_formats.updated : table(field).updated;
}

bool ComDateTimeCode::isToken(int id)
{
    return (id >= 0 && id < 32) || id == Second2;
}

QString ComDateTimeCode::tokenName(int id)
{
    if (id >= 0 && id < 32)
        return QLatin1String(kTokenNames[id]);
    if (id == Second2)
        return QStringLiteral("s2");
    return QString();
}

QString ComDateTimeCode::formatToString(const QList<int> &format)
{
    QString text;
    for (int id : format) {
        if (isToken(id))
            text += tokenName(id);
        else if (id >= 32 && id <= 126)
            text += QChar(id);
    }
    return text;
}

QString ComDateTimeCode::literalText(const QList<int> &format)
{
    QString text;
    for (int id : format) {
        if (!isToken(id))
            text += QChar(static_cast<ushort>(id & 0xFFFF));
    }
    return text;
}
