#include "devparam/DevParamWCWidget.h"

namespace {

using GridOrder = DateTimeCodePage::GridOrder;

const char *const kNames[ComDateTimeCode::WeekCount] = {
    QT_TRANSLATE_NOOP("DevParamWCWidget", "星期一"), QT_TRANSLATE_NOOP("DevParamWCWidget", "星期二"),
    QT_TRANSLATE_NOOP("DevParamWCWidget", "星期三"), QT_TRANSLATE_NOOP("DevParamWCWidget", "星期四"),
    QT_TRANSLATE_NOOP("DevParamWCWidget", "星期五"), QT_TRANSLATE_NOOP("DevParamWCWidget", "星期六"),
    QT_TRANSLATE_NOOP("DevParamWCWidget", "星期日"),
};

const DateTimeCodePage::CodeTable kTable = {
    "DevParamWCWidget",
    ComDateTimeCode::Field::Week,
    "week",
    ComDateTimeCode::WeekCount,
    &ComDateTimeCode::week,
    &ComDateTimeCode::setWeek,
    kNames,
    0,
    nullptr,
    0,
    GridOrder::DownEachGroup,
    4,
    false,
    QMargins(40, 0, 40, 60),
    {{0, 20}, {3, 40}, {6, 40}},
    {{0, 5}, {5, 20}},
};

} // namespace

DevParamWCWidget::DevParamWCWidget(QWidget *parent)
    : DateTimeCodePage(kTable, parent)
{
}
