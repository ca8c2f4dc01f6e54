#ifndef SERVEMENUCUWIDGET_H
#define SERVEMENUCUWIDGET_H

#include "widgets/MWidget.h"
#include "widgets/Interface_enum.h"

#include <QString>
#include <QStringList>
#include <Qt>

class IconPushButton;
class QComboBox;
class QLabel;
class QTextEdit;
class ServeMenuCUChildWidget;

// The user-management page (511): the accounts of the account store as a
// table, the user logged in now, whether unlocking the screen needs a login,
// and the buttons to the add, delete and delete-all pages (521-523), which
// it owns and which cover it when shown. It creates the account store, so
// the store lives as long as this page.
//
// No password is ever shown or read here: the table holds only the names
// of the accounts, and every password cell reads "******".
class ServeMenuCUWidget : public MWidget
{
    Q_OBJECT
public:
    explicit ServeMenuCUWidget(QWidget *parent = nullptr);

    // Shows the current user and the unlock switch and rebuilds the table.
    void setParam() override;

    // The account pages, reached by the main window's page switch.
    ServeMenuCUChildWidget *addUser_Page = nullptr;   // 521
    ServeMenuCUChildWidget *delete_Page = nullptr;    // 522
    ServeMenuCUChildWidget *deleteAll_Page = nullptr; // 523

signals:
    void interfasceSwitcher(Interface_enum num);

public slots:
    // Index 0 "是": unlocking needs a login from now on; 1 "否": it does not.
    void debLocking_ComboBox_Activated(int index);
    void return_Button_Clicked();    // 501
    void addUser_Button_Clicked();   // 521
    void delete_Button_Clicked();    // 522
    void deleteAll_Button_Clicked(); // 523

private:
    QTextEdit *user_TextEdit = nullptr; // read-only, nothing selectable
    QWidget *info_Widget = nullptr;     // the white bar below the table
    QLabel *curUserCaption_Label = nullptr;
    QLabel *curUser_Label = nullptr;
    QLabel *debLocking_Label = nullptr;
    QComboBox *debLocking_ComboBox = nullptr;
    IconPushButton *return_Button = nullptr;
    IconPushButton *addUser_Button = nullptr;
    IconPushButton *delete_Button = nullptr;
    IconPushButton *deleteAll_Button = nullptr;

    Q_DISABLE_COPY(ServeMenuCUWidget)
};

// One table row per account name, in the order given, numbered from 1: the
// number, the name and "******"; the other way round for a right-to-left
// layout.
QString userTableRowsFor(const QStringList &names, Qt::LayoutDirection direction);

// The rows of the account store's names, in its order, in the page's
// layout direction.
QString userTableRows(QWidget *page);

// The whole document of the account table: the header "序号", "用户名",
// "密码" (translated, in the page's context), the administrator's row
// "0", "admin", "******", then the rows of the names.
QString userTableHtml(const QStringList &names, Qt::LayoutDirection direction);

#endif // SERVEMENUCUWIDGET_H
