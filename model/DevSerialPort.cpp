/*
 * Four setters pass the serial-port page's line settings into the record's fields through each
 * field's set().
 */
#include "model/DevSerialPort.h"

DevSerialPort::DevSerialPort(QObject *parent)
    : ComSerialPort(parent)
{
}

void DevSerialPort::setBaudRate(int baud) { m_baudRate.set(baud); }
void DevSerialPort::setStopbits(int bits) { m_stopbits.set(bits); }
void DevSerialPort::setDatabits(int bits) { m_databits.set(bits); }
void DevSerialPort::setParity(int parity) { m_parity.set(parity); }
