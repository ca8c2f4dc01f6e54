#include "model/DevProtocolParent.h"

#include <QStringList>

DevProtocolParent::DevProtocolParent(QObject *parent)
    : ComProtocolParent(parent)
{
    connect(this, &ComJsonFile::receiveSignals, this, &DevProtocolParent::receiveSlot);
}

bool DevProtocolParent::fromJson(const QJsonObject &obj)
{
    if (obj.isEmpty())
        return false;
    const bool changed = ComProtocolParent::fromJson(obj);
    if (!obj.contains(QLatin1String("fieldStr")))
        return changed;

    // {"<id>": text, ...}: a member that is not an object counts as empty; a
    // name that is not a number is id 0, a value that is not a string an
    // empty text; of two names with the same number the later in key order wins.
    const QJsonObject texts = obj.value(QLatin1String("fieldStr")).toObject();
    m_fieldStr.value.clear();
    for (auto it = texts.constBegin(); it != texts.constEnd(); ++it)
        m_fieldStr.value.insert(it.key().toInt(), it.value().toString());
    m_fieldStr.updated = true;
    return true;
}

QString DevProtocolParent::fieldString(int id) const
{
    return m_fieldStr.value.value(id);
}

QString DevProtocolParent::fieldStrText() const
{
    return QStringList(m_fieldStr.value.values()).join(QLatin1Char(','));
}

void DevProtocolParent::setBufNum(int count) { m_bufNum.set(count); }
void DevProtocolParent::setFullReceived(bool accept) { m_fullReceived.set(accept); }
void DevProtocolParent::setPrintedReply(bool on) { m_printedReply.set(on); }
void DevProtocolParent::setPrintedEnd(bool on) { m_printedEnd.set(on); }
void DevProtocolParent::setKeepLast(bool on) { m_keepLast.set(on); }
void DevProtocolParent::setEnRport(bool on) { m_enRport.set(on); }
void DevProtocolParent::setRecordInterval(int hours) { m_recordInterval.set(hours); }
void DevProtocolParent::setSlaveAddress(int address) { m_slaveAddress.set(address); }
void DevProtocolParent::setEndCode(const QString &code) { m_endCode.set(code); }
void DevProtocolParent::setPosition(int position) { m_position.set(position); }
void DevProtocolParent::setLength(int length) { m_length.set(length); }

void DevProtocolParent::requestClear()
{
    m_clear.value = true;
    m_clear.changed = true;
}

void DevProtocolParent::receiveSlot()
{
    if (m_fieldStr.takeUpdated())
        emit fieldStrChanged();
}
