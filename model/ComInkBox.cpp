#include "model/ComInkBox.h"

#include "model/RecordFields.h"

ComInkBox::ComInkBox(int index, QObject *parent)
    : ComJsonFile(parent), m_index(index)
{
    load();
    // "clean" is a command, not a setting: a value kept in the file must not
    // block the cleaning button.
    clearPendingCommands();
    m_clean.updated = false;
}

// Every field, in the order fromJson applies them. The column count of the
// loaded message is read by DevInkBox only and never written.
auto ComInkBox::fields()
{
    using namespace RecordFields;
    return std::make_tuple(
        both("delay", m_delay),
        both("revDelay", m_revDelay),
        both("miniDelay", m_miniDelay),
        both("pw", m_pw),
        both("pv", m_pv),
        both("maskCount", m_maskCount),
        both("space", m_space),
        both("nozzle", m_nozzle),
        both("scanDirection", m_scanDirection),
        both("temp", m_temp),
        both("inkBoxParam", m_inkBoxParam),
        both("idleJeTSet", m_idleJeTSet),
        both("idleJeTRow", m_idleJeTRow),
        both("flipV", m_flipV),
        both("flipH", m_flipH),
        both("dFlipV", m_dFlipV),
        both("dFlipH", m_dFlipH),
        both("isDCLock", m_isDCLock),
        both("isDC", m_isDC),
        both("pixelDepth", m_pixelDepth),
        both("carLockState", m_carLockState),
        both("clean", m_clean),
        flagsOnly(m_solCount));
}

QString ComInkBox::name() const
{
    return QStringLiteral("InkBox_") + QString::number(m_index);
}

bool ComInkBox::fromJson(const QJsonObject &obj)
{
    return RecordFields::read(obj, fields());
}

QJsonObject ComInkBox::toJson(bool all)
{
    return RecordFields::write(all, fields());
}

void ComInkBox::setAllChanged(bool on)
{
    RecordFields::setChanged(on, fields());
}

void ComInkBox::setAllUpdated(bool on)
{
    RecordFields::setUpdated(on, fields());
}

void ComInkBox::setNozzle(int nozzle)
{
    m_nozzle.set(nozzle);
}

void ComInkBox::clearPendingCommands()
{
    RecordFields::clearRequests(m_clean);
}
