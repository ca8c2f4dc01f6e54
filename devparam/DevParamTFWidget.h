#ifndef DEVPARAMTFWIDGET_H
#define DEVPARAMTFWIDGET_H

#include "devparam/FormatListPage.h"

class IconPushButton;

// The time-format page (page 411): time formats are composed from eleven
// token buttons (hour, minute, second, hour and minute codes and their
// digits) and nine separator buttons (no comma), added to and deleted from
// the one list of predefined formats that the date-format page edits too,
// and stored by the main window's "确定" through setParamToMachine().
//
// The buttons are public; "返回" and "确定" are the main window's to
// connect, every other button is connected here. Each button's object name
// is its member name ("symbol_Button_0" .. "_8" for the separators).
class DevParamTFWidget : public FormatListPage
{
    Q_OBJECT
public:
    explicit DevParamTFWidget(QWidget *parent = nullptr);

    static constexpr int SymbolCount = 9;

    IconPushButton *hh_Button = nullptr;
    IconPushButton *hCODE_Button = nullptr;   // "HCODE"
    IconPushButton *mCODE_Button = nullptr;   // "mCODE"
    IconPushButton *mm_Button = nullptr;
    IconPushButton *ss_Button = nullptr;
    IconPushButton *hh1_Button = nullptr;     // "h1", "h2"
    IconPushButton *hh2_Button = nullptr;
    IconPushButton *mm1_Button = nullptr;     // "m1", "m2"
    IconPushButton *mm2_Button = nullptr;
    IconPushButton *ss1_Button = nullptr;     // "s1", "s2"
    IconPushButton *ss2_Button = nullptr;
    // Space, "/", "-", ".", "*", "#", "~", ":", "|", in this order.
    IconPushButton *symbol_Button[SymbolCount] = {};

public slots:
    void back_Button_Clicked();
    void hh_Button_Clicked();
    void hCODE_Button_Clicked();
    void mCODE_Button_Clicked();
    void mm_Button_Clicked();
    void ss_Button_Clicked();
    void hh1_Button_Clicked();
    void hh2_Button_Clicked();
    void mm1_Button_Clicked();
    void mm2_Button_Clicked();
    void ss1_Button_Clicked();
    void ss2_Button_Clicked();
    // One slot for the nine separators: the sender tells which was pressed.
    void symbol_Button_Clicked();
    void addItem_Button_Clicked();
    void delete_Button_Clicked();

private:
    Q_DISABLE_COPY(DevParamTFWidget)
};

#endif // DEVPARAMTFWIDGET_H
