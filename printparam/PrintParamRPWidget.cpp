#include "printparam/PrintParamRPWidget.h"

PrintParamRPWidget::PrintParamRPWidget(QWidget *parent)
    : StandInPage(314, QSize(800, 422), parent)
{
}
