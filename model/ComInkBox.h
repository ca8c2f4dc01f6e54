#ifndef COMINKBOX_H
#define COMINKBOX_H

#include "model/ComJsonFile.h"

// The settings of one ink cartridge (print head), record "InkBox_<index>"
// with its own profile file per index, so they survive restarts and model
// changes. The printer reports the column count of the loaded message and the
// latch state through it; the host sends head cleaning through it.
class ComInkBox : public ComJsonFile
{
    Q_OBJECT
public:
    // index: the cartridge, from 0. Reads the profile file of that index (or
    // writes the defaults to it); "clean" then starts as -1 whatever the file
    // says, since it is a command and not a setting.
    explicit ComInkBox(int index, QObject *parent = nullptr);

    QString name() const override;
    // Every key but "solCount" (DevInkBox reads that one).
    bool fromJson(const QJsonObject &obj) override;
    // Every key but "solCount".
    QJsonObject toJson(bool all) override;
    void setAllChanged(bool on) override;
    void setAllUpdated(bool on) override;

    float delay() const { return m_delay.value; }
    float revDelay() const { return m_revDelay.value; }
    float miniDelay() const { return m_miniDelay.value; }
    int nozzle() const { return m_nozzle.value; }
    int scanDirection() const { return m_scanDirection.value; }
    int space() const { return m_space.value; }
    int temp() const { return m_temp.value; }
    int inkBoxParam() const { return m_inkBoxParam.value; }
    float pw() const { return m_pw.value; }
    float pv() const { return m_pv.value; }
    int idleJeTSet() const { return m_idleJeTSet.value; }
    int idleJeTRow() const { return m_idleJeTRow.value; }
    int flipV() const { return m_flipV.value; }
    int flipH() const { return m_flipH.value; }
    int dFlipV() const { return m_dFlipV.value; }
    int dFlipH() const { return m_dFlipH.value; }
    int isDCLock() const { return m_isDCLock.value; }
    int isDC() const { return m_isDC.value; }
    int pixelDepth() const { return m_pixelDepth.value; }
    float maskCount() const { return m_maskCount.value; }
    int carLockState() const { return m_carLockState.value; }
    int solCount() const { return m_solCount.value; }

    void setNozzle(int nozzle);

    // Forgets a cleaning command not sent yet ("clean" becomes -1 and is no
    // longer marked). Called when the link connects, so that the cleaning
    // button works again after a reconnect.
    void clearPendingCommands();

protected:
    int m_index = 0;                 // cartridge index; part of the name only
    FloatField m_delay {0.0f};       // "delay": print delay, mm
    FloatField m_revDelay {0.0f};    // "revDelay": print delay with the line running backwards, mm
    FloatField m_miniDelay {10.0f};  // "miniDelay": minimum print delay, mm
    IntField m_nozzle {0};           // "nozzle": 0 right column, 1 left column, 5 alternating
    IntField m_scanDirection {1};    // "scanDirection": 0 rightwards, 1 leftwards
    IntField m_space {4106};         // "space": spacing of the two nozzle columns, µm
    IntField m_temp {0};             // "temp": preheat °C, 0 off, else 40 to 80 in steps of 5
    IntField m_inkBoxParam {1};      // "inkBoxParam": 0 manual, 1 automatic, 2 water-based, 3 solvent preset
    FloatField m_pw {2.1f};          // "pw": pulse width, µs
    FloatField m_pv {11.0f};         // "pv": head voltage, V
    IntField m_idleJeTSet {0};       // "idleJeTSet": flash spit, s
    IntField m_idleJeTRow {1};       // "idleJeTRow": columns fired in a flash spit
    IntField m_flipV {0};            // "flipV": upside-down, 0 off, 1 on
    IntField m_flipH {0};            // "flipH": left-right mirror, 0 off, 1 on
    IntField m_dFlipV {0};           // "dFlipV": dynamic upside-down: 0 off, 1 message, 2 product, 3 external
    IntField m_dFlipH {0};           // "dFlipH": dynamic left-right flip, same values
    IntField m_isDCLock {1};         // "isDCLock": 1 check the cartridge latch
    IntField m_isDC {1};             // "isDC": 1 detect the cartridge
    IntField m_pixelDepth {1};       // "pixelDepth": grey level, 1 to 6
    // "maskCount": dot correction; the service settings page edits it as the
    // product remainder in mm.
    FloatField m_maskCount {0.0f};
    IntField m_solCount {0};         // "solCount": columns of the loaded message (printer only)
    IntField m_carLockState {0};     // "carLockState": latch, non-zero fastened (printer)
    IntField m_clean {-1};           // "clean": head cleaning command, -1 none

private:
    auto fields();

    Q_DISABLE_COPY(ComInkBox)
};

#endif // COMINKBOX_H
