/*
 * Builds the hour code page by handing DateTimeCodePage the hour field.
 */
#include "devparam/DevParamHCWidget.h"

DevParamHCWidget::DevParamHCWidget(QWidget *parent)
    : DateTimeCodePage(ComDateTimeCode::Field::Hour, parent)
{
}
