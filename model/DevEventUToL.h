#ifndef DEVEVENTUTOL_H
#define DEVEVENTUTOL_H

#include "model/ComEventUToL.h"

class DevEventUToL : public ComEventUToL
{
    Q_OBJECT
public:
    explicit DevEventUToL(QObject *parent = nullptr);

    // The record's commands and a pending beep ("noises": 1), which is
    // cleared once written. The beep is not a field of the record: it has no
    // flags, so only a request uses it up.
    QJsonObject toJson(bool all) override;

    void setSetupEvent(int value); // 1 start printing, 0 stop; marks only a different value
    void requestRmErrWar();        // always marks "rmErrWar" 1
    void requestSimulate();        // marks "simulate" 1 unless it already is
    void requestNoises();          // one beep with the next request
    void setRestartEvent(int value); // always marks

private:
    bool m_beepPending = false; // "noises" goes out with the next request

    Q_DISABLE_COPY(DevEventUToL)
};

#endif // DEVEVENTUTOL_H
