#include "model/ComEventUToL.h"

#include "model/RecordFields.h"

ComEventUToL::ComEventUToL(QObject *parent)
    : ComJsonFile(parent)
{
}

// The commands only go to the printer, each when it is marked: a reply never
// changes them and no file holds them. Every command but "restartEvent" is
// used up by the request that carries it.
auto ComEventUToL::fields()
{
    using namespace RecordFields;
    return std::make_tuple(
        once("setupEvent", m_setupEvent),
        once("rmErrWar", m_rmErrWar),
        once("simulate", m_simulate),
        request("restartEvent", m_restartEvent));
}

QString ComEventUToL::name() const
{
    return QStringLiteral("EU2L");
}

bool ComEventUToL::fromJson(const QJsonObject &obj)
{
    return RecordFields::read(obj, fields());
}

QJsonObject ComEventUToL::toJson(bool all)
{
    return RecordFields::write(all, fields());
}

void ComEventUToL::setAllChanged(bool on)
{
    RecordFields::setChanged(on, fields());
}

void ComEventUToL::setAllUpdated(bool on)
{
    RecordFields::setUpdated(on, fields());
}

void ComEventUToL::clearPendingCommands()
{
    RecordFields::clearRequests(m_setupEvent, m_rmErrWar, m_simulate, m_restartEvent);
}
