#include "widgets/MessageBox.h"

#include "widgets/PictureTable.h"
#include "widgets/WrappingLabel.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

MessageBox::Observer *MessageBox::s_observer = nullptr;
int MessageBox::s_shown = 0;

namespace {

const QString kImageSet = QStringLiteral("image_Default");
const QString kBoxStyle = QStringLiteral("QDialog {background-color:rgb(") + QStringLiteral("240,240,240")
    + QStringLiteral("); border: 3px solid #8E8E8E;border-radius:5px;}QLabel {color:rgb(")
    + QStringLiteral("0,0,0") + QStringLiteral(");}");
const QString kTitleBarStyle = QStringLiteral("background-color: rgb(180, 180, 180);");
// The smallest box; it grows to hold a longer message.
const QSize kBoxSize(400, 200);
const QSize kButtonSize(100, 40);
const int kTitleBarHeight = 35;
// Around the message: the grid's margins (the top one keeps the title bar
// free), the 64 pixels kept free left of it, the spacing and the buttons.
const int kMarginLeft = 10;
const int kMarginTop = 45;
const int kMarginRight = 10;
const int kMarginBottom = 10;
const int kSpacerSide = 64;
const int kSpacing = 10;
const int kAroundWidth = kMarginLeft + kSpacerSide + kSpacing + kMarginRight;
const int kAroundHeight = kMarginTop + kSpacing + 40 + kMarginBottom;
// A box too tall for the screen widens by this much at a time.
const int kWidthStep = 40;
// The program's window: no box is larger, whatever it lists; a message
// that does not fit scrolls.
const QSize kWindowSize(800, 480);
// The scroll bar of a message too long for the box, wide enough for a
// finger, as the program's lists have it.
const int kScrollBarWidth = 30;
// A message of more line breaks of its own than this is a list.
const int kListLines = 3;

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
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setStyleSheet(kBoxStyle);
    setFixedSize(kBoxSize);

    buttonBox = new QDialogButtonBox(buttons, this);
    const QList<QAbstractButton *> boxButtons = buttonBox->buttons();
    for (QAbstractButton *button : boxButtons)
        button->setFixedSize(kButtonSize);
    setDefaultButton(defaultButton);
    if (QPushButton *yes = buttonBox->button(QDialogButtonBox::Yes))
        yes->setObjectName(QStringLiteral("blueButton"));

    title_Label = new QLabel(title, this);
    title_Label->move(38, 3);
    title_Label->setStyleSheet(kTitleBarStyle);
    title_Label->setFixedSize(width() - 41, kTitleBarHeight);

    icon_Label = new QLabel(this);
    icon_Label->move(3, 3);
    icon_Label->setFixedSize(kTitleBarHeight, kTitleBarHeight);
    icon_Label->setScaledContents(true);
    icon_Label->setStyleSheet(kTitleBarStyle);

    spacer_Label = new QLabel(this);
    spacer_Label->setFixedSize(kSpacerSide, kSpacerSide);
    spacer_Label->setScaledContents(true);

    // Plain text, and no link is ever opened: the message may carry names
    // from the printer or from files, which must not turn into links. Long
    // messages, paths among them, wrap.
    text_Label = new WrappingLabel;
    text_Label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    text_Label->setObjectName(QStringLiteral("whiteLabel"));
    text_Label->setTextFormat(Qt::PlainText);
    text_Label->setOpenExternalLinks(false);
    text_Label->setText(text);
    // The message scrolls where the box, as large as the window, cannot
    // hold it: a list of files, a long reason.
    m_textScroll = new QScrollArea(this);
    m_textScroll->setObjectName(QStringLiteral("messageScroll"));
    m_textScroll->setFrameShape(QFrame::NoFrame);
    m_textScroll->setWidgetResizable(true);
    m_textScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_textScroll->verticalScrollBar()->setStyleSheet(
        QStringLiteral("QScrollBar:vertical {width: %1px;}").arg(kScrollBarWidth));
    // Its width is the scroll area's, whatever its longest word (a path
    // breaks inside); its height what its lines take there.
    QSizePolicy wraps(QSizePolicy::Ignored, QSizePolicy::Ignored);
    wraps.setHeightForWidth(true);
    text_Label->setSizePolicy(wraps);
    m_textScroll->setWidget(text_Label);
    // The box's own grey behind the message.
    m_textScroll->setStyleSheet(QStringLiteral("QScrollArea {background: transparent;}"));
    m_textScroll->viewport()->setAutoFillBackground(false);
    text_Label->setAutoFillBackground(false);

