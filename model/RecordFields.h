#ifndef RECORDFIELDS_H
#define RECORDFIELDS_H

#include "model/ComJsonFile.h"
#include "model/JsonField.h"

#include <QJsonArray>
#include <QJsonObject>

#include <tuple>

// Small helpers shared by the records' toJson(), setAllChanged() and
// setAllUpdated(), so that each record lists its fields once per operation.
namespace RecordFields {

// Sets the changed flag of every field given.
template <typename... Fields>
void setChanged(bool on, Fields &...fields)
{
    ((fields.changed = on), ...);
}

// Sets the updated flag of every field given.
template <typename... Fields>
void setUpdated(bool on, Fields &...fields)
{
    ((fields.updated = on), ...);
}

// The same for a std::tie() of a record's fields, so that a record can list
// its fields once in a fields() member and use it for both flags.
template <typename... T>
void setChanged(bool on, const std::tuple<T &...> &fields)
{
    std::apply([on](auto &...f) { setChanged(on, f...); }, fields);
}

template <typename... T>
void setUpdated(bool on, const std::tuple<T &...> &fields)
{
    std::apply([on](auto &...f) { setUpdated(on, f...); }, fields);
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

inline QJsonValue toJsonValue(int v) { return QJsonValue(v); }
inline QJsonValue toJsonValue(bool v) { return QJsonValue(v); }
inline QJsonValue toJsonValue(float v) { return QJsonValue(static_cast<double>(v)); }
inline QJsonValue toJsonValue(double v) { return QJsonValue(v); }
inline QJsonValue toJsonValue(const QString &v) { return QJsonValue(v); }
inline QJsonValue toJsonValue(const QList<int> &v)
{
    QJsonArray array;
    for (int code : v)
        array.append(code);
    return array;
}

// Puts the field under key when the whole record is wanted or the field is
// marked for the next request. Returns whether it was put.
template <typename T>
bool put(QJsonObject &obj, bool all, const QString &key, const JsonField<T> &field)
{
    if (!all && !field.changed)
        return false;
    obj.insert(key, toJsonValue(field.value));
    return true;
}

// One-shot requests to the printer ("setupEvent", "subRest", "clean", ...) are
// int fields in which -1 means that no request is pending.
constexpr int noRequest = -1;

// Puts a marked request and resets it to noRequest, so that it goes out in
// exactly one request. Returns whether it was put.
inline bool takeRequest(QJsonObject &obj, const QString &key, IntField &request)
{
    if (!put(obj, false, key, request))
        return false;
    request.value = noRequest;
    return true;
}

// Forgets requests not sent yet: no request pending, nothing marked.
template <typename... Requests>
void clearRequests(Requests &...requests)
{
    ((requests.value = noRequest, requests.changed = false), ...);
}

// Applies the member key of obj to the field with the update reader of its
// kind; true when the field took a new value.
inline bool update(const QJsonObject &obj, const char *key, IntField &field)
{
    return ComJsonFile::updateInt(obj.value(QLatin1String(key)), field);
}
inline bool update(const QJsonObject &obj, const char *key, FloatField &field)
{
    return ComJsonFile::updateFloat(obj.value(QLatin1String(key)), field);
}
inline bool update(const QJsonObject &obj, const char *key, StringField &field)
{
    return ComJsonFile::updateString(obj.value(QLatin1String(key)), field);
}
inline bool update(const QJsonObject &obj, const char *key, BoolField &field)
{
    return ComJsonFile::updateBool(obj.value(QLatin1String(key)), field);
}

} // namespace RecordFields

#endif // RECORDFIELDS_H
