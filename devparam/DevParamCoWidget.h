#ifndef DEVPARAMCOWIDGET_H
#define DEVPARAMCOWIDGET_H

#include "widgets/MWidget.h"
#include "widgets/PageForm.h"

#include <QStringList>

class IconPushButton;
class MyTableWidget;
class VirLineEdit;

// The common-texts page (page 421): the ready-made texts that the text
// element's panel offers. The list belongs to the message editor; the main
// window hands the page a copy with setList() each time it shows the page
// and gives list() back to the editor on "确定". The page adds texts (at
// most 18, none twice, none empty) and deletes them; nothing of it goes to
// the printer. An empty or repeated text gives no message: the entry is
// emptied all the same.
//
// The buttons are public for the main window, which connects "返回" and
// "确定" to its own slots; "添加" and "删除" are connected here. Each
// button's object name is its member name.
class DevParamCoWidget : public MWidget
{
    Q_OBJECT
public:
    explicit DevParamCoWidget(QWidget *parent = nullptr);

    // The page's copy of the texts.
    const QStringList &list() const;
    // Takes a copy of texts and refills the table; the current cell and the
    // entry stay as they are.
    void setList(const QStringList &texts);
    // Rewrites all 18 cells from the copy.
    void updateTable();

    IconPushButton *addItem_Button = nullptr; // "添加"
    IconPushButton *return_Button = nullptr;  // "返回"
    IconPushButton *enter_Button = nullptr;   // "确定"
    IconPushButton *delete_Button = nullptr;  // "删除"

public slots:
    // The entry's text joins the copy unless it is empty, already in the
    // copy (letter case counts) or the table is full; the entry is emptied.
    // A text that a message's text could not be (TextMarks) is refused
    // with a warning and stays in the entry.
    void addItem_Button_Clicked();
    // The text of the selected cell leaves the copy and no cell stays
    // current; nothing happens without a selected cell.
    void delete_Button_Clicked();

private:
    QStringList m_list;

    // "newText" ("创建新格式"), unbound: a text joins the list by "添加".
    PageForm m_form {this};
    VirLineEdit *m_newText = nullptr;
    // A grid of texts, no form: it stays a table.
    MyTableWidget *text_Table = nullptr; // 9 x 2

    Q_DISABLE_COPY(DevParamCoWidget)
};

#endif // DEVPARAMCOWIDGET_H
