/*
 * Holds the chosen data protocol index as the single-field record "ProtocolM", loaded from its
 * profile file at construction, plus a process-wide pointer to the protocol record. The read,
 * write and flag methods each go through fields(), and fieldString forwards to that record when
 * one is set.
 */
#include "model/ComProtocolManagement.h"

#include "model/ComProtocolParent.h"
#include "model/RecordFields.h"

QPointer<ComProtocolParent> ComProtocolManagement::s_protocol;

ComProtocolManagement::ComProtocolManagement(QObject *parent)
    : ComJsonFile(parent)
{
    load();
}

// One field, so every reply, file and flag operation touches only "index".
auto ComProtocolManagement::fields()
{
    using namespace RecordFields;
    return std::make_tuple(both("index", m_index));
}

QString ComProtocolManagement::name() const
{
    return QStringLiteral("ProtocolM");
}

bool ComProtocolManagement::fromJson(const QJsonObject &obj)
{
    return RecordFields::read(obj, fields());
}

QJsonObject ComProtocolManagement::toJson(bool all)
{
    return RecordFields::write(all, fields());
}

void ComProtocolManagement::setAllChanged(bool on)
{
    RecordFields::setChanged(on, fields());
}

void ComProtocolManagement::setAllUpdated(bool on)
{
    RecordFields::setUpdated(on, fields());
}

ComProtocolParent *ComProtocolManagement::protocol()
{
    return s_protocol.data();
}

void ComProtocolManagement::setProtocol(ComProtocolParent *protocol)
{
    s_protocol = protocol;
}

QString ComProtocolManagement::fieldString(int id)
{
    // Checked on each call because the guarded pointer turns null once the record is destroyed.
    return s_protocol ? s_protocol->fieldString(id) : QString();
}
