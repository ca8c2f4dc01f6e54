#include "devparam/DevParamDFWidget.h"

namespace {

using Face = PageFrame::ButtonFace;
using Page = DevParamDFWidget;
using Token = FormatListPage::Token<Page>;

// The four rows of the button grid: the long code button first, then the
// digits; the separators fill the right-hand end.
const Token kTokens[] = {
    {"julianYear_Button", "JlYear", Face::Long, &Page::julianYear_Button_Clicked, 1, 1},
    {"yyyy_Button", "yyyy", Face::Short, &Page::yyyy_Button_Clicked, 1, 2},
    {"yy_Button", "yy", Face::Short, &Page::yy_Button_Clicked, 1, 3},
    {"yyyy1_Button", "y1", Face::Short, &Page::yyyy1_Button_Clicked, 1, 4},
    {"yyyy2_Button", "y2", Face::Short, &Page::yyyy2_Button_Clicked, 1, 5},
    {"yyyy3_Button", "y3", Face::Short, &Page::yyyy3_Button_Clicked, 1, 6},
    {"yyyy4_Button", "y4", Face::Short, &Page::yyyy4_Button_Clicked, 1, 7},
    {"mCODE_Button", "MCODE", Face::Long, &Page::mCODE_Button_Clicked, 2, 1},
    {"mM_Button", "MM", Face::Short, &Page::mM_Button_Clicked, 2, 2},
    {"mMM_Button", "MMM", Face::Short, &Page::mMM_Button_Clicked, 2, 3},
    {"mM1_Button", "M1", Face::Short, &Page::mM1_Button_Clicked, 2, 4},
    {"mM2_Button", "M2", Face::Short, &Page::mM2_Button_Clicked, 2, 5},
    {"mMM1_Button", "MA1", Face::Short, &Page::mMM1_Button_Clicked, 2, 6},
    {"mMM2_Button", "MA2", Face::Short, &Page::mMM2_Button_Clicked, 2, 7},
    {"mMM3_Button", "MA3", Face::Short, &Page::mMM3_Button_Clicked, 2, 8},
    {"wCODE_Button", "WCODE", Face::Long, &Page::wCODE_Button_Clicked, 3, 1},
    {"wN_Button", "WN", Face::Short, &Page::wN_Button_Clicked, 3, 2},
    {"ddd_Button", "ddd", Face::Short, &Page::ddd_Button_Clicked, 3, 3},
    {"julianDay_Button", "JlDate", Face::Long, &Page::julianDay_Button_Clicked, 4, 1},
    {"dd_Button", "dd", Face::Short, &Page::dd_Button_Clicked, 4, 2},
    {"dd1_Button", "d1", Face::Short, &Page::dd1_Button_Clicked, 4, 3},
    {"dd2_Button", "d2", Face::Short, &Page::dd2_Button_Clicked, 4, 4},
};

// The separators in the order of symbol_Button.
const FormatListPage::Separator kSeparators[Page::SymbolCount] = {
    {' ', 1, 8}, {'/', 3, 4}, {'-', 3, 5}, {'.', 4, 5}, {'*', 3, 6},
    {'#', 4, 6}, {'~', 3, 7}, {',', 4, 7}, {':', 3, 8}, {'|', 4, 8},
};

// The caption at (50, 170), the display 6 right of it at its height, "<<"
// 3 right of the display and 3 higher, "添加" 21 right of "<<"; the buttons
// 10 apart both ways, spread over the page.
const FormatListPage::Placement kPlacement {{50, 170}, {6, 0}, {3, -3}, 21, 10, 10, 0};

} // namespace

DevParamDFWidget::DevParamDFWidget(QWidget *parent)
    : FormatListPage(parent,
                     {tr("创建新格式"), tr("添加"), tr("返回"), tr("确定"), tr("删除"),
                      tr("格式列表已满（最多 %1 个），请先删除格式")},
                     kPlacement)
{
    addButtons(kTokens, symbol_Button, kSeparators);
}
