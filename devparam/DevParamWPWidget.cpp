#include "devparam/DevParamWPWidget.h"

DevParamWPWidget::DevParamWPWidget(QWidget *parent)
    : StandInPage(423, QSize(800, 422), parent)
{
}
