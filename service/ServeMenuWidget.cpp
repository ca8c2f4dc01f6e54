#include "service/ServeMenuWidget.h"

#include "service/ServeLoginWidget.h"
#include "service/ServeMenuAdWidget.h"
#include "service/ServeMenuCUWidget.h"
#include "service/ServeMenuHEWidget.h"
#include "service/ServeMenuPSWidget.h"
#include "service/ServeMenuSSWidget.h"

ServeMenuWidget::ServeMenuWidget(QWidget *parent)
    : StandInPage(Page_Service, QSize(800, 422), parent)
{
    const QPoint origin(0, 0);
    sMSSW = addHiddenPage<ServeMenuSSWidget>(this, origin);
    sMPSW = addHiddenPage<ServeMenuPSWidget>(this, origin);
    sMCUW = addHiddenPage<ServeMenuCUWidget>(this, origin);
    sMHEW = addHiddenPage<ServeMenuHEWidget>(this, origin);
    sMAdW = addHiddenPage<ServeMenuAdWidget>(this, origin);
    // Built last, so it lies above every page of the hub.
    sLW = new ServeLoginWidget(this);
    sLW->move(origin);
}
