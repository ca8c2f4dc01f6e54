/*
 * Builds the month code page by handing DateTimeCodePage the month field.
 */
#include "devparam/DevParamMCWidget.h"

DevParamMCWidget::DevParamMCWidget(QWidget *parent)
    : DateTimeCodePage(ComDateTimeCode::Field::Month, parent)
{
}
