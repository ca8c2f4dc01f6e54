#ifndef SETRANDOMWIDGET_H
#define SETRANDOMWIDGET_H

#include "editor/SetParentTextWidget.h"

class ComRandomModule;

// The property panel of a random-number element: its minimum and maximum,
// leading zeros, the number base, and the text settings and position of
// its base. Each entry is checked against the other entry's current text,
// confirmed or not (the element's value where that text is no number, an
// int's end for a number beyond one). Each takes every digit typed; a number
// beyond an int is held at its end when the entry is finished, which the
// entry shows. A confirmed entry that is empty or no whole number is refused
// with a box naming it ("最大值必须是整数"): the element keeps its value and
// the entry shows it again. So does a value that would carry the open
// message past its bounds (changeHeld()), a warning saying why.
class SetRandomWidget : public SetParentTextWidget
{
    Q_OBJECT
public:
    explicit SetRandomWidget(QWidget *parent = nullptr);

    // The base's, then leading zeros "是"; both entries and the base
    // selector stay as they are.
    void clearParam() override;
    // The base's, then minimum, maximum, leading zeros and the base selector
    // refilled from the current custom bases.
    void setParam() override;
    int panelType() const override;

public slots:
    // A minimum below 0 or above the maximum entry's number becomes 0; the
    // element takes it and is drawn, and the entry shows it. A text that
    // does not read is refused (see above).
    void mini_LineEdit_VirEnter();
    // A maximum below the minimum entry's number becomes that number; as above.
    void max_LineEdit_VirEnter();
    void isCompen0_ComboBox_Activated(int index);
    // "DEC" or a custom base of the current list (see NumberBaseChoice); the
    // element is resized and drawn, also when nothing changed.
    void base_ComboBox_Activated(int index);

protected:
    QLabel *mini_Label = nullptr;
    VirLineEdit *mini_LineEdit = nullptr;
    QLabel *max_Label = nullptr;
    VirLineEdit *max_LineEdit = nullptr;
    QLabel *isCompen0_Label = nullptr;
    QComboBox *isCompen0_ComboBox = nullptr;
    QLabel *base_Label = nullptr;
    QComboBox *base_ComboBox = nullptr;

private:
    // The confirmed entry's number into *value; for a text that does not
    // read, the entry shows inForce again, a box names field, and false.
    bool readConfirmed(VirLineEdit *edit, const QString &field, int inForce, int *value);
    // The other entry's number, held at an int's end, or inForce where its
    // text is no number.
    static int otherLimit(const VirLineEdit *edit, int inForce);

    Q_DISABLE_COPY(SetRandomWidget)
};

#endif // SETRANDOMWIDGET_H
