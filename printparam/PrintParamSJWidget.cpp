#include "printparam/PrintParamSJWidget.h"

PrintParamSJWidget::PrintParamSJWidget(QWidget *parent)
    : StandInPage(312, QSize(800, 422), parent)
{
}
