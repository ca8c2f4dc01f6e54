#ifndef DEVCUSTOMBASE_H
#define DEVCUSTOMBASE_H

#include "message/ComCustomBaseList.h"

// The custom-base list as the custom-base page edits it; the hub owns the
// one object. A new list goes to the printer with the next request.
class DevCustomBase : public ComCustomBaseList
{
    Q_OBJECT
public:
    explicit DevCustomBase(QObject *parent = nullptr);

    // Replaces the list and marks it for the printer when it differs in
    // count or in any base at the same position.
    void setList(const QList<ComCustomBase> &list);

private:
    Q_DISABLE_COPY(DevCustomBase)
};

#endif // DEVCUSTOMBASE_H
