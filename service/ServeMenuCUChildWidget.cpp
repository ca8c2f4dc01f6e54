/*
 * Builds one account page. The constructor's integer picks the mode, and the mode sets the
 * captions, the hint and whether the confirm row shows. setParam empties the fields each time the
 * page opens. "确定" runs runOnStore, which passes the field texts to the store's add, delete or
 * delete-all operation. On User::Ok the page asks for Page_Users; on any other result it looks up
 * the mode's text in kRefusals and shows it in a warning box titled from kTitles. Both buttons
 * only emit interfasceSwitcher, and the receiver does the showing and hiding.
 */
#include "service/ServeMenuCUChildWidget.h"

#include "widgets/IconPushButton.h"
#include "widgets/MessageBox.h"
#include "widgets/PageFrame.h"
#include "widgets/VirLineEdit.h"
#include "service/ServicePage.h"
#include "service/User.h"

#include <QGridLayout>
#include <QLabel>

namespace {

using Mode = ServeMenuCUChildWidget::Mode;

// The title of a refusal, by mode.
const char *const kTitles[] = {
    QT_TRANSLATE_NOOP("ServeMenuCUChildWidget", "新增用户"),
    QT_TRANSLATE_NOOP("ServeMenuCUChildWidget", "删除用户"),
    QT_TRANSLATE_NOOP("ServeMenuCUChildWidget", "删除所有用户"),
};

// What a refusal says, by mode and the store's result; every code the
// store's operation of a mode can give has its text.
struct Refusal
{
    // Matched together with result, so the same result code can carry different words per mode;
    // for example, NameIsAdmin has one text for Add and another for Delete.
    Mode mode;
    int result;
    const char *text;
};
// enter_Button_Clicked scans the whole table, and each (mode, result) pair appears once, so at
// most one entry matches. A pair that is not listed leaves the message empty.
const Refusal kRefusals[] = {
    {Mode::Add, User::NameIsAdmin, QT_TRANSLATE_NOOP("ServeMenuCUChildWidget", "管理员账号已存在，不能添加")},
    {Mode::Add, User::NameExists, QT_TRANSLATE_NOOP("ServeMenuCUChildWidget", "用户已经存在")},
    {Mode::Add, User::NameNotAlphanumeric, QT_TRANSLATE_NOOP("ServeMenuCUChildWidget", "用户名只能包含字母或者数字")},
    {Mode::Add, User::NameTooShort, QT_TRANSLATE_NOOP("ServeMenuCUChildWidget", "用户名至少包含3个字符")},
    {Mode::Add, User::NameEmpty, QT_TRANSLATE_NOOP("ServeMenuCUChildWidget", "请输入用户名")},
    {Mode::Add, User::PasswordTooShort, QT_TRANSLATE_NOOP("ServeMenuCUChildWidget", "密码至少包含3个字符")},
    {Mode::Add, User::PasswordEmpty, QT_TRANSLATE_NOOP("ServeMenuCUChildWidget", "密码为空,请输入密码")},
    {Mode::Add, User::ConfirmDiffers, QT_TRANSLATE_NOOP("ServeMenuCUChildWidget", "两次密码输入不一致，请重新输入")},
    {Mode::Delete, User::NameIsAdmin, QT_TRANSLATE_NOOP("ServeMenuCUChildWidget", "管理员账号不能删除")},
    {Mode::Delete, User::NoSuchName, QT_TRANSLATE_NOOP("ServeMenuCUChildWidget", "用户不存在")},
    {Mode::Delete, User::NameEmpty, QT_TRANSLATE_NOOP("ServeMenuCUChildWidget", "请输入用户名")},
    {Mode::Delete, User::PasswordEmpty, QT_TRANSLATE_NOOP("ServeMenuCUChildWidget", "密码为空,请输入密码")},
    {Mode::Delete, User::PasswordWrong, QT_TRANSLATE_NOOP("ServeMenuCUChildWidget", "用户名密码不匹配")},
    {Mode::DeleteAll, User::NameNotAdmin, QT_TRANSLATE_NOOP("ServeMenuCUChildWidget", "请输入管理员账号")},
    {Mode::DeleteAll, User::PasswordWrong, QT_TRANSLATE_NOOP("ServeMenuCUChildWidget", "用户名密码不匹配，请重新输入")},
};

// Any value other than 1 or 2 becomes Add; for example, 0, 5 and -1 all do. So m_mode is always
// one of the three enumerators, and kTitles[int(m_mode)] indexes 0 to 2.
Mode modeOf(int mode)
{
    switch (mode) {
    case 1:
        return Mode::Delete;
    case 2:
        return Mode::DeleteAll;
    default:
        return Mode::Add;
    }
}

VirLineEdit *addField(const QString &name, QWidget *page)
{
    // The fixed 240 x 30 size keeps every field the same size whatever spare width the grid's
    // stretch columns hand out.
    auto *field = new VirLineEdit(page, 1);
    field->setObjectName(name);
    field->setFixedSize(240, 30);
    return field;
}

QLabel *addLabel(const QString &name, const QString &text, QWidget *page)
{
    auto *label = new QLabel(text, page);
    label->setObjectName(name);
    return label;
}

} // namespace

