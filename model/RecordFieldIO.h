#ifndef RECORDFIELDIO_H
#define RECORDFIELDIO_H

#include "model/JsonField.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1String>

#include <tuple>

// Small pieces that every settings record needs around its fields, so that a
// record only lists its fields once and each rule lives in one place.
namespace RecordFieldIO {

// Sets or clears the changed flag of every field of a std::tie() of fields.
template <typename Fields>
void setChanged(Fields &&fields, bool on)
{
    std::apply([on](auto &...f) { ((f.changed = on), ...); }, fields);
}

// Sets or clears the updated flag of every field of a std::tie() of fields.
template <typename Fields>
void setUpdated(Fields &&fields, bool on)
{
    std::apply([on](auto &...f) { ((f.updated = on), ...); }, fields);
}

// Puts a plain field (int, bool, float, double, text) into a request or a
// profile object when the whole record is asked for or the field is marked.
template <typename T>
void put(QJsonObject &obj, const char *key, const JsonField<T> &field, bool all)
{
    if (all || field.changed)
        obj.insert(QLatin1String(key), QJsonValue(field.value));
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

} // namespace RecordFieldIO

#endif // RECORDFIELDIO_H
