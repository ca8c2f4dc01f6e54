#ifndef JSONFIELD_H
#define JSONFIELD_H

#include <QList>
#include <QString>

// One persisted field of a record: its value and the two flags beside it.
//  changed: set by a local edit; the field goes into the next request to the
//           printer; cleared when that request is built or when the link connects.
//           While it is set, a reply leaves the value alone (RecordFields::read):
//           the reply answers a request that went out before the edit.
//  updated: set when a received or loaded value differs; cleared by whoever
//           handles the change (a Dev receiveSlot(), the main window).
template <typename T>
struct JsonField
{
    T value {};
    bool changed = false;
    bool updated = false;

    JsonField() = default;
    JsonField(const T &v) : value(v) {}

    // Stores v and marks it for the next request when it differs exactly.
    bool set(const T &v)
    {
        if (v == value)
            return false;
        value = v;
        changed = true;
        return true;
    }

    // Clears the updated flag and reports whether it was set.
    bool takeUpdated()
    {
        const bool was = updated;
        updated = false;
        return was;
    }
};

using IntField = JsonField<int>;
using BoolField = JsonField<bool>;
using FloatField = JsonField<float>;
using DoubleField = JsonField<double>;
using StringField = JsonField<QString>;
using IntListField = JsonField<QList<int>>;

#endif // JSONFIELD_H
