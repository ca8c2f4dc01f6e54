#ifndef SERVEMENUPSWIDGET_H
#define SERVEMENUPSWIDGET_H

#include "app/Interface_enum.h"
#include "app/StandInPage.h"

// The service print settings page.
// A stand-in until the page is built: its class name and page code on the
// page's size.
class ServeMenuPSWidget : public StandInPage
{
    Q_OBJECT
public:
    explicit ServeMenuPSWidget(QWidget *parent = nullptr);

signals:
    void interfasceSwitcher(Interface_enum num);

private:
    Q_DISABLE_COPY(ServeMenuPSWidget)
};

#endif // SERVEMENUPSWIDGET_H
