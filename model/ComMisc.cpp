#include "model/ComMisc.h"

#include "model/RecordFields.h"

#include <QDateTime>

const QString ComMisc::clockFormat = QStringLiteral("yyyyMMddHHmmss");

ComMisc::ComMisc(QObject *parent)
    : ComJsonFile(parent)
{
    m_clock.value = QDateTime::currentDateTime().toString(clockFormat);
    load();
    // High-speed mode is never resumed from the file; its flags stay as read.
    m_highSpeed.value = false;
}

// Every field, in the order fromJson applies them. The constructor reads and
// writes the profile file with this list alone: the file never gives the
// model, and a file written at construction holds no clock (DevMisc adds
// reading the one and writing the other).
auto ComMisc::fields()
{
    using namespace RecordFields;
    return std::make_tuple(
        reply("clock", m_clock),
        both("beepEnable", m_beepEnable),
        both("enButtonSound", m_enButtonSound),
        both("enPrintEndSound", m_enPrintEndSound),
        both("enPrintStartSound", m_enPrintStartSound),
        both("refresh", m_refresh),
        both("priority", m_priority),
        both("powerOnStart", m_powerOnStart),
        reply("softWare", m_softWare),
        reply("fpga", m_fpga),
        reply("machineSN", m_machineSN),
        reply("runTime", m_runTime),
        reply("printTime", m_printTime),
        both("headIndex", m_headIndex),
        both("highSpeed", m_highSpeed),
        both("dbc_clean", m_dbc_clean),
        both("dbc_start", m_dbc_start),
        both("disconnectStop", m_disconnectStop),
        shown("model", m_model));
}

QString ComMisc::name() const
{
    return QStringLiteral("Misc");
}

bool ComMisc::fromJson(const QJsonObject &obj)
{
    return RecordFields::read(obj, fields());
}

QJsonObject ComMisc::toJson(bool all)
{
    return RecordFields::write(all, fields());
}

void ComMisc::setAllChanged(bool on)
{
    RecordFields::setChanged(on, fields());
}

void ComMisc::setAllUpdated(bool on)
{
    RecordFields::setUpdated(on, fields());
}
