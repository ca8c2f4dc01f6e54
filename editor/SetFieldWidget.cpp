/*
 * Builds the field element's panel and writes each control's change into the held ComFieldModule.
 * The constructor puts length, id, character set and alignment in grid rows 0 and 1 and the base's
 * text controls in rows 2 and 3, then connects the handlers. Each handler gets the held model and
 * stops without one. It applies the change, shows the model's value again when the change is
 * refused, and redraws when it is made. setParam loads the base's values before the field's own.
 */
#include "editor/SetFieldWidget.h"

#include "editor/ParentEditModule.h"
#include "message/ComFieldModule.h"
#include "message/ElementLimits.h"
#include "widgets/MessageBox.h"
#include "widgets/NumberEntry.h"
#include "widgets/VirLineEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace {

// align as the model stores it: 1 from the left, anything else from the right.
const int kAlignLeft = 1;
// Stored for item 1; setParam shows any stored value other than 1 as item 1, so 0 or 2 both read
// "右对齐".
const int kAlignRight = 2;

} // namespace

SetFieldWidget::SetFieldWidget(QWidget *parent)
    : SetParentTextWidget(parent)
{
    fieldlen_Label = newLabel(tr("字段长度"), "fieldlen_Label");
    fieldlen_LineEdit = new VirLineEdit(this, 2);
    fieldlen_LineEdit->setObjectName(QStringLiteral("fieldlen_LineEdit"));
    fieldlen_LineEdit->setText(QStringLiteral("9"));
    fieldlen_LineEdit->setFixedSize(120, 30);
    // Only whole numbers within the offered cell range are taken; boxes name the entry by its
    // label and carry the editor's title.
    NumberEntry::whole(fieldlen_LineEdit, ElementLimits::MinOfferedCells, ElementLimits::MaxOfferedCells)
        ->named(fieldlen_Label->text())
        ->titled(tr("信息编辑"));

    field_id_Label = newLabel(tr("字段ID"), "field_id_Label");
    field_id_LineEdit = new VirLineEdit(this, 2);
    field_id_LineEdit->setObjectName(QStringLiteral("field_id_LineEdit"));
    field_id_LineEdit->setText(QStringLiteral("0"));
    field_id_LineEdit->setFixedSize(120, 30);
    // A number past 255 is held there.
    NumberEntry::whole(field_id_LineEdit, 0, MaxId)->named(field_id_Label->text())->titled(tr("信息编辑"));

    charset_Label = newLabel(tr("字符集"), "charset_Label");
    charset_ComboBox = newComboBox("charset_ComboBox");
    charset_ComboBox->addItems({tr("ascii"), tr("unicode")});
    align_Label = newLabel(tr("对齐方式"), "align_Label");
    align_ComboBox = newComboBox("align_ComboBox");
    align_ComboBox->addItems({tr("左对齐"), tr("右对齐")});

    auto *grid = new QGridLayout(this);
    grid->addWidget(fieldlen_Label, 0, 4);
    grid->addWidget(fieldlen_LineEdit, 0, 5);
    grid->addWidget(field_id_Label, 0, 7);
    grid->addWidget(field_id_LineEdit, 0, 8);
    grid->addWidget(charset_Label, 1, 4);
    grid->addWidget(charset_ComboBox, 1, 5);
    grid->addWidget(align_Label, 1, 7);
    grid->addWidget(align_ComboBox, 1, 8);
    // The base's direction and position sit in row 2 and its size, family and spacing in row 3, in
    // the same column pairs (1–2, 4–5, 7–8) as the field controls above; the y entry and the
    // spacing box each span one column.
    placeTextControls(grid, 2, 1, 1);
    // Columns 3, 6 and 9 take most of the stretch and column 0 a quarter of it, so the label and
    // control pairs stay together and the gaps between them grow.
    grid->setColumnStretch(0, 5);
    for (int column : {3, 6, 9})
        grid->setColumnStretch(column, 20);
    grid->setContentsMargins(40, 5, 40, 80);
    grid->setSpacing(20);

    createButtonRow();

    connect(align_ComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &SetFieldWidget::align_ComboBox_Activated);
    connect(charset_ComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &SetFieldWidget::charset_ComboBox_Activated);
    connectEntry(fieldlen_LineEdit, &SetFieldWidget::fieldlen_LineEdit_VirEnter);
    connectEntry(field_id_LineEdit, &SetFieldWidget::field_id_LineEdit_VirEnter);
}

