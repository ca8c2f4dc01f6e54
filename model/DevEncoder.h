#ifndef DEVENCODER_H
#define DEVENCODER_H

#include "model/ComEncoder.h"

// The "Encoder" record as the hub owns it: the setters of the speed and
// service pages, the request for live values, and the signals for new live
// values and a new vertical resolution.
class DevEncoder : public ComEncoder
{
    Q_OBJECT
public:
    explicit DevEncoder(QObject *parent = nullptr);

    void setSource(int source);
    // Marks only at a difference of 0.01 m/min or more.
    void setInsideSpeed(double speed);
    void setResolution(int dpi);
    void setPulse(int pulse);
    // Marks only beyond 0.001 mm.
    void setDiameter(double mm);
    // Emits sheetValidHeightChange() when the code changed; returns whether
    // "yDpi" is marked for the next request (also when it already was).
    bool setYDpi(int code);
    void setMaxSpeed(int level);
    void setDivSrc(int mode);
    void setFdr(int ratio);
    void setLenLevel(int level);
    void setLenWidth(int us);
    void setEncoderAB(int mode);
    void setEncoderDire(int direction);
    void setReverPrint(int mode);
    void setFre(int multiplier);
    // Asks the printer for curSpeed and curLenLevel in the next request; the
    // value of "requestCur" stays as it is.
    void sendRequestCur();

signals:
    void curSpeedOrLenUpdateSignal();
    void sheetValidHeightChange();

public slots:
    void receiveSlot();

private:
    Q_DISABLE_COPY(DevEncoder)
};

#endif // DEVENCODER_H
