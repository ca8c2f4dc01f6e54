/*
 * Builds the service password page and decides whether a typed secret opens it. The constructor
 * takes both hash texts from Credentials. It lays out the prompt, field and message in a grid
 * whose stretch rows and columns centre them, and it places the confirm button by hand near the
 * bottom edge. enter_Button_Clicked() checks the field against the two hashes and hides the page
 * on a match.
 */
#include "service/ServeLoginWidget.h"

#include "widgets/IconPushButton.h"
#include "widgets/PageFrame.h"
#include "widgets/VirLineEdit.h"
#include "service/Credentials.h"
#include "service/PasswordHash.h"

#include <QGridLayout>
#include <QLabel>

namespace {

// The colour is set for every colour group, so the page keeps it whether it is active, inactive or
// disabled.
void setColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::All, role, colour);
    widget->setPalette(palette);
}

} // namespace

ServeLoginWidget::ServeLoginWidget(MWidget *parent)
    : MWidget(parent)
{
    setFixedSize(800, 422);
    setFocusPolicy(Qt::ClickFocus); // a tap beside the field confirms the entry
    setColour(this, QPalette::Window, QColor(204, 204, 204));
    setAutoFillBackground(true);

    // Made first, so it lies under everything else on the page.
    background_Label = PageFrame::addPanel(this, QStringLiteral("background_Label"));

    // load() falls back to the default hashes for a missing or damaged file, so both fields always
    // hold a hash text.
    const Credentials credentials = Credentials::load();
    servicePassword = credentials.hash(Credentials::Entry::Service);
    accessCode = credentials.hash(Credentials::Entry::AccessCode);

    prompt_Label = new QLabel(this);
    prompt_Label->setObjectName(QStringLiteral("prompt_Label"));
    msg_Label = new QLabel(this);
    msg_Label->setObjectName(QStringLiteral("msg_Label"));
    pass_LineEdit = new VirLineEdit(this, 1);
    pass_LineEdit->setObjectName(QStringLiteral("pass_LineEdit"));
    pass_LineEdit->setEchoMode(QLineEdit::Password);
    pass_LineEdit->setFixedSize(240, 30);

    gridLayout = new QGridLayout(this);
    gridLayout->addWidget(prompt_Label, 2, 1);
    gridLayout->addWidget(pass_LineEdit, 2, 2);
    gridLayout->addWidget(msg_Label, 3, 1, 1, 3);
    gridLayout->setRowStretch(0, 30);
    gridLayout->setRowStretch(4, 60);
    gridLayout->setColumnStretch(0, 50);
    gridLayout->setColumnStretch(4, 50);
    gridLayout->setContentsMargins(24, 0, 24, 0);
    gridLayout->setSpacing(20);

    enter_Button = new IconPushButton(tr("确定"), this);
    enter_Button->setObjectName(QStringLiteral("enter_Button"));
    enter_Button->showReleaseImage();
    // 418 less the button's height puts the button's bottom edge 4 pixels above the page's
    // 422-pixel bottom.
    enter_Button->move(53, 418 - enter_Button->height());
    connect(enter_Button, &IconPushButton::clicked, this, &ServeLoginWidget::enter_Button_Clicked);

    resetLogin();
}

void ServeLoginWidget::resetLogin()
{
    prompt_Label->setText(tr("请输入服务密码"));
    prompt_Label->show();
    pass_LineEdit->show();
    msg_Label->show();
    msg_Label->clear();
}

void ServeLoginWidget::enter_Button_Clicked()
{
    // The service hash is tried with the lower-case form, so "ABC" and "abc" both pass; the access
    // code is tried as typed. Each check runs a full PBKDF2 derivation, so a refused entry costs
    // up to two.
    const QString text = pass_LineEdit->text();
    // An empty field matches no secret; it is refused without a derivation.
    const bool accepted = !text.isEmpty()
        && (PasswordHash::matches(text.toLower(), servicePassword)
            || PasswordHash::matches(text, accessCode));
    if (accepted) {
        msg_Label->clear();
        hide();
    } else {
        msg_Label->setText(tr("密码错误，请重新输入。"));
    }
    pass_LineEdit->clear();
}
