/*
 * Maps the record "Tag_<index>" onto one cartridge's fields through a single field table that
 * reading, writing and both mark setters walk. Chip fields are reply-only and come from the
 * printer. The thresholds go both ways.
 */
#include "model/ComTag.h"

#include "model/RecordFields.h"

ComTag::ComTag(int index, QObject *parent)
    : ComJsonFile(parent), m_index(index)
{
}

// Every field, in the order fromJson applies them: the chip data only comes
// from the printer; the thresholds go both ways.
auto ComTag::fields()
{
    using namespace RecordFields;
    // Each entry's kind decides whether toJson can ever write it, so a new field needs only an
    // entry here to join every method below.
    return std::make_tuple(
        reply("carValid", m_carValid),
        reply("carType", m_carType),
        reply("carFillLine", m_carFillLine),
        reply("carInkModel", m_carInkModel),
        reply("carManufactureDate", m_carManufactureDate),
        reply("carInkBatch", m_carInkBatch),
        reply("carShelfLifeDays", m_carShelfLifeDays),
        reply("carInstalledDay", m_carInstalledDay),
        reply("carInkMargin", m_carInkMargin),
        reply("carPrintSpeed", m_carPrintSpeed),
        reply("carPrintDW", m_carPrintDW),
        reply("carPrintV", m_carPrintV),
        reply("carPreheatTemp", m_carPreheatTemp),
        reply("carInkCap", m_carInkCap),
        reply("carSN", m_carSN),
        both("yellowValue", m_yellowValue),
        both("redValue", m_redValue),
        both("stopFlag", m_stopFlag));
}

QString ComTag::name() const
{
    // Index 2 gives the record name "Tag_2".
    return QStringLiteral("Tag_") + QString::number(m_index);
}

bool ComTag::fromJson(const QJsonObject &obj)
{
    return RecordFields::read(obj, fields());
}

QJsonObject ComTag::toJson(bool all)
{
    return RecordFields::write(all, fields());
}

void ComTag::setAllChanged(bool on)
{
    RecordFields::setChanged(on, fields());
}

void ComTag::setAllUpdated(bool on)
{
    RecordFields::setUpdated(on, fields());
}
