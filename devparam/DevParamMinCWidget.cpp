#include "devparam/DevParamMinCWidget.h"

DevParamMinCWidget::DevParamMinCWidget(QWidget *parent)
    : StandInPage(415, QSize(800, 422), parent)
{
}
