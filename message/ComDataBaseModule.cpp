/*
 * A variable-text element that prints one column of the shared ComDatabase instance: it stores
 * only the column number and asks the database for the value on each call to text().
 */
#include "message/ComDataBaseModule.h"

#include "message/ComDatabase.h"

ComDataBaseModule::ComDataBaseModule(QObject *parent)
    : ComVarTextModule(parent)
{
}

QJsonObject ComDataBaseModule::toJson(bool all)
{
    QJsonObject o = ComVarTextModule::toJson(all);
    o.insert(QLatin1String("column"), m_column);
    return o;
}

bool ComDataBaseModule::fromJson(const QJsonObject &obj)
{
    bool r = ComVarTextModule::fromJson(obj);
    r = assignInt(obj.value(QLatin1String("column")), m_column) || r;
    // The column is loaded after every read, whether or not it changed, so a freshly read element
    // has its data ready.
    ComDatabase::instance()->loadColumn(m_column);
    return r;
}

QString ComDataBaseModule::text() const
{
    return ComDatabase::instance()->value(m_column);
}

void ComDataBaseModule::setColumn(int column)
{
    if (setField(m_column, column))
        ComDatabase::instance()->loadColumn(m_column);
}
