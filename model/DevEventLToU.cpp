/*
 * Constructs the record through ComEventLToU; the subclass adds nothing else.
 */
#include "model/DevEventLToU.h"

DevEventLToU::DevEventLToU(QObject *parent)
    : ComEventLToU(parent)
{
}
