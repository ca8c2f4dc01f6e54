#ifndef COUNTERREPLIES_H
#define COUNTERREPLIES_H

#include <QJsonArray>
#include <QJsonObject>
#include <QList>

// Printer replies of the serial-number counter set ("NumCtrl"), to feed
// through DevParam::fromJson.

// The reply carrying these counters.
inline QJsonObject counterReply(const QList<QJsonObject> &counters)
{
    QJsonArray list;
    for (const QJsonObject &c : counters)
        list.append(c);
    return {{"NumCtrl", QJsonObject {{"NumIndex", list}}}};
}

// Counter `index` as the printer reports it.
inline QJsonObject counter(int index, int min, int max, int curNum, int reCount = 0, int stepLength = 1,
                           int repetition = 1)
{
    return {{"index", index},
            {"min", min},
            {"max", max},
            {"stepLength", stepLength},
            {"repetition", repetition},
            {"numValue", QJsonObject {{"curNum", curNum}, {"reCount", reCount}}}};
}

#endif // COUNTERREPLIES_H
