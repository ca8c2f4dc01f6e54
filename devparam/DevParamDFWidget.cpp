#include "devparam/DevParamDFWidget.h"

DevParamDFWidget::DevParamDFWidget(QWidget *parent)
    : StandInPage(410, QSize(800, 422), parent)
{
}
