/*
 * Panel for the human-readable text element of a barcode part. The base text panel supplies the
 * font, direction, spacing, size and position controls; this panel adds the partition length,
 * character set and prefix. Each handler fetches the held model and returns without one. It then
 * tries the change through changeHeld(), restores the control from the model when that fails, and
 * otherwise redraws. setParam() loads every control from the held model.
 */
#include "editor/SetBarCodeStWidget.h"

#include "editor/EntryConfirmation.h"
#include "editor/ParentEditModule.h"
#include "message/ComBarcodeTextModule.h"
#include "message/ElementLimits.h"
#include "model/TextMarks.h"
#include "widgets/MessageBox.h"
#include "widgets/MSpinBox.h"
#include "widgets/NumberEntry.h"
#include "widgets/VirLineEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

SetBarCodeStWidget::SetBarCodeStWidget(QWidget *parent)
    : SetParentTextWidget(parent)
{
    length_Label = newLabel(tr("分区长度"), "length_Label");
    length_LineEdit = new VirLineEdit(this, 2);
    length_LineEdit->setObjectName(QStringLiteral("length_LineEdit"));
    length_LineEdit->setText(QStringLiteral("6"));
    length_LineEdit->setFixedSize(120, 30);
    // Holds the entry to whole numbers within ElementLimits' offered cell range.
    NumberEntry::whole(length_LineEdit, ElementLimits::MinOfferedCells, ElementLimits::MaxOfferedCells)
        ->titled(tr("信息编辑"));
    charset_Label = newLabel(tr("字符集"), "charset_Label");
    charset_ComboBox = newComboBox("charset_ComboBox");
    // The item order matters: the index goes straight to setCharSet() and is read back from
    // charSet().
    charset_ComboBox->addItems({tr("ascii"), tr("unicode")});
    alKey_Label = newLabel(tr("前缀"), "alKey_Label");
    alKey_LineEdit = new VirLineEdit(this, 2);
    alKey_LineEdit->setObjectName(QStringLiteral("alKey_LineEdit"));
    // Until an element is loaded.
    alKey_LineEdit->setText(QStringLiteral("6"));
    alKey_LineEdit->setFixedSize(120, 30);

    // Columns 1-2, 4-5 and 7-8 hold label and control pairs in three rows; columns 0, 3, 6 and 9
    // stay empty and stretch to spread them.
    auto *grid = new QGridLayout(this);
    grid->addWidget(family_Label, 0, 1);
    grid->addWidget(family_ComboBox, 0, 2);
    grid->addWidget(direction_Label, 0, 4);
    grid->addWidget(direction_ComboBox, 0, 5);
    grid->addWidget(letterSpace_Label, 0, 7);
    grid->addWidget(letterSpace_SpinBox, 0, 8);
    grid->addWidget(pixelSize_Label, 1, 1);
    grid->addWidget(pixelSize_LineEdit, 1, 2);
    grid->addWidget(x_Label, 1, 4);
    grid->addWidget(x_LineEdit, 1, 5);
    grid->addWidget(y_Label, 1, 7);
    grid->addWidget(y_LineEdit, 1, 8);
    grid->addWidget(length_Label, 2, 1);
    grid->addWidget(length_LineEdit, 2, 2);
    grid->addWidget(charset_Label, 2, 4);
    grid->addWidget(charset_ComboBox, 2, 5);
    grid->addWidget(alKey_Label, 2, 7);
    grid->addWidget(alKey_LineEdit, 2, 8);
    grid->setColumnStretch(0, 5);
    for (int column : {3, 6, 9})
        grid->setColumnStretch(column, 20);
    grid->setContentsMargins(40, 30, 40, 100);
    grid->setSpacing(20);

    createButtonRow();

    // The text-format controls are the base's, connected by it once: a
    // second connection to this panel's handlers of the same names ran
    // each use twice, and with no element held warned twice.
    EntryConfirmation::connect(length_LineEdit, this, &SetBarCodeStWidget::length_LineEdit_EditingFinished);
    // activated fires only on a user's choice, so the setCurrentIndex() in setParam() does not
    // start a model change.
    connect(charset_ComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &SetBarCodeStWidget::charset_ComboBox_Activated);
    connect(alKey_LineEdit, &VirLineEdit::editingFinished, this, &SetBarCodeStWidget::alKey_LineEdit_EditingFinished);
}

