#ifndef PAGEREQUESTS_H
#define PAGEREQUESTS_H

#include "widgets/Interface_enum.h"

#include <QList>
#include <QSignalSpy>

// A spy on a widget's page-switch signal (one Interface_enum argument) that
// hands out the page codes asked for.
class PageRequests : public QSignalSpy
{
public:
    using QSignalSpy::QSignalSpy;

    // The page codes asked for since the last call, in order.
    QList<int> take()
    {
        QList<int> codes;
        for (const QList<QVariant> &args : qAsConst(*this))
            codes << int(args.at(0).value<Interface_enum>());
        clear();
        return codes;
    }
};

#endif // PAGEREQUESTS_H
