#include "service/ServeMenuSSWidget.h"

ServeMenuSSWidget::ServeMenuSSWidget(QWidget *parent)
    : StandInPage(510, QSize(800, 422), parent)
{
}
