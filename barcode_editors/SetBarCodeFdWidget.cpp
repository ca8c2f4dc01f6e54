#include "barcode_editors/SetBarCodeFdWidget.h"

#include "barcode_editors/AiIdentifierRow.h"
#include "barcode_editors/PartEditorFrame.h"
#include "message/ComBarCodeFieldPart.h"
#include "widgets/IconPushButton.h"
#include "widgets/MessageBox.h"
#include "widgets/VirLineEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace {

const QSize kEntrySize(120, 30);

VirLineEdit *entry(QWidget *page, int mode, const QString &objectName)
{
    auto *edit = new VirLineEdit(page, mode);
    edit->setObjectName(objectName);
    edit->setFixedSize(kEntrySize);
    return edit;
}

QLabel *label(QWidget *page, const QString &text, const QString &objectName)
{
    auto *label = new QLabel(text, page);
    label->setObjectName(objectName);
    return label;
}

// The entry's text as a decimal integer, 0 when it is no number.
int numberOf(const VirLineEdit *edit)
{
    bool ok = false;
    const int v = edit->text().toInt(&ok, 10);
    return ok ? v : 0;
}

} // namespace

SetBarCodeFdWidget::SetBarCodeFdWidget(QWidget *parent)
    : MWidget(parent)
{
    background_Label = PartEditorFrame::buildPage(this);

    dataId_Label = label(this, tr("数据ID"), QStringLiteral("dataId_Label"));
    dataId_LineEdit = entry(this, 2, QStringLiteral("dataId_LineEdit"));
    data_Label = label(this, tr("数据"), QStringLiteral("data_Label"));
    data_LineEdit = entry(this, 0, QStringLiteral("data_LineEdit"));
    data_LineEdit->setReadOnly(true);
    length_Label = label(this, tr("长度"), QStringLiteral("length_Label"));
    length_LineEdit = entry(this, 2, QStringLiteral("length_LineEdit"));
    length_LineEdit->setMaxLength(MaxLengthDigits);

    m_aiRow = std::make_unique<AiIdentifierRow>(this, tr("标识符:"), tr("新增"),
                                                AiIdentifierRow::EditSize::Plain);
    m_aiRow->placeEditBesideBox();

    return_Button = PartEditorFrame::addButton(this, tr("返回"), QStringLiteral("return_Button"));
    enter_Button = PartEditorFrame::addButton(this, tr("确定"), QStringLiteral("enter_Button"));
    delete_Button = PartEditorFrame::addButton(this, tr("删除"), QStringLiteral("delete_Button"));
    ShowText_Button = PartEditorFrame::addButton(this, tr("可见码"), QStringLiteral("ShowText_Button"));
    PartEditorFrame::placeButtonRow({return_Button, enter_Button, delete_Button, ShowText_Button});

    gridLayout = new QGridLayout(this);
    gridLayout->addWidget(dataId_Label, 1, 1);
    gridLayout->addWidget(dataId_LineEdit, 1, 2);
    gridLayout->addWidget(data_Label, 1, 4);
    gridLayout->addWidget(data_LineEdit, 1, 5);
    gridLayout->addWidget(length_Label, 2, 1);
    gridLayout->addWidget(length_LineEdit, 2, 2);
    gridLayout->addWidget(m_aiRow->label(), 3, 1);
    gridLayout->addWidget(m_aiRow->comboBox(), 3, 2);
    gridLayout->addWidget(m_aiRow->lineEdit(), 3, 3);
    gridLayout->setRowStretch(0, 10);
    gridLayout->setRowStretch(3, 10);
    gridLayout->setColumnStretch(0, 10);
    gridLayout->setColumnStretch(3, 20);
    gridLayout->setColumnStretch(6, 20);
    gridLayout->setContentsMargins(0, 0, 40, 80);
    gridLayout->setSpacing(20);

    connect(dataId_LineEdit, &VirLineEdit::virEnter, this, &SetBarCodeFdWidget::dataId_LineEdit_VirEnter);
    connect(length_LineEdit, &QLineEdit::editingFinished, this,
            &SetBarCodeFdWidget::length_LineEdit_VirEnter);
    connect(m_aiRow->comboBox(), QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SetBarCodeFdWidget::creatAI_ComboBox_Changed);
    connect(m_aiRow->lineEdit(), &QLineEdit::editingFinished, this,
            &SetBarCodeFdWidget::creatAI_LineEdit_EditingFinished);
}

SetBarCodeFdWidget::~SetBarCodeFdWidget() = default;

ComBarCodeFieldPart *SetBarCodeFdWidget::part() const
{
    return m_part;
}

void SetBarCodeFdWidget::setPart(ComBarCodeFieldPart *part)
{
    if (part == m_part)
        return;
    m_part = part;
    if (part)
        setParam();
}

void SetBarCodeFdWidget::setAIVisible(bool on)
{
    m_aiRow->setShown(on, m_part);
}

void SetBarCodeFdWidget::clearParam()
{
    dataId_LineEdit->setText(QStringLiteral("1"));
    data_LineEdit->clear();
    length_LineEdit->setText(QStringLiteral("5"));
}

void SetBarCodeFdWidget::setParam()
{
    if (!m_part) {
        refuseWithoutPart();
        return;
    }
    dataId_LineEdit->setText(QString::number(m_part->id()));
    data_LineEdit->setText(m_part->codeText());
    // A longer stored length shows its first three digits, and is stored
    // that way only when the user finishes the entry.
    length_LineEdit->setText(QString::number(m_part->length()));
    length_Label->setText(tr("最大长度"));
    m_aiRow->load(*m_part);
}

void SetBarCodeFdWidget::dataId_LineEdit_VirEnter()
{
    if (!m_part) {
        refuseWithoutPart();
        return;
    }
    if (dataId_LineEdit->text().isEmpty()) {
        MessageBox::warning(this, tr("信息提示"), tr("数据ID不能为空"), QDialogButtonBox::Ok,
                            QDialogButtonBox::Ok);
        return;
    }
    m_part->setId(numberOf(dataId_LineEdit));
    data_LineEdit->setText(m_part->codeText());
    emit updateBarCode();
}

void SetBarCodeFdWidget::length_LineEdit_VirEnter()
{
    if (!m_part) {
        refuseWithoutPart();
        return;
    }
    const int length = qMax(1, numberOf(length_LineEdit));
    length_LineEdit->setText(QString::number(length));
    m_part->setLength(length);
    data_LineEdit->setText(m_part->codeText());
    emit updateBarCode();
}

void SetBarCodeFdWidget::unit_LineEdit_VirEnter()
{
    if (!m_part) {
        refuseWithoutPart();
        return;
    }
    data_LineEdit->setText(m_part->codeText());
    emit updateBarCode();
}

void SetBarCodeFdWidget::serialPortDataChange()
{
    if (m_part)
        data_LineEdit->setText(m_part->codeText());
}

void SetBarCodeFdWidget::creatAI_ComboBox_Changed()
{
    if (m_aiRow->applyCurrent(m_part))
        emit updateBarCode();
}

void SetBarCodeFdWidget::creatAI_LineEdit_EditingFinished()
{
    if (!m_part) {
        refuseWithoutPart();
        return;
    }
    m_aiRow->build();
}

void SetBarCodeFdWidget::refuseWithoutPart()
{
    PartEditorFrame::refuseWithoutPart(this, tr("请您选择需要编辑的模块。"));
}
