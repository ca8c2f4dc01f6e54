#include "devparam/DevParamTFWidget.h"

#include "widgets/VirLineEdit.h"
#include "message/ComDateTimeCode.h"

#include <QLabel>

namespace {

using Face = PageFrame::ButtonFace;
using Page = DevParamTFWidget;

using Token = FormatListPage::Token<Page>;

const Token kTokens[] = {
    {&Page::hh_Button, "hh_Button", "hh", Face::Short, &Page::hh_Button_Clicked, 1, 1},
    {&Page::hh1_Button, "hh1_Button", "h1", Face::Short, &Page::hh1_Button_Clicked, 1, 2},
    {&Page::hh2_Button, "hh2_Button", "h2", Face::Short, &Page::hh2_Button_Clicked, 1, 3},
    {&Page::hCODE_Button, "hCODE_Button", "HCODE", Face::Long, &Page::hCODE_Button_Clicked, 1, 5},
    {&Page::mm_Button, "mm_Button", "mm", Face::Short, &Page::mm_Button_Clicked, 2, 1},
    {&Page::mm1_Button, "mm1_Button", "m1", Face::Short, &Page::mm1_Button_Clicked, 2, 2},
    {&Page::mm2_Button, "mm2_Button", "m2", Face::Short, &Page::mm2_Button_Clicked, 2, 3},
    {&Page::mCODE_Button, "mCODE_Button", "mCODE", Face::Long, &Page::mCODE_Button_Clicked, 2, 5},
    {&Page::ss_Button, "ss_Button", "ss", Face::Short, &Page::ss_Button_Clicked, 3, 1},
    {&Page::ss1_Button, "ss1_Button", "s1", Face::Short, &Page::ss1_Button_Clicked, 3, 2},
    {&Page::ss2_Button, "ss2_Button", "s2", Face::Short, &Page::ss2_Button_Clicked, 3, 3},
};

// The separators in the order of symbol_Button.
const FormatListPage::Separator kSeparators[Page::SymbolCount] = {
    {' ', 4, 5}, {'/', 2, 4}, {'-', 4, 3}, {'.', 3, 4}, {'*', 3, 5},
    {'#', 4, 1}, {'~', 4, 2}, {':', 4, 4}, {'|', 1, 4},
};

} // namespace

DevParamTFWidget::DevParamTFWidget(QWidget *parent)
    : FormatListPage(parent, {tr("创建新格式"), tr("添加"), tr("返回"), tr("确定"), tr("删除"),
                              tr("格式列表已满（最多 %1 个），请先删除格式")})
{
    newFormat_Label->move(80, 170);
    newFormat_LineEdit->move(newFormat_Label->x() + newFormat_Label->width() + 5, newFormat_Label->y() - 4);
    back_Button->move(newFormat_LineEdit->x() + newFormat_LineEdit->width(), newFormat_LineEdit->y() - 1);
    addItem_Button->move(back_Button->x() + back_Button->width() + 10, newFormat_LineEdit->y() - 1);

    // Five button columns centred between two stretching empty ones.
    button_Layout->setHorizontalSpacing(40);
    button_Layout->setVerticalSpacing(10);
    button_Layout->setColumnStretch(0, 10);
    button_Layout->setColumnStretch(6, 10);
    addTokens(kTokens);
    addSeparators(symbol_Button, kSeparators, &DevParamTFWidget::symbol_Button_Clicked);
    connectListButtons(this);
}

void DevParamTFWidget::back_Button_Clicked()
{
    removeLastCode();
}

void DevParamTFWidget::hh_Button_Clicked()
{
    appendCode(ComDateTimeCode::Hour);
}

void DevParamTFWidget::hCODE_Button_Clicked()
{
    appendCode(ComDateTimeCode::HourCode);
}

void DevParamTFWidget::mCODE_Button_Clicked()
{
    appendCode(ComDateTimeCode::MinuteCode);
}

void DevParamTFWidget::mm_Button_Clicked()
{
    appendCode(ComDateTimeCode::Minute);
}

void DevParamTFWidget::ss_Button_Clicked()
{
    appendCode(ComDateTimeCode::Second);
}

void DevParamTFWidget::hh1_Button_Clicked()
{
    appendCode(ComDateTimeCode::Hour1);
}

void DevParamTFWidget::hh2_Button_Clicked()
{
    appendCode(ComDateTimeCode::Hour2);
}

void DevParamTFWidget::mm1_Button_Clicked()
{
    appendCode(ComDateTimeCode::Minute1);
}

void DevParamTFWidget::mm2_Button_Clicked()
{
    appendCode(ComDateTimeCode::Minute2);
}

void DevParamTFWidget::ss1_Button_Clicked()
{
    appendCode(ComDateTimeCode::Second1);
}

void DevParamTFWidget::ss2_Button_Clicked()
{
    appendCode(ComDateTimeCode::Second2);
}

void DevParamTFWidget::symbol_Button_Clicked()
{
    appendSeparator(sender());
}

void DevParamTFWidget::addItem_Button_Clicked()
{
    addComposition();
}

void DevParamTFWidget::delete_Button_Clicked()
{
    deleteCurrent();
}
