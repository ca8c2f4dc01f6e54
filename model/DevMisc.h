#ifndef DEVMISC_H
#define DEVMISC_H

#include "model/ComMisc.h"

#include <QDateTime>

// The "Misc" record as the hub owns it: reads the model from replies, sends
// the clock, keeps the offset between the PC's clock and the printer's, and
// turns received model and run-time changes into signals.
class DevMisc : public ComMisc
{
    Q_OBJECT
public:
    explicit DevMisc(QObject *parent = nullptr);

    bool fromJson(const QJsonObject &obj) override;
    QJsonObject toJson(bool all) override;

    int model() const { return m_model.value; }
    QString softWare() const { return m_softWare.value; }
    QString fpga() const { return m_fpga.value; }
    QString machineSN() const { return m_machineSN.value; }
    int printTime() const { return m_printTime.value; }
    int runTime() const { return m_runTime.value; }

    void setBeepEnable(bool on);
    void setEnButtonSound(bool on);
    void setEnPrintEndSound(bool on);
    void setEnPrintStartSound(bool on);
    void setRefresh(int mode);
    void setPriority(int priority);
    void setPowerOnStart(int on);
    void setHeadIndex(int index);
    void setDbc_clean(int ms);
    void setDbc_start(int ms);
    void setDisconnectStop(bool on);
    // Marks "clock" for the printer when the time, to the second, differs
    // from the stored one, and makes printerDateTime() follow it at once.
    void setClock(const QDateTime &dateTime);

    // The printer's current time: the PC's time plus the clock offset.
    QDateTime printerDateTime() const;
    // Cartridges of the model: 2 for models 2 and 3, otherwise 1.
    int inkBoxCount() const;
    // Moves the stored "clock" one second on, without marking it.
    void advanceClock();

signals:
    void model_changed();
    void runTime_changed();

public slots:
    void receiveSlot();

protected:
    // The PC's clock, which the printer's clock is kept as an offset from.
    virtual QDateTime now() const;

private:
    auto fields();

    qint64 m_clockOffset = 0; // seconds by which the printer's clock is ahead of the PC's

    Q_DISABLE_COPY(DevMisc)
};

#endif // DEVMISC_H
