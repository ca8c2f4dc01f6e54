#ifndef COMPRINTMODE_H
#define COMPRINTMODE_H

#include "model/ComGroupNode.h"
#include "model/ComJsonFile.h"

#include <QList>

// How the printer prints ("PrintMode"): the mode, the repeat settings of the
// continuous and count modes, the internal trigger and the message files of
// a print group.
class ComPrintMode : public ComJsonFile
{
    Q_OBJECT
public:
    explicit ComPrintMode(QObject *parent = nullptr);

    QString name() const override;
    bool fromJson(const QJsonObject &obj) override;
    QJsonObject toJson(bool all) override;
    void setAllChanged(bool on) override;
    void setAllUpdated(bool on) override;

    int mode() const { return m_mode.value; }
    float interval() const { return m_interval.value; }
    int couCount() const { return m_couCount.value; }
    int updateInRP() const { return m_updateInRP.value; }
    int isFullEnd() const { return m_isFullEnd.value; }
    int useFinish() const { return m_useFinish.value; }
    int switchMode() const { return m_switchMode.value; }
    int groupIndex() const { return m_groupIndex.value; }
    bool internalTrg() const { return m_internalTrg.value; }
    QList<ComGroupNode> group() const { return m_group.value; }

    // Modes 3 (group) and 4 (count group).
    bool isGroupMode() const;
    // The entry at groupIndex; an index outside the list is first reset to 0.
    // On an empty group the index becomes 0 and an entry with an empty name
    // and no delay comes back.
    ComGroupNode currentGroupNode();

protected:
    IntField m_mode {0};         // "mode": 0 standard, 1 continuous, 2 count, 3 group, 4 count group
    FloatField m_interval {10.0f}; // "interval": repeat distance in continuous and count modes, mm
    IntField m_couCount {10};    // "couCount": prints in count mode
    IntField m_updateInRP {1};   // "updateInRP": 1 variable contents updated at every repeat
    IntField m_isFullEnd {1};    // "isFullEnd": 1 the last message of a run is printed completely
    IntField m_useFinish {0};    // "useFinish": 1 the product-end signal is used
    IntField m_switchMode {0};   // no key: 0 cyclic rotation, 1 external control; memory only
    IntField m_groupIndex {0};   // no key: current group entry; memory only
    JsonField<QList<ComGroupNode>> m_group; // "group": message files in print order
    BoolField m_internalTrg {false}; // "internalTrg": internal trigger running

private:
    auto fields();

    Q_DISABLE_COPY(ComPrintMode)
};

#endif // COMPRINTMODE_H
