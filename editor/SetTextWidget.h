#ifndef SETTEXTWIDGET_H
#define SETTEXTWIDGET_H

#include "editor/SetParentTextWidget.h"

#include <QStringList>

class ComTextModule;

// The property panel of a fixed-text element: the text itself, at most 64
// UTF-16 units as typed, a choice of common texts to append, and the text
// settings and position of its base. Every keystroke goes into the element
// at once.
class SetTextWidget : public SetParentTextWidget
{
    Q_OBJECT
public:
    // The most UTF-16 units typing leaves in the text.
    static constexpr int MaxTextUnits = 64;

    explicit SetTextWidget(QWidget *parent = nullptr);

    // The base's, then an empty text entry.
    void clearParam() override;
    // The base's, then the element's text in the entry.
    void setParam() override;
    int panelType() const override;

    // Refills the common-text choice: an empty first item, then the texts
    // in order.
    void fillCommonTexts(const QStringList &texts);

    // text cut to its first `units` UTF-16 units, one less when the last of
    // them would be the first half of a surrogate pair, so that no half
    // character is left.
    static QString cutText(const QString &text, int units);

public slots:
    // Typed text (or text from the external keyboard): longer than 64
    // units, it is cut, shown cut and the status line says so; then the
    // element takes it and is drawn. A text that a message's text could
    // not be (TextMarks: too many combining marks or characters that show
    // nothing on a character, or too long), or that would carry the open
    // message past its bounds (all its strings together too long, its
    // elements too large), is not taken: the entry shows the element's
    // text again and the status line says why (the text goes in at every
    // key: a box would stand in the way of each).
    void content_LineEdit_textEdited(const QString &textStr);
    // Appends the chosen common text to the element's text as it is (no
    // separator, no length limit) and turns back to the empty first item,
    // which itself changes nothing. Refused as typed text is when the
    // result stacks too many marks; one the message cannot take, by a
    // warning with the reason.
    void common_ComboBox_Activated(int index);
    // The hidden button's toggle of the direction and position controls.
    void other_Button_Clicked();

protected:
    QLabel *content_Label = nullptr;
    VirLineEdit *content_LineEdit = nullptr;
    QLabel *common_Label = nullptr;
    QComboBox *common_ComboBox = nullptr;
    IconPushButton *other_Button = nullptr;

private:
    // Whether text is refused for its stacked marks; if so the entry shows
    // m's text again and the status line says why.
    bool refuseMarks(const ComTextModule &m, const QString &text);
    // Gives the element text when the open message takes it
    // (changeHeld()); otherwise the entry shows m's text again and the
    // panel says why, as refusal says: false.
    bool takeText(const ComTextModule &m, const QString &text, Refusal refusal);

    bool m_otherShown = false;

    Q_DISABLE_COPY(SetTextWidget)
};

#endif // SETTEXTWIDGET_H
