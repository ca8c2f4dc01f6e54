#ifndef DEVPARAMDFWIDGET_H
#define DEVPARAMDFWIDGET_H

#include "devparam/FormatListPage.h"

class IconPushButton;

// The date-format page (page 410): date formats are composed from 22 token
// buttons (year, month, day, week, Julian date, month and week codes and
// their digits) and ten separator buttons, added to and deleted from the
// list of predefined formats, and stored by the main window's "确定"
// through setParamToMachine(). Formats composed on the time-format page are
// in the same list; this page shows, keeps and deletes them like its own.
//
// The buttons are public; "返回" and "确定" are the main window's to
// connect, every other button is connected here. Each button's object name
// is its member name ("symbol_Button_0" .. "_9" for the separators).
class DevParamDFWidget : public FormatListPage
{
    Q_OBJECT
public:
    explicit DevParamDFWidget(QWidget *parent = nullptr);

    using FormatListPage::updateTable;

    static constexpr int SymbolCount = 10;

    IconPushButton *yyyy_Button = nullptr;
    IconPushButton *yy_Button = nullptr;
    IconPushButton *julianYear_Button = nullptr; // "JlYear"
    IconPushButton *mM_Button = nullptr;         // "MM"
    IconPushButton *mMM_Button = nullptr;        // "MMM"
    IconPushButton *mCODE_Button = nullptr;      // "MCODE"
    IconPushButton *wN_Button = nullptr;         // "WN"
    IconPushButton *ddd_Button = nullptr;
    IconPushButton *wCODE_Button = nullptr;      // "WCODE"
    IconPushButton *dd_Button = nullptr;
    IconPushButton *julianDay_Button = nullptr;  // "JlDate"
    IconPushButton *yyyy1_Button = nullptr;      // "y1" .. "y4"
    IconPushButton *yyyy2_Button = nullptr;
    IconPushButton *yyyy3_Button = nullptr;
    IconPushButton *yyyy4_Button = nullptr;
    IconPushButton *mM1_Button = nullptr;        // "M1", "M2"
    IconPushButton *mM2_Button = nullptr;
    IconPushButton *mMM1_Button = nullptr;       // "MA1" .. "MA3"
    IconPushButton *mMM2_Button = nullptr;
    IconPushButton *mMM3_Button = nullptr;
    IconPushButton *dd1_Button = nullptr;        // "d1", "d2"
    IconPushButton *dd2_Button = nullptr;
    // Space, "/", "-", ".", "*", "#", "~", ",", ":", "|", in this order.
    IconPushButton *symbol_Button[SymbolCount] = {};

public slots:
    void back_Button_Clicked();
    void yyyy_Button_Clicked();
    void yy_Button_Clicked();
    void julianYear_Button_Clicked();
    void mM_Button_Clicked();
    void mMM_Button_Clicked();
    void mCODE_Button_Clicked();
    void wN_Button_Clicked();
    void ddd_Button_Clicked();
    void wCODE_Button_Clicked();
    void dd_Button_Clicked();
    void julianDay_Button_Clicked();
    void yyyy1_Button_Clicked();
    void yyyy2_Button_Clicked();
    void yyyy3_Button_Clicked();
    void yyyy4_Button_Clicked();
    void mM1_Button_Clicked();
    void mM2_Button_Clicked();
    void mMM1_Button_Clicked();
    void mMM2_Button_Clicked();
    void mMM3_Button_Clicked();
    void dd1_Button_Clicked();
    void dd2_Button_Clicked();
    // One slot for the ten separators: the sender tells which was pressed.
    void symbol_Button_Clicked();
    void addItem_Button_Clicked();
    void delete_Button_Clicked();

private:
    Q_DISABLE_COPY(DevParamDFWidget)
};

#endif // DEVPARAMDFWIDGET_H
