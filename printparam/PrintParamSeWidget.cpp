#include "printparam/PrintParamSeWidget.h"

PrintParamSeWidget::PrintParamSeWidget(QWidget *parent)
    : StandInPage(315, QSize(800, 422), parent)
{
}
