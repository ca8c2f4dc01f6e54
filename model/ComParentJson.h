#ifndef COMPARENTJSON_H
#define COMPARENTJSON_H

#include <QJsonObject>
#include <QJsonValue>
#include <QObject>

// Base of everything exchanged as JSON: printer records, message elements,
// barcode parts, custom bases, the barcode encoder settings.
class ComParentJson : public QObject
{
    Q_OBJECT
public:
    explicit ComParentJson(QObject *parent = nullptr);

    // Member name in the objects exchanged with the printer and stem of the
    // profile file ("Misc" lives in Misc.json).
    virtual QString name() const = 0;
    // Applies the known members of obj; true when at least one field took a new value.
    virtual bool fromJson(const QJsonObject &obj) = 0;
    // Every field when all is true, otherwise only the fields marked changed.
    virtual QJsonObject toJson(bool all) = 0;

    // Readers for values without flags. A value of another JSON type (a
    // missing member included) returns false and leaves the target alone;
    // a value equal to the stored one (within the tolerance) also returns
    // false. So does a number the target cannot hold (see readInt(),
    // readDouble(), readFloat()): it is refused with a warning in the log.
    static bool assignInt(const QJsonValue &v, int &target);       // number; a fraction reads as 0
    static bool assignDouble(const QJsonValue &v, double &target); // number; new if it differs by more than 1e-6
    static bool assignFloat(const QJsonValue &v, float &target);   // number; new if it differs by more than 1e-4
    static bool assignBool(const QJsonValue &v, bool &target);     // boolean only
    static bool assignString(const QJsonValue &v, QString &target); // string only, case-sensitive

    // Stores value in field when they differ (exact comparison); true when
    // it stored. The compare-and-store behind the setters of elements, parts
    // and their value holders, which then set their own changed flag.
    template <typename T>
    static bool storeIfDifferent(T &field, const T &value)
    {
        if (field == value)
            return false;
        field = value;
        return true;
    }
    // The same, and sets changed when it stored (a set flag stays set).
    template <typename T>
    static bool storeIfDifferent(T &field, const T &value, bool &changed)
    {
        const bool stored = storeIfDifferent(field, value);
        changed = changed || stored;
        return stored;
    }

    // The conversions behind the readers, for records that read lists or
    // other members themselves. Each returns false for a value of the wrong
    // type, and for a number that does not fit, which it also logs as a
    // warning (so does a null where a number belongs: a float written as
    // infinity once came back as null):
    //  readInt: outside -2147483648..2147483647 (a fraction inside reads as
    //           0, as QJsonValue::toInt() reads it);
    //  readDouble: not finite (the JSON parser gives none; a value made in
    //           memory can be);
    //  readFloat: not finite or beyond the float range (about 3.4e38), which
    //           a float would hold as infinity. Values too small for a float
    //           read as 0 or the nearest float.
    static bool readInt(const QJsonValue &v, int &out);
    static bool readDouble(const QJsonValue &v, double &out);
    static bool readFloat(const QJsonValue &v, float &out);

private:
    Q_DISABLE_COPY(ComParentJson)
};

#endif // COMPARENTJSON_H
