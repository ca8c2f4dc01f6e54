#include "printparam/PrintParamISWidget.h"

PrintParamISWidget::PrintParamISWidget(QWidget *parent)
    : StandInPage(310, QSize(800, 422), parent)
{
}
