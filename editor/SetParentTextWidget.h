#ifndef SETPARENTTEXTWIDGET_H
#define SETPARENTTEXTWIDGET_H

#include "editor/NumberBaseChoice.h"
#include "editor/SetParentWidget.h"

#include <utility>

class ComParentTextModule;
class MSpinBox;
class QComboBox;
class QGridLayout;

// The base of the panels of every element that prints text (fixed text,
// serial number, date/time, random number, field, database, barcode text).
// To the position entries of SetParentWidget it adds the text's print
// direction, font family, pixel size and letter spacing with their labels,
// loads them from the held element and writes each change straight into the
// element's text model, redrawing the element. Like its base it lays out
// nothing: each panel places these controls in its own grid.
//
// Every slot first takes the held element; with none (or one whose model
// draws no text) it refuses (refuseWithoutSelection()) and does nothing
// else. A family, spacing, size or turn that would carry the open message past
// its bounds (SetParentWidget::changeHeld()) is not taken: the control
// shows the element's again and a warning says why.
class SetParentTextWidget : public SetParentWidget
{
    Q_OBJECT
public:
    explicit SetParentTextWidget(QWidget *parent = nullptr);

    // The base's, then pixel size "12", the family of a default QFont when
    // the list holds it, direction "0" and spacing 0. Cleared, not chosen:
    // the spacing's handler does not run, so a panel with no element held
    // refuses once for one event.
    void clearParam() override;
    // With an element: the base's, then the family list read anew from
    // EditWidget::fontFamilies() with the model's family selected (the first
    // when the list lacks it; the model keeps its own), the direction, the
    // spacing and the pixel size. Without one: refuses.
    void setParam() override;

public slots:
    // A family unlike the model's is stored and drawn; the same one changes
    // nothing.
    void family_ComboBox_Activated(int index);
    // Stores the box's value and redraws, also when the model had it. The
    // box tells its value once the typing is finished, not at each key.
    void letterSpace_SpinBox_valueChanged(int value);
    // The entry's number, every digit typed, held to 5 ... sheet height +
    // 100 dots (the entry shows the limit it was held to; a number inside
    // keeps its text as typed), is stored and drawn. Not a number counts as
    // 0, so as 5.
    void pixelSize_LineEdit_ValueChange();
    // The above, then the entry's number becomes the pixel size of text
    // elements created from now on, also when there was no element to take it.
    void pixelSize_LineEdit_VirEnter();
    // 0, 90, 180 or 270 degrees by the item; a turn unlike the model's is
    // stored (the model resizes) and drawn, unless the open message would
    // not take the element so turned (changeHeld(): turned on end, a long
    // text may be taller than the sheet): then the box shows the element's
    // turn again and a warning says why.
    void direction_ComboBox_Activated(int index);

protected:
    // The held element's text model; null with no element or one whose
    // model draws no text.
    ComParentTextModule *textModule() const;
    // Draws the held element anew (without the highlight frame).
    void redraw();

    // The number-base selector's choice of item for the held element, a T
    // (NumberBaseChoice::choose()), made and the element measured when the
    // open message takes it (changeHeld()); otherwise box shows the
    // element's base again. True when made.
    template <class T> bool chooseBase(QComboBox *box, int item, const QList<ComCustomBase> &bases)
    {
        T *m = heldModel<T>();
        if (!m)
            return false;
        if (NumberBaseChoice::isValid(item, bases) && changeHeld<T>([item, &bases](T &t) {
                NumberBaseChoice::apply(t, item, bases);
                t.updateSize();
            }))
            return true;
        NumberBaseChoice::fill(box, *m, bases);
        return false;
    }

    // The hidden "其他\n属性" button of the text and date/time panels:
    // toggles shown, giving the button its press and release pictures back
    // and hiding the direction and position controls when it was set, the
    // "Visible" picture and showing them when it was clear.
    void toggleOtherProperties(IconPushButton *button, bool &shown);

    // The base's controls in two rows of a panel's grid, each label in
    // column 1, 4 or 7 and its control right of it: direction, x and y in
    // row `row`, pixel size, family and spacing below; the y entry and the
    // spacing box span the given numbers of columns.
    void placeTextControls(QGridLayout *grid, int row, int ySpan, int letterSpaceSpan);

    // A label of the panel, and a combo box of the panels' size (120 x 30),
    // named for the tests that find them.
    QLabel *newLabel(const QString &text, const char *objectName);
    QComboBox *newComboBox(const char *objectName);
    // A numeric entry of that size for the counter and random-number
    // limits: every digit typed, a number beyond an int held at its end
    // when the entry is finished (NumberEntry).
    VirLineEdit *newNumberEdit(const char *objectName);
    // "是" (item 0) and "否": whether a number is padded with zero digits.
    QComboBox *newCompen0ComboBox();

    QLabel *family_Label = nullptr;
    QComboBox *family_ComboBox = nullptr;
    QLabel *letterSpace_Label = nullptr;
    MSpinBox *letterSpace_SpinBox = nullptr;
    QLabel *pixelSize_Label = nullptr;
    VirLineEdit *pixelSize_LineEdit = nullptr;
    QLabel *direction_Label = nullptr;
    QComboBox *direction_ComboBox = nullptr;

private:
    // The pixel sizes the entry takes: 5 to the sheet's height + 100 dots.
    std::pair<int, int> pixelSizeRange() const;
    // Whether the held text, turned by angle from upright on end, lies on
    // the sheet as a new element would have to; if not, a warning says why.
    // True for any other turn, which changeHeld() judges alone.
    bool onEndFits(int angle);

    Q_DISABLE_COPY(SetParentTextWidget)
};

#endif // SETPARENTTEXTWIDGET_H
