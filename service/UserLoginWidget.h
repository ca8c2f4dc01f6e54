#ifndef USERLOGINWIDGET_H
#define USERLOGINWIDGET_H

#include <QWidget>

class IconPushButton;
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class VirLineEdit;

// The login form that unlocks the screen when unlocking needs a login: an
// account and a password checked by User::login. The home page fills it with
// loadUser() before each show(); it hides itself on "取消" and on a
// successful login, which it announces with loginOk().
//
// The account can be remembered ("记住账号"); the password never is: the
// box "记住密码" stays unticked and disabled, and a login always clears the
// store's remember-password switch.
class UserLoginWidget : public QWidget
{
    Q_OBJECT
public:
    explicit UserLoginWidget(QWidget *parent = nullptr);
    ~UserLoginWidget() override;

    // Fills the form from the account store: the remembered account when
    // "记住账号" is on, an empty account otherwise; the password field empty.
    // The page's message stays.
    void loadUser();

signals:
    // After a successful login, once the page has hidden itself.
    void loginOk();
    // The result of each press of "登录", for the status line.
    void signalSMS(QString text);

public slots:
    // Either field was edited: the page's message goes.
    void user_LineEdit_virEnter();
    void pass_LineEdit_virEnter();
    void remUser_CheckBox_Clicked();
    void cancel_Button_Clicked();
    void login_Button_Clicked();

private:
    QGroupBox *login_GroupBox = nullptr;
    QLabel *user_Label = nullptr;
    VirLineEdit *user_LineEdit = nullptr;
    QLabel *pass_Label = nullptr;
    VirLineEdit *pass_LineEdit = nullptr;
    QCheckBox *remUser_CheckBox = nullptr;
    QCheckBox *remPass_CheckBox = nullptr;
    IconPushButton *cancel_Button = nullptr;
    IconPushButton *login_Button = nullptr;
    QLabel *msg_Label = nullptr; // red
    QGridLayout *form_Layout = nullptr; // on login_GroupBox
    QGridLayout *page_Layout = nullptr; // centres login_GroupBox

    Q_DISABLE_COPY(UserLoginWidget)
};

#endif // USERLOGINWIDGET_H
