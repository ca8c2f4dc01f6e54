#ifndef SERVEMENUCUWIDGET_H
#define SERVEMENUCUWIDGET_H

#include "app/Interface_enum.h"
#include "app/StandInPage.h"

class ServeMenuCUChildWidget;

// The user management page, with its three account dialogs over it.
// A stand-in until the page is built: it holds the dialogs.
class ServeMenuCUWidget : public StandInPage
{
    Q_OBJECT
public:
    explicit ServeMenuCUWidget(QWidget *parent = nullptr);

    ServeMenuCUChildWidget *addUser_Page = nullptr;   // 521
    ServeMenuCUChildWidget *delete_Page = nullptr;    // 522
    ServeMenuCUChildWidget *deleteAll_Page = nullptr; // 523

signals:
    void interfasceSwitcher(Interface_enum num);

private:
    Q_DISABLE_COPY(ServeMenuCUWidget)
};

#endif // SERVEMENUCUWIDGET_H
