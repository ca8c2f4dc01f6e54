#ifndef SETDATABASEWIDGET_H
#define SETDATABASEWIDGET_H

#include "editor/SetParentTextWidget.h"

class ComDataBaseModule;
class DataFilePage;
class IconPushButton;
class QComboBox;
class QGridLayout;
class VirLineEdit;

// The property panel of a data-file element (page 132). The element page
// sets which column of the data file the element prints, how many
// character cells it has, how its characters are drawn, and the text
// controls of every text element; those apply to the element at once. The
// data page ("数据\n参数") edits the data-file record that every data-file
// element and part shares (DataFilePage), stored with "更新".
class SetDatabaseWidget : public SetParentTextWidget
{
    Q_OBJECT
public:
    // The cells an element reserves: what three digits stand for.

    explicit SetDatabaseWidget(QWidget *parent = nullptr);

    int panelType() const override;

    // The base's, the data page's rows "1", repeats "0", no loop, counts
    // "0", and "分区长度" "6"; the file, column and character-set choices
    // keep their items.
    void clearParam() override;
    // The base's controls, the data page and the column choice from the
    // record and the element, its length and character set; then the
    // element page.
    void setParam() override;

    // 0 the element page, 1 the data page; other values change nothing.
    void showPage(int page);
    bool isDataPageShown() const { return m_dataPageShown; }

public slots:
    // A good choice fits the rows to the file, fills the columns and makes
    // the first column the element's.
    void file_ComboBox_Activated(int index);
    void cRow_LineEdit_VirEnter();
    // Connected to nothing; does nothing.
    void cColumn_LineEdit_VirEnter();
    void bRow_LineEdit_VirEnter();
    void eRow_LineEdit_VirEnter();
    void rePrint_ComboBox_Activated(int index);
    void reCount_LineEdit_VirEnter();
    // Stores the data page (which redraws the message's data-file elements)
    // and refills the columns.
    void update_Button_Clicked();
    void return_2_Button_Clicked();
    // An empty entry first shows "1"; the entry's number, every digit
    // typed, held to 1..999 (the entry shows the end), is the
    // element's cells.
    void length_LineEdit_VirEnter();
    void other_Button_Clicked();
    void charset_ComboBox_Activated(int value);
    void cColumn_ComboBox_Activated(int index);

private:
    QLabel *cColumn_Label = nullptr;
    QComboBox *cColumn_ComboBox = nullptr;
    QLabel *length_Label = nullptr;
    VirLineEdit *length_LineEdit = nullptr;
    QLabel *charset_Label = nullptr;
    QComboBox *charset_ComboBox = nullptr;
    IconPushButton *other_Button = nullptr;
    IconPushButton *return_2_Button = nullptr;
    IconPushButton *update_Button = nullptr;
    QGridLayout *gridLayout = nullptr;
    DataFilePage *m_data = nullptr;
    QList<QWidget *> m_elementPage;
    bool m_dataPageShown = false;

    Q_DISABLE_COPY(SetDatabaseWidget)
};

#endif // SETDATABASEWIDGET_H
