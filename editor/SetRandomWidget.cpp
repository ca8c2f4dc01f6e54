/*
 * A property panel for a random-number element, built from the base text panel's helpers. It has a
 * minimum and a maximum entry, a leading-zero choice and a base choice. setParam copies the held
 * ComRandomModule into these controls. Each slot reads its control and passes the change through
 * changeHeld. An accepted change redraws the element; a refused one puts the element's value back
 * into the control. readConfirmed and otherLimit are shared by the two entries, so each limit is
 * checked against what the other entry currently shows.
 */
#include "editor/SetRandomWidget.h"

#include "editor/EntryConfirmation.h"
#include "editor/IntEntry.h"
#include "editor/NumberBaseChoice.h"
#include "editor/ParentEditModule.h"
#include "message/ComRandomModule.h"
#include "message/DevCustomBase.h"
#include "model/DevParam.h"
#include "widgets/MSpinBox.h"
#include "widgets/NumberEntry.h"
#include "widgets/VirLineEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include <algorithm>
#include <limits>

SetRandomWidget::SetRandomWidget(QWidget *parent)
    : SetParentTextWidget(parent)
{
    mini_Label = newLabel(tr("最小值"), "mini_Label");
    mini_LineEdit = newNumberEdit("mini_LineEdit");
    max_Label = newLabel(tr("最大值"), "max_Label");
    max_LineEdit = newNumberEdit("max_LineEdit");
    isCompen0_Label = newLabel(tr("前位补0"), "isCompen0_Label");
    isCompen0_ComboBox = newCompen0ComboBox();
    base_Label = newLabel(tr("进制选择"), "base_Label");
    base_ComboBox = newComboBox("base_ComboBox");
    // The only item until setParam refills the box through NumberBaseChoice::fill.
    base_ComboBox->addItem(QStringLiteral("DEC"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(mini_Label, 0, 1);
    grid->addWidget(mini_LineEdit, 0, 2);
    grid->addWidget(max_Label, 0, 4);
    grid->addWidget(max_LineEdit, 0, 5);
    grid->addWidget(isCompen0_Label, 0, 7);
    grid->addWidget(isCompen0_ComboBox, 0, 8);
    grid->addWidget(base_Label, 1, 1);
    grid->addWidget(base_ComboBox, 1, 2);
    placeTextControls(grid, 2, 3, 1);
    // The empty columns 0, 3, 6 and 9 take the spare width equally, so the label/control pairs in
    // columns 1-2, 4-5 and 7-8 keep their size and stay spread apart.
    for (int column : {0, 3, 6, 9})
        grid->setColumnStretch(column, 20);
    grid->setContentsMargins(40, 10, 40, 70);
    grid->setSpacing(10);

    createButtonRow({}, true);

    EntryConfirmation::connect(mini_LineEdit, this, &SetRandomWidget::mini_LineEdit_VirEnter);
    EntryConfirmation::connect(max_LineEdit, this, &SetRandomWidget::max_LineEdit_VirEnter);
    // activated is emitted only for a user's choice, not for setCurrentIndex, so the index changes
    // made in setParam, clearParam and the refusals here do not run these slots again.
    connect(isCompen0_ComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &SetRandomWidget::isCompen0_ComboBox_Activated);
    connect(base_ComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &SetRandomWidget::base_ComboBox_Activated);
}

int SetRandomWidget::panelType() const
{
    return ComParentModule::RandomType;
}

void SetRandomWidget::clearParam()
{
    SetParentTextWidget::clearParam();
    isCompen0_ComboBox->setCurrentIndex(0);
}

void SetRandomWidget::setParam()
{
    // Without an edited module the panel refuses and every control keeps what it showed.
    if (!editModule()) {
        refuseWithoutSelection();
        return;
    }
    SetParentTextWidget::setParam();
    // A held element of another type leaves the base's controls filled and these as they were.
    ComRandomModule *m = heldModel<ComRandomModule>();
    if (!m)
        return;
    mini_LineEdit->setText(QString::number(m->mini()));
    max_LineEdit->setText(QString::number(m->max()));
    // Index 0 means leading zeros on, index 1 off; the slot below reads it the same way.
    isCompen0_ComboBox->setCurrentIndex(m->isCompen0() ? 0 : 1);
    NumberBaseChoice::fill(base_ComboBox, *m, hub()->customBase()->list());
}

bool SetRandomWidget::readConfirmed(VirLineEdit *edit, const QString &field, int inForce, int *value)
{
    // A number beyond an int is held at its end, which the entry shows.
    NumberEntry::held(edit, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    // On Fault::None the entry's number is in *value; any other fault leaves the entry to be reset
    // below.
    const IntEntry::Fault fault = IntEntry::read(edit->text(), value);
    if (fault == IntEntry::Fault::None)
        return true;
    // The entry shows the element's value again before the box opens: the
    // box takes the focus, and the entry confirms again on losing it.
    edit->setText(QString::number(inForce));
    warnRefused(IntEntry::message(fault, field));
    return false;
}

int SetRandomWidget::otherLimit(const VirLineEdit *edit, int inForce)
{
    // Starting from inForce makes an empty or non-numeric text give the element's own value, while
    // numbers past an int's range give the matching end. For example, a maximum entry reading
    // "99999999999" gives INT_MAX, so a minimum of 5 is still accepted.
    int value = inForce;
    switch (IntEntry::read(edit->text(), &value)) {
    case IntEntry::Fault::AboveMax:
        return std::numeric_limits<int>::max();
    case IntEntry::Fault::BelowMin:
        return std::numeric_limits<int>::min();
    case IntEntry::Fault::None:
    case IntEntry::Fault::Empty:
    case IntEntry::Fault::NotANumber:
        break;
    }
    return value;
}

void SetRandomWidget::mini_LineEdit_VirEnter()
{
    ComRandomModule *m = heldModelOrRefuse<ComRandomModule>();
    if (!m)
        return;
    int mini = 0;
    if (!readConfirmed(mini_LineEdit, mini_Label->text(), m->mini(), &mini))
        return;
    const int max = otherLimit(max_LineEdit, m->max());
    // Example: with the maximum entry at "50", a typed 70 becomes 0, as does a typed -3; a typed
    // 30 stays.
    if (mini < 0 || mini > max)
        mini = 0;
    if (!changeHeld<ComRandomModule>([mini](ComRandomModule &t) { t.setMini(mini); }))
        mini = m->mini();
    else
        redraw();
    // Written in every outcome, so a reset 0 or a kept value replaces whatever was typed.
    mini_LineEdit->setText(QString::number(mini));
}

void SetRandomWidget::max_LineEdit_VirEnter()
{
    ComRandomModule *m = heldModelOrRefuse<ComRandomModule>();
    if (!m)
        return;
    int typed = 0;
    if (!readConfirmed(max_LineEdit, max_Label->text(), m->max(), &typed))
        return;
    // Raised rather than reset. Example: minimum entry "20" and typed 10 give 20; typed 40 stays
    // 40.
    int max = std::max(otherLimit(mini_LineEdit, m->mini()), typed);
    if (!changeHeld<ComRandomModule>([max](ComRandomModule &t) { t.setMax(max); }))
        max = m->max();
    else
        redraw();
    max_LineEdit->setText(QString::number(max));
}

void SetRandomWidget::isCompen0_ComboBox_Activated(int)
{
    ComRandomModule *m = heldModelOrRefuse<ComRandomModule>();
    if (!m)
        return;
    const bool on = isCompen0_ComboBox->currentIndex() == 0;
    // Choosing the state already held changes nothing and skips the redraw.
    if (on == m->isCompen0())
        return;
    if (!changeHeld<ComRandomModule>([on](ComRandomModule &t) { t.setIsCompen0(on); })) {
        // Refused: the box goes back to the element's state.
        isCompen0_ComboBox->setCurrentIndex(m->isCompen0() ? 0 : 1);
        return;
    }
    redraw();
}

void SetRandomWidget::base_ComboBox_Activated(int index)
{
    ComRandomModule *m = heldModelOrRefuse<ComRandomModule>();
    if (!m)
        return;
    // chooseBase makes the change; a false return skips the redraw.
    if (!chooseBase<ComRandomModule>(base_ComboBox, index, hub()->customBase()->list()))
        return;
    redraw();
}
