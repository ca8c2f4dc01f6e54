#ifndef DEVPRINTCOUNT_H
#define DEVPRINTCOUNT_H

#include "model/ComPrintCount.h"

class DevPrintCount : public ComPrintCount
{
    Q_OBJECT
public:
    explicit DevPrintCount(QObject *parent = nullptr);

    void requestSubRest(); // subtotal reset
    void requestRest();    // total reset; resets the subtotals too

private:
    Q_DISABLE_COPY(DevPrintCount)
};

#endif // DEVPRINTCOUNT_H
