#include "service/ServeMenuAdLoWidget.h"

ServeMenuAdLoWidget::ServeMenuAdLoWidget(QWidget *parent)
    : StandInPage(611, QSize(800, 422), parent)
{
}
