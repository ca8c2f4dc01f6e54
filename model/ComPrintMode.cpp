#include "model/ComPrintMode.h"

#include "model/RecordFields.h"

#include <QJsonArray>

ComPrintMode::ComPrintMode(QObject *parent)
    : ComJsonFile(parent)
{
    load();
}

auto ComPrintMode::fields()
{
    return std::tie(m_mode, m_interval, m_couCount, m_updateInRP, m_isFullEnd, m_useFinish,
                    m_switchMode, m_groupIndex, m_group, m_internalTrg);
}

QString ComPrintMode::name() const
{
    return QStringLiteral("PrintMode");
}

bool ComPrintMode::isGroupMode() const
{
    return m_mode.value == 3 || m_mode.value == 4;
}

ComGroupNode ComPrintMode::currentGroupNode()
{
    const QList<ComGroupNode> &group = m_group.value;
    if (m_groupIndex.value < 0 || m_groupIndex.value >= group.size())
        m_groupIndex.value = 0;
    if (group.isEmpty())
        return ComGroupNode();
    return group.at(m_groupIndex.value);
}

bool ComPrintMode::fromJson(const QJsonObject &obj)
{
    if (obj.isEmpty())
        return false;
    bool changed = false;
    changed |= updateInt(obj.value(QLatin1String("mode")), m_mode);
    changed |= updateFloat(obj.value(QLatin1String("interval")), m_interval);
    changed |= updateInt(obj.value(QLatin1String("couCount")), m_couCount);
    changed |= updateInt(obj.value(QLatin1String("updateInRP")), m_updateInRP);
    changed |= updateInt(obj.value(QLatin1String("isFullEnd")), m_isFullEnd);
    changed |= updateInt(obj.value(QLatin1String("useFinish")), m_useFinish);
    changed |= updateBool(obj.value(QLatin1String("internalTrg")), m_internalTrg);

    // An empty or missing group never empties the list; a non-empty one
    // always replaces it and counts as a change, equal or not.
    const QJsonArray group = obj.value(QLatin1String("group")).toArray();
    if (group.isEmpty())
        return changed;
    QList<ComGroupNode> nodes;
    for (const QJsonValue &entry : group) {
        ComGroupNode node;
        node.fromJson(entry.toObject());
        nodes.append(node);
    }
    m_group.value = nodes;
    return true;
}

QJsonObject ComPrintMode::toJson(bool all)
{
    using RecordFields::put;
    QJsonObject obj;
    put(obj, all, QStringLiteral("mode"), m_mode);
    put(obj, all, QStringLiteral("interval"), m_interval);
    put(obj, all, QStringLiteral("couCount"), m_couCount);
    put(obj, all, QStringLiteral("updateInRP"), m_updateInRP);
    put(obj, all, QStringLiteral("isFullEnd"), m_isFullEnd);
    put(obj, all, QStringLiteral("useFinish"), m_useFinish);
    put(obj, all, QStringLiteral("internalTrg"), m_internalTrg);
    if (all || m_group.changed) {
        QJsonArray group;
        for (ComGroupNode &node : m_group.value)
            group.append(node.toJson(all));
        obj.insert(QLatin1String("group"), group);
    }
    return obj;
}

void ComPrintMode::setAllChanged(bool on)
{
    RecordFields::setChanged(on, fields());
}

void ComPrintMode::setAllUpdated(bool on)
{
    RecordFields::setUpdated(on, fields());
}
