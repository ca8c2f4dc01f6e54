#include "printparam/PrintParamNCWidget.h"

PrintParamNCWidget::PrintParamNCWidget(QWidget *parent)
    : StandInPage(313, QSize(800, 422), parent)
{
}
