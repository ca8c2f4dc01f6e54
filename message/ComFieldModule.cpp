/*
 * Adds a field number "id" to the variable-text element, written and read after the base members,
 * and looks up its text by that number in ComProtocolManagement at every text() call.
 */
#include "message/ComFieldModule.h"

#include "model/ComProtocolManagement.h"

ComFieldModule::ComFieldModule(QObject *parent)
    : ComVarTextModule(parent)
{
}

QJsonObject ComFieldModule::toJson(bool all)
{
    QJsonObject o = ComVarTextModule::toJson(all);
    o.insert(QLatin1String("id"), m_id);
    return o;
}

bool ComFieldModule::fromJson(const QJsonObject &obj)
{
    bool r = ComVarTextModule::fromJson(obj);
    // assignInt comes before "|| r", so "id" is still read when the base members already reported
    // a change.
    r = assignInt(obj.value(QLatin1String("id")), m_id) || r;
    return r;
}

QString ComFieldModule::text() const
{
    return ComProtocolManagement::fieldString(m_id);
}

void ComFieldModule::setId(int id)
{
    setField(m_id, id);
}
