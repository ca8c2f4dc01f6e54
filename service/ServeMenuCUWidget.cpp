#include "service/ServeMenuCUWidget.h"

#include "service/ServeMenuCUChildWidget.h"

ServeMenuCUWidget::ServeMenuCUWidget(QWidget *parent)
    : StandInPage(Page_Users, QSize(800, 422), parent)
{
    const QPoint origin(0, 0);
    addUser_Page = addHiddenPage<ServeMenuCUChildWidget>(this, origin, 0);
    delete_Page = addHiddenPage<ServeMenuCUChildWidget>(this, origin, 1);
    deleteAll_Page = addHiddenPage<ServeMenuCUChildWidget>(this, origin, 2);
}
