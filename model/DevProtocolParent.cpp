#include "model/DevProtocolParent.h"

#include "model/RecordFields.h"
#include "model/TextMarks.h"

#include <QDebug>
#include <QStringList>

namespace {

// {"<id>": text, ...}: whenever a reply carries it the texts are replaced and
// count as new, equal or not. A member that is not an object counts as
// empty; a name that is not a number is id 0, a value that is not a string
// an empty text; of two names with the same number the later in key order wins.
//
// Field elements draw their text as one line at every redraw, and the
// protocol page shows them all: texts that stack more combining marks on a
// character than a message's text may are refused together, as a message
// over its limits is, and the texts in force stay.
bool readFieldTexts(const QJsonValue &v, JsonField<QMap<int, QString>> &texts)
{
    if (v.isUndefined())
        return false;
    const QJsonObject obj = v.toObject();
    QMap<int, QString> received;
    for (auto it = obj.constBegin(); it != obj.constEnd(); ++it)
        received.insert(it.key().toInt(), it.value().toString());
    for (auto it = received.cbegin(); it != received.cend(); ++it) {
        QString reason;
        if (!TextMarks::fits(it.value(), &reason)) {
            qWarning().noquote() << "ProtocolP: refused fieldStr: field" << it.key() << reason;
            return false;
        }
    }
    texts.value = received;
    texts.updated = true;
    return true;
}

} // namespace

DevProtocolParent::DevProtocolParent(QObject *parent)
    : ComProtocolParent(parent)
{
    connect(this, &ComJsonFile::receiveSignals, this, &DevProtocolParent::receiveSlot);
}

// What DevProtocolParent adds to the record's own list: the field texts
// that replies carry.
auto DevProtocolParent::fields()
{
    using namespace RecordFields;
    return std::make_tuple(reply("fieldStr", m_fieldStr, readFieldTexts));
}

bool DevProtocolParent::fromJson(const QJsonObject &obj)
{
    const bool changed = ComProtocolParent::fromJson(obj);
    return RecordFields::read(obj, fields()) || changed;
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
