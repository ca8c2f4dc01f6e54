/*
 * Builds and runs the screen-unlock login form. The constructor lays the fields, boxes and buttons
 * in a grid on a centred group box and wires their signals. loadUser() refills the form from the
 * User store before each show. login_Button_Clicked passes the entered account and password to
 * User::login and turns its result code into a message on the page and on the status line; on
 * success it records whether to remember the account, hides the form and emits loginOk().
 */
#include "service/UserLoginWidget.h"

#include "widgets/IconPushButton.h"
#include "widgets/VirLineEdit.h"
#include "service/User.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include <utility>

namespace {

// The image folder from which both buttons' pictures are built.
const QString kButtonImages = QStringLiteral(":/icon/") + QStringLiteral("image_Default");

void setColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::All, role, colour);
    widget->setPalette(palette);
}

// Creates a widget from the forwarded constructor arguments and sets its object name, so each
// child carries the name given at its creation.
template<typename T, typename... Args>
T *named(const char *name, Args &&...args)
{
    T *widget = new T(std::forward<Args>(args)...);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

UserLoginWidget::UserLoginWidget(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(800, 235);
    setFocusPolicy(Qt::ClickFocus);
    setColour(this, QPalette::Window, QColor(204, 204, 204));
    setAutoFillBackground(true);

    login_GroupBox = named<QGroupBox>("login_GroupBox", tr("用户登录"), this);
    login_GroupBox->setFixedSize(400, 230);
    login_GroupBox->setAutoFillBackground(true);
    login_GroupBox->setStyleSheet(
        QStringLiteral("QGroupBox{border: 1px solid gray;border-radius:5px;margin-top:12px;"
                       "border-color:rgb(")
        + QStringLiteral("128,128,128")
        + QStringLiteral(")}QGroupBox:title{subcontrol-origin: margin;left: 10px;color:rgb(")
        + QStringLiteral("0,0,0") + QStringLiteral(")}"));

    user_Label = named<QLabel>("user_Label", tr("账号"), login_GroupBox);
    user_LineEdit = named<VirLineEdit>("user_LineEdit", login_GroupBox, 1);
    user_LineEdit->setFixedSize(240, 30);
    pass_Label = named<QLabel>("pass_Label", tr("密码"), login_GroupBox);
    pass_LineEdit = named<VirLineEdit>("pass_LineEdit", login_GroupBox, 1);
    pass_LineEdit->setFixedSize(240, 30);
    pass_LineEdit->setEchoMode(QLineEdit::Password);
    remUser_CheckBox = named<QCheckBox>("remUser_CheckBox", tr("记住账号"), login_GroupBox);
    remPass_CheckBox = named<QCheckBox>("remPass_CheckBox", tr("记住密码"), login_GroupBox);
    // Disabled from the start and kept so by loadUser() and remUser_CheckBox_Clicked, since no
    // password is remembered.
    remPass_CheckBox->setEnabled(false);

    const auto makeButton = [this](const char *name, const QString &text) {
        auto *button = named<IconPushButton>(name, text, login_GroupBox);
        button->setPressImage(kButtonImages + QStringLiteral("/button/loginButton_Press.bmp"));
        button->setReleaseImage(kButtonImages + QStringLiteral("/button/loginButton_Release.bmp"));
        button->showReleaseImage();
        return button;
    };
    cancel_Button = makeButton("cancel_Button", tr("取消"));
    login_Button = makeButton("login_Button", tr("登录"));

    msg_Label = named<QLabel>("msg_Label", QString(), login_GroupBox);
    setColour(msg_Label, QPalette::WindowText, Qt::red);

    form_Layout = new QGridLayout(login_GroupBox);
    form_Layout->addWidget(user_Label, 1, 1);
    form_Layout->addWidget(user_LineEdit, 1, 2, 1, 2);
    form_Layout->addWidget(pass_Label, 2, 1);
    form_Layout->addWidget(pass_LineEdit, 2, 2, 1, 2);
    form_Layout->addWidget(remUser_CheckBox, 3, 2);
    form_Layout->addWidget(remPass_CheckBox, 3, 3, Qt::AlignRight);
    form_Layout->addWidget(login_Button, 4, 2);
    form_Layout->addWidget(cancel_Button, 4, 3, Qt::AlignRight);
    form_Layout->addWidget(msg_Label, 6, 0, 1, 4);
    // Rows 0, 5 and 7 and columns 0 and 5 hold no widget; their stretch pushes the form down and
    // centres it across the box. Row 6 carries the message across columns 0 to 3.
    form_Layout->setRowStretch(0, 20);
    form_Layout->setRowStretch(5, 5);
    form_Layout->setRowStretch(7, 5);
    form_Layout->setColumnStretch(0, 10);
    form_Layout->setColumnStretch(5, 10);
    form_Layout->setContentsMargins(0, 0, 0, 0);
    form_Layout->setSpacing(10);

    // No margins: with the style's, the 230-pixel box would not fit the
    // 235-pixel page and lose its lower edge.
    page_Layout = new QGridLayout(this);
    page_Layout->setContentsMargins(0, 0, 0, 0);
    page_Layout->addWidget(login_GroupBox, 0, 0, Qt::AlignCenter);

    connect(user_LineEdit, &VirLineEdit::virEnter, this, &UserLoginWidget::user_LineEdit_virEnter);
    connect(pass_LineEdit, &VirLineEdit::virEnter, this, &UserLoginWidget::pass_LineEdit_virEnter);
    connect(remUser_CheckBox, &QCheckBox::clicked, this, &UserLoginWidget::remUser_CheckBox_Clicked);
    connect(cancel_Button, &IconPushButton::clicked, this, &UserLoginWidget::cancel_Button_Clicked);
    connect(login_Button, &IconPushButton::clicked, this, &UserLoginWidget::login_Button_Clicked);
}

UserLoginWidget::~UserLoginWidget()
{
    // A field that has the focus confirms its entry (virEnter()) when the
    // window goes, which happens after this part of the page is gone.
    disconnect(user_LineEdit, nullptr, this, nullptr);
    disconnect(pass_LineEdit, nullptr, this, nullptr);
}

void UserLoginWidget::loadUser()
{
    const User *store = User::instance();
    // With the switch on, the remembered account is shown even when it is empty, as after that
    // account was deleted.
    if (store->rememberUser()) {
        remUser_CheckBox->setChecked(true);
        user_LineEdit->setText(store->rememberedUser());
    } else {
        remUser_CheckBox->setChecked(false);
        user_LineEdit->clear();
    }
    // No password is remembered, whatever the store's switch says.
    remPass_CheckBox->setChecked(false);
    remPass_CheckBox->setEnabled(false);
    pass_LineEdit->clear();
}

void UserLoginWidget::user_LineEdit_virEnter()
{
    msg_Label->clear();
}

void UserLoginWidget::pass_LineEdit_virEnter()
{
    msg_Label->clear();
}

void UserLoginWidget::remUser_CheckBox_Clicked()
{
    // The password box stays off whether or not the account is remembered.
    remPass_CheckBox->setChecked(false);
    remPass_CheckBox->setEnabled(false);
}

void UserLoginWidget::cancel_Button_Clicked()
{
    // Hides without touching the store or the fields; loadUser() resets them before the next show.
    hide();
}

void UserLoginWidget::login_Button_Clicked()
{
    User *store = User::instance();
    const QString account = user_LineEdit->text();
    // login tests the name first, so an empty account with an empty password reports "请输入用户名", not
    // the password message.
    const int result = store->login(account, pass_LineEdit->text());

    QString status;
    QString message;
    switch (result) {
    case User::Ok:
        break;
    case User::NoSuchName:
        status = tr("用户不存在");
        message = tr("用户不存在,请重新输入");
        break;
    case User::NameEmpty:
        status = tr("请输入用户名");
        message = tr("请输入用户名");
        break;
    case User::PasswordEmpty:
        status = tr("请输入密码");
        message = tr("请输入密码");
        break;
    // Of login's codes, only PasswordWrong reaches here, so a wrong password gives the mismatch
    // message.
    default:
        status = tr("用户名密码不匹配");
        message = tr("用户名密码不匹配，请重新输入");
        break;
    }
    // The status line and the red label get their own wording for the same failure; the form stays
    // shown with the fields as typed.
    if (result != User::Ok) {
        emit signalSMS(status);
        msg_Label->setText(message);
        return;
    }

    emit signalSMS(tr("用户:") + account + tr("已登录"));
    // With the box unticked, only the switch turns off and the previous remembered name stays in
    // the store; loadUser() then shows an empty account.
    store->setRememberUser(remUser_CheckBox->isChecked());
    if (remUser_CheckBox->isChecked())
        store->setRememberedUser(account);
    store->setRememberPassword(false);
    hide();
    emit loginOk();
}
