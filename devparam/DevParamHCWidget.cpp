#include "devparam/DevParamHCWidget.h"

namespace {

using GridOrder = DateTimeCodePage::GridOrder;

const DateTimeCodePage::CodeTable kTable = {
    "DevParamHCWidget",
    ComDateTimeCode::Field::Hour,
    "hour",
    ComDateTimeCode::HourCount,
    &ComDateTimeCode::hour,
    &ComDateTimeCode::setHour,
    nullptr,
    0,
    QT_TRANSLATE_NOOP("DevParamHCWidget", "时"),
    60,
    GridOrder::DownEachGroup,
    6,
    false,
    QMargins(40, 0, 40, 60),
    {{0, 10}, {3, 10}, {6, 10}, {9, 10}, {12, 10}},
    {{0, 1}, {7, 1}},
};

} // namespace

DevParamHCWidget::DevParamHCWidget(QWidget *parent)
    : DateTimeCodePage(kTable, parent)
{
}
