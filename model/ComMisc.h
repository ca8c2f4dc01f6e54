#ifndef COMMISC_H
#define COMMISC_H

#include "model/ComJsonFile.h"

// The printer's general settings ("Misc"): sounds, key debounce times, data
// refresh mode, automatic start, stop on a lost link, plus the model code,
// the clock and the printer's identity. The first record of the hub's list,
// so a reply's "Misc" member is applied before every other member.
//
// Constructed with its own fromJson/toJson in force: the profile file never
// gives "model", and a file written at construction holds no "clock"
// (DevMisc adds both directions).
class ComMisc : public ComJsonFile
{
    Q_OBJECT
public:
    explicit ComMisc(QObject *parent = nullptr);

    QString name() const override;
    bool fromJson(const QJsonObject &obj) override;
    QJsonObject toJson(bool all) override;
    void setAllChanged(bool on) override;
    void setAllUpdated(bool on) override;

    bool beepEnable() const { return m_beepEnable.value; }
    bool enButtonSound() const { return m_enButtonSound.value; }
    bool enPrintEndSound() const { return m_enPrintEndSound.value; }
    bool enPrintStartSound() const { return m_enPrintStartSound.value; }
    int refresh() const { return m_refresh.value; }
    int priority() const { return m_priority.value; }
    int powerOnStart() const { return m_powerOnStart.value; }
    int headIndex() const { return m_headIndex.value; }
    bool highSpeed() const { return m_highSpeed.value; }
    int dbc_clean() const { return m_dbc_clean.value; }
    int dbc_start() const { return m_dbc_start.value; }
    bool disconnectStop() const { return m_disconnectStop.value; }

    // Text form of "clock".
    static const QString clockFormat;

protected:
    IntField m_model {0};              // "model": printer model code, only the printer sets it
    IntField m_headIndex {0};          // "headIndex": the connection dialog's beep field, 0..10
    BoolField m_highSpeed {false};     // "highSpeed": forced back to false after reading
    BoolField m_beepEnable {true};     // "beepEnable"
    BoolField m_enButtonSound {true};  // "enButtonSound"
    BoolField m_enPrintEndSound {true};   // "enPrintEndSound"
    BoolField m_enPrintStartSound {true}; // "enPrintStartSound": print-trigger sound
    IntField m_refresh {0};            // "refresh": 0 real-time, 1 in advance
    IntField m_priority {0};           // "priority"
    IntField m_powerOnStart {0};       // "powerOnStart": 0 off, 1 start printing at power-on
    StringField m_clock;               // "clock": printer clock as "yyyyMMddHHmmss"
    StringField m_softWare;            // "softWare": printer only, never written
    StringField m_fpga;                // "fpga": printer only, never written
    StringField m_machineSN;           // "machineSN": printer only, never written
    IntField m_printTime {0};          // "printTime": printer only, never written
    IntField m_runTime {0};            // "runTime": printer only, never written
    IntField m_dbc_clean {100};        // "dbc_clean": cleaning key debounce, ms (9999 = off)
    IntField m_dbc_start {100};        // "dbc_start": start key debounce, ms (9999 = off)
    BoolField m_disconnectStop {false}; // "disconnectStop": stop printing when the host link is lost

private:
    auto fields();

    Q_DISABLE_COPY(ComMisc)
};

#endif // COMMISC_H
