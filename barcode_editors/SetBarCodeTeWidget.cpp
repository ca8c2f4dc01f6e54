#include "barcode_editors/SetBarCodeTeWidget.h"

#include "barcode_editors/AiIdentifierRow.h"
#include "barcode_editors/PartEditorFrame.h"
#include "message/ComBarCodeTextPart.h"
#include "widgets/IconPushButton.h"
#include "widgets/VirLineEdit.h"

#include <QComboBox>
#include <QLabel>

SetBarCodeTeWidget::SetBarCodeTeWidget(QWidget *parent)
    : MWidget(parent)
{
    background_Label = PartEditorFrame::buildPage(this);

    content_Label = new QLabel(tr("文本内容:"), this);
    content_Label->setObjectName(QStringLiteral("content_Label"));
    content_Label->setGeometry(50, 0, content_Label->sizeHint().width(), 30);

    // From 5 pixels right of its label to x 725, whatever the label's width.
    content_LineEdit = new VirLineEdit(this, 1);
    content_LineEdit->setObjectName(QStringLiteral("content_LineEdit"));
    content_LineEdit->setGeometry(content_Label->x() + content_Label->width() + 5, content_Label->y(),
                                  670 - content_Label->width(), 30);

    m_aiRow = std::make_unique<AiIdentifierRow>(this, tr("标识符:"), tr("新增"),
                                                AiIdentifierRow::EditSize::Plain);
    QLabel *aiLabel = m_aiRow->label();
    aiLabel->setGeometry(50, content_Label->y() + 35, aiLabel->sizeHint().width(), 30);
    m_aiRow->comboBox()->move(aiLabel->x() + 70, aiLabel->y());
    m_aiRow->placeEditBesideBox();

    return_Button = PartEditorFrame::addButton(this, tr("返回"), QStringLiteral("return_Button"));
    enter_Button = PartEditorFrame::addButton(this, tr("确定"), QStringLiteral("enter_Button"));
    delete_Button = PartEditorFrame::addButton(this, tr("删除"), QStringLiteral("delete_Button"));
    ShowText_Button = PartEditorFrame::addButton(this, tr("可见码"), QStringLiteral("ShowText_Button"));
    PartEditorFrame::placeButtonRow({return_Button, enter_Button, delete_Button, ShowText_Button});

    connect(m_aiRow->comboBox(), QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SetBarCodeTeWidget::creatAI_ComboBox_Changed);
    connect(m_aiRow->lineEdit(), &QLineEdit::editingFinished, this,
            &SetBarCodeTeWidget::creatAI_LineEdit_EditingFinished);
    connect(content_LineEdit, &QLineEdit::editingFinished, this,
            &SetBarCodeTeWidget::content_LineEdit_EditingFinished);
}

SetBarCodeTeWidget::~SetBarCodeTeWidget() = default;

ComBarCodeTextPart *SetBarCodeTeWidget::part() const
{
    return m_part;
}

void SetBarCodeTeWidget::setPart(ComBarCodeTextPart *part)
{
    if (part == m_part)
        return;
    m_part = part;
    if (part)
        setParam();
}

void SetBarCodeTeWidget::setAIVisible(bool on)
{
    m_aiRow->setShown(on, m_part);
}

void SetBarCodeTeWidget::clearParam()
{
    content_LineEdit->clear();
}

void SetBarCodeTeWidget::setParam()
{
    if (!m_part) {
        refuseWithoutPart();
        return;
    }
    m_aiRow->load(*m_part);
    content_LineEdit->setText(m_part->text());
}

void SetBarCodeTeWidget::content_LineEdit_EditingFinished()
{
    if (!m_part) {
        refuseWithoutPart();
        return;
    }
    const QString text = content_LineEdit->text();
    if (text != m_part->text())
        m_part->setText(text);
    emit updateBarCode();
}

void SetBarCodeTeWidget::creatAI_LineEdit_EditingFinished()
{
    if (!m_part) {
        refuseWithoutPart();
        return;
    }
    m_aiRow->build();
}

void SetBarCodeTeWidget::creatAI_ComboBox_Changed()
{
    if (m_aiRow->applyCurrent(m_part))
        emit updateBarCode();
}

void SetBarCodeTeWidget::refuseWithoutPart()
{
    PartEditorFrame::refuseWithoutPart(this, tr("请您选择需要编辑的模块。"));
}