int SetFieldWidget::panelType() const
{
    return ComParentModule::FieldType;
}

void SetFieldWidget::clearParam()
{
    SetParentTextWidget::clearParam();
    // The base leaves this entry alone, so it is reset here after the base's clear.
    field_id_LineEdit->setText(QStringLiteral("0"));
}

void SetFieldWidget::setParam()
{
    ComFieldModule *m = heldModelOrRefuse<ComFieldModule>();
    if (!m)
        return;
    // Called only once a field element is held, so a panel without one loads nothing from the base
    // either.
    SetParentTextWidget::setParam();
    // For example, align 1 selects item 0 and align 2 selects item 1.
    align_ComboBox->setCurrentIndex(m->align() == kAlignLeft ? 0 : 1);
    fieldlen_LineEdit->setText(QString::number(m->length()));
    field_id_LineEdit->setText(QString::number(m->id()));
    // The stored character set is used directly as the item index: 0 is "ascii" and 1 is
    // "unicode".
    charset_ComboBox->setCurrentIndex(m->charSet());
}

void SetFieldWidget::align_ComboBox_Activated(int)
{
    ComFieldModule *m = heldModelOrRefuse<ComFieldModule>();
    if (!m)
        return;
    // This is written without changeHeld, so alignment is never judged against the message's
    // bounds and is always applied.
    m->setAlign(align_ComboBox->currentIndex() == 0 ? kAlignLeft : kAlignRight);
    redraw();
}

void SetFieldWidget::charset_ComboBox_Activated(int index)
{
    ComFieldModule *m = heldModelOrRefuse<ComFieldModule>();
    if (!m)
        return;
    // The change is judged against the message's bounds; when it is refused, the box shows the
    // model's character set again and nothing is drawn.
    if (!changeHeld<ComFieldModule>([index](ComFieldModule &t) { t.setCharSet(index); })) {
        charset_ComboBox->setCurrentIndex(m->charSet());
        return;
    }
    redraw();
}

void SetFieldWidget::fieldlen_LineEdit_VirEnter()
{
    // This is filled before the element is looked for, so the entry reads "1" even when the
    // warning follows.
    if (fieldlen_LineEdit->text().isEmpty())
        fieldlen_LineEdit->setText(QStringLiteral("1"));
    // This uses heldModel rather than heldModelOrRefuse, because this handler clears the panel and
    // gives its own warning asking for a column.
    ComFieldModule *m = heldModel<ComFieldModule>();
    if (!m) {
        clearParam();
        MessageBox::warning(this, tr("信息编辑"), tr("请您选择需要编辑的列项。"), QDialogButtonBox::Ok,
                            QDialogButtonBox::Ok);
        return;
    }
    // Not a number: 1.
    const int length = NumberEntry::held(fieldlen_LineEdit, ElementLimits::MinOfferedCells, ElementLimits::MaxOfferedCells).value_or(ElementLimits::MinOfferedCells);
    if (!changeHeld<ComFieldModule>([length](ComFieldModule &t) { t.setLength(length); })) {
        // When the change is refused, the entry shows the model's length, not the number typed.
        fieldlen_LineEdit->setText(QString::number(m->length()));
        return;
    }
    // This shows the held value, so 1200 typed reads 999 once it is accepted.
    fieldlen_LineEdit->setText(QString::number(length));
    redraw();
}

void SetFieldWidget::field_id_LineEdit_VirEnter()
{
    // This is filled before the element check, so an empty entry shows "0" even when the handler
    // is refused.
    if (field_id_LineEdit->text().isEmpty())
        field_id_LineEdit->setText(QStringLiteral("0"));
    ComFieldModule *m = heldModelOrRefuse<ComFieldModule>();
    if (!m)
        return;
    // For example, 300 is held to MaxId and becomes 255.
    const int id = NumberEntry::held(field_id_LineEdit, 0, MaxId).value_or(0);
    if (!changeHeld<ComFieldModule>([id](ComFieldModule &t) { t.setId(id); })) {
        field_id_LineEdit->setText(QString::number(m->id()));
        return;
    }
    redraw();
}

void SetFieldWidget::newField_Button_Clicked()
{
    // The signal is emitted and nothing else is done here.
    emit newFieldModule();
}
