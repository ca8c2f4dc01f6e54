#ifndef COMPROTOCOLPARENT_H
#define COMPROTOCOLPARENT_H

#include "model/ComJsonFile.h"

#include <QMap>

// Settings of the data protocol through which an outside device feeds print
// data to the printer ("ProtocolP"), and the texts of the data fields that
// the printer reports, by field id. The host does not speak the protocol;
// it stores and exchanges its settings.
//
// Constructed with its own fromJson in force, so the field texts kept in the
// profile file are never read back: after every start they are empty until
// the printer reports some.
class ComProtocolParent : public ComJsonFile
{
    Q_OBJECT
public:
    explicit ComProtocolParent(QObject *parent = nullptr);

    QString name() const override;
    // The twelve plain members; "fieldStr" is read by DevProtocolParent.
    bool fromJson(const QJsonObject &obj) override;
    // "clear" goes in only when marked, never because of all.
    QJsonObject toJson(bool all) override;
    void setAllChanged(bool on) override;
    void setAllUpdated(bool on) override;
    // Text of a data field; empty when there is none for id.
    virtual QString fieldString(int id) const = 0;

    int bufNum() const { return m_bufNum.value; }
    bool fullReceived() const { return m_fullReceived.value; }
    bool printedReply() const { return m_printedReply.value; }
    bool printedEnd() const { return m_printedEnd.value; }
    bool keepLast() const { return m_keepLast.value; }
    bool enRport() const { return m_enRport.value; }
    int recordInterval() const { return m_recordInterval.value; }
    int slaveAddress() const { return m_slaveAddress.value; }
    int position() const { return m_position.value; }
    int length() const { return m_length.value; }
    QString endCode() const { return m_endCode.value; }

protected:
    IntField m_bufNum {1};              // "bufNum": data records the printer buffers
    BoolField m_fullReceived {true};    // "fullReceived": buffer full: true accept more, false refuse
    BoolField m_printedReply {false};   // "printedReply": trigger signal on
    BoolField m_printedEnd {false};     // "printedEnd": completion signal on
    BoolField m_keepLast {true};        // "keepLast": keep the last data record
    BoolField m_enRport {false};        // "enRport": print report on
    IntField m_recordInterval {24};     // "recordInterval": report interval, hours
    IntField m_slaveAddress {0};        // "slaveAddress": the printer's device number
    BoolField m_clear {false};          // "clear": command to clear the printer's data buffer
    IntField m_position {1};            // "position": start of the value in a record
    IntField m_length {0};              // "length": characters of the value
    StringField m_endCode;              // "endCode": end mark of a record
    JsonField<QMap<int, QString>> m_fieldStr; // "fieldStr": {"<id>": text}, ordered by id

private:
    auto fields();

    Q_DISABLE_COPY(ComProtocolParent)
};

#endif // COMPROTOCOLPARENT_H
