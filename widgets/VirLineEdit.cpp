#include "widgets/VirLineEdit.h"

#include "widgets/NumberEntry.h"
#include "widgets/TapRule.h"

#include <QFocusEvent>

namespace {

// The writable looks leave the text colour to the palette (black): a colour
// in a style sheet would also paint the placeholder, which then reads as a
// value, instead of in the palette's grey placeholder colour.
const QString kNormalLook = QStringLiteral(
    "QLineEdit {background-color: rgb(255, 255, 255);border: 1px solid rgb(160, 160, 160);"
    "border-radius:2px;}");
const QString kSelectedLook = QStringLiteral(
    "QLineEdit {background-color: rgb(255, 255, 255);border: 2px solid rgb(145, 145, 255);"
    "border-radius:4px;}");
// Mode 0 is highlighted only when a page asks for it, in a violet of its own.
const QString kSelectedDisplayLook = QStringLiteral(
    "QLineEdit {background-color: rgb(255, 255, 255);border: 2px solid rgb(145, 80, 255);"
    "border-radius:4px;}");
const QString kNotEditableLook = QStringLiteral(
    "QLineEdit {background-color: rgb(240, 240, 240);border: 1px solid rgb(210, 210, 210);"
    "border-radius:2px;color: rgb(150, 150, 150);}");

} // namespace

VirLineEdit::VirLineEdit(QWidget *parent, int mode)
    : QLineEdit(parent)
    , mode(mode)
{
    setSelected(false); // nobody is connected yet to hear its virEnter()
    editable = true;
    setLook(Look::Normal);
    if (mode != 1 && mode != 2) {
        setFocusPolicy(Qt::NoFocus);
        return;
    }
    connect(this, &VirLineEdit::mouseRelease, this, &VirLineEdit::virLineEdit_MouseRelease);
    connect(this, &VirLineEdit::focusOut, this, &VirLineEdit::virLineEdit_FocusOut);
    setInputMethodHints(Qt::ImhNoAutoUppercase);
}

void VirLineEdit::setSelected(bool on)
{
    selected = on;
    if (on) {
        setLook(Look::Selected);
        return;
    }
    setLook(Look::Normal);
    // A number still being typed is finished before it is confirmed; one
    // refused is not confirmed at all.
    if (NumberEntry *number = NumberEntry::of(this); number && !number->finish())
        return;
    emit virEnter();
    emit virEnterInt(0);
}

bool VirLineEdit::isSelected() const
{
    return selected;
}

void VirLineEdit::setEditable(bool on)
{
    editable = on;
    setLook(on ? Look::Normal : Look::NotEditable);
    setReadOnly(!on);
}

bool VirLineEdit::isEditable() const
{
    return editable;
}

void VirLineEdit::leaveUnconfirmed()
{
    selected = false;
    if (editable)
        setLook(Look::Normal);
    if (activeEdit == this)
        activeEdit = nullptr;
}

void VirLineEdit::emitValueChange()
{
    emit valueChange();
    emit valueChangeInt(0);
}

void VirLineEdit::externKeyboardEdit(const QString &text)
{
    emit extern_keyboard_edited(text);
}

void VirLineEdit::qmlKeyEvent(int key)
{
    if (key == Qt::Key_Space)
        insert(QStringLiteral(" "));
    else if (key == Qt::Key_Backspace)
        backspace();
}

void VirLineEdit::virLineEdit_MouseRelease()
{
    auto *edit = qobject_cast<VirLineEdit *>(sender());
    if (!edit || !edit->editable)
        return;
    if (edit->mode == 1) {
        // A lone "0" is a placeholder the user means to replace.
        if (!edit->selected && !edit->hasSelectedText() && edit->text() == QLatin1String("0"))
            edit->selectAll();
        edit->setSelected(true);
        return;
    }
    if (edit->activeEdit == edit)
        return;
    edit->setSelected(true);
    if (!edit->hasSelectedText())
        edit->selectAll();
    edit->activeEdit = edit;
}

void VirLineEdit::virLineEdit_FocusOut()
{
    auto *edit = qobject_cast<VirLineEdit *>(sender());
    if (!edit || !edit->editable)
        return;
    edit->setSelected(false);
    if (edit->mode == 2 && edit->activeEdit == edit)
        edit->activeEdit = nullptr;
}

void VirLineEdit::mouseReleaseEvent(QMouseEvent *event)
{
    if (isTapInside(*this, *event))
        emit mouseRelease();
}

void VirLineEdit::focusInEvent(QFocusEvent *event)
{
    emit focusIn();
    QLineEdit::focusInEvent(event);
}

void VirLineEdit::focusOutEvent(QFocusEvent *event)
{
    emit focusOut();
    QLineEdit::focusOutEvent(event);
}

void VirLineEdit::setLook(Look look)
{
    switch (look) {
    case Look::Normal:
        setStyleSheet(kNormalLook);
        break;
    case Look::Selected:
        setStyleSheet(mode == 1 || mode == 2 ? kSelectedLook : kSelectedDisplayLook);
        break;
    case Look::NotEditable:
        setStyleSheet(kNotEditableLook);
        break;
    }
}