int SetBarCodeStWidget::panelType() const
{
    return ComParentModule::BarcodeTextType;
}

void SetBarCodeStWidget::setParam()
{
    // With no barcode text model held, the controls stay as they are.
    ComBarcodeTextModule *m = heldModelOrRefuse<ComBarcodeTextModule>();
    if (!m)
        return;
    // The base fills the shared text controls before this panel fills its own three.
    SetParentTextWidget::setParam();
    charset_ComboBox->setCurrentIndex(m->charSet());
    alKey_LineEdit->setText(m->prefix());
    // A stored length of 0 shows the text's current length instead: "ABC123" with length 0 shows
    // 6.
    const int length = m->length() != 0 ? m->length() : m->text().size();
    length_LineEdit->setText(QString::number(length));
}

// Passes straight to the base's handler; the four overrides below do the same.
void SetBarCodeStWidget::family_ComboBox_Activated(int index)
{
    SetParentTextWidget::family_ComboBox_Activated(index);
}

void SetBarCodeStWidget::direction_ComboBox_Activated(int index)
{
    SetParentTextWidget::direction_ComboBox_Activated(index);
}

void SetBarCodeStWidget::pixelSize_LineEdit_ValueChange()
{
    SetParentTextWidget::pixelSize_LineEdit_ValueChange();
}

void SetBarCodeStWidget::pixelSize_LineEdit_VirEnter()
{
    SetParentTextWidget::pixelSize_LineEdit_VirEnter();
}

void SetBarCodeStWidget::letterSpace_SpinBox_valueChanged(int value)
{
    SetParentTextWidget::letterSpace_SpinBox_valueChanged(value);
}

void SetBarCodeStWidget::length_LineEdit_EditingFinished()
{
    ComBarcodeTextModule *m = heldModelOrRefuse<ComBarcodeTextModule>();
    if (!m)
        return;
    // Not a number: 1.
    const int length = NumberEntry::held(length_LineEdit, ElementLimits::MinOfferedCells, ElementLimits::MaxOfferedCells).value_or(ElementLimits::MinOfferedCells);
    // A refused change puts the model's unchanged length back in the entry; an applied one shows
    // the value that was stored.
    if (!changeHeld<ComBarcodeTextModule>([length](ComBarcodeTextModule &t) { t.setLength(length); })) {
        length_LineEdit->setText(QString::number(m->length()));
        return;
    }
    length_LineEdit->setText(QString::number(length));
    redraw();
}

void SetBarCodeStWidget::charset_ComboBox_Activated(int value)
{
    ComBarcodeTextModule *m = heldModelOrRefuse<ComBarcodeTextModule>();
    if (!m)
        return;
    // A refused change puts the combo box back on the model's index.
    if (!changeHeld<ComBarcodeTextModule>([value](ComBarcodeTextModule &t) { t.setCharSet(value); })) {
        charset_ComboBox->setCurrentIndex(m->charSet());
        return;
    }
    redraw();
}

void SetBarCodeStWidget::alKey_LineEdit_EditingFinished()
{
    ComBarcodeTextModule *m = heldModelOrRefuse<ComBarcodeTextModule>();
    if (!m)
        return;
    // An empty result means the prefix is acceptable; otherwise the entry reverts to the model's
    // prefix before the warning shows.
    const QString marks = TextMarks::refusal(alKey_LineEdit->text(), tr("前缀"));
    if (!marks.isEmpty()) {
        alKey_LineEdit->setText(m->prefix());
        MessageBox::warning(this, tr("信息编辑"), marks, QDialogButtonBox::Ok, QDialogButtonBox::Ok);
        return;
    }
    const QString prefix = alKey_LineEdit->text();
    if (!changeHeld<ComBarcodeTextModule>([&prefix](ComBarcodeTextModule &t) { t.setPrefix(prefix); })) {
        alKey_LineEdit->setText(m->prefix());
        return;
    }
    // Redraws only once the model has taken the new prefix.
    redraw();
}
