#include "devparam/DevParamMinCWidget.h"

namespace {

using GridOrder = DateTimeCodePage::GridOrder;

const DateTimeCodePage::CodeTable kTable = {
    "DevParamMinCWidget",
    ComDateTimeCode::Field::Minute,
    "minute",
    ComDateTimeCode::MinuteCount,
    &ComDateTimeCode::minute,
    &ComDateTimeCode::setMinute,
    nullptr,
    0,
    QT_TRANSLATE_NOOP("DevParamMinCWidget", "分"),
    60,
    GridOrder::AlongEachRow,
    4,
    true,
    QMargins(),
    {{0, 10}, {3, 10}, {6, 10}, {9, 10}, {12, 10}},
    {},
};

} // namespace

DevParamMinCWidget::DevParamMinCWidget(QWidget *parent)
    : DateTimeCodePage(kTable, parent)
{
}
