#ifndef PAGEINPUTS_H
#define PAGEINPUTS_H

#include <QString>

#include <optional>

class IconPushButton;
class QLabel;
class QLineEdit;
class QWidget;
class VirLineEdit;

// How the settings pages show which inputs apply. An input that does not
// apply is greyed, not hidden: its label turns rgb(210, 210, 210), an entry
// becomes read-only in its grey look, a choice box, spin box or button is
// disabled. An input that applies has a black label and is writable or
// enabled. Also how the pages show the numbers of their fields.
class PageInputs
{
public:
    PageInputs() = delete;

    // "QLabel {color: rgb(0,0,0);}" open, "QLabel {color: rgb(210, 210, 210);}" closed.
    static QString labelStyleSheet(bool open);
    static void setOpen(QLabel *label, bool open);
    // VirLineEdit::setEditable().
    static void setOpen(VirLineEdit *edit, bool open);
    // IconPushButton's own setEnabled(), which also swaps its picture.
    static void setOpen(IconPushButton *button, bool open);
    // setEnabled() of a choice box, spin box or any other plain control.
    static void setOpen(QWidget *control, bool open);

    // The millimetre, delay and speed fields take numbers of two decimals
    // from -NumberLimit to NumberLimit (NumberEntry: a number past it is
    // held at that end when the entry is finished).
    static constexpr double NumberLimit = 999999;
    static constexpr int NumberDecimals = 2;

    // A number as the pages show it: six significant digits, so 10.0 shows
    // as "10" and 2.5 as "2.5".
    static QString numberText(double value);
    // A confirmed entry's text as a number: negative values, "-0" and a
    // text that is no number as "0".
    static QString nonNegativeText(const QString &text);
    // Rewrites the entry's text so.
    static void showNonNegative(QLineEdit *edit);
    // A setting held in double precision as the single-precision value a
    // page works with; none for one beyond the float range or not finite,
    // which a cast would not turn into a number.
    static std::optional<float> singlePrecision(double value);
};

#endif // PAGEINPUTS_H
