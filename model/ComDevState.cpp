#include "model/ComDevState.h"

#include "model/RecordFields.h"

ComDevState::ComDevState(QObject *parent)
    : ComJsonFile(parent)
{
}

// Every field. The record reads only the four switches; the state and the
// code lists are written with it and read by DevState.
auto ComDevState::fields()
{
    using namespace RecordFields;
    return std::make_tuple(
        both("ignFast", m_ignFast),
        both("ignShort", m_ignShort),
        both("ignRtcLow", m_ignRtcLow),
        both("ignRtcNull", m_ignRtcNull),
        shown("state", m_state),
        shown("warning", m_warning),
        shown("error", m_error));
}

QString ComDevState::name() const
{
    return QStringLiteral("DevState");
}

bool ComDevState::fromJson(const QJsonObject &obj)
{
    return RecordFields::read(obj, fields());
}

QJsonObject ComDevState::toJson(bool all)
{
    return RecordFields::write(all, fields());
}

void ComDevState::setAllChanged(bool on)
{
    RecordFields::setChanged(on, fields());
}

void ComDevState::setAllUpdated(bool on)
{
    RecordFields::setUpdated(on, fields());
}
