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

#endif // REQUESTCOUNTS_H
