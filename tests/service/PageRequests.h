#ifndef PAGEREQUESTS_H
#define PAGEREQUESTS_H

#include "widgets/Interface_enum.h"

#include <QList>
#include <QObject>

// Writes down, in order, the page codes a page asks the main window for.
class PageRequests : public QObject
{
public:
    template <typename Page>
    explicit PageRequests(Page *page)
    {
        connect(page, &Page::interfasceSwitcher, this,
                [this](Interface_enum code) { m_codes.append(int(code)); });
    }

    QList<int> codes() const { return m_codes; }
    void clear() { m_codes.clear(); }

private:
    QList<int> m_codes;
};

#endif // PAGEREQUESTS_H
