#include "service/ServeMenuCUWidget.h"

#include "service/ServeMenuCUChildWidget.h"
#include "service/User.h"

ServeMenuCUWidget::ServeMenuCUWidget(QWidget *parent)
    : StandInPage(Page_Users, QSize(800, 422), parent)
{
    // The account store lives and dies with this page, and so with the window.
    User::instance(this);
    const QPoint origin(0, 0);
    addUser_Page = addHiddenPage<ServeMenuCUChildWidget>(this, origin, 0);
    delete_Page = addHiddenPage<ServeMenuCUChildWidget>(this, origin, 1);
    deleteAll_Page = addHiddenPage<ServeMenuCUChildWidget>(this, origin, 2);
}
