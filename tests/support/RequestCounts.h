#ifndef REQUESTCOUNTS_H
#define REQUESTCOUNTS_H

#include <QJsonObject>
#include <QList>
#include <QString>

#include <algorithm>

// How many of the requests the fake printer received name the record key.
inline int countWith(const QList<QJsonObject> &requests, const QString &key)
{
    return int(std::count_if(requests.cbegin(), requests.cend(),
                             [&key](const QJsonObject &r) { return r.contains(key); }));
}

// How many of the requests carry the record's member with that value.
inline int countWith(const QList<QJsonObject> &requests, const QString &record, const QString &member, int value)
{
    return int(std::count_if(requests.cbegin(), requests.cend(), [&](const QJsonObject &r) {
        return r.value(record).toObject().value(member) == QJsonValue(value);
    }));
}

#endif // REQUESTCOUNTS_H
