#include "service/ServeMenuPSWidget.h"

ServeMenuPSWidget::ServeMenuPSWidget(QWidget *parent)
    : StandInPage(513, QSize(800, 422), parent)
{
}
