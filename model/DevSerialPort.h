#ifndef DEVSERIALPORT_H
#define DEVSERIALPORT_H

#include "model/ComSerialPort.h"

// The "SerialPort" record as the hub owns it: the four line settings that
// the serial-port page edits.
class DevSerialPort : public ComSerialPort
{
    Q_OBJECT
public:
    explicit DevSerialPort(QObject *parent = nullptr);

    void setBaudRate(int baud);
    void setStopbits(int bits);
    void setDatabits(int bits);
    void setParity(int parity);

private:
    Q_DISABLE_COPY(DevSerialPort)
};

#endif // DEVSERIALPORT_H
