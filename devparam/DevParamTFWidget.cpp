#include "devparam/DevParamTFWidget.h"

DevParamTFWidget::DevParamTFWidget(QWidget *parent)
    : StandInPage(411, QSize(800, 422), parent)
{
}
