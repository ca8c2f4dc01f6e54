#ifndef DEVTAG_H
#define DEVTAG_H

#include "model/ComTag.h"

class DevTag : public ComTag
{
    Q_OBJECT
public:
    explicit DevTag(int index, QObject *parent = nullptr);

    // Each stores and marks only a different value.
    void setYellowValue(int percent);
    void setRedValue(int percent);
    void setStopFlag(int flag);

signals:
    // The remaining ink changed.
    void inkMarginChanged();

private slots:
    void receiveSlot();

private:
    Q_DISABLE_COPY(DevTag)
};

#endif // DEVTAG_H
