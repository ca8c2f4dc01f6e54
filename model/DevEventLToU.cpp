#include "model/DevEventLToU.h"

DevEventLToU::DevEventLToU(QObject *parent)
    : ComEventLToU(parent)
{
}

bool DevEventLToU::fromJson(const QJsonObject &obj)
{
    bool result = false;
    if (readInt(obj.value(QLatin1String("printEvent")), m_printEvent.value)) {
        emit printEventSignal(static_cast<PrintEvent>(m_printEvent.value));
        result = true;
    }
    if (readInt(obj.value(QLatin1String("setupErrEvent")), m_setupErrEvent.value)) {
        emit setupErrEventSignal(static_cast<SetupEvent>(m_setupErrEvent.value));
        result = true;
    }
    return result;
}

QJsonObject DevEventLToU::toJson(bool)
{
    return QJsonObject();
}
