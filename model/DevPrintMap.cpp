/*
 * Adds the head-joining settings to the base print-map record. Reading runs the base first, then
 * joinMode and overlap; writing starts from the base request and adds them; both flag setters
 * reach both parts.
 */
#include "model/DevPrintMap.h"

#include "model/RecordFields.h"

DevPrintMap::DevPrintMap(QObject *parent)
    : ComPrintMap(parent)
{
    // After each receive, an updated height is reported as sheetValidHeightChange.
    connect(this, &ComJsonFile::receiveSignals, this, &DevPrintMap::receiveSlot);
}

// What DevPrintMap adds to the record's list: the head-joining settings,
// which go both ways.
auto DevPrintMap::fields()
{
    using namespace RecordFields;
    return std::make_tuple(both("joinMode", m_joinMode), both("overlap", m_overlap));
}

bool DevPrintMap::fromJson(const QJsonObject &obj)
{
    const bool result = ComPrintMap::fromJson(obj);
    // The read comes before || so joinMode and overlap are read even when the base already reports
    // a change.
    return RecordFields::read(obj, fields()) || result;
}

QJsonObject DevPrintMap::toJson(bool all)
{
    return RecordFields::write(all, fields(), ComPrintMap::toJson(all));
}

void DevPrintMap::setAllChanged(bool on)
{
    ComPrintMap::setAllChanged(on);
    RecordFields::setChanged(on, fields());
}

void DevPrintMap::setAllUpdated(bool on)
{
    ComPrintMap::setAllUpdated(on);
    RecordFields::setUpdated(on, fields());
}

void DevPrintMap::setJoinMode(int mode)
{
    m_joinMode.set(mode);
}

void DevPrintMap::setOverlap(int overlap)
{
    m_overlap.set(overlap);
}

void DevPrintMap::receiveSlot()
{
    // takeUpdated gives the height's updated flag.
    if (m_height.takeUpdated())
        emit sheetValidHeightChange();
}