    gridLayout = new QGridLayout(this);
    gridLayout->addWidget(spacer_Label, 0, 0, 2, 1);
    gridLayout->addWidget(m_textScroll, 0, 1, 2, 1);
    gridLayout->addWidget(buttonBox, 2, 0, 1, 2);
    gridLayout->setSizeConstraint(QLayout::SetNoConstraint);
    gridLayout->setHorizontalSpacing(kSpacing);
    gridLayout->setVerticalSpacing(kSpacing);
    gridLayout->setContentsMargins(kMarginLeft, kMarginTop, kMarginRight, kMarginBottom);

    retranslateButtons();
    fitToText();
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
        box.setContentWidget(check);
    }
    ++s_shown;
    if (s_observer)
        s_observer->aboutToShow(&box, {kind, title, text, iconPath, buttons, defaultButton});
    box.exec();

    const QDialogButtonBox::StandardButton pressed = box.standardButton(box.pressedButton);
    if (!check)
        return pressed;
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
    fitToText();
}

void MessageBox::setContentWidget(QWidget *widget)
{
    m_textScroll->hide();
    m_content = widget;
    gridLayout->addWidget(widget, 0, 1, 2, 1);
    fitToText();
}

void MessageBox::fitToText()
{
    // The screen the box opens on: its parent's, else the primary one; and
    // never beyond the program's window.
    const QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    const QSize most = screen ? screen->availableGeometry().size().boundedTo(kWindowSize) : kWindowSize;
    const auto needed = [this](int width, int scrollBar) {
        const int inside = width - kAroundWidth - scrollBar;
        QSize content = m_content ? m_content->sizeHint() : WrappingLabel::textSize(text_Label->text(), text_Label->font(), inside);
        return QSize(std::max(width, content.width() + scrollBar + kAroundWidth),
                     std::max(kBoxSize.height(), kAroundHeight + std::max(kSpacerSide, content.height())));
    };
    // A list (a message of more lines of its own than kListLines: files,
    // say) reads best a line to an entry: it widens while one of its lines
    // breaks.
    const QString text = text_Label->text();
    const bool list = !m_content && text.count(QLatin1Char('\n')) >= kListLines;
    const int listHeight = list ? WrappingLabel::textSize(text, text_Label->font(), QWIDGETSIZE_MAX).height() : 0;
    const auto breaksLines = [&](int width) {
        return list && WrappingLabel::textSize(text, text_Label->font(), width - kAroundWidth).height() > listHeight;
    };
    // As narrow as the message allows, wider while it is too tall for the
    // screen (or a list's line breaks); never beyond the screen.
    int width = kBoxSize.width();
    QSize size = needed(width, 0);
    while ((size.height() > most.height() || breaksLines(width)) && width < most.width()) {
        width = std::min(width + kWidthStep, most.width());
        size = needed(width, 0);
    }
    // Still too tall at the widest: as large as it may be, the message
    // scrolling beside its scroll bar. Decided here, once: the scroll area
    // left to itself keeps a bar it showed while the box was laid out.
    const bool scrolls = size.height() > most.height() && !m_content;
    if (scrolls)
        size = QSize(most.width(), needed(most.width(), kScrollBarWidth).height());
    m_textScroll->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    size = size.boundedTo(most).expandedTo(kBoxSize.boundedTo(most));
    setFixedSize(size);
    title_Label->setFixedSize(size.width() - 41, kTitleBarHeight);
}

void MessageBox::setDefaultButton(QPushButton *button)
{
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
    done(standardButton(button));
}

void MessageBox::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateButtons();
    QDialog::changeEvent(event);
}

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
