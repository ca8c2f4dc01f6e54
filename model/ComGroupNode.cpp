/*
 * Reads and writes one print-group entry, a message file name and its delay, as a JSON object,
 * copies it by value without taking the other's Qt parent, and compares delays within a tolerance.
 */
#include "model/ComGroupNode.h"

#include <QtMath>

ComGroupNode::ComGroupNode(QObject *parent)
    : ComParentJson(parent)
{
}

ComGroupNode::ComGroupNode(const ComGroupNode &other, QObject *parent)
    : ComParentJson(parent), m_fileName(other.m_fileName), m_delay(other.m_delay)
{
}

ComGroupNode::ComGroupNode(const QString &fileName, float delay, QObject *parent)
    : ComParentJson(parent), m_fileName(fileName), m_delay(delay)
{
}

ComGroupNode &ComGroupNode::operator=(const ComGroupNode &other)
{
    // Only the two values are copied; this object keeps its own Qt parent.
    m_fileName = other.m_fileName;
    m_delay = other.m_delay;
    return *this;
}

bool ComGroupNode::operator==(const ComGroupNode &other) const
{
    return m_fileName == other.m_fileName
        && qAbs(static_cast<double>(m_delay) - static_cast<double>(other.m_delay)) < 0.001;
}

QString ComGroupNode::name() const
{
    return QStringLiteral("GroupNode");
}

bool ComGroupNode::fromJson(const QJsonObject &obj)
{
    bool changed = assignString(obj.value(QLatin1String("fileName")), m_fileName);
    // The |= runs both assignments, so "delay" is still read when "fileName" changed.
    changed |= assignFloat(obj.value(QLatin1String("delay")), m_delay);
    return changed;
}

QJsonObject ComGroupNode::toJson(bool all)
{
    Q_UNUSED(all)
    return QJsonObject {{QLatin1String("fileName"), m_fileName},
                        {QLatin1String("delay"), static_cast<double>(m_delay)}};
}
