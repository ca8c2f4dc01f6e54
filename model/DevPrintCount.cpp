#include "model/DevPrintCount.h"

#include "model/RecordFields.h"

namespace {
// A request is sent once (toJson(false)); the whole record (toJson(true),
// what the profile file holds) shows it without consuming it.
void putRequest(QJsonObject &obj, bool all, const QString &key, IntField &request)
{
    if (all)
        RecordFields::put(obj, true, key, request);
    else
        RecordFields::takeRequest(obj, key, request);
}
} // namespace

DevPrintCount::DevPrintCount(QObject *parent)
    : ComPrintCount(parent)
{
}

bool DevPrintCount::fromJson(const QJsonObject &obj)
{
    if (obj.isEmpty())
        return false;
    bool result = false;
    result = RecordFields::update(obj, "subProduce", m_subProduce) || result;
    result = RecordFields::update(obj, "subPrint", m_subPrint) || result;
    result = RecordFields::update(obj, "produce", m_produce) || result;
    result = RecordFields::update(obj, "print", m_print) || result;
    result = RecordFields::update(obj, "subRestTime", m_subRestTime) || result;
    result = RecordFields::update(obj, "restTime", m_restTime) || result;
    return result;
}

QJsonObject DevPrintCount::toJson(bool all)
{
    QJsonObject obj;
    putRequest(obj, all, QStringLiteral("subRest"), m_subRest);
    putRequest(obj, all, QStringLiteral("rest"), m_rest);
    return obj;
}

// A request already pending (1) is not marked again.
void DevPrintCount::requestSubRest()
{
    m_subRest.set(1);
}

void DevPrintCount::requestRest()
{
    m_subRest.set(1);
    m_rest.set(1);
}
