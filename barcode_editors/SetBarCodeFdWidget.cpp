/*
 * Builds the field part editor from three entries in a grid over the frame, plus the identifier
 * row and the button row. setParam() fills the entries from the held part. Each confirmed entry
 * goes through changePart(). If the change is refused, the entry shows the part's stored value
 * again. If it goes through, the read-only data line is refreshed from the part's codeText() and
 * updateBarCode() is emitted.
 */
#include "barcode_editors/SetBarCodeFdWidget.h"

#include "editor/EntryConfirmation.h"
#include "message/ComBarCodeFieldPart.h"
#include "message/ElementLimits.h"
#include "widgets/MessageBox.h"
#include "widgets/NumberEntry.h"
#include "widgets/VirLineEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include <limits>

namespace {

// A VirLineEdit child of the page under the given name, fixed at 120 x 30, as
// PartEditorFrame::addEntry makes it.
VirLineEdit *entry(QWidget *page, int mode, const QString &objectName)
{
    auto *edit = new VirLineEdit(page, mode);
    edit->setObjectName(objectName);
    edit->setFixedSize(120, 30);
    return edit;
}

QLabel *label(QWidget *page, const QString &text, const QString &objectName)
{
    auto *label = new QLabel(text, page);
    label->setObjectName(objectName);
    return label;
}


} // namespace

SetBarCodeFdWidget::SetBarCodeFdWidget(QWidget *parent)
    : SetBarCodePartWidget(parent)
{
    dataId_Label = label(this, tr("数据ID"), QStringLiteral("dataId_Label"));
    dataId_LineEdit = entry(this, 2, QStringLiteral("dataId_LineEdit"));
    // The id entry is bound to the whole int range, so only input beyond an int is held at one of
    // its ends.
    NumberEntry::whole(dataId_LineEdit, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())
        ->titled(tr("信息编辑"));
    data_Label = label(this, tr("数据"), QStringLiteral("data_Label"));
    data_LineEdit = entry(this, 0, QStringLiteral("data_LineEdit"));
    data_LineEdit->setReadOnly(true);
    length_Label = label(this, tr("长度"), QStringLiteral("length_Label"));
    length_LineEdit = entry(this, 2, QStringLiteral("length_LineEdit"));
    // The length entry is bound to the ElementLimits cell range, which is the range the confirmed
    // length is held to.
    NumberEntry::whole(length_LineEdit, ElementLimits::MinOfferedCells, ElementLimits::MaxOfferedCells)
        ->titled(tr("信息编辑"));

    EntryConfirmation::connect(dataId_LineEdit, this, &SetBarCodeFdWidget::dataId_LineEdit_VirEnter);
    EntryConfirmation::connect(length_LineEdit, this, &SetBarCodeFdWidget::length_LineEdit_VirEnter);

    // The Plain row places its entry beside its choice box, so the grid gives the entry its own
    // column 3.
    AiIdentifierRow &row = createAiRow(AiIdentifierRow::EditSize::Plain);
    row.placeEditBesideBox();

    createButtonRow();

    gridLayout = new QGridLayout(this);
    gridLayout->addWidget(dataId_Label, 1, 1);
    gridLayout->addWidget(dataId_LineEdit, 1, 2);
    gridLayout->addWidget(data_Label, 1, 4);
    gridLayout->addWidget(data_LineEdit, 1, 5);
    gridLayout->addWidget(length_Label, 2, 1);
    gridLayout->addWidget(length_LineEdit, 2, 2);
    gridLayout->addWidget(row.label(), 3, 1);
    gridLayout->addWidget(row.comboBox(), 3, 2);
    gridLayout->addWidget(row.lineEdit(), 3, 3);
    // Stretch in rows 0 and 3 and in columns 0, 3 and 6 spreads the controls across the band
    // rather than packing them into a corner.
    gridLayout->setRowStretch(0, 10);
    gridLayout->setRowStretch(3, 10);
    gridLayout->setColumnStretch(0, 10);
    gridLayout->setColumnStretch(3, 20);
    gridLayout->setColumnStretch(6, 20);
    // The bottom margin of 80 keeps the grid above y 115 of the page, clear of the buttons. Those
    // are 54 high with their bottom at 190, so they start at y 136.
    gridLayout->setContentsMargins(0, 0, 40, 80);
    gridLayout->setSpacing(20);
}

