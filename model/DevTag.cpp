/*
 * Stores the tag's yellow and red thresholds and stop flag, and after each receipt emits
 * inkMarginChanged when the ink-margin value reports an update.
 */
#include "model/DevTag.h"

DevTag::DevTag(int index, QObject *parent)
    : ComTag(index, parent)
{
    // Checks the ink margin after every receipt.
    connect(this, &ComJsonFile::receiveSignals, this, &DevTag::receiveSlot);
}

void DevTag::setYellowValue(int percent)
{
    m_yellowValue.set(percent);
}

void DevTag::setRedValue(int percent)
{
    m_redValue.set(percent);
}

void DevTag::setStopFlag(int flag)
{
    m_stopFlag.set(flag);
}

void DevTag::receiveSlot()
{
    if (m_carInkMargin.takeUpdated())
        emit inkMarginChanged();
}
