#include "devparam/DevParamCMWidget.h"

DevParamCMWidget::DevParamCMWidget(QWidget *parent)
    : StandInPage(417, QSize(800, 422), parent)
{
}
