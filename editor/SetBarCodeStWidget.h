#ifndef SETBARCODESTWIDGET_H
#define SETBARCODESTWIDGET_H

#include "editor/SetParentTextWidget.h"
#include "widgets/Interface_enum.h"

class ComBarcodeTextModule;

// The property panel of the human-readable text of a barcode part: the
// character cells it reserves, its character set and the prefix shown
// before the part's text, with the text settings and position of its base.
// Every change goes into the element at once and redraws it, unless it
// would carry the open message past its bounds (changeHeld()): then the
// control shows the element's value again and a warning says why.
//
// The five text-format controls are connected once, by the base, to its
// handlers: each use runs one handler, draws once and, with no element
// held, warns once. This panel's handlers of the same names do the same
// as the base's for whoever calls them.
class SetBarCodeStWidget : public SetParentTextWidget
{
    Q_OBJECT
public:
    // The cells the element reserves: what three digits stand for.

    explicit SetBarCodeStWidget(QWidget *parent = nullptr);

    // With a barcode-text element: position, family list, direction,
    // spacing, pixel size, character set, prefix and length from the model;
    // a length of 0 shows the number of characters of the current text.
    // Without one: refuses.
    void setParam() override;
    int panelType() const override;

signals:
    void interfasceSwitcher(Interface_enum num);
    // Back to the barcode of the text element: the editor page passes it to
    // the barcode panel.
    void fromGS1TextBack(ParentEditModule *module);

public slots:
    // The base's handlers of its five controls, by the same names (see
    // above).
    void family_ComboBox_Activated(int index);
    void direction_ComboBox_Activated(int index);
    void pixelSize_LineEdit_ValueChange();
    void pixelSize_LineEdit_VirEnter();
    void letterSpace_SpinBox_valueChanged(int value);
    // The number, every digit typed, held to 1..999 (not a
    // number counts as 0, so as 1), is shown and becomes the element's cell
    // count.
    void length_LineEdit_EditingFinished();
    // Item 0 "ascii" (one character per cell), item 1 "unicode".
    void charset_ComboBox_Activated(int value);
    // The entry's text, empty included, becomes the prefix; the cell count
    // stays. A text that a message's text could not be (TextMarks) is
    // refused by a box naming the field, and the entry shows the prefix
    // again.
    void alKey_LineEdit_EditingFinished();

private:
    QLabel *length_Label = nullptr;
    VirLineEdit *length_LineEdit = nullptr;
    QLabel *charset_Label = nullptr;
    QComboBox *charset_ComboBox = nullptr;
    QLabel *alKey_Label = nullptr;
    VirLineEdit *alKey_LineEdit = nullptr;

    Q_DISABLE_COPY(SetBarCodeStWidget)
};

#endif // SETBARCODESTWIDGET_H
