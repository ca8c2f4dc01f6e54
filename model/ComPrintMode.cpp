#include "model/ComPrintMode.h"

#include "model/RecordFields.h"

#include <QJsonArray>

namespace {

using GroupField = JsonField<QList<ComGroupNode>>;

// An empty or missing group never empties the list; a non-empty one always
// replaces it and counts as a change, equal or not. No updated flag: the
// pages read the group when they are shown.
bool readGroup(const QJsonValue &v, GroupField &group)
{
    const QJsonArray array = v.toArray();
    if (array.isEmpty())
        return false;
    QList<ComGroupNode> nodes;
    for (const QJsonValue &entry : array) {
        ComGroupNode node;
        node.fromJson(entry.toObject());
        nodes.append(node);
    }
    group.value = nodes;
    return true;
}

// Each entry with both of its members (an empty array for an empty group).
QJsonValue groupToJson(QList<ComGroupNode> &group)
{
    QJsonArray array;
    for (ComGroupNode &node : group)
        array.append(node.toJson(true));
    return array;
}

} // namespace

ComPrintMode::ComPrintMode(QObject *parent)
    : ComJsonFile(parent)
{
    load();
}

// Every field, in the order fromJson applies them. The group switching mode
// and the current entry are the host's own and start at 0 on every start.
auto ComPrintMode::fields()
{
    using namespace RecordFields;
    return std::make_tuple(
        both("mode", m_mode),
        both("interval", m_interval),
        both("couCount", m_couCount),
        both("updateInRP", m_updateInRP),
        both("isFullEnd", m_isFullEnd),
        both("useFinish", m_useFinish),
        both("internalTrg", m_internalTrg),
        both("group", m_group, readGroup, groupToJson),
        flagsOnly(m_switchMode),
        flagsOnly(m_groupIndex));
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
    return RecordFields::read(obj, fields());
}

QJsonObject ComPrintMode::toJson(bool all)
{
    return RecordFields::write(all, fields());
}

void ComPrintMode::setAllChanged(bool on)
{
    RecordFields::setChanged(on, fields());
}

void ComPrintMode::setAllUpdated(bool on)
{
    RecordFields::setUpdated(on, fields());
}
