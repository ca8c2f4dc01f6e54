#include "printparam/PrintParamDSWidget.h"

PrintParamDSWidget::PrintParamDSWidget(QWidget *parent)
    : StandInPage(316, QSize(800, 422), parent)
{
}
