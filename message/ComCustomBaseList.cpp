#include "message/ComCustomBaseList.h"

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
    if (obj.isEmpty())
        return false;
    QList<ComCustomBase> bases;
    for (const QJsonValue &v : obj.value(QLatin1String("list")).toArray()) {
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
