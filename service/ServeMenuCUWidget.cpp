/*
 * Builds the user-management page: a read-only table of account names, a white bar with the
 * current user and the unlock switch, four buttons and three hidden account pages. Passing this to
 * User::instance makes the page the store's owner. setParam reads the store on each opening and
 * rebuilds the whole table through userTableHtml. userTableHtml joins the HtmlTable header, a
 * fixed admin row and one row per stored name. The switch writes to the store as soon as it is
 * chosen. The buttons only emit a page value and leave the switching to the receiver.
 */
#include "service/ServeMenuCUWidget.h"

#include "widgets/ChildPage.h"
#include "widgets/IconPushButton.h"
#include "widgets/PageFrame.h"
#include "service/HtmlTable.h"
#include "service/ServeMenuCUChildWidget.h"
#include "service/ServicePage.h"
#include "service/User.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QTextEdit>

namespace {

// Every password cell shows this fixed mask, the admin's included, so no stored password reaches
// the table.
const QString kHiddenPassword = QStringLiteral("******");

} // namespace

ServeMenuCUWidget::ServeMenuCUWidget(QWidget *parent)
    : MWidget(parent)
{
    // The first call in the program: the store lives as long as this page.
    User::instance(this);

    // The frame's panel lies under the table and the bar, which cover it whole.
    PageFrame::buildPage(this);

    // The table is 780 x 325 at x 10. That leaves 35 pixels under it for the info bar, which is
    // placed at y 0 + 325 = 325, so the two stack to 360.
    user_TextEdit = new QTextEdit(this);
    user_TextEdit->setObjectName(QStringLiteral("user_TextEdit"));
    user_TextEdit->setGeometry(10, 0, 780, 325);
    PageFrame::fillBackground(user_TextEdit, Qt::white);
    user_TextEdit->setStyleSheet(QStringLiteral("QScrollBar:vertical {width: 30px;}"));
    user_TextEdit->setReadOnly(true);
    // Together with read-only, this stops both selection and a text cursor, so the table only
    // displays.
    user_TextEdit->setTextInteractionFlags(Qt::NoTextInteraction);
    user_TextEdit->show();

    info_Widget = new QWidget(this);
    info_Widget->setObjectName(QStringLiteral("info_Widget"));
    info_Widget->setGeometry(10, user_TextEdit->y() + user_TextEdit->height(), 780, 35);
    PageFrame::fillBackground(info_Widget, Qt::white);
    info_Widget->setStyleSheet(QStringLiteral("QLabel {color:black}"));

    curUserCaption_Label = new QLabel(tr("当前用户："), info_Widget);
    curUserCaption_Label->setObjectName(QStringLiteral("curUserCaption_Label"));
    curUser_Label = new QLabel(info_Widget);
    curUser_Label->setObjectName(QStringLiteral("curUser_Label"));
    // Plain text, so a name containing markup such as "<b>" shows as typed and is not rendered.
    curUser_Label->setTextFormat(Qt::PlainText);
    debLocking_Label = new QLabel(tr("屏幕解锁是否需要用户登录"), info_Widget);
    debLocking_Label->setObjectName(QStringLiteral("debLocking_Label"));
    debLocking_ComboBox = new QComboBox(info_Widget);
    debLocking_ComboBox->setObjectName(QStringLiteral("debLocking_ComboBox"));
    debLocking_ComboBox->setFixedSize(120, 30);
    debLocking_ComboBox->addItem(tr("是"));
    debLocking_ComboBox->addItem(tr("否"));

    // The empty columns 0, 3 and 6 stretch 25:100:25. This pushes the caption and name to the
    // left, the switch and its label to the right, and keeps both pairs off the bar's edges.
    auto *infoLayout = new QGridLayout(info_Widget);
    infoLayout->addWidget(curUserCaption_Label, 0, 1);
    infoLayout->addWidget(curUser_Label, 0, 2);
    infoLayout->addWidget(debLocking_Label, 0, 4);
    infoLayout->addWidget(debLocking_ComboBox, 0, 5);
    infoLayout->setColumnStretch(0, 25);
    infoLayout->setColumnStretch(3, 100);
    infoLayout->setColumnStretch(6, 25);
    infoLayout->setContentsMargins(0, 0, 0, 0);

    return_Button = PageFrame::addButton(this, tr("返回"), QStringLiteral("return_Button"));
    addUser_Button = PageFrame::addButton(this, tr("添加\n用户"), QStringLiteral("addUser_Button"));
    delete_Button = PageFrame::addButton(this, tr("删除\n用户"), QStringLiteral("delete_Button"));
    deleteAll_Button = PageFrame::addButton(this, tr("删除\n所有"), QStringLiteral("deleteAll_Button"));
    PageFrame::placeButtonRow({return_Button, addUser_Button, delete_Button, deleteAll_Button}, 417,
                              ServicePage::kButtonGap);

    // All three account pages sit at the page's own origin, so each one covers the same area.
    const QPoint origin(0, 0);
    addUser_Page = addHiddenPage<ServeMenuCUChildWidget>(this, origin, int(ServeMenuCUChildWidget::Mode::Add));
    delete_Page = addHiddenPage<ServeMenuCUChildWidget>(this, origin, int(ServeMenuCUChildWidget::Mode::Delete));
    deleteAll_Page =
        addHiddenPage<ServeMenuCUChildWidget>(this, origin, int(ServeMenuCUChildWidget::Mode::DeleteAll));

    // activated fires only on a user's choice, not on setCurrentIndex. So when setParam loads the
    // switch from the store, nothing is written back.
    connect(debLocking_ComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &ServeMenuCUWidget::debLocking_ComboBox_Activated);
    connect(return_Button, &IconPushButton::clicked, this, &ServeMenuCUWidget::return_Button_Clicked);
    connect(addUser_Button, &IconPushButton::clicked, this, &ServeMenuCUWidget::addUser_Button_Clicked);
    connect(delete_Button, &IconPushButton::clicked, this, &ServeMenuCUWidget::delete_Button_Clicked);
    connect(deleteAll_Button, &IconPushButton::clicked, this, &ServeMenuCUWidget::deleteAll_Button_Clicked);
}

