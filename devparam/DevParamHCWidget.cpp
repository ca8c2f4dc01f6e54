#include "devparam/DevParamHCWidget.h"

DevParamHCWidget::DevParamHCWidget(QWidget *parent)
    : StandInPage(414, QSize(800, 422), parent)
{
}
