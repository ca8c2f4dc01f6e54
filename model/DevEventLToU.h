/*
 * Declares a copy-disabled subclass of ComEventLToU that adds only its constructor.
 */
#ifndef DEVEVENTLTOU_H
#define DEVEVENTLTOU_H

#include "model/ComEventLToU.h"

class DevEventLToU : public ComEventLToU
{
    Q_OBJECT
public:
    explicit DevEventLToU(QObject *parent = nullptr);

private:
    Q_DISABLE_COPY(DevEventLToU)
};

#endif // DEVEVENTLTOU_H
