#ifndef SETTIMEWIDGET_H
#define SETTIMEWIDGET_H

#include "editor/SetParentTextWidget.h"

class ComTimeModule;

// The property panel of a date/time element: one of the predefined formats,
// the clock offset as days and hours, the number base of its digits, and the
// text settings and position of its base. Every change goes into the
// element at once and draws it anew, unless it would carry the open message
// past its bounds (changeHeld()): then the control shows the element's
// value again and a warning says why.
class SetTimeWidget : public SetParentTextWidget
{
    Q_OBJECT
public:
    explicit SetTimeWidget(QWidget *parent = nullptr);

    // The base's, then the first format and both offset entries empty.
    void clearParam() override;
    // The base's, then the formats and the custom bases read anew, the
    // element's format (the first one shown when it is none of them; the
    // element keeps its own), its base and its offset split into days and
    // hours.
    void setParam() override;
    int panelType() const override;

public slots:
    // The format of the item chosen.
    void format_ComboBox_Activated(int index);
    // Both entries confirmed: an empty one reads "0", each is written back as
    // the number it reads as, and the offset becomes hours + days x 24.
    // Hours of 24 or more stay as typed until the element is shown again.
    // One confirmation runs this up to three times, each with the same result.
    void offset_LineEdit_VirEnter();
    // "DEC" or a custom base of the current list (see NumberBaseChoice).
    void base_ComboBox_Activated(int index);
    // The hidden button's toggle of the direction and position controls.
    void other_Button_Clicked();

protected:
    QLabel *base_Label = nullptr;
    QComboBox *base_ComboBox = nullptr;
    QLabel *format_Label = nullptr;
    QComboBox *format_ComboBox = nullptr;
    QLabel *offset_Label = nullptr;
    VirLineEdit *day_LineEdit = nullptr;
    QLabel *day_Label = nullptr;
    VirLineEdit *hour_LineEdit = nullptr;
    QLabel *hour_Label = nullptr;
    IconPushButton *other_Button = nullptr;

private:
    bool m_otherShown = false;

    Q_DISABLE_COPY(SetTimeWidget)
};

#endif // SETTIMEWIDGET_H
