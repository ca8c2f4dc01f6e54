#include "devparam/DevParamMCWidget.h"

DevParamMCWidget::DevParamMCWidget(QWidget *parent)
    : StandInPage(412, QSize(800, 422), parent)
{
}
