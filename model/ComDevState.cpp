#include "model/ComDevState.h"

#include "model/RecordFields.h"

ComDevState::ComDevState(QObject *parent)
    : ComJsonFile(parent)
{
}

auto ComDevState::fields()
{
    return std::tie(m_state, m_warning, m_error, m_ignFast, m_ignShort, m_ignRtcLow, m_ignRtcNull);
}

QString ComDevState::name() const
{
    return QStringLiteral("DevState");
}

bool ComDevState::fromJson(const QJsonObject &obj)
{
    if (obj.isEmpty())
        return false;
    bool result = false;
    result = RecordFields::update(obj, "ignFast", m_ignFast) || result;
    result = RecordFields::update(obj, "ignShort", m_ignShort) || result;
    result = RecordFields::update(obj, "ignRtcLow", m_ignRtcLow) || result;
    result = RecordFields::update(obj, "ignRtcNull", m_ignRtcNull) || result;
    return result;
}

QJsonObject ComDevState::toJson(bool all)
{
    QJsonObject obj;
    RecordFields::put(obj, all, QStringLiteral("state"), m_state);
    RecordFields::put(obj, all, QStringLiteral("warning"), m_warning);
    RecordFields::put(obj, all, QStringLiteral("error"), m_error);
    RecordFields::put(obj, all, QStringLiteral("ignFast"), m_ignFast);
    RecordFields::put(obj, all, QStringLiteral("ignShort"), m_ignShort);
    RecordFields::put(obj, all, QStringLiteral("ignRtcLow"), m_ignRtcLow);
    RecordFields::put(obj, all, QStringLiteral("ignRtcNull"), m_ignRtcNull);
    return obj;
}

void ComDevState::setAllChanged(bool on)
{
    RecordFields::setChanged(on, fields());
}

void ComDevState::setAllUpdated(bool on)
{
    RecordFields::setUpdated(on, fields());
}
