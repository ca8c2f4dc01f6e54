#include "model/DevTag.h"

#include "model/RecordFields.h"

DevTag::DevTag(int index, QObject *parent)
    : ComTag(index, parent)
{
    connect(this, &ComJsonFile::receiveSignals, this, &DevTag::receiveSlot);
}

bool DevTag::fromJson(const QJsonObject &obj)
{
    if (obj.isEmpty())
        return false;
    bool result = false;
    result = RecordFields::update(obj, "carValid", m_carValid) || result;
    result = RecordFields::update(obj, "carType", m_carType) || result;
    result = RecordFields::update(obj, "carFillLine", m_carFillLine) || result;
    result = RecordFields::update(obj, "carInkModel", m_carInkModel) || result;
    result = RecordFields::update(obj, "carManufactureDate", m_carManufactureDate) || result;
    result = RecordFields::update(obj, "carInkBatch", m_carInkBatch) || result;
    result = RecordFields::update(obj, "carShelfLifeDays", m_carShelfLifeDays) || result;
    result = RecordFields::update(obj, "carInstalledDay", m_carInstalledDay) || result;
    result = RecordFields::update(obj, "carInkMargin", m_carInkMargin) || result;
    result = RecordFields::update(obj, "carPrintSpeed", m_carPrintSpeed) || result;
    result = RecordFields::update(obj, "carPrintDW", m_carPrintDW) || result;
    result = RecordFields::update(obj, "carPrintV", m_carPrintV) || result;
    result = RecordFields::update(obj, "carPreheatTemp", m_carPreheatTemp) || result;
    result = RecordFields::update(obj, "carInkCap", m_carInkCap) || result;
    result = RecordFields::update(obj, "carSN", m_carSN) || result;
    result = RecordFields::update(obj, "yellowValue", m_yellowValue) || result;
    result = RecordFields::update(obj, "redValue", m_redValue) || result;
    result = RecordFields::update(obj, "stopFlag", m_stopFlag) || result;
    return result;
}

QJsonObject DevTag::toJson(bool all)
{
    QJsonObject obj;
    RecordFields::put(obj, all, QStringLiteral("yellowValue"), m_yellowValue);
    RecordFields::put(obj, all, QStringLiteral("redValue"), m_redValue);
    RecordFields::put(obj, all, QStringLiteral("stopFlag"), m_stopFlag);
    return obj;
}

void DevTag::setYellowValue(int percent)
{
    m_yellowValue.set(percent);
}

void DevTag::setRedValue(int percent)
{
    m_redValue.set(percent);
}

void DevTag::setStopFlag(int flag)
{
    m_stopFlag.set(flag);
}

void DevTag::receiveSlot()
{
    if (m_carInkMargin.takeUpdated())
        emit inkMarginChanged();
}
