#ifndef DEVPARAMDFWIDGET_H
#define DEVPARAMDFWIDGET_H

#include "devparam/FormatListPage.h"
#include "message/ComDateTimeCode.h"

#include <iterator>

// The date-format page (page 410): date formats are composed from 22 token
// buttons (year, month, day, week, Julian date, month and week codes and
// their digits) and ten separator buttons, added to and deleted from the
// list of predefined formats, and stored by the main window's "确定"
// through setParamToMachine(). Formats composed on the time-format page are
// in the same list; this page shows, keeps and deletes them like its own.
//
// "返回" and "确定" are the main window's to connect, every other button is
// connected here. A token button is named after its slot ("yyyy_Button"
// for yyyy_Button_Clicked()), the separators "symbol_Button_0" .. "_9".
class DevParamDFWidget : public FormatListPage
{
    Q_OBJECT
public:
    explicit DevParamDFWidget(QWidget *parent = nullptr);

    using FormatListPage::updateTable;

    static constexpr int SymbolCount = 10;

    // Space, "/", "-", ".", "*", "#", "~", ",", ":", "|", in this order.
    IconPushButton *symbol_Button[SymbolCount] = {};

public slots:
    void back_Button_Clicked() { removeLastCode(); }
    // Each token slot appends its code; its button's text is the code's
    // token name.
    void yyyy_Button_Clicked() { appendCode(ComDateTimeCode::Year); }
    void yy_Button_Clicked() { appendCode(ComDateTimeCode::YearOfCentury); }
    void julianYear_Button_Clicked() { appendCode(ComDateTimeCode::JlYear); }
    void mM_Button_Clicked() { appendCode(ComDateTimeCode::Month); }
    void mMM_Button_Clicked() { appendCode(ComDateTimeCode::MonthName); }
    void mCODE_Button_Clicked() { appendCode(ComDateTimeCode::MonthCode); }
    void wN_Button_Clicked() { appendCode(ComDateTimeCode::WeekNumber); }
    void ddd_Button_Clicked() { appendCode(ComDateTimeCode::WeekdayName); }
    void wCODE_Button_Clicked() { appendCode(ComDateTimeCode::WeekCode); }
    void dd_Button_Clicked() { appendCode(ComDateTimeCode::Day); }
    void julianDay_Button_Clicked() { appendCode(ComDateTimeCode::JlDate); }
    void yyyy1_Button_Clicked() { appendCode(ComDateTimeCode::Year1); }
    void yyyy2_Button_Clicked() { appendCode(ComDateTimeCode::Year2); }
    void yyyy3_Button_Clicked() { appendCode(ComDateTimeCode::Year3); }
    void yyyy4_Button_Clicked() { appendCode(ComDateTimeCode::Year4); }
    void mM1_Button_Clicked() { appendCode(ComDateTimeCode::Month1); }
    void mM2_Button_Clicked() { appendCode(ComDateTimeCode::Month2); }
    void mMM1_Button_Clicked() { appendCode(ComDateTimeCode::MonthLetter1); }
    void mMM2_Button_Clicked() { appendCode(ComDateTimeCode::MonthLetter2); }
    void mMM3_Button_Clicked() { appendCode(ComDateTimeCode::MonthLetter3); }
    void dd1_Button_Clicked() { appendCode(ComDateTimeCode::Day1); }
    void dd2_Button_Clicked() { appendCode(ComDateTimeCode::Day2); }
    // One slot for the ten separators: the sender tells which was pressed.
    void symbol_Button_Clicked() { appendSeparator(sender(), std::begin(symbol_Button), std::end(symbol_Button)); }
    void addItem_Button_Clicked() { addComposition(); }
    void delete_Button_Clicked() { deleteCurrent(); }

private:
    Q_DISABLE_COPY(DevParamDFWidget)
};

#endif // DEVPARAMDFWIDGET_H
