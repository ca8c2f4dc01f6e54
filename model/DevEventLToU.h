#ifndef DEVEVENTLTOU_H
#define DEVEVENTLTOU_H

#include "model/ComEventLToU.h"

class DevEventLToU : public ComEventLToU
{
    Q_OBJECT
public:
    explicit DevEventLToU(QObject *parent = nullptr);

    // Every numeric "printEvent" and "setupErrEvent" is stored and signalled
    // at once, even when it repeats the previous one; no flag is touched.
    bool fromJson(const QJsonObject &obj) override;
    // Always empty: the record never goes into a request or a file.
    QJsonObject toJson(bool all) override;

private:
    Q_DISABLE_COPY(DevEventLToU)
};

#endif // DEVEVENTLTOU_H
