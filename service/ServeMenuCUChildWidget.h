#ifndef SERVEMENUCUCHILDWIDGET_H
#define SERVEMENUCUCHILDWIDGET_H

#include "app/Interface_enum.h"
#include "app/StandInPage.h"

// One of the three account dialogs over the user management page: mode 0
// adds an account (521), 1 deletes one (522), 2 deletes all (523).
// A stand-in until the dialogs are built: its class name and page code on
// the page's size.
class ServeMenuCUChildWidget : public StandInPage
{
    Q_OBJECT
public:
    ServeMenuCUChildWidget(int mode, QWidget *parent = nullptr);

    int mode() const { return m_mode; }

signals:
    void interfasceSwitcher(Interface_enum num);

private:
    int m_mode = 0;

    Q_DISABLE_COPY(ServeMenuCUChildWidget)
};

#endif // SERVEMENUCUCHILDWIDGET_H
