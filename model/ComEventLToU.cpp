#include "model/ComEventLToU.h"

#include "model/RecordFields.h"

ComEventLToU::ComEventLToU(QObject *parent)
    : ComJsonFile(parent)
{
    // The signals carry these types; registered so that queued connections
    // and signal recorders can hold them.
    qRegisterMetaType<ComEventLToU::PrintEvent>();
    qRegisterMetaType<ComEventLToU::SetupEvent>();
}

QString ComEventLToU::name() const
{
    return QStringLiteral("EL2U");
}

void ComEventLToU::setAllChanged(bool on)
{
    RecordFields::setChanged(on, m_printEvent, m_setupErrEvent);
}

void ComEventLToU::setAllUpdated(bool on)
{
    RecordFields::setUpdated(on, m_printEvent, m_setupErrEvent);
}
