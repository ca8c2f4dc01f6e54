#ifndef REQUESTCOUNTS_H
#define REQUESTCOUNTS_H

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <algorithm>

// What a request to the printer (or a reply from it) carries: a record
// ("EU2L"), a member of that record ("setupEvent") and the value the member
// holds (1). A member left empty asks for the record alone; a value left
// undefined takes whatever value the member holds.
struct Carried
{
    Carried(const QString &record, const QString &member = QString(),
            const QJsonValue &value = QJsonValue(QJsonValue::Undefined))
        : record(record)
        , member(member)
        , value(value)
    {
    }

    QString record;
    QString member;
    QJsonValue value;

    bool in(const QJsonObject &frame) const
    {
        if (!frame.contains(record))
            return false;
        if (member.isEmpty())
            return true;
        const QJsonObject members = frame.value(record).toObject();
        if (!members.contains(member))
            return false;
        return value.isUndefined() || members.value(member) == value;
    }

    // "EU2L.setupEvent = 1", for a failure's message.
    QString text() const
    {
        QString out = record;
        if (!member.isEmpty())
            out += QLatin1Char('.') + member;
        if (!value.isUndefined()) {
            const QByteArray json = QJsonDocument(QJsonArray {value}).toJson(QJsonDocument::Compact);
            out += QStringLiteral(" = ") + QString::fromUtf8(json.mid(1, json.size() - 2));
        }
        return out;
    }
};

// How many of the frames carry it.
inline int countCarrying(const QList<QJsonObject> &frames, const Carried &what)
{
    return int(std::count_if(frames.cbegin(), frames.cend(), [&what](const QJsonObject &r) { return what.in(r); }));
}

// The frames that carry it, in order.
inline QList<QJsonObject> carrying(const QList<QJsonObject> &frames, const Carried &what)
{
    QList<QJsonObject> out;
    for (const QJsonObject &frame : frames) {
        if (what.in(frame))
            out << frame;
    }
    return out;
}

// The place of the first frame from `from` on that carries it; -1 for none.
inline int indexCarrying(const QList<QJsonObject> &frames, const Carried &what, int from = 0)
{
    for (int i = std::max(from, 0); i < frames.size(); ++i) {
        if (what.in(frames.at(i)))
            return i;
    }
    return -1;
}

// How many of the requests the fake printer received name the record key.
inline int countWith(const QList<QJsonObject> &requests, const QString &key)
{
    return countCarrying(requests, {key});
}

// How many of the requests carry the record's member with that value.
inline int countWith(const QList<QJsonObject> &requests, const QString &record, const QString &member, int value)
{
    return countCarrying(requests, {record, member, value});
}

#endif // REQUESTCOUNTS_H
