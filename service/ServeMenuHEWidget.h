#ifndef SERVEMENUHEWIDGET_H
#define SERVEMENUHEWIDGET_H

#include "app/Interface_enum.h"
#include "app/StandInPage.h"

// The event history page.
// A stand-in until the page is built: its class name and page code on the
// page's size.
class ServeMenuHEWidget : public StandInPage
{
    Q_OBJECT
public:
    explicit ServeMenuHEWidget(QWidget *parent = nullptr);

    // Refills the event table from the event log; nothing to fill yet.
    void updateTable();

signals:
    void interfasceSwitcher(Interface_enum num);

private:
    Q_DISABLE_COPY(ServeMenuHEWidget)
};

#endif // SERVEMENUHEWIDGET_H
