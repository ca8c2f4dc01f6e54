#include "devparam/DevParamDFWidget.h"

#include "widgets/VirLineEdit.h"
#include "message/ComDateTimeCode.h"

#include <QLabel>

namespace {

using Face = PageFrame::ButtonFace;
using Page = DevParamDFWidget;

using Token = FormatListPage::Token<Page>;

const Token kTokens[] = {
    {&Page::julianYear_Button, "julianYear_Button", "JlYear", Face::Long, &Page::julianYear_Button_Clicked, 1, 1},
    {&Page::yyyy_Button, "yyyy_Button", "yyyy", Face::Short, &Page::yyyy_Button_Clicked, 1, 2},
    {&Page::yy_Button, "yy_Button", "yy", Face::Short, &Page::yy_Button_Clicked, 1, 3},
    {&Page::yyyy1_Button, "yyyy1_Button", "y1", Face::Short, &Page::yyyy1_Button_Clicked, 1, 4},
    {&Page::yyyy2_Button, "yyyy2_Button", "y2", Face::Short, &Page::yyyy2_Button_Clicked, 1, 5},
    {&Page::yyyy3_Button, "yyyy3_Button", "y3", Face::Short, &Page::yyyy3_Button_Clicked, 1, 6},
    {&Page::yyyy4_Button, "yyyy4_Button", "y4", Face::Short, &Page::yyyy4_Button_Clicked, 1, 7},
    {&Page::mCODE_Button, "mCODE_Button", "MCODE", Face::Long, &Page::mCODE_Button_Clicked, 2, 1},
    {&Page::mM_Button, "mM_Button", "MM", Face::Short, &Page::mM_Button_Clicked, 2, 2},
    {&Page::mMM_Button, "mMM_Button", "MMM", Face::Short, &Page::mMM_Button_Clicked, 2, 3},
    {&Page::mM1_Button, "mM1_Button", "M1", Face::Short, &Page::mM1_Button_Clicked, 2, 4},
    {&Page::mM2_Button, "mM2_Button", "M2", Face::Short, &Page::mM2_Button_Clicked, 2, 5},
    {&Page::mMM1_Button, "mMM1_Button", "MA1", Face::Short, &Page::mMM1_Button_Clicked, 2, 6},
    {&Page::mMM2_Button, "mMM2_Button", "MA2", Face::Short, &Page::mMM2_Button_Clicked, 2, 7},
    {&Page::mMM3_Button, "mMM3_Button", "MA3", Face::Short, &Page::mMM3_Button_Clicked, 2, 8},
    {&Page::wCODE_Button, "wCODE_Button", "WCODE", Face::Long, &Page::wCODE_Button_Clicked, 3, 1},
    {&Page::wN_Button, "wN_Button", "WN", Face::Short, &Page::wN_Button_Clicked, 3, 2},
    {&Page::ddd_Button, "ddd_Button", "ddd", Face::Short, &Page::ddd_Button_Clicked, 3, 3},
    {&Page::julianDay_Button, "julianDay_Button", "JlDate", Face::Long, &Page::julianDay_Button_Clicked, 4, 1},
    {&Page::dd_Button, "dd_Button", "dd", Face::Short, &Page::dd_Button_Clicked, 4, 2},
    {&Page::dd1_Button, "dd1_Button", "d1", Face::Short, &Page::dd1_Button_Clicked, 4, 3},
    {&Page::dd2_Button, "dd2_Button", "d2", Face::Short, &Page::dd2_Button_Clicked, 4, 4},
};

// The separators in the order of symbol_Button.
const FormatListPage::Separator kSeparators[Page::SymbolCount] = {
    {' ', 1, 8}, {'/', 3, 4}, {'-', 3, 5}, {'.', 4, 5}, {'*', 3, 6},
    {'#', 4, 6}, {'~', 3, 7}, {',', 4, 7}, {':', 3, 8}, {'|', 4, 8},
};

} // namespace

