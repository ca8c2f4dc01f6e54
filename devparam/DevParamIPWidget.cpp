#include "devparam/DevParamIPWidget.h"

DevParamIPWidget::DevParamIPWidget(QWidget *parent)
    : StandInPage(419, QSize(800, 422), parent)
{
}
