/*
 * Holds the custom-base list that the custom-base page edits, replaced as a whole through setList.
 */
#include "message/DevCustomBase.h"

DevCustomBase::DevCustomBase(QObject *parent)
    : ComCustomBaseList(parent)
{
}

void DevCustomBase::setList(const QList<ComCustomBase> &list)
{
    m_list.set(list);
}