ComBarCodeFieldPart *SetBarCodeFdWidget::part() const
{
    return static_cast<ComBarCodeFieldPart *>(heldPart());
}

void SetBarCodeFdWidget::setPart(ComBarCodeFieldPart *part)
{
    holdPart(part);
}

void SetBarCodeFdWidget::clearParam()
{
    // These are plain text defaults only; nothing is written into a part here.
    dataId_LineEdit->setText(QStringLiteral("1"));
    data_LineEdit->clear();
    length_LineEdit->setText(QStringLiteral("5"));
}

void SetBarCodeFdWidget::setParam()
{
    ComBarCodeFieldPart *fieldPart = part();
    if (!fieldPart) {
        refuseWithoutPart();
        return;
    }
    // Without this check a missing part would fall through to refuseWithoutPart(), which resets
    // the entries and warns.
    dataId_LineEdit->setText(QString::number(fieldPart->id()));
    data_LineEdit->setText(fieldPart->codeText());
    // A longer stored length shows whole, and is held at ElementLimits::MaxOfferedCells only
    // when the user finishes the entry.
    length_LineEdit->setText(QString::number(fieldPart->length()));
    length_Label->setText(tr("最大长度"));
    loadAiRow();
}

void SetBarCodeFdWidget::dataId_LineEdit_VirEnter()
{
    ComBarCodeFieldPart *fieldPart = part();
    if (!fieldPart) {
        refuseWithoutPart();
        return;
    }
    // The empty entry is checked before parsing because value_or(0) would otherwise turn it into
    // id 0.
    if (dataId_LineEdit->text().isEmpty()) {
        MessageBox::warning(this, tr("信息提示"), tr("数据ID不能为空"), QDialogButtonBox::Ok,
                            QDialogButtonBox::Ok);
        return;
    }
    // Every digit typed; beyond an int at its end, no number 0.
    const int id = NumberEntry::held(dataId_LineEdit, std::numeric_limits<int>::min(),
                                     std::numeric_limits<int>::max())
                       .value_or(0);
    // On refusal the part is left as it was, and the entry shows its old id again.
    if (!changePart<ComBarCodeFieldPart>([id](ComBarCodeFieldPart &p) { p.setId(id); })) {
        dataId_LineEdit->setText(QString::number(fieldPart->id()));
        return;
    }
    // The encoder text depends on the id, so the data line is read again after the change.
    data_LineEdit->setText(fieldPart->codeText());
    emit updateBarCode();
}

void SetBarCodeFdWidget::length_LineEdit_VirEnter()
{
    ComBarCodeFieldPart *fieldPart = part();
    if (!fieldPart) {
        refuseWithoutPart();
        return;
    }
    // No number: 1.
    const int length = NumberEntry::held(length_LineEdit, ElementLimits::MinOfferedCells, ElementLimits::MaxOfferedCells).value_or(ElementLimits::MinOfferedCells);
    if (!changePart<ComBarCodeFieldPart>([length](ComBarCodeFieldPart &p) { p.setLength(length); })) {
        length_LineEdit->setText(QString::number(fieldPart->length()));
        return;
    }
    // The entry is rewritten with the held value, so a typed 1200 shows 999 afterwards.
    length_LineEdit->setText(QString::number(length));
    data_LineEdit->setText(fieldPart->codeText());
    emit updateBarCode();
}

void SetBarCodeFdWidget::unit_LineEdit_VirEnter()
{
    if (!part()) {
        refuseWithoutPart();
        return;
    }
    // serialPortDataChange() refreshes the data line; the signal then goes out even if nothing
    // changed.
    serialPortDataChange();
    emit updateBarCode();
}

void SetBarCodeFdWidget::serialPortDataChange()
{
    // Does nothing without a part and shows no warning, unlike the slots above.
    if (ComBarCodeFieldPart *fieldPart = part())
        data_LineEdit->setText(fieldPart->codeText());
}
