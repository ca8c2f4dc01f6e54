/*
 * Extends the ink-box record with the reply-only column count "solCount", setters that store and
 * mark only changed values, and a signal for a reported column count. fromJson() reads the base
 * keys first, then the added field; receiveSlot(), run on each receiveSignals, turns a fresh
 * solCount into solCountChanged().
 */
#include "model/DevInkBox.h"

#include "model/RecordFields.h"

namespace {
// Tolerance of the pulse-width and voltage setters.
constexpr double kDriveTolerance = 0.01;
} // namespace

DevInkBox::DevInkBox(int index, QObject *parent)
    : ComInkBox(index, parent)
{
    // Every received reply runs receiveSlot(), which checks whether solCount was reported.
    connect(this, &ComJsonFile::receiveSignals, this, &DevInkBox::receiveSlot);
}

// What DevInkBox adds to the record's own list: the column count that
// replies carry.
auto DevInkBox::fields()
{
    using namespace RecordFields;
    return std::make_tuple(reply("solCount", m_solCount));
}

bool DevInkBox::fromJson(const QJsonObject &obj)
{
    const bool result = ComInkBox::fromJson(obj);
    // The read comes before the ||, so it runs even when the base already reported a change; the
    // result is true when either part changed.
    return RecordFields::read(obj, fields()) || result;
}

void DevInkBox::setDelay(float mm) { m_delay.set(mm); }
void DevInkBox::setRevDelay(float mm) { m_revDelay.set(mm); }
void DevInkBox::setMiniDelay(float mm) { m_miniDelay.set(mm); }
void DevInkBox::setMaskCount(float value) { m_maskCount.set(value); }
// A difference of 0.01 or less is ignored: 12.005 after 12.0 stays unmarked, 12.02 marks.
void DevInkBox::setPw(float us) { RecordFields::setBeyond(m_pw, us, kDriveTolerance); }
void DevInkBox::setPv(float volts) { RecordFields::setBeyond(m_pv, volts, kDriveTolerance); }
void DevInkBox::setScanDirection(int value) { m_scanDirection.set(value); }
void DevInkBox::setSpace(int um) { m_space.set(um); }
void DevInkBox::setTemp(int celsius) { m_temp.set(celsius); }
void DevInkBox::setInkBoxParam(int value) { m_inkBoxParam.set(value); }
void DevInkBox::setIdleJeTSet(int seconds) { m_idleJeTSet.set(seconds); }
void DevInkBox::setIdleJeTRow(int columns) { m_idleJeTRow.set(columns); }
void DevInkBox::setFlipV(int value) { m_flipV.set(value); }
void DevInkBox::setFlipH(int value) { m_flipH.set(value); }
void DevInkBox::setDFlipV(int value) { m_dFlipV.set(value); }
void DevInkBox::setDFlipH(int value) { m_dFlipH.set(value); }
void DevInkBox::setIsDCLock(int value) { m_isDCLock.set(value); }
void DevInkBox::setIsDC(int value) { m_isDC.set(value); }
void DevInkBox::setPixelDepth(int depth) { m_pixelDepth.set(depth); }
void DevInkBox::setClean(int value) { m_clean.set(value); }

void DevInkBox::receiveSlot()
{
    // takeUpdated() consumes the flag, so a later reply without solCount emits nothing.
    if (m_solCount.takeUpdated())
        emit solCountChanged();
}
