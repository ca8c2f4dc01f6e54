#include "model/DevMisc.h"

#include "model/RecordFields.h"

DevMisc::DevMisc(QObject *parent)
    : ComMisc(parent)
{
    // The clock read from the file is yesterday's printer time: it stays
    // stored, but must not be taken as a fresh report by the first reply
    // that changes something else.
    m_clock.updated = false;
    connect(this, &ComJsonFile::receiveSignals, this, &DevMisc::receiveSlot);
}

// What DevMisc adds to the record's own list: the model is taken from
// replies, and the clock goes to the printer.
auto DevMisc::fields()
{
    using namespace RecordFields;
    return std::make_tuple(reply("model", m_model), shown("clock", m_clock));
}

bool DevMisc::fromJson(const QJsonObject &obj)
{
    const bool changed = ComMisc::fromJson(obj);
    return RecordFields::read(obj, fields()) || changed;
}

QJsonObject DevMisc::toJson(bool all)
{
    return RecordFields::write(all, fields(), ComMisc::toJson(all));
}

void DevMisc::setBeepEnable(bool on) { m_beepEnable.set(on); }
void DevMisc::setEnButtonSound(bool on) { m_enButtonSound.set(on); }
void DevMisc::setEnPrintEndSound(bool on) { m_enPrintEndSound.set(on); }
void DevMisc::setEnPrintStartSound(bool on) { m_enPrintStartSound.set(on); }
void DevMisc::setRefresh(int mode) { m_refresh.set(mode); }
void DevMisc::setPriority(int priority) { m_priority.set(priority); }
void DevMisc::setPowerOnStart(int on) { m_powerOnStart.set(on); }
void DevMisc::setHeadIndex(int index) { m_headIndex.set(index); }
void DevMisc::setDbc_clean(int ms) { m_dbc_clean.set(ms); }
void DevMisc::setDbc_start(int ms) { m_dbc_start.set(ms); }
void DevMisc::setDisconnectStop(bool on) { m_disconnectStop.set(on); }

void DevMisc::setClock(const QDateTime &dateTime)
{
    if (m_clock.set(dateTime.toString(clockFormat)))
        m_clockOffset = now().secsTo(dateTime);
}

QDateTime DevMisc::printerDateTime() const
{
    return now().addSecs(m_clockOffset);
}

QDateTime DevMisc::now() const
{
    return QDateTime::currentDateTime();
}

int DevMisc::inkBoxCount() const
{
    return (m_model.value == 2 || m_model.value == 3) ? 2 : 1;
}

void DevMisc::advanceClock()
{
    const QDateTime clock = QDateTime::fromString(m_clock.value, clockFormat);
    // An unreadable clock is left as it is rather than replaced by an empty text.
    if (clock.isValid())
        m_clock.value = clock.addSecs(1).toString(clockFormat);
}

void DevMisc::receiveSlot()
{
    if (m_clock.takeUpdated()) {
        const QDateTime clock = QDateTime::fromString(m_clock.value, clockFormat);
        m_clockOffset = clock.isValid() ? now().secsTo(clock) : 0;
    }
    if (m_model.takeUpdated())
        emit model_changed();
    const bool runTime = m_runTime.takeUpdated();
    const bool printTime = m_printTime.takeUpdated();
    if (runTime || printTime)
        emit runTime_changed();
}
