#ifndef DEVPROTOCOLMANAGEMENT_H
#define DEVPROTOCOLMANAGEMENT_H

#include "model/ComProtocolManagement.h"

class DevProtocolParent;

// The "ProtocolM" record as the hub owns it. It owns the one protocol
// record ("ProtocolP"), which it creates after reading its own file and
// makes the process-wide protocol().
class DevProtocolManagement : public ComProtocolManagement
{
    Q_OBJECT
public:
    explicit DevProtocolManagement(QObject *parent = nullptr);

    void setIndex(int index);

    // The protocol record this one owns, as its printer-bound class (for
    // registering it and connecting its fieldStrChanged()).
    DevProtocolParent *protocolParent() const { return m_protocol; }

private:
    DevProtocolParent *m_protocol = nullptr; // Qt child

    Q_DISABLE_COPY(DevProtocolManagement)
};

#endif // DEVPROTOCOLMANAGEMENT_H
