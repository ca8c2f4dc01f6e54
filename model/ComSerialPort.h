#ifndef COMSERIALPORT_H
#define COMSERIALPORT_H

#include "model/ComJsonFile.h"

// Settings of the printer's own serial line ("SerialPort"), which the host
// only stores, shows and exchanges; it opens no serial port itself.
class ComSerialPort : public ComJsonFile
{
    Q_OBJECT
public:
    explicit ComSerialPort(QObject *parent = nullptr);

    QString name() const override;
    bool fromJson(const QJsonObject &obj) override;
    // "stpEvent" goes in only when marked, never because of all, so the
    // profile file never holds it.
    QJsonObject toJson(bool all) override;
    void setAllChanged(bool on) override;
    void setAllUpdated(bool on) override;

    int baudRate() const { return m_baudRate.value; }
    int stopbits() const { return m_stopbits.value; }
    int databits() const { return m_databits.value; }
    int parity() const { return m_parity.value; }
    bool stp_dire() const { return m_stp_dire.value; }
    int stp_speed() const { return m_stp_speed.value; }
    int stp_speedA() const { return m_stp_speedA.value; }
    int stp_position() const { return m_stp_position.value; }

protected:
    IntField m_baudRate {19200};    // "baudRate"
    IntField m_stopbits {1};        // "stopbits"
    IntField m_databits {8};        // "databits"
    IntField m_parity {0};          // "parity"
    BoolField m_stp_enable {false}; // "stp_enable": printer only
    BoolField m_stp_dire {false};   // "stp_dire": printer only
    IntField m_stp_speed {250};     // "stp_speed": printer only
    IntField m_stp_speedA {250};    // "stp_speedA": printer only
    IntField m_stp_position {1000}; // "stp_position": printer only
    IntField m_stpEvent {-1};       // "stpEvent": -1 means no event pending

private:
    auto fields();

    Q_DISABLE_COPY(ComSerialPort)
};

#endif // COMSERIALPORT_H
