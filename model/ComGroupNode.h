#ifndef COMGROUPNODE_H
#define COMGROUPNODE_H

#include "model/ComParentJson.h"

// One entry of a print group: a message file and its extra print delay.
// Held by value in the group list: copying copies the name and the delay,
// never the Qt parent.
class ComGroupNode : public ComParentJson
{
    Q_OBJECT
public:
    explicit ComGroupNode(QObject *parent = nullptr);
    ComGroupNode(const ComGroupNode &other, QObject *parent = nullptr);
    ComGroupNode(const QString &fileName, float delay, QObject *parent = nullptr);
    ComGroupNode &operator=(const ComGroupNode &other);

    // Same file, delays less than 0.001 mm apart.
    bool operator==(const ComGroupNode &other) const;
    bool operator!=(const ComGroupNode &other) const { return !(*this == other); }

    QString name() const override;
    // Reads "fileName" and "delay" without flags; true when either changed.
    bool fromJson(const QJsonObject &obj) override;
    // Always both members, whatever all says.
    QJsonObject toJson(bool all) override;

    QString fileName() const { return m_fileName; }
    float delay() const { return m_delay; }

private:
    QString m_fileName; // "fileName": message file of the group
    float m_delay = 0;  // "delay": extra print delay, mm
};

#endif // COMGROUPNODE_H
