#include "service/ServeMenuAdWidget.h"

#include "service/ServeMenuAdLoWidget.h"

ServeMenuAdWidget::ServeMenuAdWidget(QWidget *parent)
    : StandInPage(Page_Advanced, QSize(800, 422), parent)
{
    sMAdLoW = addHiddenPage<ServeMenuAdLoWidget>(this, QPoint(0, 0));
}
