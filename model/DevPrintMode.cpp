#include "model/DevPrintMode.h"

#include "model/RecordFields.h"

DevPrintMode::DevPrintMode(QObject *parent)
    : ComPrintMode(parent)
{
}

void DevPrintMode::setMode(int mode)
{
    if (m_mode.set(mode))
        emit printModeChangeSignal(mode);
}

void DevPrintMode::setInterval(float mm)
{
    RecordFields::setBeyond(m_interval, mm, 0.001);
}

void DevPrintMode::setCouCount(int count) { m_couCount.set(count); }
void DevPrintMode::setUpdateInRP(int on) { m_updateInRP.set(on); }
void DevPrintMode::setIsFullEnd(int on) { m_isFullEnd.set(on); }
void DevPrintMode::setUseFinish(int on) { m_useFinish.set(on); }
void DevPrintMode::setSwitchMode(int mode) { m_switchMode.set(mode); }
void DevPrintMode::setGroupIndex(int index) { m_groupIndex.set(index); }
void DevPrintMode::setInternalTrg(bool on) { m_internalTrg.set(on); }

void DevPrintMode::setGroup(const QList<ComGroupNode> &group)
{
    // QList's comparison uses the entries' own equality (size first, then
    // each position), which is exactly the rule for a group change.
    m_group.set(group);
}
