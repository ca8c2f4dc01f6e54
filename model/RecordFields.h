#ifndef RECORDFIELDS_H
#define RECORDFIELDS_H

#include "model/ComJsonFile.h"
#include "model/JsonField.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLatin1String>
#include <QStringList>

#include <tuple>
#include <type_traits>

// One list of fields per record. A record names each of its fields once, in
// a private fields() member that returns a tuple of entries: the JSON key,
// the member, which way the field travels and, where the member needs one,
// its own reader or writer. fromJson(), toJson(), setAllChanged() and
// setAllUpdated() are then walks over that one list:
//
//     auto ComFoo::fields()
//     {
//         using namespace RecordFields;
//         return std::make_tuple(both("speed", m_speed), reply("state", m_state),
//                                flagsOnly(m_page));
//     }
//     bool ComFoo::fromJson(const QJsonObject &obj) { return RecordFields::read(obj, fields()); }
//
// The list is in the order in which fromJson applies the keys; the members
// of a written object are in JSON's key order whatever the list says.
//
// A reply answers the request before it: a member a page set that no
// request has carried yet (marked changed) is newer than any reply, and the
// walk leaves it as it is. Otherwise the reply's value would stand in for
// the page's, and the next request would send the printer's old value back
// as the new one. The reply to the request that carries the member is read
// as any other, whatever value it brings. An entry whose reader keeps
// what a page set itself (a table a page edits entry by entry), or whose
// value the printer's own choice replaces, reads over the mark
// (overPending()); each such entry says why.
//
// A derived record lists what it adds in a fields() of its own (its own
// members, or a way its base's field travels only once the derived class is
// in force) and walks it after its base's walk. A record's constructor reads
// and writes its profile file with its own walks, before the derived class
// exists, so the derived record's entries are never read back from the file
// at start.
namespace RecordFields {

// One-shot requests to the printer ("setupEvent", "subRest", "clean", ...) are
// int fields in which -1 means that no request is pending.
constexpr int noRequest = -1;

// Which way a field travels. "Written" means: into a request when the field
// is marked changed, and into the whole record (toJson(true): the profile
// file) only where the way says so.
enum class Way {
    Both,      // read from replies and the profile file; written, the whole record included
    Reply,     // only read: the printer reports it and is never sent it
    Shown,     // only written, the whole record included; read elsewhere or never
    Command,   // read, but written only when marked: out of the profile file unless pending
    Request,   // only written, only when marked: kept out of the profile file
    Once,      // a one-shot request kept out of the file: written when marked, then noRequest
    OnceShown, // a one-shot request in the whole record: a request (all false) sends and
               // resets it; the whole record shows it without resetting it
    Flags,     // neither read nor written: only the flag walks reach it
};

constexpr bool reads(Way way)
{
    return way == Way::Both || way == Way::Reply || way == Way::Command;
}

constexpr bool writes(Way way)
{
    return way != Way::Reply && way != Way::Flags;
}

// Written into the whole record even when not marked.
constexpr bool inWholeRecord(Way way)
{
    return way == Way::Both || way == Way::Shown || way == Way::OnceShown;
}

constexpr bool isOneShot(Way way)
{
    return way == Way::Once || way == Way::OnceShown;
}

inline QJsonValue toJsonValue(int v) { return QJsonValue(v); }
inline QJsonValue toJsonValue(bool v) { return QJsonValue(v); }
inline QJsonValue toJsonValue(float v) { return QJsonValue(static_cast<double>(v)); }
inline QJsonValue toJsonValue(double v) { return QJsonValue(v); }
inline QJsonValue toJsonValue(const QString &v) { return QJsonValue(v); }
inline QJsonValue toJsonValue(const QStringList &v) { return QJsonArray::fromStringList(v); }
inline QJsonValue toJsonValue(const QList<int> &v)
{
    QJsonArray array;
    for (int code : v)
        array.append(code);
    return array;
}

// The readers an entry can take. A reader is called with the member of the
// key (undefined when the key is missing) and the field, and returns true
// when the field took a new value.

// The update reader of the field's kind (ComJsonFile): a value of another
// JSON type is ignored; a new value sets the updated flag.
struct Update
{
    bool operator()(const QJsonValue &v, IntField &f) const { return ComJsonFile::updateInt(v, f); }
    bool operator()(const QJsonValue &v, DoubleField &f) const { return ComJsonFile::updateDouble(v, f); }
    bool operator()(const QJsonValue &v, FloatField &f) const { return ComJsonFile::updateFloat(v, f); }
    bool operator()(const QJsonValue &v, BoolField &f) const { return ComJsonFile::updateBool(v, f); }
    bool operator()(const QJsonValue &v, StringField &f) const { return ComJsonFile::updateString(v, f); }
};

// For divisors and sizes that must stay above zero: a number of zero or less
// (an int read as the JSON library reads ints, so 0.5 is 0) is not stored
// and reads as no change; anything else goes to the update reader.
struct Positive
{
    bool operator()(const QJsonValue &v, IntField &f) const
    {
        int n = 0;
        if (!ComParentJson::readInt(v, n) || n <= 0)
            return false;
        return Update()(v, f);
    }
    bool operator()(const QJsonValue &v, DoubleField &f) const
    {
        double d = 0;
        if (!ComParentJson::readDouble(v, d) || d <= 0)
            return false;
        return Update()(v, f);
    }
};

// Live values the printer sends on request: stored by the update reader, and
// news whenever the key arrives, equal or of another type, so that every
// answer to a request is signalled.
struct Live
{
    template <typename Field>
    bool operator()(const QJsonValue &v, Field &f) const
    {
        const bool stored = Update()(v, f);
        if (v.isUndefined())
            return stored;
        f.updated = true;
        return true;
    }
};

// The writer of every field that has no writer of its own.
struct Value
{
    template <typename T>
    QJsonValue operator()(const T &v) const { return toJsonValue(v); }
};

// Stand-ins for the half a way does not use; never called.
struct NoReader
{
    template <typename Field>
    bool operator()(const QJsonValue &, Field &) const { return false; }
};

struct NoWriter
{
    template <typename T>
    QJsonValue operator()(const T &) const { return QJsonValue(); }
};

// One entry of a record's list: a JsonField under key. The walks use its
// four operations; a record may list an entry type of its own with the same
// four operations where a member is not one field (the counters of a
// collection) or is written by rules of its own.
template <typename T, typename Reader, typename Writer>
struct Entry
{
    QLatin1String key;
    JsonField<T> &field;
    Way way;
    Reader reader; // bool (const QJsonValue &, JsonField<T> &)
    Writer writer; // QJsonValue (T &)
    // Read while marked: the reader alone decides what becomes of the
    // value waiting for the next request (overPending()).
    bool overPending = false;

