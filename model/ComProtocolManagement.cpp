#include "model/ComProtocolManagement.h"

#include "model/ComProtocolParent.h"
#include "model/RecordFields.h"

QPointer<ComProtocolParent> ComProtocolManagement::s_protocol;

ComProtocolManagement::ComProtocolManagement(QObject *parent)
    : ComJsonFile(parent)
{
    load();
}

QString ComProtocolManagement::name() const
{
    return QStringLiteral("ProtocolM");
}

bool ComProtocolManagement::fromJson(const QJsonObject &obj)
{
    if (obj.isEmpty())
        return false;
    return updateInt(obj.value(QLatin1String("index")), m_index);
}

QJsonObject ComProtocolManagement::toJson(bool all)
{
    QJsonObject obj;
    RecordFields::put(obj, all, QStringLiteral("index"), m_index);
    return obj;
}

void ComProtocolManagement::setAllChanged(bool on)
{
    m_index.changed = on;
}

void ComProtocolManagement::setAllUpdated(bool on)
{
    m_index.updated = on;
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
    return s_protocol ? s_protocol->fieldString(id) : QString();
}
