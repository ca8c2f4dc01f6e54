#include "devparam/DevParamTFWidget.h"

namespace {

using Face = PageFrame::ButtonFace;
using Page = DevParamTFWidget;
using Token = FormatListPage::Token<Page>;

// Hours, minutes and seconds down the first three columns, the two codes in
// the fifth; the separators fill the rest.
const Token kTokens[] = {
    {"hh_Button", "hh", Face::Short, &Page::hh_Button_Clicked, 1, 1},
    {"hh1_Button", "h1", Face::Short, &Page::hh1_Button_Clicked, 1, 2},
    {"hh2_Button", "h2", Face::Short, &Page::hh2_Button_Clicked, 1, 3},
    {"hCODE_Button", "HCODE", Face::Long, &Page::hCODE_Button_Clicked, 1, 5},
    {"mm_Button", "mm", Face::Short, &Page::mm_Button_Clicked, 2, 1},
    {"mm1_Button", "m1", Face::Short, &Page::mm1_Button_Clicked, 2, 2},
    {"mm2_Button", "m2", Face::Short, &Page::mm2_Button_Clicked, 2, 3},
    {"mCODE_Button", "mCODE", Face::Long, &Page::mCODE_Button_Clicked, 2, 5},
    {"ss_Button", "ss", Face::Short, &Page::ss_Button_Clicked, 3, 1},
    {"ss1_Button", "s1", Face::Short, &Page::ss1_Button_Clicked, 3, 2},
    {"ss2_Button", "s2", Face::Short, &Page::ss2_Button_Clicked, 3, 3},
};

// The separators in the order of symbol_Button.
const FormatListPage::Separator kSeparators[Page::SymbolCount] = {
    {' ', 4, 5}, {'/', 2, 4}, {'-', 4, 3}, {'.', 3, 4}, {'*', 3, 5},
    {'#', 4, 1}, {'~', 4, 2}, {':', 4, 4}, {'|', 1, 4},
};

// The caption at (80, 170), the display 5 right of it and 4 higher, "<<"
// right against the display and 1 higher, "添加" 10 right of "<<"; the five
// button columns 40 apart and centred, the rows 10 apart.
const FormatListPage::Placement kPlacement {{80, 170}, {5, -4}, {0, -1}, 10, 40, 10, 5};

} // namespace

DevParamTFWidget::DevParamTFWidget(QWidget *parent)
    : FormatListPage(parent,
                     {tr("创建新格式"), tr("添加"), tr("返回"), tr("确定"), tr("删除"),
                      tr("格式列表已满（最多 %1 个），请先删除格式")},
                     kPlacement)
{
    addButtons(kTokens, symbol_Button, kSeparators);
}
