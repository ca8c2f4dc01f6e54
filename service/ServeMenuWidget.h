#ifndef SERVEMENUWIDGET_H
#define SERVEMENUWIDGET_H

#include "app/Interface_enum.h"
#include "app/StandInPage.h"

class ServeMenuAdWidget;
class ServeMenuCUWidget;
class ServeMenuHEWidget;
class ServeLoginWidget;
class ServeMenuPSWidget;
class ServeMenuSSWidget;

// The service hub, with its five pages, each over the whole hub, and the
// service password page over them all until the password is given.
// A stand-in until the hub is built: it holds the pages and the real
// password page.
class ServeMenuWidget : public StandInPage
{
    Q_OBJECT
public:
    explicit ServeMenuWidget(QWidget *parent = nullptr);

    ServeLoginWidget *sLW = nullptr;    // the service password page
    ServeMenuSSWidget *sMSSW = nullptr; // system settings, 510
    ServeMenuPSWidget *sMPSW = nullptr; // print settings, 513
    ServeMenuCUWidget *sMCUW = nullptr; // user management, 511
    ServeMenuHEWidget *sMHEW = nullptr; // event history, 512
    ServeMenuAdWidget *sMAdW = nullptr; // advanced menu, 601

signals:
    void interfasceSwitcher(Interface_enum num);

private:
    Q_DISABLE_COPY(ServeMenuWidget)
};

#endif // SERVEMENUWIDGET_H
