#ifndef STANDINPAGE_H
#define STANDINPAGE_H

#include "app/ChildPage.h"
#include "app/MWidget.h"

#include <QSize>

// A page of the program that is not built yet. It has the page's final
// class, size and place among its parents, so the main window can be
// assembled and switched page by page, and it paints only its class name
// and page code on the pages' grey. The class that builds the real page
// takes its place under the same name.
class StandInPage : public MWidget
{
    Q_OBJECT
public:
    // pageCode 0: a widget without a page code of its own.
    StandInPage(int pageCode, const QSize &size, QWidget *parent);

    int pageCode() const { return m_pageCode; }

    // Paints what a stand-in shows over the widget: its class name and,
    // unless 0, the page code in three digits. For stand-ins that cannot
    // derive from this class.
    static void paintStandIn(QWidget *widget, int pageCode);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_pageCode = 0;

    Q_DISABLE_COPY(StandInPage)
};

#endif // STANDINPAGE_H
