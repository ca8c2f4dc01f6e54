#include "devparam/DevParamCBWidget.h"

DevParamCBWidget::DevParamCBWidget(QWidget *parent)
    : StandInPage(422, QSize(800, 422), parent)
{
}
