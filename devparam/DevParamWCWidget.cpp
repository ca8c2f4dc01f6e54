#include "devparam/DevParamWCWidget.h"

DevParamWCWidget::DevParamWCWidget(QWidget *parent)
    : StandInPage(413, QSize(800, 422), parent)
{
}
