#ifndef TYPEDKEYS_H
#define TYPEDKEYS_H

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QMetaType>
#include <QString>
#include <QTest>
#include <QWidget>

// A number as the operator types it into an entry or a spin box: key by key
// over the text the control holds, then finished one of three ways. The
// control's window must be active for the focus to move.
namespace TypedKeys {

enum class Finish {
    Return,      // the key
    FocusLeaves, // another control takes the focus
    Confirm,     // "确定" (or the page's store) while the typing is still there
};

// A spin box's text with its prefix and suffix, an entry's text.
inline QString text(const QWidget *control)
{
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(control))
        return spin->text();
    return static_cast<const QLineEdit *>(control)->text();
}

// Focuses the control, selects its text and types typed over it, one key
// (an ASCII character) at a time; false as soon as a key does not show as
// typed (with suffix after it, a spin box's), the text then as the key left it.
inline bool type(QWidget *control, const QString &typed, const QString &suffix = QString())
{
    control->setFocus();
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(control))
        spin->selectAll();
    else
        static_cast<QLineEdit *>(control)->selectAll();
    for (int i = 0; i < typed.size(); ++i) {
        QTest::keyClick(control, typed.at(i).toLatin1());
        if (text(control) != typed.left(i + 1) + suffix)
            return false;
    }
    return true;
}

// Ends the typing as told, the focus going to next; false when it stayed.
inline bool finish(QWidget *control, Finish how, QWidget *next)
{
    switch (how) {
    case Finish::Return:
        QTest::keyClick(control, Qt::Key_Return);
        return true;
    case Finish::FocusLeaves:
        next->setFocus();
        return !control->hasFocus();
    case Finish::Confirm:
        return true;
    }
    return true;
}

} // namespace TypedKeys

Q_DECLARE_METATYPE(TypedKeys::Finish)

#endif // TYPEDKEYS_H