    // A marked field keeps its value (see the top of this file).
    bool readFrom(const QJsonObject &obj) const
    {
        return reads(way) && (overPending || !field.changed) && reader(obj.value(key), field);
    }

    void writeTo(QJsonObject &obj, bool all) const
    {
        if (!writes(way) || !(field.changed || (all && inWholeRecord(way))))
            return;
        obj.insert(key, writer(field.value));
        if constexpr (std::is_same_v<T, int>) {
            // A one-shot request goes out in exactly one request; the whole
            // record (the profile file) shows a pending one without using it.
            if (isOneShot(way) && !(all && inWholeRecord(way)))
                field.value = noRequest;
        }
    }

    void setChanged(bool on) const { field.changed = on; }
    void setUpdated(bool on) const { field.updated = on; }
};

// The entries, by way. A reader or writer given replaces the default one.
template <typename T, typename Reader = Update, typename Writer = Value>
Entry<T, Reader, Writer> both(const char *key, JsonField<T> &field, Reader reader = {}, Writer writer = {})
{
    return {QLatin1String(key), field, Way::Both, reader, writer};
}

template <typename T, typename Reader = Update>
Entry<T, Reader, NoWriter> reply(const char *key, JsonField<T> &field, Reader reader = {})
{
    return {QLatin1String(key), field, Way::Reply, reader, {}};
}

template <typename T, typename Writer = Value>
Entry<T, NoReader, Writer> shown(const char *key, JsonField<T> &field, Writer writer = {})
{
    return {QLatin1String(key), field, Way::Shown, {}, writer};
}

template <typename T>
Entry<T, Update, Value> command(const char *key, JsonField<T> &field)
{
    return {QLatin1String(key), field, Way::Command, {}, {}};
}

template <typename T>
Entry<T, NoReader, Value> request(const char *key, JsonField<T> &field)
{
    return {QLatin1String(key), field, Way::Request, {}, {}};
}

inline Entry<int, NoReader, Value> once(const char *key, IntField &field)
{
    return {QLatin1String(key), field, Way::Once, {}, {}};
}

inline Entry<int, NoReader, Value> onceShown(const char *key, IntField &field)
{
    return {QLatin1String(key), field, Way::OnceShown, {}, {}};
}

template <typename T>
Entry<T, NoReader, NoWriter> flagsOnly(JsonField<T> &field)
{
    return {QLatin1String(), field, Way::Flags, {}, {}};
}

// The entry, read also while its field is marked for the next request. Its
// reader sees the mark and decides: keep the page's value, take the
// printer's (clearing the mark, so it is not sent back), or merge the two
// (keep the parts a page set, take the others).
template <typename T, typename Reader, typename Writer>
Entry<T, Reader, Writer> overPending(Entry<T, Reader, Writer> entry)
{
    entry.overPending = true;
    return entry;
}

// The walks.

// fromJson: an empty object reads nothing; otherwise every entry reads its
// key, in list order, also after an earlier one took a new value, but for
// the entries marked for the next request (see the top of this file). True
// when at least one took a new value.
template <typename... Entries>
bool read(const QJsonObject &obj, const std::tuple<Entries...> &entries)
{
    if (obj.isEmpty())
        return false;
    bool changed = false;
    std::apply([&](const auto &...e) { ((changed = e.readFrom(obj) || changed), ...); }, entries);
    return changed;
}

// toJson: obj with every entry that is marked changed, or every entry of the
// whole record when all is true, put over it.
template <typename... Entries>
QJsonObject write(bool all, const std::tuple<Entries...> &entries, QJsonObject obj = QJsonObject())
{
    std::apply([&](const auto &...e) { (e.writeTo(obj, all), ...); }, entries);
    return obj;
}

// setAllChanged and setAllUpdated: the flag of every entry.
template <typename... Entries>
void setChanged(bool on, const std::tuple<Entries...> &entries)
{
    std::apply([on](const auto &...e) { (e.setChanged(on), ...); }, entries);
}

template <typename... Entries>
void setUpdated(bool on, const std::tuple<Entries...> &entries)
{
    std::apply([on](const auto &...e) { (e.setUpdated(on), ...); }, entries);
}

// Setter compare for the floating-point fields whose pages work with a
// precision of their own: stores v and marks it for the next request only
// when it lies more than tolerance away from the stored value (compared in
// double, so a float field is widened first).
template <typename T>
bool setBeyond(JsonField<T> &field, T v, double tolerance)
{
    const double d = static_cast<double>(v) - static_cast<double>(field.value);
    if (d <= tolerance && d >= -tolerance)
        return false;
    field.value = v;
    field.changed = true;
    return true;
}

// Forgets requests not sent yet: no request pending, nothing marked.
template <typename... Requests>
void clearRequests(Requests &...requests)
{
    ((requests.value = noRequest, requests.changed = false), ...);
}

} // namespace RecordFields

#endif // RECORDFIELDS_H
