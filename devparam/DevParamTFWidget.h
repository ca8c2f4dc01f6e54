#ifndef DEVPARAMTFWIDGET_H
#define DEVPARAMTFWIDGET_H

#include "devparam/FormatListPage.h"
#include "message/ComDateTimeCode.h"

#include <iterator>

// The time-format page (page 411): time formats are composed from eleven
// token buttons (hour, minute, second, hour and minute codes and their
// digits) and nine separator buttons (no comma), added to and deleted from
// the one list of predefined formats that the date-format page edits too,
// and stored by the main window's "确定" through setParamToMachine().
//
// "返回" and "确定" are the main window's to connect, every other button is
// connected here. A token button is named after its slot ("hh_Button" for
// hh_Button_Clicked()), the separators "symbol_Button_0" .. "_8".
class DevParamTFWidget : public FormatListPage
{
    Q_OBJECT
public:
    explicit DevParamTFWidget(QWidget *parent = nullptr);

    static constexpr int SymbolCount = 9;

    // Space, "/", "-", ".", "*", "#", "~", ":", "|", in this order.
    IconPushButton *symbol_Button[SymbolCount] = {};

public slots:
    void back_Button_Clicked() { removeLastCode(); }
    // Each token slot appends its code; its button's text is the code's
    // token name.
    void hh_Button_Clicked() { appendCode(ComDateTimeCode::Hour); }
    void hCODE_Button_Clicked() { appendCode(ComDateTimeCode::HourCode); }
    void mCODE_Button_Clicked() { appendCode(ComDateTimeCode::MinuteCode); }
    void mm_Button_Clicked() { appendCode(ComDateTimeCode::Minute); }
    void ss_Button_Clicked() { appendCode(ComDateTimeCode::Second); }
    void hh1_Button_Clicked() { appendCode(ComDateTimeCode::Hour1); }
    void hh2_Button_Clicked() { appendCode(ComDateTimeCode::Hour2); }
    void mm1_Button_Clicked() { appendCode(ComDateTimeCode::Minute1); }
    void mm2_Button_Clicked() { appendCode(ComDateTimeCode::Minute2); }
    void ss1_Button_Clicked() { appendCode(ComDateTimeCode::Second1); }
    void ss2_Button_Clicked() { appendCode(ComDateTimeCode::Second2); }
    // One slot for the nine separators: the sender tells which was pressed.
    void symbol_Button_Clicked() { appendSeparator(sender(), std::begin(symbol_Button), std::end(symbol_Button)); }
    void addItem_Button_Clicked() { addComposition(); }
    void delete_Button_Clicked() { deleteCurrent(); }

private:
    Q_DISABLE_COPY(DevParamTFWidget)
};

#endif // DEVPARAMTFWIDGET_H
