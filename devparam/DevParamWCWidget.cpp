/*
 * Weekday code page: the shared code page set to the week field.
 */
#include "devparam/DevParamWCWidget.h"

DevParamWCWidget::DevParamWCWidget(QWidget *parent)
    : DateTimeCodePage(ComDateTimeCode::Field::Week, parent)
{
}
