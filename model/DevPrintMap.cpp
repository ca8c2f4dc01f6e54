#include "model/DevPrintMap.h"

#include "model/RecordFields.h"

DevPrintMap::DevPrintMap(QObject *parent)
    : ComPrintMap(parent)
{
    connect(this, &ComJsonFile::receiveSignals, this, &DevPrintMap::receiveSlot);
}

bool DevPrintMap::fromJson(const QJsonObject &obj)
{
    if (obj.isEmpty())
        return false;
    bool result = false;
    const QJsonValue height = obj.value(QLatin1String("height"));
    int reported = 0;
    if (!readInt(height, reported) || reported > 0)
        result = updateInt(height, m_height) || result;
    result = RecordFields::update(obj, "width", m_width) || result;
    result = RecordFields::update(obj, "dot", m_dot) || result;
    result = RecordFields::update(obj, "joinMode", m_joinMode) || result;
    result = RecordFields::update(obj, "overlap", m_overlap) || result;
    return result;
}

QJsonObject DevPrintMap::toJson(bool all)
{
    QJsonObject obj;
    RecordFields::put(obj, all, QStringLiteral("joinMode"), m_joinMode);
    RecordFields::put(obj, all, QStringLiteral("overlap"), m_overlap);
    return obj;
}

void DevPrintMap::setAllChanged(bool on)
{
    ComPrintMap::setAllChanged(on);
    RecordFields::setChanged(on, m_joinMode, m_overlap);
}

void DevPrintMap::setAllUpdated(bool on)
{
    ComPrintMap::setAllUpdated(on);
    RecordFields::setUpdated(on, m_joinMode, m_overlap);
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
    if (m_height.takeUpdated())
        emit sheetValidHeightChange();
}
