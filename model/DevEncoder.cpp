/*
 * Setters of the encoder settings. Each one marks a field changed for the next request, and
 * receiveSlot turns fields the printer updated into signals.
 */
#include "model/DevEncoder.h"

#include "model/RecordFields.h"

DevEncoder::DevEncoder(QObject *parent)
    : ComEncoder(parent)
{
    // receiveSlot runs on every receiveSignals of this record.
    connect(this, &ComJsonFile::receiveSignals, this, &DevEncoder::receiveSlot);
}

void DevEncoder::setSource(int source) { m_source.set(source); }

void DevEncoder::setInsideSpeed(double speed)
{
    // "0.01 or more": the page steps by 0.01, and 60.97 - 60.96 comes out a
    // hair below 0.01 in double, so the bound allows for rounding.
    RecordFields::setBeyond(m_insideSpeed, speed, 0.01 - 1e-9);
}

void DevEncoder::setResolution(int dpi) { m_resolution.set(dpi); }
void DevEncoder::setPulse(int pulse) { m_pulse.set(pulse); }

void DevEncoder::setDiameter(double mm)
{
    // As with the speed, only a change beyond the bound counts, here 0.001 mm with no rounding
    // allowance.
    RecordFields::setBeyond(m_diameter, mm, 0.001);
}

bool DevEncoder::setYDpi(int code)
{
    if (m_yDpi.set(code))
        emit sheetValidHeightChange();
    // This returns the changed mark, which may stay true from an earlier unsent change even when
    // this call altered nothing.
    return m_yDpi.changed;
}

void DevEncoder::setMaxSpeed(int level) { m_maxSpeed.set(level); }
void DevEncoder::setDivSrc(int mode) { m_divSrc.set(mode); }
void DevEncoder::setFdr(int ratio) { m_fdr.set(ratio); }
void DevEncoder::setLenLevel(int level) { m_lenLevel.set(level); }
void DevEncoder::setLenWidth(int us) { m_lenWidth.set(us); }
void DevEncoder::setEncoderAB(int mode) { m_encoderAB.set(mode); }
void DevEncoder::setEncoderDire(int direction) { m_encoderDire.set(direction); }
void DevEncoder::setReverPrint(int mode) { m_reverPrint.set(mode); }
void DevEncoder::setFre(int multiplier) { m_fre.set(multiplier); }

void DevEncoder::sendRequestCur()
{
    // This marks the field without changing its value, so the next write of marked fields carries
    // it.
    m_requestCur.changed = true;
}

void DevEncoder::receiveSlot()
{
    // Both marks are taken before the test, because "speed || takeUpdated()" would leave the
    // second mark set.
    const bool speed = m_curSpeed.takeUpdated();
    const bool level = m_curLenLevel.takeUpdated();
    if (speed || level)
        emit curSpeedOrLenUpdateSignal();
    // A received dpi raises the same signal as setYDpi, so the sheet height follows either source.
    if (m_yDpi.takeUpdated())
        emit sheetValidHeightChange();
}
