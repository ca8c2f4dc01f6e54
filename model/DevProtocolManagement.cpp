/*
 * Builds its protocol record as a Qt child and passes it to setProtocol.
 */
#include "model/DevProtocolManagement.h"

#include "model/DevProtocolParent.h"

DevProtocolManagement::DevProtocolManagement(QObject *parent)
    : ComProtocolManagement(parent)
{
    m_protocol = new DevProtocolParent(this);
    setProtocol(m_protocol);
}

void DevProtocolManagement::setIndex(int index)
{
    m_index.set(index);
}
