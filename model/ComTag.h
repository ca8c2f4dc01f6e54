#ifndef COMTAG_H
#define COMTAG_H

#include "model/ComJsonFile.h"

// The chip data of one ink cartridge as the printer reads it, record
// "Tag_<index>", and the host's remaining-ink thresholds. Starts from the
// defaults every time: the profile file is written after a reply that
// changed it and never read.
class ComTag : public ComJsonFile
{
    Q_OBJECT
public:
    explicit ComTag(int index, QObject *parent = nullptr); // index: the cartridge, from 0

    QString name() const override;
    // Every chip field and the three thresholds.
    bool fromJson(const QJsonObject &obj) override;
    // Only the thresholds; the chip fields are never written.
    QJsonObject toJson(bool all) override;
    void setAllChanged(bool on) override;
    void setAllUpdated(bool on) override;

    int carValid() const { return m_carValid.value; }
    QString carType() const { return m_carType.value; }
    int carFillLine() const { return m_carFillLine.value; }
    QString carInkModel() const { return m_carInkModel.value; }
    QString carManufactureDate() const { return m_carManufactureDate.value; }
    QString carInkBatch() const { return m_carInkBatch.value; }
    int carShelfLifeDays() const { return m_carShelfLifeDays.value; }
    QString carInstalledDay() const { return m_carInstalledDay.value; }
    int carInkMargin() const { return m_carInkMargin.value; }
    int carPrintSpeed() const { return m_carPrintSpeed.value; }
    float carPrintDW() const { return m_carPrintDW.value; }
    float carPrintV() const { return m_carPrintV.value; }
    int carPreheatTemp() const { return m_carPreheatTemp.value; }
    int carInkCap() const { return m_carInkCap.value; }
    QString carSN() const { return m_carSN.value; }
    int yellowValue() const { return m_yellowValue.value; }
    int redValue() const { return m_redValue.value; }
    int stopFlag() const { return m_stopFlag.value; }

protected:
    int m_index = 0;                    // cartridge index; part of the name only
    IntField m_carValid {0};            // "carValid": chip data valid when non-zero
    StringField m_carType;              // "carType": cartridge model
    IntField m_carFillLine {0};         // "carFillLine"
    StringField m_carInkModel;          // "carInkModel": ink model
    StringField m_carManufactureDate;   // "carManufactureDate"
    StringField m_carInkBatch;          // "carInkBatch": production batch
    IntField m_carShelfLifeDays {0};    // "carShelfLifeDays": shelf life, days
    StringField m_carInstalledDay;      // "carInstalledDay": installation date
    IntField m_carInkMargin {0};        // "carInkMargin": remaining ink, %
    IntField m_carPrintSpeed {0};       // "carPrintSpeed"
    FloatField m_carPrintDW {0.0f};     // "carPrintDW": drive pulse width, µs
    FloatField m_carPrintV {0.0f};      // "carPrintV": drive voltage, V
    IntField m_carPreheatTemp {0};      // "carPreheatTemp"
    IntField m_carInkCap {0};           // "carInkCap": capacity, ml
    StringField m_carSN;                // "carSN": cartridge serial number
    IntField m_yellowValue {30};        // "yellowValue": remaining-ink warning threshold, %
    IntField m_redValue {0};            // "redValue": remaining-ink alarm threshold, %
    IntField m_stopFlag {1};            // "stopFlag": 1 printing stops at the alarm, 0 it goes on

private:
    auto fields();

    Q_DISABLE_COPY(ComTag)
};

#endif // COMTAG_H