ServeMenuCUChildWidget::ServeMenuCUChildWidget(int mode, QWidget *parent)
    : MWidget(parent)
    , m_mode(modeOf(mode))
{
    background_Label = PageFrame::buildPage(this);
    background_Label->setObjectName(QStringLiteral("background_Label"));

    // The captions and the hint of the page's mode.
    QString nameText;
    QString passText;
    QString hintText;
    // Add sets no hint, so on the add page the hint row stays empty.
    switch (m_mode) {
    case Mode::Add:
        nameText = tr("新增用户");
        passText = tr("设置密码");
        break;
    case Mode::Delete:
        nameText = tr("用户");
        passText = tr("密码");
        hintText = tr("请输入您需要删除的用户名及其密码");
        break;
    case Mode::DeleteAll:
        nameText = tr("管理员账号");
        passText = tr("管理员密码");
        // The administrator's password is a secret: the hint does not give it.
        hintText = tr("请输入管理员账号密码");
        break;
    }

    name_Label = addLabel(QStringLiteral("name_Label"), nameText, this);
    name_LineEdit = addField(QStringLiteral("name_LineEdit"), this);
    pass_Label = addLabel(QStringLiteral("pass_Label"), passText, this);
    pass_LineEdit = addField(QStringLiteral("pass_LineEdit"), this);
    pass_LineEdit->setEchoMode(QLineEdit::Password);
    confirm_Label = addLabel(QStringLiteral("confirm_Label"), tr("确认密码"), this);
    confirm_LineEdit = addField(QStringLiteral("confirm_LineEdit"), this);
    confirm_LineEdit->setEchoMode(QLineEdit::Password);
    hint_Label = addLabel(QStringLiteral("hint_Label"), hintText, this);

    // Rows 0 and 5 and columns 0 and 5 hold nothing and only take the spare room. Rows split it
    // 10:60, so the field block sits high on the panel. Columns split it 50:50, so the block is
    // centred across.
    gridLayout = new QGridLayout(this);
    gridLayout->addWidget(name_Label, 1, 1);
    gridLayout->addWidget(name_LineEdit, 1, 2);
    gridLayout->addWidget(pass_Label, 2, 1);
    gridLayout->addWidget(pass_LineEdit, 2, 2);
    gridLayout->addWidget(confirm_Label, 3, 1);
    gridLayout->addWidget(confirm_LineEdit, 3, 2);
    gridLayout->addWidget(hint_Label, 4, 1, 1, 2);
    gridLayout->setRowStretch(0, 10);
    gridLayout->setRowStretch(5, 60);
    gridLayout->setColumnStretch(0, 50);
    gridLayout->setColumnStretch(5, 50);
    gridLayout->setContentsMargins(24, 0, 24, 0);
    gridLayout->setSpacing(20);

    // The confirm field still exists on the other two pages and setParam clears it, but only the
    // Add branch of runOnStore reads it.
    if (m_mode != Mode::Add) {
        confirm_Label->hide();
        confirm_LineEdit->hide();
    }

    // The buttons are children of the page but are not added to the grid, so the layout never
    // moves them.
    return_Button = PageFrame::addButton(this, tr("返回"), QStringLiteral("return_Button"));
    enter_Button = PageFrame::addButton(this, tr("确定"), QStringLiteral("enter_Button"));
    PageFrame::placeButtonRow({return_Button, enter_Button}, 417, ServicePage::kButtonGap);

    connect(return_Button, &IconPushButton::clicked, this, &ServeMenuCUChildWidget::return_Button_Clicked);
    connect(enter_Button, &IconPushButton::clicked, this, &ServeMenuCUChildWidget::enter_Button_Clicked);
}

void ServeMenuCUChildWidget::setParam()
{
    // The fields are emptied on every opening, so texts typed before a refusal do not carry over
    // to the next visit.
    name_LineEdit->clear();
    pass_LineEdit->clear();
    confirm_LineEdit->clear();
}

void ServeMenuCUChildWidget::return_Button_Clicked()
{
    emit interfasceSwitcher(Page_Users);
}

// User::instance() without an argument returns the store that ServeMenuCUWidget created. Each mode
// calls one operation, and its return value is passed back unchanged for enter_Button_Clicked to
// read.
int ServeMenuCUChildWidget::runOnStore() const
{
    User *store = User::instance();
    switch (m_mode) {
    case Mode::Add:
        return store->addUser(name_LineEdit->text(), pass_LineEdit->text(), confirm_LineEdit->text());
    case Mode::Delete:
        return store->deleteUser(name_LineEdit->text(), pass_LineEdit->text());
    case Mode::DeleteAll:
        return store->deleteAll(name_LineEdit->text(), pass_LineEdit->text());
    }
    // Reached only if m_mode held a value outside the enum, which modeOf never produces.
    return User::Ok;
}

// Example: on the delete page the store returns NoSuchName. The loop finds {Delete, NoSuchName},
// and the box titled "删除用户" (kTitles[1]) says "用户不存在". Nothing here clears the fields, so the user
// can correct them and tap again.
void ServeMenuCUChildWidget::enter_Button_Clicked()
{
    const int result = runOnStore();
    if (result == User::Ok) {
        emit interfasceSwitcher(Page_Users);
        return;
    }
    QString text;
    for (const Refusal &refusal : kRefusals) {
        if (refusal.mode == m_mode && refusal.result == result)
            text = tr(refusal.text);
    }
    MessageBox::warning(this, tr(kTitles[int(m_mode)]), text, QDialogButtonBox::Ok, QDialogButtonBox::Ok);
}
