#include "model/DevPrintCount.h"

DevPrintCount::DevPrintCount(QObject *parent)
    : ComPrintCount(parent)
{
}

// A request already pending (1) is not marked again.
void DevPrintCount::requestSubRest()
{
    m_subRest.set(1);
}

void DevPrintCount::requestRest()
{
    m_subRest.set(1);
    m_rest.set(1);
}
