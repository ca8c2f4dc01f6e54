#include "devparam/DevParamPCWidget.h"

DevParamPCWidget::DevParamPCWidget(QWidget *parent)
    : StandInPage(416, QSize(800, 422), parent)
{
}
