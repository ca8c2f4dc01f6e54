#include "printparam/PrintParamDWWidget.h"

PrintParamDWWidget::PrintParamDWWidget(QWidget *parent)
    : StandInPage(317, QSize(800, 422), parent)
{
}
