/*
 * Supplies a barcode part whose text is one column of the data file's current row. The part reads
 * the column from the shared ComDatabase instance at each text(), and asks that instance to load
 * the column whenever it is set or reloaded.
 */
#include "message/ComBarCodeDatabasePart.h"

#include "message/ComDatabase.h"

ComBarCodeDatabasePart::ComBarCodeDatabasePart(QObject *parent)
    : ComBarCodePart(parent)
{
}

QJsonObject ComBarCodeDatabasePart::toJson(bool all)
{
    QJsonObject o = ComBarCodePart::toJson(all);
    o.insert(QLatin1String("column"), m_column);
    return o;
}

bool ComBarCodeDatabasePart::fromJson(const QJsonObject &obj)
{
    bool r = ComBarCodePart::fromJson(obj);
    // The `|| r` order runs assignInt even when the base already reported a change.
    r = assignInt(obj.value(QLatin1String("column")), m_column) || r;
    ComDatabase::instance()->loadColumn(m_column);
    return r;
}

QString ComBarCodeDatabasePart::text() const
{
    return ComDatabase::instance()->value(m_column);
}

void ComBarCodeDatabasePart::setColumn(int column)
{
    if (!setField(m_column, column))
        return;
    ComDatabase::instance()->loadColumn(m_column);
    emit lengthChanged();
}