DevParamDFWidget::DevParamDFWidget(QWidget *parent)
    : FormatListPage(parent, {tr("创建新格式"), tr("添加"), tr("返回"), tr("确定"), tr("删除"),
                              tr("格式列表已满（最多 %1 个），请先删除格式")})
{
    newFormat_Label->move(50, 170);
    newFormat_LineEdit->move(newFormat_Label->x() + newFormat_Label->width() + 6, newFormat_Label->y());
    back_Button->move(newFormat_LineEdit->x() + newFormat_LineEdit->width() + 3, newFormat_LineEdit->y() - 3);
    addItem_Button->move(back_Button->x() + back_Button->width() + 21, back_Button->y());

    button_Layout->setSpacing(10);
    addTokens(kTokens);
    addSeparators(symbol_Button, kSeparators, &DevParamDFWidget::symbol_Button_Clicked);
    connectListButtons(this);
}

void DevParamDFWidget::back_Button_Clicked()
{
    removeLastCode();
}

void DevParamDFWidget::yyyy_Button_Clicked()
{
    appendCode(ComDateTimeCode::Year);
}

void DevParamDFWidget::yy_Button_Clicked()
{
    appendCode(ComDateTimeCode::YearOfCentury);
}

void DevParamDFWidget::julianYear_Button_Clicked()
{
    appendCode(ComDateTimeCode::JlYear);
}

void DevParamDFWidget::mM_Button_Clicked()
{
    appendCode(ComDateTimeCode::Month);
}

void DevParamDFWidget::mMM_Button_Clicked()
{
    appendCode(ComDateTimeCode::MonthName);
}

void DevParamDFWidget::mCODE_Button_Clicked()
{
    appendCode(ComDateTimeCode::MonthCode);
}

void DevParamDFWidget::wN_Button_Clicked()
{
    appendCode(ComDateTimeCode::WeekNumber);
}

void DevParamDFWidget::ddd_Button_Clicked()
{
    appendCode(ComDateTimeCode::WeekdayName);
}

void DevParamDFWidget::wCODE_Button_Clicked()
{
    appendCode(ComDateTimeCode::WeekCode);
}

void DevParamDFWidget::dd_Button_Clicked()
{
    appendCode(ComDateTimeCode::Day);
}

void DevParamDFWidget::julianDay_Button_Clicked()
{
    appendCode(ComDateTimeCode::JlDate);
}

void DevParamDFWidget::yyyy1_Button_Clicked()
{
    appendCode(ComDateTimeCode::Year1);
}

void DevParamDFWidget::yyyy2_Button_Clicked()
{
    appendCode(ComDateTimeCode::Year2);
}

void DevParamDFWidget::yyyy3_Button_Clicked()
{
    appendCode(ComDateTimeCode::Year3);
}

void DevParamDFWidget::yyyy4_Button_Clicked()
{
    appendCode(ComDateTimeCode::Year4);
}

void DevParamDFWidget::mM1_Button_Clicked()
{
    appendCode(ComDateTimeCode::Month1);
}

void DevParamDFWidget::mM2_Button_Clicked()
{
    appendCode(ComDateTimeCode::Month2);
}

void DevParamDFWidget::mMM1_Button_Clicked()
{
    appendCode(ComDateTimeCode::MonthLetter1);
}

void DevParamDFWidget::mMM2_Button_Clicked()
{
    appendCode(ComDateTimeCode::MonthLetter2);
}

void DevParamDFWidget::mMM3_Button_Clicked()
{
    appendCode(ComDateTimeCode::MonthLetter3);
}

void DevParamDFWidget::dd1_Button_Clicked()
{
    appendCode(ComDateTimeCode::Day1);
}

void DevParamDFWidget::dd2_Button_Clicked()
{
    appendCode(ComDateTimeCode::Day2);
}

void DevParamDFWidget::symbol_Button_Clicked()
{
    appendSeparator(sender());
}

void DevParamDFWidget::addItem_Button_Clicked()
{
    addComposition();
}

void DevParamDFWidget::delete_Button_Clicked()
{
    deleteCurrent();
}
