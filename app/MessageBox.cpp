/*
 * Builds a frameless, fixed-size message dialog whose title bar is two grey labels, an icon square
 * and a title, above a grid holding a spacer, the message and the buttons. Each static helper
 * names a Kind and goes through run(), which builds a local box, picks its icon, puts a checkbox
 * in the message's place for QuestionCheck, tells the observer, runs the box modally and turns the
 * pressed button into the returned StandardButton code. A click records the button and ends the
 * dialog; a language change re-captions the buttons.
 */
#include "app/MessageBox.h"

#include "app/PictureTable.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

// One observer for all boxes; while it is null, run() shows boxes without telling anyone.
MessageBox::Observer *MessageBox::s_observer = nullptr;

namespace {

const QString kImageSet = QStringLiteral("image_Default");
const QString kBoxStyle = QStringLiteral("QDialog {background-color:rgb(") + QStringLiteral("240,240,240")
    + QStringLiteral("); border: 3px solid #8E8E8E;border-radius:5px;}QLabel {color:rgb(")
    + QStringLiteral("0,0,0") + QStringLiteral(");}");
const QString kTitleBarStyle = QStringLiteral("background-color: rgb(180, 180, 180);");
const QSize kBoxSize(400, 200);
const QSize kButtonSize(100, 40);
const int kTitleBarHeight = 35;

QString iconPathOf(MessageBox::Kind kind)
{
    const QString folder = QStringLiteral(":/icon/") + kImageSet;
    switch (kind) {
    case MessageBox::Kind::Information:
        return folder + QStringLiteral("/info.png");
    case MessageBox::Kind::Critical:
        return folder + QStringLiteral("/crit.png");
    case MessageBox::Kind::Warning:
        return folder + QStringLiteral("/warn.png");
    case MessageBox::Kind::Question:
    case MessageBox::Kind::QuestionCheck:
        break;
    }
    return folder + QStringLiteral("/quest.png");
}

} // namespace

void MessageBox::setObserver(Observer *observer)
{
    s_observer = observer;
}

MessageBox::MessageBox(QWidget *parent, const QString &title, const QString &text,
                       QDialogButtonBox::StandardButtons buttons,
                       QDialogButtonBox::StandardButton defaultButton)
    : QDialog(parent)
{
    // Without the system frame, the title and icon labels below stand in for a title bar.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setStyleSheet(kBoxStyle);
    setFixedSize(kBoxSize);

    buttonBox = new QDialogButtonBox(buttons, this);
    const QList<QAbstractButton *> boxButtons = buttonBox->buttons();
    for (QAbstractButton *button : boxButtons)
        button->setFixedSize(kButtonSize);
    // A default that is not among buttons finds no button and is ignored.
    setDefaultButton(defaultButton);
    if (QPushButton *yes = buttonBox->button(QDialogButtonBox::Yes))
        yes->setObjectName(QStringLiteral("blueButton"));

    title_Label = new QLabel(title, this);
    title_Label->move(38, 3);
    title_Label->setStyleSheet(kTitleBarStyle);
    // Starting at x 38, just past the icon square at 3 to 38, the title runs 400 - 41 = 359 pixels
    // to x 397, inside the 3-pixel border.
    title_Label->setFixedSize(width() - 41, kTitleBarHeight);

    icon_Label = new QLabel(this);
    icon_Label->move(3, 3);
    icon_Label->setFixedSize(kTitleBarHeight, kTitleBarHeight);
    icon_Label->setScaledContents(true);
    icon_Label->setStyleSheet(kTitleBarStyle);

    // Takes the left column across both text rows, so the message starts 64 pixels plus spacing in
    // from the margin.
    spacer_Label = new QLabel(this);
    spacer_Label->setFixedSize(64, 64);
    spacer_Label->setScaledContents(true);

    // Plain text, and no link is ever opened: the message may carry names
    // from the printer or from files, which must not turn into links.
    text_Label = new QLabel(this);
    text_Label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    text_Label->setObjectName(QStringLiteral("whiteLabel"));
    text_Label->setTextFormat(Qt::PlainText);
    text_Label->setOpenExternalLinks(false);
    text_Label->setText(text);

    gridLayout = new QGridLayout(this);
    gridLayout->addWidget(spacer_Label, 0, 0, 2, 1);
    gridLayout->addWidget(text_Label, 0, 1, 2, 1);
    // Rows 0 and 1 hold the spacer and the message side by side; row 2 carries the buttons across
    // both columns.
    gridLayout->addWidget(buttonBox, 2, 0, 1, 2);
    // No constraint, so the layout never tries to resize the fixed-size dialog to fit its
    // contents.
    gridLayout->setSizeConstraint(QLayout::SetNoConstraint);
    gridLayout->setHorizontalSpacing(10);
    gridLayout->setVerticalSpacing(10);
    // The top margin keeps the title bar free.
    gridLayout->setContentsMargins(10, 45, 10, 10);

    retranslateButtons();
    connect(buttonBox, &QDialogButtonBox::clicked, this, &MessageBox::onButtonClicked);
}

