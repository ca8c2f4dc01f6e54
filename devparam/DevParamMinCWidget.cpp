/*
 * Builds the minute code page by handing DateTimeCodePage the minute field.
 */
#include "devparam/DevParamMinCWidget.h"

DevParamMinCWidget::DevParamMinCWidget(QWidget *parent)
    : DateTimeCodePage(ComDateTimeCode::Field::Minute, parent)
{
}
