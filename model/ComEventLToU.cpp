#include "model/ComEventLToU.h"

#include "model/RecordFields.h"

namespace {

// The reader of an event code: every numeric code is stored and signalled at
// once, even when it repeats the previous one; no flag is touched.
template <typename Event>
auto signalledCode(ComEventLToU *record, void (ComEventLToU::*signal)(Event))
{
    return [record, signal](const QJsonValue &v, IntField &code) {
        if (!ComParentJson::readInt(v, code.value))
            return false;
        emit (record->*signal)(static_cast<Event>(code.value));
        return true;
    };
}

} // namespace

ComEventLToU::ComEventLToU(QObject *parent)
    : ComJsonFile(parent)
{
    // The signals carry these types; registered so that queued connections
    // and signal recorders can hold them.
    qRegisterMetaType<ComEventLToU::PrintEvent>();
    qRegisterMetaType<ComEventLToU::SetupEvent>();
}

// Both codes only come from the printer.
auto ComEventLToU::fields()
{
    using namespace RecordFields;
    return std::make_tuple(
        reply("printEvent", m_printEvent, signalledCode(this, &ComEventLToU::printEventSignal)),
        reply("setupErrEvent", m_setupErrEvent, signalledCode(this, &ComEventLToU::setupErrEventSignal)));
}

QString ComEventLToU::name() const
{
    return QStringLiteral("EL2U");
}

bool ComEventLToU::fromJson(const QJsonObject &obj)
{
    return RecordFields::read(obj, fields());
}

QJsonObject ComEventLToU::toJson(bool all)
{
    return RecordFields::write(all, fields());
}

void ComEventLToU::setAllChanged(bool on)
{
    RecordFields::setChanged(on, fields());
}

void ComEventLToU::setAllUpdated(bool on)
{
    RecordFields::setUpdated(on, fields());
}
