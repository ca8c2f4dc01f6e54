#ifndef DEVPRINTCOUNT_H
#define DEVPRINTCOUNT_H

#include "model/ComPrintCount.h"

class DevPrintCount : public ComPrintCount
{
    Q_OBJECT
public:
    explicit DevPrintCount(QObject *parent = nullptr);

    // The four counters and the two reset times; the requests are never read.
    bool fromJson(const QJsonObject &obj) override;
    // Only the requests. toJson(false) builds a request: a marked request is
    // written and then reset to -1, so it goes out exactly once. toJson(true)
    // is the snapshot for the profile file and consumes nothing, so a reply
    // that arrives between the user's reset and the next request cannot
    // swallow the reset.
    QJsonObject toJson(bool all) override;

    void requestSubRest(); // subtotal reset
    void requestRest();    // total reset; resets the subtotals too

private:
    Q_DISABLE_COPY(DevPrintCount)
};

#endif // DEVPRINTCOUNT_H
