#ifndef DEVINKBOX_H
#define DEVINKBOX_H

#include "model/ComInkBox.h"

class DevInkBox : public ComInkBox
{
    Q_OBJECT
public:
    explicit DevInkBox(int index, QObject *parent = nullptr);

    // The record's keys and "solCount".
    bool fromJson(const QJsonObject &obj) override;

    // Each stores and marks only a different value. Delays and the dot
    // correction compare exactly; pulse width and voltage ignore differences
    // of 0.01 or less (the spin boxes' rounding).
    void setDelay(float mm);
    void setRevDelay(float mm);
    void setMiniDelay(float mm);
    void setMaskCount(float value);
    void setPw(float us);
    void setPv(float volts);
    void setScanDirection(int value);
    void setSpace(int um);
    void setTemp(int celsius);
    void setInkBoxParam(int value);
    void setIdleJeTSet(int seconds);
    void setIdleJeTRow(int columns);
    void setFlipV(int value);
    void setFlipH(int value);
    void setDFlipV(int value);
    void setDFlipH(int value);
    void setIsDCLock(int value);
    void setIsDC(int value);
    void setPixelDepth(int depth);
    void setClean(int value); // the cleaning button writes 20

signals:
    // The column count of the loaded message on this head changed.
    void solCountChanged();

private slots:
    void receiveSlot();

private:
    auto fields();

    Q_DISABLE_COPY(DevInkBox)
};

#endif // DEVINKBOX_H