int MessageBox::information(QWidget *parent, const QString &title, const QString &text,
                            QDialogButtonBox::StandardButtons buttons,
                            QDialogButtonBox::StandardButton defaultButton)
{
    return run(Kind::Information, parent, title, text, buttons, defaultButton);
}

int MessageBox::critical(QWidget *parent, const QString &title, const QString &text,
                         QDialogButtonBox::StandardButtons buttons,
                         QDialogButtonBox::StandardButton defaultButton)
{
    return run(Kind::Critical, parent, title, text, buttons, defaultButton);
}

int MessageBox::question(QWidget *parent, const QString &title, const QString &text,
                         QDialogButtonBox::StandardButtons buttons,
                         QDialogButtonBox::StandardButton defaultButton)
{
    return run(Kind::Question, parent, title, text, buttons, defaultButton);
}

int MessageBox::warning(QWidget *parent, const QString &title, const QString &text,
                        QDialogButtonBox::StandardButtons buttons,
                        QDialogButtonBox::StandardButton defaultButton)
{
    return run(Kind::Warning, parent, title, text, buttons, defaultButton);
}

int MessageBox::questionCheck(QWidget *parent, const QString &title, const QString &text,
                              QDialogButtonBox::StandardButtons buttons,
                              QDialogButtonBox::StandardButton defaultButton)
{
    return run(Kind::QuestionCheck, parent, title, text, buttons, defaultButton);
}

// The box lives on the stack and is gone when run() returns; only the button's code and the
// checkbox state leave it.
int MessageBox::run(Kind kind, QWidget *parent, const QString &title, const QString &text,
                    QDialogButtonBox::StandardButtons buttons,
                    QDialogButtonBox::StandardButton defaultButton)
{
    MessageBox box(parent, title, text, buttons, defaultButton);
    const QString iconPath = iconPathOf(kind);
    box.setIconPixmap(iconPath);
    QCheckBox *check = nullptr;
    if (kind == Kind::QuestionCheck) {
        // The text as it is: '&' would otherwise mark a shortcut key.
        check = new QCheckBox(QString(text).replace(QLatin1Char('&'), QStringLiteral("&&")), &box);
        // The checkbox takes the message's cell and the message label is hidden.
        box.setContentWidget(check);
    }
    // The observer hears of the box once it is complete and before exec() shows it.
    if (s_observer)
        s_observer->aboutToShow(&box, {kind, title, text, iconPath, buttons, defaultButton});
    box.exec();

    // Read from the button recorded by onButtonClicked(), not from the result of exec().
    const QDialogButtonBox::StandardButton pressed = box.standardButton(box.pressedButton);
    if (!check)
        return pressed;
    // For QuestionCheck the tick turns Yes into Yes or No, and every other button gives Cancel:
    // ticked and Yes gives Yes, unticked and Yes gives No, a press on No gives Cancel.
    if (pressed == QDialogButtonBox::Yes)
        return check->isChecked() ? QDialogButtonBox::Yes : QDialogButtonBox::No;
    return QDialogButtonBox::Cancel;
}

void MessageBox::setIconPixmap(const QString &path)
{
    icon_Label->setPixmap(PictureTable::picture(path));
}

void MessageBox::setTitle(const QString &title)
{
    title_Label->setText(title);
}

void MessageBox::setText(const QString &text)
{
    text_Label->setText(text);
}

// The hidden text label stays in its cell and takes no space, so the widget fills the cell alone.
void MessageBox::setContentWidget(QWidget *widget)
{
    text_Label->hide();
    gridLayout->addWidget(widget, 0, 1, 2, 1);
}

void MessageBox::setDefaultButton(QPushButton *button)
{
    // Null and buttons of another box are ignored and leave the earlier default as it was.
    if (!button || !buttonBox->buttons().contains(button))
        return;
    defaultButton = button;
    button->setDefault(true);
    button->setFocus(Qt::OtherFocusReason);
}

void MessageBox::setDefaultButton(QDialogButtonBox::StandardButton button)
{
    setDefaultButton(buttonBox->button(button));
}

QDialogButtonBox::StandardButton MessageBox::standardButton(QAbstractButton *button) const
{
    return buttonBox->standardButton(button);
}

QAbstractButton *MessageBox::clickedButton() const
{
    return pressedButton;
}

void MessageBox::onButtonClicked(QAbstractButton *button)
{
    pressedButton = button;
    // done() ends exec() with the button's StandardButton value as the dialog's result.
    done(standardButton(button));
}

void MessageBox::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateButtons();
    QDialog::changeEvent(event);
}

// Only those of the four captioned buttons that the box holds are relabelled; any other keeps its
// caption. tr() is called anew each time, so a newly installed translator takes effect.
void MessageBox::retranslateButtons()
{
    const struct
    {
        QDialogButtonBox::StandardButton which;
        QString caption;
    } captions[] = {
        {QDialogButtonBox::Yes, tr("是")},
        {QDialogButtonBox::No, tr("否")},
        {QDialogButtonBox::Ok, tr("确定")},
        {QDialogButtonBox::Cancel, tr("取消")},
    };
    for (const auto &caption : captions) {
        if (QPushButton *button = buttonBox->button(caption.which))
            button->setText(caption.caption);
    }
}
