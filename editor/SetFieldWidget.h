#ifndef SETFIELDWIDGET_H
#define SETFIELDWIDGET_H

#include "editor/SetParentTextWidget.h"
#include "widgets/Interface_enum.h"

class ComFieldModule;

// The property panel of a field element: the number of the received field
// it prints (0 to 255), the character cells it reserves, how the text sits
// in them and its character set, with the text settings and position of its
// base. Every change goes into the element at once and redraws it, unless it
// would carry the open message past its bounds (changeHeld()): then the
// control shows the element's value again and a warning says why.
class SetFieldWidget : public SetParentTextWidget
{
    Q_OBJECT
public:
    // The cells an element reserves: what three digits stand for.
    // The largest field number.
    static constexpr int MaxId = 255;

    explicit SetFieldWidget(QWidget *parent = nullptr);

    // The base's, then the id entry "0"; length, character set and
    // alignment keep what they show.
    void clearParam() override;
    // With a field element: the base's, then alignment, length, id and
    // character set from the model. Without one: refuses.
    void setParam() override;
    int panelType() const override;

signals:
    // Nothing in the program asks for it.
    void newFieldModule();
    void interfasceSwitcher(Interface_enum num);

public slots:
    // Item 0 stores align 1 (from the left), item 1 align 2 (from the right).
    void align_ComboBox_Activated(int index);
    // Item 0 "ascii" (one character per cell), item 1 "unicode".
    void charset_ComboBox_Activated(int index);
    // An empty entry first reads "1" (also with no element). The number,
    // every digit typed, held to 1..999 (not a number counts
    // as 0, so as 1), is shown and becomes the element's cell count. No
    // element: the panel is cleared and the warning asks for a column
    // ("请您选择需要编辑的列项。").
    void fieldlen_LineEdit_VirEnter();
    // An empty entry first reads "0" (also with no element); the number,
    // every digit typed, held to 0..MaxId (300 becomes 255, and shows so),
    // becomes the field number.
    void field_id_LineEdit_VirEnter();
    void newField_Button_Clicked();

private:
    QLabel *fieldlen_Label = nullptr;
    VirLineEdit *fieldlen_LineEdit = nullptr;
    QLabel *field_id_Label = nullptr;
    VirLineEdit *field_id_LineEdit = nullptr;
    QLabel *align_Label = nullptr;
    QComboBox *align_ComboBox = nullptr;
    QLabel *charset_Label = nullptr;
    QComboBox *charset_ComboBox = nullptr;

    Q_DISABLE_COPY(SetFieldWidget)
};

#endif // SETFIELDWIDGET_H