void ServeMenuCUWidget::setParam()
{
    const User *store = User::instance();
    curUser_Label->setText(store->currentUser());
    debLocking_ComboBox->setCurrentIndex(store->unlockNeedLogin() ? 0 : 1);
    // The table is rebuilt from scratch on each opening, so accounts added or deleted on the child
    // pages show on return.
    user_TextEdit->setHtml(userTableHtml(store->users().keys(), layoutDirection()));
}

void ServeMenuCUWidget::debLocking_ComboBox_Activated(int index)
{
    User::instance()->setUnlockNeedLogin(index == 0);
}

void ServeMenuCUWidget::return_Button_Clicked()
{
    emit interfasceSwitcher(Page_Service);
}

void ServeMenuCUWidget::addUser_Button_Clicked()
{
    emit interfasceSwitcher(Page_AddUser);
}

void ServeMenuCUWidget::delete_Button_Clicked()
{
    emit interfasceSwitcher(Page_DeleteUser);
}

void ServeMenuCUWidget::deleteAll_Button_Clicked()
{
    emit interfasceSwitcher(Page_DeleteAllUsers);
}

// Numbering starts at 1 because the admin row in userTableHtml holds 0. Example: names {"ab",
// "cd"} give rows 1 ab ******, then 2 cd ******. An empty list gives an empty string.
QString userTableRowsFor(const QStringList &names, Qt::LayoutDirection direction)
{
    QString rows;
    int number = 1;
    for (const QString &name : names)
        rows += HtmlTable::row({QString::number(number++), name, kHiddenPassword}, direction);
    return rows;
}

QString userTableRows(QWidget *page)
{
    // Uses the given page's layout direction, not the application's.
    return userTableRowsFor(User::instance()->users().keys(), page->layoutDirection());
}

// The admin row is always present, even when the store has no names. The header is translated
// under the "ServeMenuCUWidget" context, so it uses the same translations as the class's tr().
QString userTableHtml(const QStringList &names, Qt::LayoutDirection direction)
{
    const QStringList header {QCoreApplication::translate("ServeMenuCUWidget", "序号"),
                              QCoreApplication::translate("ServeMenuCUWidget", "用户名"),
                              QCoreApplication::translate("ServeMenuCUWidget", "密码")};
    // The header row has never been closed; the rich text reader closes it
    // at the next row, so the table looks the same.
    return HtmlTable::begin(direction) + HtmlTable::headerCells(header, direction)
        + HtmlTable::row({QStringLiteral("0"), QStringLiteral("admin"), kHiddenPassword}, direction)
        + userTableRowsFor(names, direction) + HtmlTable::end();
}
