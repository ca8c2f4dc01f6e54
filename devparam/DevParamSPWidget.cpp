#include "devparam/DevParamSPWidget.h"

DevParamSPWidget::DevParamSPWidget(QWidget *parent)
    : StandInPage(420, QSize(800, 422), parent)
{
}
