/*
 * Edits a barcode's fixed-text part through a text line above the identifier row, both placed by
 * fixed geometry. setParam fills both from the held part. Finishing an edit in the line checks the
 * text, stores it through the base class's changePart, then emits updateBarCode. If either the
 * text check or changePart refuses, the line shows the part's own text again.
 */
#include "barcode_editors/SetBarCodeTeWidget.h"

#include "message/ComBarCodeTextPart.h"
#include "model/TextMarks.h"
#include "widgets/MessageBox.h"
#include "widgets/VirLineEdit.h"

#include <QComboBox>
#include <QLabel>

SetBarCodeTeWidget::SetBarCodeTeWidget(QWidget *parent)
    : SetBarCodePartWidget(parent)
{
    content_Label = new QLabel(tr("文本内容:"), this);
    content_Label->setObjectName(QStringLiteral("content_Label"));
    content_Label->setGeometry(50, 0, content_Label->sizeHint().width(), 30);

    // From 5 pixels right of its label to x 725, whatever the label's width.
    content_LineEdit = new VirLineEdit(this, 1);
    content_LineEdit->setObjectName(QStringLiteral("content_LineEdit"));
    content_LineEdit->setGeometry(content_Label->x() + content_Label->width() + 5, content_Label->y(),
                                  670 - content_Label->width(), 30);

    AiIdentifierRow &row = createAiRow(AiIdentifierRow::EditSize::Plain);
    row.label()->setGeometry(50, content_Label->y() + 35, row.label()->sizeHint().width(), 30);
    // The identifier row sits 35 pixels below the text line: the line's 30-pixel height plus a
    // 5-pixel gap.
    row.comboBox()->move(row.label()->x() + 70, row.label()->y());
    row.placeEditBesideBox();

    createButtonRow();

    // editingFinished also fires when the line loses focus, so leaving the line stores its text as
    // well as pressing Return does.
    connect(content_LineEdit, &QLineEdit::editingFinished, this,
            &SetBarCodeTeWidget::content_LineEdit_EditingFinished);
}

ComBarCodeTextPart *SetBarCodeTeWidget::part() const
{
    return static_cast<ComBarCodeTextPart *>(heldPart());
}

void SetBarCodeTeWidget::setPart(ComBarCodeTextPart *part)
{
    holdPart(part);
}

void SetBarCodeTeWidget::clearParam()
{
    content_LineEdit->clear();
}

void SetBarCodeTeWidget::setParam()
{
    // Without a held part the page is refused, and the fields keep whatever they showed.
    if (!part()) {
        refuseWithoutPart();
        return;
    }
    loadAiRow();
    content_LineEdit->setText(part()->text());
}

void SetBarCodeTeWidget::content_LineEdit_EditingFinished()
{
    ComBarCodeTextPart *textPart = part();
    if (!textPart) {
        refuseWithoutPart();
        return;
    }
    const QString text = content_LineEdit->text();
    // An empty result means the text is acceptable; anything else is the message the warning box
    // shows.
    const QString marks = TextMarks::refusal(text, tr("文本内容"));
    if (!marks.isEmpty()) {
        content_LineEdit->setText(textPart->text());
        MessageBox::warning(this, tr("信息编辑"), marks, QDialogButtonBox::Ok, QDialogButtonBox::Ok);
        return;
    }
    // An unchanged text skips changePart yet still emits updateBarCode. A refused change restores
    // the line and emits nothing.
    if (text != textPart->text()
        && !changePart<ComBarCodeTextPart>([&text](ComBarCodeTextPart &p) { p.setText(text); })) {
        content_LineEdit->setText(textPart->text());
        return;
    }
    emit updateBarCode();
}
