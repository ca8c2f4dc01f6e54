#include "model/ComTag.h"

#include "model/RecordFields.h"

ComTag::ComTag(int index, QObject *parent)
    : ComJsonFile(parent), m_index(index)
{
}

auto ComTag::fields()
{
    return std::tie(m_carValid, m_carType, m_carFillLine, m_carInkModel, m_carManufactureDate,
                    m_carInkBatch, m_carShelfLifeDays, m_carInstalledDay, m_carInkMargin,
                    m_carPrintSpeed, m_carPrintDW, m_carPrintV, m_carPreheatTemp, m_carInkCap, m_carSN,
                    m_yellowValue, m_redValue, m_stopFlag);
}

QString ComTag::name() const
{
    return QStringLiteral("Tag_") + QString::number(m_index);
}

void ComTag::setAllChanged(bool on)
{
    RecordFields::setChanged(on, fields());
}

void ComTag::setAllUpdated(bool on)
{
    RecordFields::setUpdated(on, fields());
}
