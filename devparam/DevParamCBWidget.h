#ifndef DEVPARAMCBWIDGET_H
#define DEVPARAMCBWIDGET_H

#include "widgets/Interface_enum.h"
#include "widgets/MWidget.h"
#include "widgets/PageForm.h"
#include "message/ComCustomBase.h"

#include <QList>

class IconPushButton;
class MyTableWidget;
class VirLineEdit;
class QLabel;

// The custom-number-bases page (page 422): the bases of the record
// "CustomBaseList" in a numbered 5 x 3 table, the name, radix and digits of
// the base last clicked, and the group "新建进制" in which a new base is
// named and given its digits. The page edits a copy of the list, loaded by
// setParam() each time the page is shown; "确定" stores the copy in the
// record (which marks it for the printer only when it differs) and "返回"
// drops it. Both go back to the first button page of the device-parameter
// hub. While the printer link is down "确定" is refused (LinkCheck): the
// page loads the record's list again and stays. Bases beyond the fifteenth, as the printer may send them, stay in
// the copy unseen and are stored back.
//
// The buttons are public and named after their slots; all four are
// connected here. Each button's object name is its member name.
class DevParamCBWidget : public MWidget
{
    Q_OBJECT
public:
    explicit DevParamCBWidget(QWidget *parent = nullptr);

    // Copies the record's list, refills the table, leaves no cell current,
    // empties the three values and both entry fields.
    void setParam() override;
    // Rewrites all 15 cells from the copy.
    void updateTable();

    IconPushButton *addItem_Button = nullptr; // "添加"
    IconPushButton *return_Button = nullptr;  // "返回"
    IconPushButton *enter_Button = nullptr;   // "确定"
    IconPushButton *delete_Button = nullptr;  // "删除"

signals:
    // Only ever asks for the hub's first button page (401).
    void interfasceSwitcher(Interface_enum page);

public slots:
    // Shows the base of the cell in the three values; a cell without a base
    // leaves them, no cell (a negative row or column) empties them.
    void table_CellClicked(int row, int column);
    // Appends the base named and spelled in the group "新建进制", and
    // empties both fields; the values and the selection stay. A refusal
    // shows one warning and changes nothing; the checks, in this order:
    // the table is full, the name is empty, the name or the digits are a
    // text that a message's text could not be (TextMarks), the name is
    // taken (letter case counts), fewer than two digits, a digit repeated.
    void addItem_Button_Clicked();
    void return_Button_Clicked();
    void enter_Button_Clicked();
    // The base of the selected cell leaves the copy, no cell stays current
    // and the values are emptied; nothing happens without a selected cell.
    void delete_Button_Clicked();

private:
    void warn(const QString &text);
    // Empties both fields of "新建进制".
    void clearNewBase();

    QList<ComCustomBase> m_list;

    // The table is a grid of names, no form: it stays a table.
    MyTableWidget *base_Table = nullptr; // 5 x 3
    // The base last clicked: "进制名:", "进位制度:" and "数值:", shown as
    // plain text, no field.
    QLabel *name_Label = nullptr;
    QLabel *radix_Label = nullptr;
    QLabel *bits_Label = nullptr;
    // The entries of "新建进制": "newName" and "newBits", neither bound: a
    // base is added by "添加", with its checks, not stored per field.
    PageForm m_form {this};
    VirLineEdit *m_newName = nullptr;
    VirLineEdit *m_newBits = nullptr;

    Q_DISABLE_COPY(DevParamCBWidget)
};

#endif // DEVPARAMCBWIDGET_H
