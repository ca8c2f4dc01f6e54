#include "devparam/DevParamMCWidget.h"

namespace {

using GridOrder = DateTimeCodePage::GridOrder;

const DateTimeCodePage::CodeTable kTable = {
    "DevParamMCWidget",
    ComDateTimeCode::Field::Month,
    "month",
    ComDateTimeCode::MonthCount,
    &ComDateTimeCode::month,
    &ComDateTimeCode::setMonth,
    nullptr,
    1,
    QT_TRANSLATE_NOOP("DevParamMCWidget", "月"),
    60,
    GridOrder::DownEachGroup,
    4,
    false,
    QMargins(40, 0, 40, 60),
    {{0, 10}, {3, 10}, {6, 10}, {9, 10}},
    {{0, 1}, {5, 1}},
};

} // namespace

DevParamMCWidget::DevParamMCWidget(QWidget *parent)
    : DateTimeCodePage(kTable, parent)
{
}
