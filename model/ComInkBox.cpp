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

auto ComInkBox::fields()
{
    return std::tie(m_delay, m_revDelay, m_miniDelay, m_nozzle, m_scanDirection, m_space, m_temp,
                    m_inkBoxParam, m_pw, m_pv, m_idleJeTSet, m_idleJeTRow, m_flipV, m_flipH, m_dFlipV,
                    m_dFlipH, m_isDCLock, m_isDC, m_pixelDepth, m_maskCount, m_solCount,
                    m_carLockState, m_clean);
}

QString ComInkBox::name() const
{
    return QStringLiteral("InkBox_") + QString::number(m_index);
}

bool ComInkBox::fromJson(const QJsonObject &obj)
{
    if (obj.isEmpty())
        return false;
    bool result = false;
    result = RecordFields::update(obj, "delay", m_delay) || result;
    result = RecordFields::update(obj, "revDelay", m_revDelay) || result;
    result = RecordFields::update(obj, "miniDelay", m_miniDelay) || result;
    result = RecordFields::update(obj, "pw", m_pw) || result;
    result = RecordFields::update(obj, "pv", m_pv) || result;
    result = RecordFields::update(obj, "maskCount", m_maskCount) || result;
    result = RecordFields::update(obj, "space", m_space) || result;
    result = RecordFields::update(obj, "nozzle", m_nozzle) || result;
    result = RecordFields::update(obj, "scanDirection", m_scanDirection) || result;
    result = RecordFields::update(obj, "temp", m_temp) || result;
    result = RecordFields::update(obj, "inkBoxParam", m_inkBoxParam) || result;
    result = RecordFields::update(obj, "idleJeTSet", m_idleJeTSet) || result;
    result = RecordFields::update(obj, "idleJeTRow", m_idleJeTRow) || result;
    result = RecordFields::update(obj, "flipV", m_flipV) || result;
    result = RecordFields::update(obj, "flipH", m_flipH) || result;
    result = RecordFields::update(obj, "dFlipV", m_dFlipV) || result;
    result = RecordFields::update(obj, "dFlipH", m_dFlipH) || result;
    result = RecordFields::update(obj, "isDCLock", m_isDCLock) || result;
    result = RecordFields::update(obj, "isDC", m_isDC) || result;
    result = RecordFields::update(obj, "pixelDepth", m_pixelDepth) || result;
    result = RecordFields::update(obj, "carLockState", m_carLockState) || result;
    result = RecordFields::update(obj, "clean", m_clean) || result;
    return result;
}

QJsonObject ComInkBox::toJson(bool all)
{
    QJsonObject obj;
    const auto put = [&obj, all](const char *key, const auto &field) {
        RecordFields::put(obj, all, QLatin1String(key), field);
    };
    put("delay", m_delay);
    put("revDelay", m_revDelay);
    put("miniDelay", m_miniDelay);
    put("nozzle", m_nozzle);
    put("scanDirection", m_scanDirection);
    put("space", m_space);
    put("temp", m_temp);
    put("inkBoxParam", m_inkBoxParam);
    put("pw", m_pw);
    put("pv", m_pv);
    put("idleJeTSet", m_idleJeTSet);
    put("idleJeTRow", m_idleJeTRow);
    put("flipV", m_flipV);
    put("flipH", m_flipH);
    put("dFlipV", m_dFlipV);
    put("dFlipH", m_dFlipH);
    put("isDCLock", m_isDCLock);
    put("isDC", m_isDC);
    put("pixelDepth", m_pixelDepth);
    put("maskCount", m_maskCount);
    put("carLockState", m_carLockState);
    put("clean", m_clean);
    return obj;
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
