#include "message/ComCustomBaseList.h"

#include "model/TextMarks.h"

#include <QDebug>
#include <QJsonArray>

ComCustomBaseList::ComCustomBaseList(QObject *parent)
    : ComJsonFile(parent)
    , m_list(QList<ComCustomBase> {ComCustomBase()})
{
    load();
}

QString ComCustomBaseList::name() const
{
    return QStringLiteral("CustomBaseList");
}

bool ComCustomBaseList::fromJson(const QJsonObject &obj)
{
    // A list the page set that no request has carried yet is newer than
    // any reply: one on its way answers a request sent before it, and its
    // list would be sent back as the page's. The page edits the list as a
    // whole, and the request carries it whole.
    if (obj.isEmpty() || m_list.changed)
        return false;
    const QJsonArray list = obj.value(QLatin1String("list")).toArray();
    for (int i = 0; i < list.size(); ++i) {
        const QJsonObject entry = list.at(i).toObject();
        for (const char *member : {"name", "bits"}) {
            QString reason;
            if (!TextMarks::fits(entry.value(QLatin1String(member)).toString(), &reason)) {
                qWarning().noquote() << "CustomBaseList: refused list: base" << i << member << reason;
                return false;
            }
        }
    }
    QList<ComCustomBase> bases;
    for (const QJsonValue &v : list) {
        // Members an entry lacks keep the default base's.
        ComCustomBase base;
        base.fromJson(v.toObject());
        bases.append(base);
    }
    m_list.value = bases;
    return true;
}

QJsonObject ComCustomBaseList::toJson(bool all)
{
    QJsonObject obj;
    if (!all && !m_list.changed)
        return obj;
    QJsonArray array;
    for (ComCustomBase base : m_list.value)
        array.append(base.toJson(all));
    obj.insert(QStringLiteral("list"), array);
    return obj;
}

void ComCustomBaseList::setAllChanged(bool on)
{
    m_list.changed = on;
}

void ComCustomBaseList::setAllUpdated(bool on)
{
    m_list.updated = on;
}

const QList<ComCustomBase> &ComCustomBaseList::list() const
{
    return m_list.value;
}
