#include "service/ServeMenuHEWidget.h"

ServeMenuHEWidget::ServeMenuHEWidget(QWidget *parent)
    : StandInPage(512, QSize(800, 422), parent)
{
}

void ServeMenuHEWidget::updateTable()
{
}
