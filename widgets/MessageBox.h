#ifndef MESSAGEBOX_H
#define MESSAGEBOX_H

#include <QDialog>
#include <QDialogButtonBox>

class QAbstractButton;
class QGridLayout;
class QLabel;
class QPushButton;
class QScrollArea;

// The program's question and notice box: 400 x 200, frameless, with a grey
// title bar (icon and title), the message and a row of standard buttons
// captioned "是", "否", "确定" and "取消". A longer message wraps and the box
// grows to hold it: taller first, wider once it would be taller than the
// screen (a list, a message of more than three lines of its own, also
// while one of its lines breaks), never beyond the screen nor the
// program's 800 x 480 window; a message that does not fit even then
// scrolls, its buttons staying in the box, whatever it lists. The static functions show a box modally and
// return the standard button that closed it, or 0 when it was closed
// without one (Escape).
//
// The message is shown as plain text and no link in it can be opened: boxes
// show names that come from the printer and from files.
class MessageBox : public QDialog
{
    Q_OBJECT
public:
    // Which static function asked.
    enum class Kind { Information, Critical, Question, Warning, QuestionCheck };

    // What a static function was asked to show.
    struct Request
    {
        Kind kind;
        QString title;
        QString text;
        QString iconPath;
        QDialogButtonBox::StandardButtons buttons;
        QDialogButtonBox::StandardButton defaultButton;
    };

    // Sees every box a static function shows, just before its modal loop
    // starts. Tests install one to answer boxes from inside the loop; the
    // program installs none.
    class Observer
    {
    public:
        virtual ~Observer() = default;
        virtual void aboutToShow(MessageBox *box, const Request &request) = 0;
    };
    // The observer in force (none: nullptr), replacing any earlier one.
    static void setObserver(Observer *observer);
    // How many boxes the static functions have shown so far: a step that
    // showed one (a refusal) can be told from one that did not.
    static int shownCount() { return s_shown; }

    MessageBox(QWidget *parent, const QString &title, const QString &text,
               QDialogButtonBox::StandardButtons buttons,
               QDialogButtonBox::StandardButton defaultButton);

    static int information(QWidget *parent, const QString &title, const QString &text,
                           QDialogButtonBox::StandardButtons buttons,
                           QDialogButtonBox::StandardButton defaultButton);
    static int critical(QWidget *parent, const QString &title, const QString &text,
                        QDialogButtonBox::StandardButtons buttons,
                        QDialogButtonBox::StandardButton defaultButton);
    static int question(QWidget *parent, const QString &title, const QString &text,
                        QDialogButtonBox::StandardButtons buttons,
                        QDialogButtonBox::StandardButton defaultButton);
    static int warning(QWidget *parent, const QString &title, const QString &text,
                       QDialogButtonBox::StandardButtons buttons,
                       QDialogButtonBox::StandardButton defaultButton);
    // The message as a check box: Yes with the box ticked gives Yes, Yes
    // with it clear gives No, anything else (No included) Cancel.
    static int questionCheck(QWidget *parent, const QString &title, const QString &text,
                             QDialogButtonBox::StandardButtons buttons,
                             QDialogButtonBox::StandardButton defaultButton);

    // The picture at path, scaled into the 35 x 35 title icon.
    void setIconPixmap(const QString &path);
    void setTitle(const QString &title);
    // The message; the box grows to hold it.
    void setText(const QString &text);
    // Puts the widget where the message was (the message is hidden); the
    // box grows to hold it.
    void setContentWidget(QWidget *widget);
    // Only a button of this box becomes the default and takes the focus;
    // anything else changes nothing.
    void setDefaultButton(QPushButton *button);
    void setDefaultButton(QDialogButtonBox::StandardButton button);
    QDialogButtonBox::StandardButton standardButton(QAbstractButton *button) const;
    // The button that closed the box; null until one was clicked.
    QAbstractButton *clickedButton() const;

public slots:
    void onButtonClicked(QAbstractButton *button);

protected:
    void changeEvent(QEvent *event) override;

private:
    static int run(Kind kind, QWidget *parent, const QString &title, const QString &text,
                   QDialogButtonBox::StandardButtons buttons,
                   QDialogButtonBox::StandardButton defaultButton);
    void retranslateButtons();
    // The box's size for its message (or the widget in its place).
    void fitToText();

    QLabel *title_Label = nullptr;
    QLabel *icon_Label = nullptr;
    QLabel *spacer_Label = nullptr; // keeps 64 x 64 free left of the message
    QLabel *text_Label = nullptr;
    QScrollArea *m_textScroll = nullptr; // holds text_Label
    QWidget *m_content = nullptr; // in the message's place, if any
    QGridLayout *gridLayout = nullptr;
    QDialogButtonBox *buttonBox = nullptr;
    QAbstractButton *pressedButton = nullptr;
    QPushButton *defaultButton = nullptr;

    static Observer *s_observer;
    static int s_shown;

    Q_DISABLE_COPY(MessageBox)
};

#endif // MESSAGEBOX_H
